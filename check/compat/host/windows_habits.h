// Put before every host compile: what Windows' <stdio.h> has beside the
// standard, for programs written in Visual Studio. scanf_s takes a buffer's
// size after each %s, %c and %[; for numbers it is scanf. printf_s is
// printf.
#pragma once
#pragma GCC system_header
#include <stdarg.h>
#include <stdio.h>


// One directive at a time, each with %n after it to see that it matched:
// a size after %s, %c or %[ is taken from the arguments and made the
// field's width.
static inline int windows_habits_vscanf_s(const char *format, va_list args)
{
    int stored = 0;
    const char *piece = format;
    const char *at = format;
    char one[160];
    while (*piece != '\0') {
        // The text up to the next directive, and the directive.
        while (*at != '\0' && (*at != '%' || at[1] == '%')) {
            at += *at == '%' ? 2 : 1;
        }
        const char *directive = at;
        int suppressed = 0;
        unsigned width = 0;
        char kind = '\0';
        const char *after_width = at;
        if (*at == '%') {
            ++at;
            suppressed = *at == '*';
            at += suppressed;
            while (*at >= '0' && *at <= '9') {
                width = width * 10 + (unsigned)(*at++ - '0');
            }
            after_width = at;
            while (*at == 'h' || *at == 'l' || *at == 'L' || *at == 'j' || *at == 'z' ||
                   *at == 't') {
                ++at;
            }
            kind = *at;
            if (kind == '[') {
                at += at[1] == '^' ? 2 : 1;
                at += *at == ']';
                while (*at != '\0' && *at != ']') {
                    ++at;
                }
            }
            at += *at != '\0';
        }
        const int takes = kind != '\0' && !suppressed;
        const int sized = takes && (kind == 's' || kind == 'c' || kind == '[');
        void *target = takes ? va_arg(args, void *) : NULL;
        int length = 0;
        if (sized) {
            const unsigned size = va_arg(args, unsigned);
            const unsigned most = kind == 'c' ? size : size - 1;
            if (size == 0 || width > most) {
                return stored;
            }
            width = width == 0 ? (kind == 'c' ? 1 : most) : width;
            length = snprintf(one, sizeof one, "%.*s%u%.*s%%n", (int)(directive + 1 - piece),
                              piece, width, (int)(at - after_width), after_width);
        }
        else {
            length = snprintf(one, sizeof one, "%.*s%%n", (int)(at - piece), piece);
        }
        if (length < 0 || (size_t)length >= sizeof one) {
            return stored;
        }
        int matched = -1;
        const int got = takes ? scanf(one, target, &matched) : scanf(one, &matched);
        if (matched < 0) {
            return got == EOF && stored == 0 ? EOF : stored;
        }
        stored += takes && kind != 'n';
        piece = at;
    }
    return stored;
}

static inline int scanf_s(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int stored = windows_habits_vscanf_s(format, args);
    va_end(args);
    return stored;
}

static inline int printf_s(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = vprintf(format, args);
    va_end(args);
    return written;
}

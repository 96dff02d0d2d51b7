/*
 * Walks UTF-8 text one character at a time to make it printable, cut it and wrap it, and compares
 * a program's output with an expected text. utf8_length decides what counts as a valid sequence;
 * character_length and decode build on it, and through them so do append_safe, cut_to and wrapped.
 * terminal_safe and visible loop over append_safe, whose result tells them how far to move on.
 * Nothing is kept between calls, and a position handed to the decoding functions must lie inside
 * the text.
 */
#include "base/text.hpp"

#include <algorithm>

#include <cstddef>
#include <utility>

namespace check {

namespace {

constexpr std::size_t none = std::string_view::npos;

// Plain char may be signed, and then a byte such as 0xe2 would compare as negative; the range
// checks below need 0 to 255.
unsigned char byte_at(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// A position past the end counts as no continuation, so a sequence cut off by the end of the text
// is invalid. The narrower bounds are for second bytes, whose range depends on the lead byte.
bool is_continuation(std::string_view text, std::size_t at, unsigned char low = 0x80,
                     unsigned char high = 0xbf)
{
    if (at >= text.size()) {
        return false;
    }
    const unsigned char c = byte_at(text, at);
    return c >= low && c <= high;
}

bool starts_with(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

// Never 0, so a loop that adds it to its position moves on even over invalid bytes.
std::size_t character_length(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_length(text, at);
    return length == 0 ? 1 : length;
}

std::size_t utf8_length(std::string_view text, std::size_t at)
{
    const unsigned char c = byte_at(text, at);
    if (c < 0x80) {
        return 1;
    }
    // 0xc0 and 0xc1 are left out and end at the final 0: they could only encode code points below
    // 0x80, which take one byte.
    if (c >= 0xc2 && c <= 0xdf) {
        return is_continuation(text, at + 1) ? 2 : 0;
    }
    if (c >= 0xe0 && c <= 0xef) {
        // After 0xe0 a second byte below 0xa0 would encode less than U+0800, an overlong form;
        // after 0xed one above 0x9f would start a surrogate, as ED A0 80 would be U+D800.
        const unsigned char low = c == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = c == 0xed ? 0x9f : 0xbf;
        return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last there is.
        const unsigned char low = c == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xf4 ? 0x8f : 0xbf;
        return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) &&
                       is_continuation(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

void append_byte_escape(std::string &out, unsigned char c)
{
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4U];
    out += digits[c & 0xfU];
}

Char decode(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_length(text, at);
    if (length == 0) {
        return {};
    }
    // What the lead byte holds of the code point, by the sequence's length.
    constexpr std::uint32_t lead_bits[] = {0, 0x7FU, 0x1FU, 0x0FU, 0x07U};
    // For E2 80 A6 the lead byte leaves 2, the next makes it 0x80 and the last 0x2026. The length
    // indexes the table, so 0 has to be ruled out first.
    std::uint32_t code = byte_at(text, at) & lead_bits[length];
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6U) | (byte_at(text, at + i) & 0x3FU);
    }
    return {code, length};
}

bool is_control(std::uint32_t code)
{
    return code < 0x20U || (code >= 0x7FU && code <= 0x9FU) || code == 0x61CU || code == 0x200EU ||
           code == 0x200FU || (code >= 0x202AU && code <= 0x202EU) ||
           (code >= 0x2066U && code <= 0x2069U);
}

std::size_t append_safe(std::string &out, std::string_view text, std::size_t at)
{
    const Char c = decode(text, at);
    if (c.length == 0) {
        append_byte_escape(out, byte_at(text, at));
        return 1;
    }
    if (is_control(c.code)) {
        for (std::size_t i = 0; i < c.length; ++i) {
            append_byte_escape(out, byte_at(text, at + i));
        }
    }
    else {
        out.append(text.substr(at, c.length));
    }
    return c.length;
}

std::string terminal_safe(std::string_view text, std::string_view keep)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Only an ASCII byte may be kept: a lead byte listed in `keep` would otherwise be copied
        // alone and its sequence torn apart.
        if (keep.find(text[at]) != none && byte_at(text, at) < 0x80) {
            out += text[at];
            ++at;
        }
        else {
            at += append_safe(out, text, at);
        }
    }
    return out;
}

std::string ascii_lower(std::string text)
{
    for (auto &c : text) {
        // A plain range test does not depend on the locale, and the bytes of a multi-byte
        // character never fall within it.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string cut_to(std::string_view text, std::size_t most)
{
    std::size_t end = 0;
    // `count` runs over characters and `end` over bytes. With `most` 3, "abc" reaches the end and
    // comes back as it is, while "abcd" becomes "abc" and the ellipsis, one character more than
    // `most`.
    for (std::size_t count = 0; end < text.size() && count < most; ++count) {
        end += character_length(text, end);
    }
    if (end == text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(0, end)) + "\xe2\x80\xa6"; // U+2026
}

namespace {

// Where a line may break: each space before its `at`-th byte, with how
// well a break there keeps the text's phrases whole: 0 not at all (inside
// quotes, inside a number, after a one-letter word), 1 between words, 2
// after a colon, comma, semicolon or full stop.
std::vector<std::pair<std::size_t, int>> breaks(std::string_view line, std::size_t end)
{
    std::vector<std::pair<std::size_t, int>> found;
    bool quoted = false; // "..." or '...'
    char quote = 0;
    int czech_quotes = 0; // „...“, which may nest in the other
    const auto digit = [&](std::size_t at) {
        return at < line.size() && line[at] >= '0' && line[at] <= '9';
    };
    for (std::size_t at = 0; at < end && at < line.size(); ++at) {
        const char c = line[at];
        if (line.substr(at, 3) == "\xE2\x80\x9E") { // „
            ++czech_quotes;
            // Two here and one from the loop step over the three bytes of the mark.
            at += 2;
            continue;
        }
        if (line.substr(at, 3) == "\xE2\x80\x9C" && czech_quotes > 0) { // “
            --czech_quotes;
            at += 2;
            continue;
        }
        // An apostrophe opens a quotation only at the start of the line or after a space, so the
        // one in "don't" opens none. Once a quotation is open, only the same mark closes it.
        if (c == '"' || (c == '\'' && (quoted ? quote == '\'' : at == 0 || line[at - 1] == ' '))) {
            if (!quoted) {
                quoted = true;
                quote = c;
            }
            else if (quote == c) {
                quoted = false;
            }
            continue;
        }
        if (c != ' ') {
            continue;
        }
        int fit = 1;
        const char before = at >= 1 ? line[at - 1] : ' ';
        const bool one_letter =
            ((before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z')) &&
            (at == 1 || line[at - 2] == ' ');
        // At the first byte `at - 1` wraps to the largest value, which digit() turns down by its
        // bounds check. Exactly three digits must follow: the space in "65 536" gets 0, the one in
        // "12 3456" does not. These cases come before the punctuation, so a comma inside quotes
        // gives no good break.
        if (quoted || czech_quotes > 0 || one_letter ||
            (digit(at - 1) && digit(at + 1) && digit(at + 2) && digit(at + 3) && !digit(at + 4))) {
            fit = 0;
        }
        else if (at >= 1 && std::string_view(":,;.").find(line[at - 1]) != std::string_view::npos) {
            fit = 2;
        }
        found.emplace_back(at, fit);
    }
    return found;
}

} // namespace

std::string wrapped(std::string_view text, std::size_t widest)
{
    std::string out;
    for (const auto line : split_lines(text)) {
        std::string rest(line);
        const std::size_t indent = rest.find_first_not_of(' ');
        const std::string more(indent == std::string::npos ? 2 : indent + 2, ' ');
        const auto width = [](const std::string &part) {
            return static_cast<std::size_t>(std::count_if(part.begin(), part.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
            }));
        };
        // The line end is counted by width() but takes no room, hence the one extra. `rest` is
        // never empty here: split_lines gives no empty piece, and later rounds start with the
        // indent.
        while (width(rest) > widest + (rest.back() == '\n' ? 1 : 0)) {
            std::size_t end = 0;
            for (std::size_t n = 0; n < widest && end < rest.size(); ++n) {
                end += character_length(rest, end);
            }
            // The best break of the line's last third, else the last that
            // keeps a phrase whole, else the last space.
            std::size_t space = std::string::npos;
            std::size_t any = std::string::npos;
            std::size_t phrase = std::string::npos;
            // `end` is the byte after the first `widest` characters. One more is looked at, since
            // a space right there leaves a first part of exactly `widest`.
            for (const auto &[at, fit] : breaks(rest, end + 1)) {
                // A break inside the indent would print a blank part and might never end the loop.
                // Past it, each round takes off at least `more.size() + 2` bytes and puts back
                // `more.size()`, so `rest` shrinks.
                if (at <= more.size()) {
                    continue;
                }
                any = at;
                if (fit >= 1) {
                    space = at;
                }
                // With `widest` 60 a break after punctuation counts from 40 characters on; an
                // earlier one would leave the line too short.
                if (fit == 2 && width(rest.substr(0, at)) * 3 >= widest * 2) {
                    phrase = at;
                }
            }
            const std::size_t at = phrase != std::string::npos  ? phrase
                                   : space != std::string::npos ? space
                                                                : any;
            // With no space to break at, as in a long path, the rest stays on one line wider than
            // `widest`.
            if (at == std::string::npos) {
                break;
            }
            out += rest.substr(0, at) + "\n";
            rest.replace(0, at + 1, more);
        }
        out += rest;
    }
    return out;
}

std::size_t shown_width(std::string_view utf8)
{
    // Counts the bytes that are not of the form 10xxxxxx, so a two-byte letter is one.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string visible(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // Doubling the backslash keeps a typed \n apart from a real line end, which is shown as a
        // single backslash and an n.
        if (c == '\\') {
            out += "\\\\";
        }
        else if (c == '\t') {
            out += "\\t";
        }
        else if (c == '\r') {
            out += "\\r";
        }
        else if (c == '\n') {
            out += "\\n";
        }
        else {
            at += append_safe(out, text, at);
            continue;
        }
        ++at;
    }
    return out;
}

// The Czech fragments hold only ASCII letters, so they match however the code page writes the
// accented letters around them.
bool shows_pause_prompt(std::string_view text)
{
    return text.find("Press any key") != none || starts_with(text, "Pokra") ||
           text.find("libovoln") != none;
}

// The pieces are views into `text`, which must outlive them, and joined they give it back
// unchanged. An empty text has no lines, "a\n" has one, and a CR alone ends none.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == none ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

bool text_matches(std::string_view expected, std::string_view received)
{
    std::size_t piece_start = expected.find(hole);
    if (piece_start == none) {
        return expected == received;
    }
    if (!starts_with(received, expected.substr(0, piece_start))) {
        return false;
    }
    // Each hole takes as little as lets the piece after it follow. That is
    // never worse than more: a piece without a line end found earlier
    // leaves the next hole all the text a later one would, and a piece with
    // one can only be where the hole's line ends.
    std::size_t at = piece_start;
    std::size_t line_end = none;
    while (true) {
        ++piece_start;
        const std::size_t next_hole = expected.find(hole, piece_start);
        const std::string_view piece =
            expected.substr(piece_start, next_hole == none ? none : next_hole - piece_start);
        if (line_end == none || line_end < at) {
            line_end = received.find_first_of("\r\n", at);
            if (line_end == none) {
                line_end = received.size();
            }
        }
        if (next_hole == none) {
            // The last piece ends the text.
            if (received.size() - at < piece.size()) {
                return false;
            }
            const std::size_t from = received.size() - piece.size();
            // The hole runs from `at` to `from` and must not cross a line end. For "x=", a hole
            // and "\n", the text "x=12\n" has both `from` and `line_end` at 4 and matches;
            // "x=1\n2\n" has `from` 5 past `line_end` 3 and does not.
            return from <= line_end && ends_with(received, piece);
        }
        // The window lets the piece start at `line_end` at the latest, so the hole stays within
        // its line while the piece itself may hold the line end.
        const std::size_t found = received.substr(at, line_end - at + piece.size()).find(piece);
        if (found == none) {
            return false;
        }
        at += found + piece.size();
        piece_start = next_hole;
    }
}

} // namespace check

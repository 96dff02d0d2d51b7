/*
 * Measures, escapes, cuts, splits and compares text held as bytes that may or may not be
 * well-formed UTF-8. The strict sequence check in utf8_length underlies both decoding and cutting,
 * and reports malformed input as length 0. The escaping functions walk their input through
 * append_safe, which writes one character or escape and returns how many bytes it used. Positions
 * are byte offsets, and those passed to the decoding functions must lie inside the text.
 */
#include "base/text.hpp"

#include <algorithm>

#include <cstddef>

namespace check {

namespace {

constexpr std::size_t none = std::string_view::npos;

// The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and fail
// the range comparisons. There is no bounds check here.
unsigned char byte_at(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

bool is_continuation(std::string_view text, std::size_t at, unsigned char low = 0x80,
                     unsigned char high = 0xbf)
{
    // A sequence cut off by the end of the text fails here, so utf8_length can probe ahead freely.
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
    // The size test comes first because the unsigned subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::size_t character_length(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_length(text, at);
    // Counting a malformed byte as one character keeps cut_to moving forward.
    return length == 0 ? 1 : length;
}

std::size_t utf8_length(std::string_view text, std::size_t at)
{
    const unsigned char c = byte_at(text, at);
    if (c < 0x80) {
        return 1;
    }
    // 0xc0 and 0xc1 could only start overlong forms of ASCII, so they fall through to 0.
    if (c >= 0xc2 && c <= 0xdf) {
        return is_continuation(text, at + 1) ? 2 : 0;
    }
    if (c >= 0xe0 && c <= 0xef) {
        // The second byte's range is narrowed to refuse overlong forms after 0xe0 and the
        // surrogates U+D800 to U+DFFF after 0xed.
        const unsigned char low = c == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = c == 0xed ? 0x9f : 0xbf;
        return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        // Likewise, 0xf0 excludes overlong forms and 0xf4 stops at U+10FFFF.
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
    std::uint32_t code = byte_at(text, at) & lead_bits[length];
    for (std::size_t i = 1; i < length; ++i) {
        // Each continuation byte adds six bits: e2 80 a6 goes from 0x2 to 0x80 to 0x2026.
        code = (code << 6U) | (byte_at(text, at + i) & 0x3FU);
    }
    return {code, length};
}

bool is_control(std::uint32_t code)
{
    // Besides the C0 and C1 controls and DEL, this covers the bidirectional marks, embeddings,
    // overrides and isolates, which can reorder displayed text.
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
        // Escapes every byte of the sequence, so U+0085 becomes \xc2\x85.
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
        // keep is matched byte by byte, so the ASCII test stops a multibyte character in it from
        // letting stray bytes through.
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
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The ellipsis comes on top of the limit: "abc" cut to 2 gives "ab" plus U+2026.
std::string cut_to(std::string_view text, std::size_t most)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < most; ++count) {
        end += character_length(text, end);
    }
    if (end == text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(0, end)) + "\xe2\x80\xa6"; // U+2026
}

std::size_t shown_width(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Counts the bytes that aren't continuations, hence code points rather than terminal
        // columns.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string visible(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // Doubling the backslash keeps a literal \t in the text distinct from an escaped tab.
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

bool shows_pause_prompt(std::string_view text)
{
    return text.find("Press any key") != none || starts_with(text, "Pokra") ||
           text.find("libovoln") != none;
}

// Lines keep their '\n', and a final one adds no empty line: "a\nb" gives "a\n" and "b". The views
// point into the caller's buffer, which must outlive them.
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
        // A hole can't cross a line end, so the limit is searched for again only once matching has
        // passed it.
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
            return from <= line_end && ends_with(received, piece);
        }
        // The window lets the piece start no later than line_end, though it may itself run past
        // it.
        const std::size_t found = received.substr(at, line_end - at + piece.size()).find(piece);
        if (found == none) {
            return false;
        }
        at += found + piece.size();
        piece_start = next_hole;
    }
}

} // namespace check

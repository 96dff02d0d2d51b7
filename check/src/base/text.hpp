// Comparing what a program wrote with what it should have written, and
// saying where and how the two differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// In an expected text, this byte stands for any text within its line: a
// choice a correct program may make as it likes.
constexpr char hole = '\x1f';

// A text a program wrote or read, as a learner can read it: tab, CR and LF
// as \t, \r and \n, a backslash as \\, the rest as terminal_safe() has it.
std::string visible(std::string_view text);

// The text with its ASCII letters in lower case, as file names are compared
// on Windows; other bytes as they are.
std::string ascii_lower(std::string text);

// Whether the text holds what cmd's pause writes as it waits for a key: in
// English, or in Czech in a code page of its own.
bool shows_pause_prompt(std::string_view text);

// How many bytes the UTF-8 sequence at `at` takes, 0 if none starts there.
// Overlong forms, surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_length(std::string_view text, std::size_t at);

// How many bytes the character at `at` takes as the check counts
// characters: a valid UTF-8 sequence, or else one byte.
std::size_t character_length(std::string_view text, std::size_t at);

// A byte as \xNN, two lower-case hex digits.
void append_byte_escape(std::string &out, unsigned char c);

// One character of a text: its code point and its length in bytes; length 0
// where the byte there starts no valid UTF-8.
struct Char {
    std::uint32_t code = 0;
    std::size_t length = 0;
};

// The character at `at`, valid as utf8_length() has it.
Char decode(std::string_view text, std::size_t at);

// Whether a terminal may act on the character rather than show it: C0, DEL
// and C1 controls, and the marks, embeddings, overrides and isolates that
// reorder the text around them (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069).
bool is_control(std::uint32_t code);

// The character at `at` of a text from a learner appended as a terminal
// can only show it: each byte of a control character, and each byte that
// is not valid UTF-8, as \xNN (U+202E as \xe2\x80\xae); any other valid
// UTF-8 as it is. Returns how many bytes it took.
std::size_t append_safe(std::string &out, std::string_view text, std::size_t at);

// A text from a learner (a name, a compiler's message) made safe so, but
// for the ASCII control bytes in `keep`, kept as layout ("\t\n" for the
// lines of a message).
std::string terminal_safe(std::string_view text, std::string_view keep = {});

// The text cut to its first `most` characters, with an ellipsis (U+2026)
// after them where it was longer. A character is a valid UTF-8 sequence or
// else one byte: no sequence is split.
std::string cut_to(std::string_view text, std::size_t most);

// How many characters (code points) a valid UTF-8 text shows as.
std::size_t shown_width(std::string_view utf8);

// The text with each line longer than `widest` characters broken at
// spaces, the rest of it indented two more than the line: at the last
// space that keeps a phrase whole (after a colon, comma or full stop in the
// last third of the line, else the last space), never inside quotes ("...",
// „...“, '...'), between the groups of a number ("65 536") or after a word
// of one letter ("v", "a"), unless no other space fits.
std::string wrapped(std::string_view text, std::size_t widest);

// The lines of a text, each with its line end where it has one.
std::vector<std::string_view> split_lines(std::string_view text);

// Whether the received text is the expected one, each hole filled with any
// text that holds no CR or LF.
bool text_matches(std::string_view expected, std::string_view received);

} // namespace check

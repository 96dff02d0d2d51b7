// Comparing what a program wrote with what it should have written, and
// saying where and how the two differ.
#pragma once

#include "language.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// In an expected text, this byte stands for any text within its line: a
// choice a correct program may make as it likes.
constexpr char hole = '\x1f';

// A text a program wrote or read, as a learner can read it: tab, CR and LF
// as \t, \r and \n, a backslash as \\, other control bytes and bytes that
// are not valid UTF-8 as \xNN. Valid UTF-8 past ASCII is kept.
std::string visible(std::string_view text);

// An expected text shown so, each hole as <anything> in the language.
std::string visible_expected(std::string_view text, Language language);

// How many bytes the UTF-8 sequence at `at` takes, 0 if none starts there.
// Overlong forms, surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_length(std::string_view text, std::size_t at);

// A byte as \xNN, two lower-case hex digits.
void append_byte_escape(std::string &out, unsigned char c);

// How many characters (code points) a valid UTF-8 text shows as.
std::size_t shown_width(std::string_view utf8);

// The lines of a text, each with its line end where it has one.
std::vector<std::string_view> split_lines(std::string_view text);

// Whether the received text is the expected one, each hole filled with any
// text that holds no CR or LF.
bool text_matches(std::string_view expected, std::string_view received);

// A known wrong output and the hint it earns.
struct Alternative {
    std::string text;
    std::string hint;
};

struct Difference {
    std::string report; // both texts line by line, where they part, the hint
    std::string hint;   // empty where the difference has no known shape
    int line = 0;       // the first line that differs, from 1; 0 if none
};

// How the received text differs from the expected one, said in the
// language. line_names name the lines of the expected text ("the prompt",
// "the area line"); prompt_line is the number of the prompt's line, 0 for
// none.
Difference describe_difference(std::string_view expected, std::string_view received,
                               const std::vector<std::string> &line_names, int prompt_line,
                               const std::vector<Alternative> &alternatives, Language language);

} // namespace check

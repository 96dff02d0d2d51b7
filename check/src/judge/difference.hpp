// Where the text a program wrote parts from the one it should have written,
// and the shape of the mistake, as facts a renderer puts words to.
#pragma once

#include "model/case.hpp"
#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

struct OutputDifference {
    TextDifference where;
    Hint hint;
};

// How the received text differs from the expected one. With several texts
// it is compared with the one that agrees with it the longest, so that the
// line pointed at is one that really differs.
OutputDifference compare_output(const Expected &expected, std::string_view received);

// Where the received text parts from the expected text (holes allowed),
// whose pattern is given line for line; line 0 where they agree.
TextDifference locate_difference(std::string_view expected, std::string_view pattern,
                                 std::string_view received);

// Of the texts a correct program may write, the one that agrees with the
// received text line by line the longest from its start.
const std::string &closest_expected(const std::vector<std::string> &expected,
                                    std::string_view received);

// The received lines cut to at most `most` bytes in all, each at a
// character's start: the lines up to the one that differs share them, that
// one kept at least to a little past where it parts, and the lines after
// fill what they leave. Sets received_cut; the lines it drops are not kept.
void keep_received(TextDifference &where, std::size_t most);

// The start of a text, at most `most` bytes of it, cut at a character's
// start.
std::string_view text_start(std::string_view text, std::size_t most);

// A text with holes as a pattern: each hole as "{any}".
std::string pattern_of(std::string_view text);

} // namespace check

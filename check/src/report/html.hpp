// The class report: one HTML page that needs nothing from elsewhere, drawn
// from the one model of outcome.hpp.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// A text fit for HTML content or a quoted attribute: & < > " ' as
// references, the rest as it is.
std::string html_escaped(std::string_view text);

// A mistake of the class by its hint: the hint in words, as its first
// occurrence has it, and how many learners had it at least once.
struct CommonMistake {
    std::string text;
    std::size_t learners = 0;
};

// The mistakes of the class's public cases, most common first; those as
// common in the order they first occur. The instructor's cases are left
// out: of them only the name and the verdict are told.
std::vector<CommonMistake> common_mistakes(const Report &report);

// The page: a grid of learners and programs, each cell a verdict in words
// and in colour with its feedback one click away, how many passed each
// program, and the class's most common mistakes.
std::string class_report_html(const Report &report);

} // namespace check

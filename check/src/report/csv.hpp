// The class's points as CSV, for a gradebook: a row a learner, a column a
// program, the instructor's cases and the total.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <string_view>

namespace check {

// A field as RFC 4180 has it, safe for a spreadsheet: a text that starts
// with =, +, -, @, a tab or a carriage return (a formula, to a spreadsheet)
// gets a ' before it, and one that holds a comma, a quote or a line end is
// quoted, each quote doubled.
std::string csv_field(std::string_view text);

// The heading row, then each learner's: the name as the summary shows it,
// the points of each program on its public cases, of the instructor's
// cases where the class has any, and the total, with a full stop and at
// most two decimals; CRLF line ends.
std::string gradebook_csv(const Report &report);

} // namespace check

// The summary table of a check: a row a learner, a column a program.
#pragma once

#include "model/outcome.hpp"

#include <string>

namespace check {

// The table: a heading row, a rule, a row a learner; columns aligned by
// characters, two spaces apart, no trailing spaces. Then a line for each
// folder of a class that was skipped, and why.
std::string summary_table(const Report &report);

} // namespace check

// The shapes a difference in the output may have, each with the test for
// it: a table of rules, tried in order, the first that holds wins. A rule
// holds only where changing the one thing it names makes the texts agree.
#pragma once

#include "judge/difference.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// The hint for a text that differs from `expected` first at where.line.
Hint hint_for(const Expected &expected, std::string_view closest, std::string_view received,
              const TextDifference &where);

// The shapes an exercise's own hint may have: those of its rules, and
// known_output; a table's hint of another shape is refused as it is read.
std::vector<std::string> hint_shapes();

} // namespace check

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

// Every id of the check's own that a rule may return.
std::vector<std::string_view> rule_hint_ids();

} // namespace check

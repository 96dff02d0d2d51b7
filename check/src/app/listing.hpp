// The check's verdicts or limits as JSON, drawn from their rows, in the
// language asked for: what tests and scripts read the words from, never
// copying them.
#pragma once

#include "base/language.hpp"

#include <string>

namespace check {

// `what` is "verdicts" or "limits".
std::string listing(const std::string &what, Language language);

} // namespace check

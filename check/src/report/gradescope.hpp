// Gradescope's results.json for one hand-in: a test a program, and the
// instructor's cases as a test shown as the report's cases_visibility
// says, by default once the grades are published.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <vector>

namespace check {

std::string gradescope_json(const LearnerOutcome &learner, const Report &report);

// The visibilities Gradescope takes for a test, as results.json names them.
const std::vector<std::string> &gradescope_visibilities();

} // namespace check

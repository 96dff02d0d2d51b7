// Gradescope's results.json for one hand-in: a test a program, and the
// instructor's cases as a test shown once the grades are published.
#pragma once

#include "outcome.hpp"

#include <string>

namespace check {

std::string gradescope_json(const LearnerOutcome &learner, const Report &report);

} // namespace check

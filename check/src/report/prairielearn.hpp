// PrairieLearn's results.json for one hand-in: a test a program and one for
// the instructor's cases, the score a share of the points. A hand-in with a
// program that did not build is not gradable, and costs no attempt.
#pragma once

#include "outcome.hpp"

#include <string>

namespace check {

std::string prairielearn_json(const LearnerOutcome &learner, const Report &report);

} // namespace check

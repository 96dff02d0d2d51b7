// PrairieLearn's results.json for one hand-in: a test a program and one for
// the instructor's cases, the score a share of the points. A hand-in with a
// program that did not build is not gradable, and costs no attempt.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <string_view>

namespace check {

std::string prairielearn_json(const LearnerOutcome &learner, const Report &report);

// A line of a compiler's message as an HTML block keeps its columns: each
// tab as spaces to the next multiple of 8 characters, then a space at its
// start and each space of a run after the first as U+00A0, which HTML does
// not collapse.
std::string html_spaced(std::string_view line);

} // namespace check

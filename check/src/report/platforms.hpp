// What the reports for Gradescope, PrairieLearn and VPL share: one hand-in
// as tests, a program each, with its points and its feedback in the
// learner's language, and the instructor's cases as one test more.
#pragma once

#include "model/outcome.hpp"
#include "report/score.hpp"

#include <string>
#include <vector>

namespace check {

struct PlatformTest {
    std::string name; // the program's, or the instructor's cases' in words
    Points points;
    bool passed = false;
    std::string verdict;  // one line: "failed 13 of 36: one_line"
    std::string feedback; // lines, each ending in \n; never empty
    bool instructor = false;
};

// The programs in the order of the examples, then the instructor's cases
// where there are any. A program's test says nothing of the instructor's
// cases: Gradescope shows those later than the rest.
std::vector<PlatformTest> platform_tests(const LearnerOutcome &learner, const Report &report);

// One line: how many programs passed, and the points.
std::string platform_summary(const LearnerOutcome &learner, const Report &report);

// The share of the points earned, 0 to 1; 0 where nothing is worth any.
double earned_share(const Points &points);

// The hand-in these reports are about: the one learner of the report, or,
// where the folder held no program, one with each program not handed in.
LearnerOutcome one_handin(const Report &report, const std::vector<std::string> &programs);

} // namespace check

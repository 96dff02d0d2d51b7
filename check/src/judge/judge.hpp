// What one run of a program on one case comes to: how it ended (classify),
// what differs in what it wrote (compare), as facts, and the advice it earns.
#pragma once

#include "judge/classify.hpp"
#include "model/case.hpp"
#include "model/outcome.hpp"
#include "model/run.hpp"

#include <string>
#include <string_view>

namespace check {

struct Judgement {
    CaseOutcome outcome;
    std::string advice; // the id of the advice it earns; empty for none
};

Judgement judge(const Case &c, const RunResult &run, const Limits &limits,
                const JudgeContext &context);

// What differs in what a run wrote, on standard error and standard output.
std::vector<Finding> compare(const Case &c, const RunResult &run);

} // namespace check

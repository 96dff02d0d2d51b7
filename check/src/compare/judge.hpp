// What one run of a program on one case comes to: how it ended (classify),
// what differs in what it wrote (compare), as facts, and the advice it earns.
#pragma once

#include "case_table.hpp"
#include "classify.hpp"
#include "outcome.hpp"
#include "process.hpp"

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

// How a run ended, against its limits: the first half of judging a run.
#pragma once

#include "model/case.hpp"
#include "model/outcome.hpp"
#include "model/run.hpp"

#include <string>
#include <vector>

namespace check {

struct JudgeContext {
    Mode mode = Mode::project;
    bool wine = false;        // wine tells a crash on standard error
    bool memcheck = false;    // status 99 is memcheck's finding
    std::string memcheck_log; // shown with a failure
};

struct Classified {
    Verdict verdict = Verdict::passed;
    std::vector<Finding> findings;
    std::string advice; // the id of the advice it earns; empty for none
    // Whether it ran to its end within its limits, so that its output is
    // worth comparing.
    bool ran_through = false;
};

Classified classify(const Case &c, const RunResult &run, const Limits &limits,
                    const JudgeContext &context);

} // namespace check

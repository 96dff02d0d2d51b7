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
    // Of a Windows program that could not load a DLL, the first it imports
    // that is in none of the folders Windows looks in; empty where unknown.
    std::string missing_library;
    // The program reads with mingw-w64's own scanf, which is as slow on a
    // long number as wine's library.
    bool own_scanf = false;
};

// The status Windows ends a program with whose loader found no DLL it
// imports (STATUS_DLL_NOT_FOUND).
inline constexpr unsigned dll_not_found = 0xC0000135U;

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

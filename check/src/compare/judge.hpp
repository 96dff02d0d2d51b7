// What one run of a program on one case comes to: the verdict, what went
// wrong in words a learner reads, and advice.
#pragma once

#include "case_table.hpp"
#include "outcome.hpp"
#include "process.hpp"

#include <string>
#include <string_view>

namespace check {

struct JudgeContext {
    Mode mode = Mode::project;
    bool wine = false;        // wine tells a crash on standard error
    bool memcheck = false;    // status 99 is memcheck's finding
    std::string memcheck_log; // shown with a failure
    Language language = Language::en;
};

struct Judgement {
    CaseOutcome outcome;
    std::string advice; // empty for none
};

Judgement judge(const Case &c, const RunResult &run, const Limits &limits,
                const JudgeContext &context);

// An input as the feedback shows it: visible, cut short, "(none)" if empty.
std::string shown_input(std::string_view input, Language language);

// A size in bytes in words: "1 MiB", "64 KiB", "100 bytes".
std::string size_in_words(std::uint64_t bytes, Language language);

// Seconds in words: "4 s", "0.5 s" ("0,5 s" in Czech).
std::string seconds_in_words(double seconds, Language language);

} // namespace check

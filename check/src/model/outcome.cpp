#include "model/outcome.hpp"

#include <sstream>

namespace check {

const char *fact_name(Fact fact)
{
    switch (fact) {
    case Fact::not_started:
        return "not_started";
    case Fact::ended_sandbox:
        return "ended_sandbox";
    case Fact::flooded:
        return "flooded";
    case Fact::waited_with_input_open:
        return "waited_with_input_open";
    case Fact::did_not_end:
        return "did_not_end";
    case Fact::used_cpu:
        return "used_cpu";
    case Fact::signal:
        return "signal";
    case Fact::wine_crash:
        return "wine_crash";
    case Fact::exception:
        return "exception";
    case Fact::memcheck_error:
        return "memcheck_error";
    case Fact::status_nonzero_expected:
        return "status_nonzero_expected";
    case Fact::status_not_zero:
        return "status_not_zero";
    case Fact::memory:
        return "memory";
    case Fact::processes:
        return "processes";
    case Fact::open_files:
        return "open_files";
    case Fact::scratch_bytes:
        return "scratch_bytes";
    case Fact::shm_bytes:
        return "shm_bytes";
    case Fact::scratch_files:
        return "scratch_files";
    case Fact::prompt_not_written:
        return "prompt_not_written";
    case Fact::stderr_differs:
        return "stderr_differs";
    case Fact::stderr_not_empty:
        return "stderr_not_empty";
    case Fact::stdout_differs:
        return "stdout_differs";
    case Fact::memcheck_report:
        return "memcheck_report";
    }
    return "";
}

const char *verdict_name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::passed:
        return "passed";
    case Verdict::failed:
        return "failed";
    case Verdict::timed_out:
        return "timed_out";
    case Verdict::flooded:
        return "flooded";
    case Verdict::crashed:
        return "crashed";
    case Verdict::memory:
        return "memory";
    case Verdict::processes:
        return "processes";
    case Verdict::files:
        return "files";
    case Verdict::scratch:
        return "scratch";
    case Verdict::scratch_files:
        return "scratch_files";
    case Verdict::not_run:
        return "not_run";
    case Verdict::not_judged:
        return "not_judged";
    }
    return "";
}

bool is_failure(Verdict verdict)
{
    return verdict != Verdict::passed && verdict != Verdict::not_run &&
           verdict != Verdict::not_judged;
}

const Finding *told_finding(const CaseOutcome &outcome)
{
    if (outcome.verdict != Verdict::failed) {
        return nullptr;
    }
    for (const auto &f : outcome.findings) {
        switch (f.fact) {
        case Fact::stdout_differs:
        case Fact::stderr_differs:
        case Fact::stderr_not_empty:
        case Fact::status_not_zero:
        case Fact::status_nonzero_expected:
        case Fact::prompt_not_written:
            return &f;
        default:
            break;
        }
    }
    return nullptr;
}

CaseOutcome instructor_kept(const CaseOutcome &outcome)
{
    CaseOutcome kept;
    kept.name = outcome.name;
    kept.title = outcome.title;
    kept.verdict = outcome.verdict;
    kept.instructor = true;
    if (const Finding *told = told_finding(outcome)) {
        Finding f;
        f.fact = told->fact;
        if (f.fact == Fact::stdout_differs) {
            f.difference.line = told->difference.line;
        }
        kept.findings.push_back(f);
    }
    return kept;
}

std::string alike_key(const CaseOutcome &outcome)
{
    // The output's difference says it: its line and the shape of the
    // mistake there.
    for (const auto &f : outcome.findings) {
        if (f.fact == Fact::stdout_differs) {
            return "stdout " + std::to_string(f.difference.line) + " " + f.hint.id;
        }
    }
    if (outcome.findings.empty()) {
        return "";
    }
    // Else the first finding, with what it says: the same signal, status,
    // limit or prompt.
    const Finding &f = outcome.findings.front();
    std::ostringstream key;
    key << fact_name(f.fact) << " " << f.number << " " << f.seconds << " " << f.expected;
    if (f.fact == Fact::not_started || f.fact == Fact::wine_crash || f.fact == Fact::flooded) {
        key << " " << f.text;
    }
    return key.str();
}

} // namespace check

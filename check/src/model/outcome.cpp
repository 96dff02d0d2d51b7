/*
 * Turns a case's verdict and findings into what reports need: names, whether it failed, a reduced
 * copy for instructor cases, and a key that groups like failures. Names come from the rows that
 * row_of() finds. The reduced copy rests on told_finding(), so both agree on which finding may be
 * told.
 */
#include "model/outcome.hpp"

#include "model/verdicts.hpp"

#include <sstream>

namespace check {

const char *fact_name(Fact fact) { return row_of(fact).name; }

const char *verdict_name(Verdict verdict) { return row_of(verdict).name; }

// A verdict added to the enum counts as a failure unless it is excluded here.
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
    // Filled from an empty outcome rather than a copy, so a field not named here, even one added
    // later, stays at its default.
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
    // Must precede front(), which is undefined on an empty vector.
    if (outcome.findings.empty()) {
        return "";
    }
    // Else the first finding, with what it says: the same signal, status,
    // limit or prompt.
    const Finding &f = outcome.findings.front();
    std::ostringstream key;
    key << fact_name(f.fact) << " " << f.number << " " << f.seconds << " " << f.expected;
    // Only for these facts does the text split groups, so floods of stdout and of stderr get
    // different keys.
    if (f.fact == Fact::not_started || f.fact == Fact::wine_crash || f.fact == Fact::flooded) {
        key << " " << f.text;
    }
    return key.str();
}

} // namespace check

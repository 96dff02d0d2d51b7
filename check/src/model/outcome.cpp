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

CaseOutcome instructor_kept(const CaseOutcome &outcome)
{
    CaseOutcome kept;
    kept.name = outcome.name;
    kept.title = outcome.title;
    // Passed or failed: how it failed would be the program's to choose.
    kept.verdict = outcome.verdict == Verdict::passed || outcome.verdict == Verdict::not_judged
                       ? Verdict::passed
                       : Verdict::failed;
    kept.instructor = true;
    return kept;
}

std::string alike_key(const CaseOutcome &outcome)
{
    // The output's difference says it: the shape of the mistake, whatever
    // line of whatever expected text it is on; without one, its line.
    for (const auto &f : outcome.findings) {
        if (f.fact == Fact::stdout_differs) {
            return f.hint.id.empty() ? "stdout " + std::to_string(f.difference.line)
                                     : "stdout hint " + f.hint.id;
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

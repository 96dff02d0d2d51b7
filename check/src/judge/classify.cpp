#include "judge/classify.hpp"

#include "base/hint_ids.hpp"
#include "base/text.hpp"
#include "judge/difference.hpp"
#include "model/limits.hpp"

#include <optional>

namespace check {
namespace {

// wine keeps only the low byte of an exception code as the status, but says
// on standard error what happened.
std::string wine_crash(std::string_view err)
{
    const std::string_view mark = "wine: Unhandled ";
    const auto at = err.find(mark);
    if (at == std::string_view::npos) {
        return "";
    }
    auto what = err.substr(at + mark.size());
    what = what.substr(0, what.find('\n'));
    const auto address = what.find(" at address");
    if (address != std::string_view::npos) {
        what = what.substr(0, address);
    }
    // The program may have written the line itself, as long as it liked.
    return cut_to(what, kept_quote_characters);
}

Finding fact(Fact what, std::int64_t number = 0)
{
    Finding f;
    f.fact = what;
    f.number = number;
    return f;
}

Finding with_text(Fact what, std::string text)
{
    Finding f = fact(what);
    f.text = std::move(text);
    return f;
}

// Under wine, a long input on a robustness case may take the platform's
// own library longer than the limit: wine's strtod, which std::cin's
// numbers go through, takes some 40 s on a fraction of 1 MiB where scanf
// takes 0.09 s. A program stopped there before it wrote past its prompt
// is not judged: the time went to the platform, not to the program. So on
// any Windows for a program that reads with mingw-w64's own scanf (some
// 31 s there), which g++ puts in where the learner wrote scanf. Elsewhere
// the library is fast, and a time-out is the program's.
constexpr std::size_t long_input_bytes = std::size_t{64} << 10U;

bool slow_platform(const Case &c, const RunResult &run, const JudgeContext &context)
{
    if ((!context.wine && !context.own_scanf) || !c.robustness ||
        c.input.size() < long_input_bytes || c.output.texts.empty()) {
        return false;
    }
    // The expected text up to the end of its prompt, none where it has none.
    const auto lines = split_lines(c.output.texts.front());
    std::string prompt;
    for (int i = 0; i < c.output.prompt_line && i < static_cast<int>(lines.size()); ++i) {
        prompt += lines[static_cast<std::size_t>(i)];
    }
    return run.out.size() <= prompt.size() && prompt.compare(0, run.out.size(), run.out) == 0;
}

// A time, processor time or output limit, which the run's end says it
// reached. Still running at its time limit with its input open, it waits
// for input it should not read: one mistake, one hint, cmd's pause's where
// it is the pause that waits, as its other cases are told.
void at_limit(Classified &k, const LimitRow &row, const Case &c, const RunResult &run,
              const Limits &limits, const JudgeContext &context)
{
    Finding f = fact(row.fact, static_cast<std::int64_t>(limit_value(limits, row)));
    k.verdict = row.verdict;
    if (row.unit == Unit::seconds) {
        f.number = 0;
        f.seconds = limit_value(limits, row);
        if (run.end == End::timed_out && c.stdin_state == Stdin::open) {
            f.fact = Fact::waited_with_input_open;
            f.hint.id =
                std::string(shows_pause_prompt(run.out) ? hint_id::pause : hint_id::waits_for_key);
            k.verdict = Verdict::failed;
        }
        else if (slow_platform(c, run, context)) {
            k.verdict = Verdict::not_judged;
        }
    }
    if (run.end == End::flooded) {
        f.text = run.flooded_stream == "standard output" ? "stdout" : "stderr";
    }
    k.findings.push_back(std::move(f));
}

// A Windows program that never got to main, by the status its loader ended
// it with or by CreateProcess's error: a DLL missing, a program or DLL for
// another processor, a file Windows would not run. None for anything else.
std::optional<Fact> not_loaded(const RunResult &run)
{
    constexpr unsigned invalid_image = 0xC000007BU; // STATUS_INVALID_IMAGE_FORMAT
    constexpr unsigned access_denied = 0xC0000022U; // STATUS_ACCESS_DENIED
    if (run.end == End::exited) {
        switch (static_cast<unsigned>(run.status)) {
        case dll_not_found:
            return Fact::library_missing;
        case invalid_image:
            return Fact::other_processor;
        case access_denied:
            return Fact::blocked;
        default:
            return std::nullopt;
        }
    }
    if (run.end != End::not_started) {
        return std::nullopt;
    }
    // ERROR_MOD_NOT_FOUND; ERROR_BAD_EXE_FORMAT, ERROR_EXE_MACHINE_TYPE_MISMATCH;
    // ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_VIRUS_INFECTED,
    // ERROR_VIRUS_DELETED, ERROR_ACCESS_DISABLED_BY_POLICY and Smart App
    // Control's ERROR_SYSTEM_INTEGRITY_POLICY_VIOLATION.
    switch (run.start_error) {
    case 126:
        return Fact::library_missing;
    case 193:
    case 216:
        return Fact::other_processor;
    case 5:
    case 32:
    case 225:
    case 226:
    case 1260:
    case 4551:
        return Fact::blocked;
    default:
        return std::nullopt;
    }
}

Finding not_loaded_finding(Fact what, const JudgeContext &context)
{
    return what == Fact::library_missing ? with_text(what, context.missing_library) : fact(what);
}

// What an exit says: a crash wine or Windows tells by its status, memcheck's
// error, or a status other than expected. False where memcheck's error is
// only advice, and nothing else is to be told.
bool exited(Classified &k, const Case &c, const RunResult &run, const JudgeContext &context)
{
    const std::string crash = context.wine ? wine_crash(run.err) : "";
    if (!crash.empty()) {
        k.verdict = Verdict::crashed;
        k.findings.push_back(with_text(Fact::wine_crash, crash));
    }
    else if (const auto why = not_loaded(run)) {
        k.verdict = Verdict::crashed;
        k.findings.push_back(not_loaded_finding(*why, context));
    }
    else if (static_cast<unsigned>(run.status) >= 0xC0000000U) {
        // A Windows exception code, such as 0xC0000005 for an access violation.
        k.verdict = Verdict::crashed;
        k.findings.push_back(fact(Fact::exception, static_cast<unsigned>(run.status)));
    }
    else if (context.memcheck && run.status == 99) {
        if (context.mode == Mode::learner) {
            k.advice = advice_id::unset_value;
            return false;
        }
        k.findings.push_back(fact(Fact::memcheck_error));
    }
    else if (c.status_nonzero && run.status == 0) {
        k.findings.push_back(fact(Fact::status_nonzero_expected));
    }
    else if (!c.status_nonzero && run.status != 0) {
        Finding f = fact(Fact::status_not_zero, run.status);
        f.hint = {std::string(hint_id::exit_status), 0, std::to_string(run.status)};
        k.findings.push_back(f);
    }
    return true;
}

// How the run ended, where no limit says it: it never started, its
// sandbox ended, or a signal ended it.
Finding crash_of(const RunResult &run, const JudgeContext &context)
{
    if (const auto why = not_loaded(run)) {
        return not_loaded_finding(*why, context);
    }
    if (run.end == End::not_started) {
        return with_text(Fact::not_started, run.why_not_started);
    }
    return run.end == End::lost ? fact(Fact::ended_sandbox) : fact(Fact::signal, run.status);
}

const LimitRow *limit_ended(End end)
{
    for (const auto &row : limit_rows()) {
        if (row.end == end) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

Classified classify(const Case &c, const RunResult &run, const Limits &limits,
                    const JudgeContext &context)
{
    Classified k;
    if (const LimitRow *row = limit_ended(run.end)) {
        at_limit(k, *row, c, run, limits, context);
    }
    else if (run.end != End::exited) {
        k.verdict = Verdict::crashed;
        k.findings.push_back(crash_of(run, context));
    }
    else if (!exited(k, c, run, context)) {
        return k;
    }
    // A limit its failure or what it left says it reached is told instead,
    // with no hint.
    const bool ended_badly = run.end == End::signaled || k.verdict == Verdict::crashed ||
                             (run.end == End::exited && run.status != 0);
    for (const auto &row : limit_rows()) {
        if (row.reached != nullptr && row.reached(run, limits, ended_badly)) {
            k.verdict = row.verdict;
            k.findings = {fact(row.fact, static_cast<std::int64_t>(limit_value(limits, row)))};
            break;
        }
    }
    k.ran_through = k.verdict == Verdict::passed;
    if (k.ran_through && run.waited_in_vain) {
        if (c.advice == "prompt" && context.mode == Mode::learner) {
            k.advice = advice_id::prompt_not_flushed;
        }
        else {
            Finding f = fact(Fact::prompt_not_written);
            f.expected = pattern_of(c.wait_for);
            k.findings.push_back(f);
        }
    }
    return k;
}

} // namespace check

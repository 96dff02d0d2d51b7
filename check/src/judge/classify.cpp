#include "judge/classify.hpp"

#include "base/text.hpp"
#include "judge/difference.hpp"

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

Finding timed(Fact what, double seconds)
{
    Finding f = fact(what);
    f.seconds = seconds;
    return f;
}

Finding with_text(Fact what, std::string text)
{
    Finding f = fact(what);
    f.text = std::move(text);
    return f;
}

bool says(const std::string &err, const char *what) { return err.find(what) != std::string::npos; }

// The limits on memory, processes and open files end a program through its
// own failures: an allocation refused, a process not started, a file not
// opened. The quotas on its folder and /dev/shm are measured when it ends:
// it reached one where it left as much as it may hold.
std::vector<Finding> limit_reached(const RunResult &run, const Limits &limits, bool ended_badly)
{
    const auto number = [](auto value) { return static_cast<std::int64_t>(value); };
    if (limits.memory_bytes > 0 && ended_badly &&
        (says(run.err, "bad_alloc") || says(run.err, "Cannot allocate memory") ||
         says(run.err, "out of memory"))) {
        return {fact(Fact::memory, number(limits.memory_bytes))};
    }
    if (limits.processes > 0 && run.outlived + 1 >= limits.processes) {
        return {fact(Fact::processes, limits.processes)};
    }
    if (limits.open_files > 0 && ended_badly && says(run.err, "Too many open files")) {
        return {fact(Fact::open_files, limits.open_files)};
    }
    if (limits.scratch_bytes > 0 && run.scratch_bytes >= limits.scratch_bytes) {
        return {fact(Fact::scratch_bytes, number(limits.scratch_bytes))};
    }
    if (limits.shm_bytes > 0 && run.shm_bytes >= limits.shm_bytes) {
        return {fact(Fact::shm_bytes, number(limits.shm_bytes))};
    }
    if (limits.scratch_files > 0 && run.scratch_entries > limits.scratch_files) {
        return {fact(Fact::scratch_files, number(limits.scratch_files))};
    }
    return {};
}

Verdict verdict_of_limit(Fact limit)
{
    switch (limit) {
    case Fact::memory:
        return Verdict::memory;
    case Fact::processes:
        return Verdict::processes;
    case Fact::open_files:
        return Verdict::files;
    case Fact::scratch_files:
        return Verdict::scratch_files;
    default:
        return Verdict::scratch;
    }
}

// Under wine, a long input on a robustness case may take the platform's
// own library longer than the limit: wine's strtod, which std::cin's
// numbers go through, takes some 40 s on a fraction of 1 MiB where scanf
// takes 0.09 s. A program stopped there before it wrote past its prompt
// is not judged: the time went to the platform, not to the program. On
// the host the library is fast, and a time-out is the program's.
constexpr std::size_t long_input_bytes = std::size_t{64} << 10U;

bool slow_platform(const Case &c, const RunResult &run, const JudgeContext &context)
{
    if (!context.wine || !c.robustness || c.input.size() < long_input_bytes ||
        c.output.texts.empty()) {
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

} // namespace

Classified classify(const Case &c, const RunResult &run, const Limits &limits,
                    const JudgeContext &context)
{
    Classified k;
    auto &found = k.findings;
    const auto failed = [&](Verdict verdict, Finding finding) {
        k.verdict = verdict;
        found.push_back(std::move(finding));
    };
    const std::string crash = context.wine ? wine_crash(run.err) : "";
    switch (run.end) {
    case End::not_started:
        failed(Verdict::crashed, with_text(Fact::not_started, run.why_not_started));
        break;
    case End::lost:
        failed(Verdict::crashed, fact(Fact::ended_sandbox));
        break;
    case End::flooded: {
        Finding f = fact(Fact::flooded, static_cast<std::int64_t>(limits.output_bytes));
        f.text = run.flooded_stream == "standard output" ? "stdout" : "stderr";
        failed(Verdict::flooded, f);
        break;
    }
    case End::timed_out:
        if (c.stdin_state == Stdin::open) {
            // Still running at its limit with its input open: it waits for
            // input it should not read. One mistake, one hint: where it is
            // cmd's pause that waits, the pause's, as its other cases are
            // told.
            Finding f = timed(Fact::waited_with_input_open, limits.wall_seconds);
            f.hint.id = shows_pause_prompt(run.out) ? "pause" : "waits_for_key";
            failed(Verdict::failed, f);
        }
        else {
            failed(slow_platform(c, run, context) ? Verdict::not_judged : Verdict::timed_out,
                   timed(Fact::did_not_end, limits.wall_seconds));
        }
        break;
    case End::cpu_time:
        failed(slow_platform(c, run, context) ? Verdict::not_judged : Verdict::timed_out,
               timed(Fact::used_cpu, limits.cpu_seconds));
        break;
    case End::signaled:
        failed(Verdict::crashed, fact(Fact::signal, run.status));
        break;
    case End::exited:
        if (!crash.empty()) {
            failed(Verdict::crashed, with_text(Fact::wine_crash, crash));
        }
        else if (static_cast<unsigned>(run.status) >= 0xC0000000U) {
            // A Windows exception code, such as 0xC0000005 for an access violation.
            failed(Verdict::crashed, fact(Fact::exception, static_cast<unsigned>(run.status)));
        }
        else if (context.memcheck && run.status == 99) {
            if (context.mode == Mode::learner) {
                k.advice = "unset_value";
                return k;
            }
            found.push_back(fact(Fact::memcheck_error));
        }
        else if (c.status_nonzero && run.status == 0) {
            found.push_back(fact(Fact::status_nonzero_expected));
        }
        else if (!c.status_nonzero && run.status != 0) {
            Finding f = fact(Fact::status_not_zero, run.status);
            f.hint = {"exit_status", 0, std::to_string(run.status)};
            found.push_back(f);
        }
        break;
    }

    const bool ended_badly = run.end == End::signaled || k.verdict == Verdict::crashed ||
                             (run.end == End::exited && run.status != 0);
    auto limit = limit_reached(run, limits, ended_badly);
    if (!limit.empty()) {
        // What it is told instead: the limit, with no hint.
        k.verdict = verdict_of_limit(limit.front().fact);
        found = std::move(limit);
    }
    k.ran_through = k.verdict == Verdict::passed;
    if (k.ran_through && run.waited_in_vain) {
        if (c.advice == "prompt" && context.mode == Mode::learner) {
            k.advice = "prompt_not_flushed";
        }
        else {
            Finding f = fact(Fact::prompt_not_written);
            f.expected = pattern_of(c.wait_for);
            found.push_back(f);
        }
    }
    return k;
}

} // namespace check

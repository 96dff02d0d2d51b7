/*
 * Turns one finished run of a case into a Judgement. How the run ended picks a first verdict, a
 * memory or process limit may then replace it, and a run that still counts as passed has its
 * standard error and output compared with what the case expects. Complaints gather in the details
 * while the verdict stays passed; near the end, details that are not empty turn it into failed.
 * The helpers put signals, sizes, times and input into words for those details, and the learner
 * mode may give advice in place of a failure.
 */
#include "judge.hpp"

#include "files.hpp"
#include "text.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>

namespace check {
namespace {

// visible works on one line at a time and the line break is added after it, so the report keeps
// its layout whatever the program wrote. Text that splits into no lines gives "(nothing)", so the
// heading above it is never left bare.
std::string indented_lines(std::string_view text)
{
    std::string shown;
    for (const auto line : split_lines(text)) {
        shown += "    " + visible(line) + "\n";
    }
    return shown.empty() ? "    (nothing)\n" : shown;
}

// The constants come from the platform's csignal, so the numbers fit the system the check is built
// for. A signal not listed is given as its bare number: 9 gives "9".
std::string signal_in_words(int number)
{
    std::string words = std::to_string(number);
    switch (number) {
    case SIGILL:
        return words + " (SIGILL, an illegal instruction)";
    case SIGABRT:
        return words + " (SIGABRT, abort() was called)";
    case SIGFPE:
        return words + " (SIGFPE, an arithmetic error such as a division by zero)";
    case SIGSEGV:
        return words + " (SIGSEGV, a bad memory access)";
    default:
        return words;
    }
}

// wine keeps only the low byte of an exception code as the status, but says
// on standard error what happened.
std::string wine_crash(std::string_view err)
{
    // Takes what lies between this mark and " at address", within one line: "wine: Unhandled page
    // fault at address 0x401000" gives "page fault". An empty result means no crash to the caller.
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
    return std::string(what);
}

// One match is enough. An empty list matches nothing, so the caller asks first whether the case
// expects any output.
bool any_matches(const std::vector<std::string> &expected, std::string_view received)
{
    return std::any_of(expected.begin(), expected.end(),
                       [&](const std::string &e) { return text_matches(e, received); });
}

} // namespace

// A larger unit is used only where it divides the size exactly, so no limit is shown rounded:
// 1048576 gives "1 MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string size_in_words(std::uint64_t bytes)
{
    if (bytes >= (1U << 20U) && bytes % (1U << 20U) == 0) {
        return std::to_string(bytes >> 20U) + " MiB";
    }
    if (bytes >= (1U << 10U) && bytes % (1U << 10U) == 0) {
        return std::to_string(bytes >> 10U) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string seconds_in_words(double seconds)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point a point whatever the global locale: 0.5 gives
    // "0.5 s" and 2.0 gives "2 s".
    text.imbue(std::locale::classic());
    text << seconds << " s";
    return text.str();
}

std::string shown_input(std::string_view input)
{
    constexpr std::size_t shown = 200;
    if (input.empty()) {
        return "(none)";
    }
    if (input.size() <= shown) {
        return visible(input);
    }
    // Cut at a character's start, so that no UTF-8 sequence is torn.
    std::size_t cut = shown;
    // The input is longer than the limit here, so input[200] exists. Bytes of the form 10xxxxxx
    // continue a character: where one of two bytes lies at 199 and 200, the cut moves back to 199
    // and leaves it out whole.
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return visible(input.substr(0, cut)) + "... (" + std::to_string(input.size()) +
           " bytes in all)";
}

// The order of the steps matters: the limits are looked at before any output is compared, the hint
// joins the details once the last complaint has had its chance to replace it, and the details
// settle the verdict after that.
Judgement judge(const Case &c, const RunResult &run, const Limits &limits,
                const JudgeContext &context)
{
    Judgement j;
    auto &o = j.outcome;
    o.name = c.name;
    o.seconds = run.seconds;
    std::string &details = o.details;
    std::string hint;
    const bool learner = context.mode == Mode::learner;

    const std::string crash = context.wine ? wine_crash(run.err) : "";
    switch (run.end) {
    case End::not_started:
        o.verdict = Verdict::crashed;
        details += "It could not be started: " + run.why_not_started + ".\n";
        break;
    case End::flooded:
        o.verdict = Verdict::flooded;
        details += "It wrote more than " + size_in_words(limits.output_bytes) + " to " +
                   run.flooded_stream + " and was stopped there.\n";
        break;
    case End::timed_out:
        if (c.stdin_state == Stdin::open) {
            // Still running at its limit with its input open: it waits for
            // input it should not read.
            o.verdict = Verdict::failed;
            details += "It was still running after " + seconds_in_words(limits.wall_seconds) +
                       " with its input open and empty: this program must not wait for input.\n";
            hint = "It waits for a key at its end (system(\"pause\"), getchar() or getch()): "
                   "the check cannot press one. A program run in a console window needs no such "
                   "wait: end main with return 0.";
        }
        else {
            o.verdict = Verdict::timed_out;
            details += "It did not end within " + seconds_in_words(limits.wall_seconds) +
                       " and was stopped.\n";
        }
        break;
    case End::cpu_time:
        o.verdict = Verdict::timed_out;
        details += "It used " + seconds_in_words(limits.cpu_seconds) +
                   " of processor time and was stopped.\n";
        break;
    case End::signaled:
        o.verdict = Verdict::crashed;
        // The status holds the signal's number here; for a program that exited it is the exit
        // status.
        details += "It crashed with the signal " + signal_in_words(run.status) + ".\n";
        break;
    case End::exited:
        // Asked before the status, which under wine may be small and look like an ordinary exit.
        if (!crash.empty()) {
            o.verdict = Verdict::crashed;
            details += "It crashed: " + crash + ".\n";
        }
        else if (static_cast<unsigned>(run.status) >= 0xC0000000U) {
            // A Windows exception code, such as 0xC0000005 for an access violation.
            char code[16];
            (void)std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(run.status));
            o.verdict = Verdict::crashed;
            details += std::string("It crashed with the exception ") + code + ".\n";
        }
        else if (context.memcheck && run.status == 99) {
            // Asked before the plain status tests, or a case that expects a non-zero status would
            // accept memcheck's 99 as the program's own. A learner gets the advice alone: the
            // return skips the comparison of output and leaves the verdict as it began.
            if (learner) {
                j.advice = "memcheck saw the program use a value that was never set: a side "
                           "that scanf did not store. Give a and b a starting value, such as 0.";
                return j;
            }
            details += "memcheck found an error.\n";
        }
        else if (c.status_nonzero && run.status == 0) {
            // A wrong status adds to the details but leaves the verdict alone, so the output is
            // still compared and one report can show both.
            details += "exit status: expected a non-zero number, got 0\n";
        }
        else if (!c.status_nonzero && run.status != 0) {
            details += "exit status: expected 0, got " + std::to_string(run.status) + "\n";
            hint =
                "main ended with status " + std::to_string(run.status) + ": end it with return 0.";
        }
        break;
    }

    // The limits on memory and processes end a program through its own
    // failures: an allocation refused, a process not started.
    const bool ended_badly = run.end == End::signaled || o.verdict == Verdict::crashed ||
                             (run.end == End::exited && run.status != 0);
    // A bad end alone is not enough: standard error must also name a failed allocation. The
    // details are then replaced, not added to, since the crash or status was a consequence of the
    // limit. A limit of 0 turns the test off.
    if (limits.memory_bytes > 0 && ended_badly &&
        (run.err.find("bad_alloc") != std::string::npos ||
         run.err.find("Cannot allocate memory") != std::string::npos ||
         run.err.find("out of memory") != std::string::npos)) {
        o.verdict = Verdict::memory;
        details = "It used more than " + size_in_words(limits.memory_bytes) +
                  " of memory and was stopped.\n";
        hint.clear();
    }
    else if (limits.processes > 0 && run.outlived + 1 >= limits.processes) {
        // This needs no bad end: with a limit of 8, an outlived count of 7 is enough, even after
        // an exit with 0.
        o.verdict = Verdict::processes;
        details = "It started more than " + std::to_string(limits.processes) +
                  " processes and was stopped.\n";
        hint.clear();
    }
    // Still true where only the exit status was wrong, as that has not touched the verdict.
    const bool ran_through = o.verdict == Verdict::passed;
    if (ran_through && run.waited_in_vain) {
        if (c.advice == "prompt" && learner) {
            j.advice = "The prompt was not there yet while the program waited for input (its "
                       "output was a pipe or a file, not a console): call fflush(stdout) after "
                       "the prompt, so it shows before scanf waits.";
        }
        else {
            details += "The program did not write \"" + visible(c.wait_for) +
                       "\" while its input stayed open and empty.\n";
        }
    }
    if (ran_through) {
        if (!c.stderr_expected.empty()) {
            if (!text_matches(c.stderr_expected, run.err)) {
                details += "standard error does not match \"" + visible(c.stderr_expected) +
                           "\":\n" + indented_lines(run.err);
            }
        }
        else if (!run.err.empty()) {
            details += "standard error: expected nothing, got:\n" +
                       indented_lines(std::string_view(run.err).substr(0, 4096));
            // The first line chooses the hint, which replaces one about the exit status: "sh: 1:
            // pause: not found" leads to the advice on system("pause").
            const auto first = run.err.substr(0, run.err.find('\n'));
            if (first.find("pause") != std::string::npos) {
                hint = "system(\"pause\") waits for a key, and only Windows has it: the check "
                       "cannot press one, and a program run in a console window needs no such "
                       "wait. Leave it out.";
            }
            else {
                hint = "The program wrote to standard error: \"" + visible(first) +
                       "\". The exercise writes only to standard output, with printf and puts.";
            }
        }
        if (!c.expected.empty() && !any_matches(c.expected, run.out)) {
            // Any of the expected outputs would have done, but the difference is described against
            // the first, so that one should be the most typical.
            const auto difference = describe_difference(c.expected.front(), run.out, c.line_names,
                                                        c.prompt_line, c.wrong);
            details += "standard output differs:\n" + difference.report;
            if (o.difference.empty()) {
                o.difference = "line " + std::to_string(difference.line) + ": " + difference.hint;
            }
        }
    }
    if (!hint.empty()) {
        details += "hint: " + hint + "\n";
    }
    if (!details.empty() && o.verdict == Verdict::passed) {
        o.verdict = Verdict::failed;
    }
    if (o.difference.empty()) {
        // Without a difference in the output, the first complaint stands in as the summary, such
        // as "exit status: expected 0, got 3". It is empty where there are no details.
        o.difference = details.substr(0, details.find('\n'));
    }
    // Added after the summary and verdict are settled, so memcheck's text affects neither.
    if (o.verdict != Verdict::passed && !context.memcheck_log.empty()) {
        const std::string text = read_file(context.memcheck_log);
        if (!text.empty()) {
            details += "memcheck's report:\n" + text;
        }
    }
    if (learner && !c.advice.empty()) {
        // An advice case gives its advice; the other cases judge the output.
        o.verdict = Verdict::passed;
        o.details.clear();
    }
    if (o.verdict != Verdict::passed) {
        // Recorded last, once the verdict is final, so a passed case carries no input.
        o.input = shown_input(c.input);
    }
    return j;
}

} // namespace check

/*
 * Turns one finished run into a verdict and the words that explain it. How the process ended gives
 * the first verdict, then a limit that was reached may replace it, and only a run that still
 * counts as passed has its standard error and output compared. Complaints gather in the details,
 * and any text there turns a pass into a failure near the end. The stages must keep this order, as
 * each reads the verdict and details the one before left. In learner mode an advice case passes
 * whatever was found.
 */
#include "judge.hpp"

#include "files.hpp"
#include "hints.hpp"
#include "messages.hpp"
#include "text.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>

namespace check {
namespace {

// Text without lines gives one line that says so, so a heading above it never stands over an empty
// block.
std::string indented_lines(std::string_view text, Language language)
{
    std::string shown;
    for (const auto line : split_lines(text)) {
        shown += "    " + visible(line) + "\n";
    }
    return shown.empty() ? "    " + say(language, texts::nothing) + "\n" : shown;
}

// On Linux 11 becomes "11 (SIGSEGV, ...)" with the meaning in the given language; a signal not
// listed stays a bare number.
std::string signal_in_words(int number, Language language)
{
    std::string words = std::to_string(number);
    const auto with = [&](const char *name, const Words &meaning) {
        return words + " (" + name + ", " + say(language, meaning) + ")";
    };
    switch (number) {
    case SIGILL:
        return with("SIGILL", texts::signal_ill);
    case SIGABRT:
        return with("SIGABRT", texts::signal_abrt);
    case SIGFPE:
        return with("SIGFPE", texts::signal_fpe);
    case SIGSEGV:
        return with("SIGSEGV", texts::signal_segv);
    default:
        return words;
    }
}

// wine keeps only the low byte of an exception code as the status, but says
// on standard error what happened.
std::string wine_crash(std::string_view err)
{
    // From "wine: Unhandled page fault on read access to 00000000 at address 00401000 ..." this
    // keeps "page fault on read access to 00000000". An empty result means that wine reported no
    // crash.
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

bool any_matches(const std::vector<std::string> &expected, std::string_view received)
{
    return std::any_of(expected.begin(), expected.end(),
                       [&](const std::string &e) { return text_matches(e, received); });
}

} // namespace

// Never rounds: a unit is used only where it divides the size exactly. 1572864 bytes are 1536 KiB,
// not 1.5 MiB, and 1500 stay bytes.
std::string size_in_words(std::uint64_t bytes, Language language)
{
    if (bytes >= (1U << 20U) && bytes % (1U << 20U) == 0) {
        return std::to_string(bytes >> 20U) + " MiB";
    }
    if (bytes >= (1U << 10U) && bytes % (1U << 10U) == 0) {
        return std::to_string(bytes >> 10U) + " KiB";
    }
    return say(language, texts::bytes, bytes);
}

std::string seconds_in_words(double seconds, Language language)
{
    std::ostringstream text;
    // The global locale could put in its own decimal sign or group the digits; this way decimal
    // gets a plain 2.5 to start from.
    text.imbue(std::locale::classic());
    text << seconds;
    return decimal(language, text.str()) + " s";
}

std::string shown_input(std::string_view input, Language language)
{
    constexpr std::size_t shown = 200;
    if (input.empty()) {
        return say(language, texts::no_input);
    }
    if (input.size() <= shown) {
        return visible(input);
    }
    // Cut at a character's start, so that no UTF-8 sequence is torn.
    std::size_t cut = shown;
    // A byte of the form 10xxxxxx continues a character. If a two-byte character starts at byte
    // 199, byte 200 is such a byte, so the cut moves back to 199 and leaves the character out
    // whole.
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return visible(input.substr(0, cut)) + say(language, texts::bytes_in_all, input.size());
}

Judgement judge(const Case &c, const RunResult &run, const Limits &limits,
                const JudgeContext &context)
{
    // No step before the advice rule at the end sets passed, so this relies on a new outcome
    // starting out as passed.
    Judgement j;
    auto &o = j.outcome;
    o.name = c.name;
    o.seconds = run.seconds;
    std::string &details = o.details;
    std::string hint;
    const bool learner = context.mode == Mode::learner;
    const Language language = context.language;
    // Each message ends in a line end; the short difference is later cut from the details at the
    // first one.
    const auto line = [&](const Words &words, std::initializer_list<std::string_view> arguments) {
        details += say(language, words, arguments) + "\n";
    };
    const std::string wall = seconds_in_words(limits.wall_seconds, language);

    // Looked for only under wine, so that elsewhere the same words on standard error are just
    // output.
    const std::string crash = context.wine ? wine_crash(run.err) : "";
    // A branch sets a verdict only where the ending settles it. A wrong exit status only adds a
    // line, so the run still counts as passed for now and its output is compared too: the learner
    // hears of both mistakes at once.
    switch (run.end) {
    case End::not_started:
        o.verdict = Verdict::crashed;
        line(texts::could_not_start, {run.why_not_started});
        break;
    case End::lost:
        o.verdict = Verdict::crashed;
        line(texts::ended_sandbox, {});
        break;
    case End::flooded:
        o.verdict = Verdict::flooded;
        line(texts::flooded,
             {size_in_words(limits.output_bytes, language),
              say(language, run.flooded_stream == "standard output" ? texts::standard_output
                                                                    : texts::standard_error)});
        break;
    case End::timed_out:
        if (c.stdin_state == Stdin::open) {
            // Still running at its limit with its input open: it waits for
            // input it should not read.
            o.verdict = Verdict::failed;
            line(texts::waited_with_input_open, {wall});
            // One mistake, one hint: where it is cmd's pause that waits, the
            // pause's, as its other cases are told.
            hint = say(language, shows_pause_prompt(run.out) ? hints::pause : hints::waits_for_key);
        }
        else {
            o.verdict = Verdict::timed_out;
            line(texts::did_not_end, {wall});
        }
        break;
    case End::cpu_time:
        o.verdict = Verdict::timed_out;
        line(texts::used_cpu, {seconds_in_words(limits.cpu_seconds, language)});
        break;
    case End::signaled:
        o.verdict = Verdict::crashed;
        line(texts::crashed_signal, {signal_in_words(run.status, language)});
        break;
    case End::exited:
        if (!crash.empty()) {
            o.verdict = Verdict::crashed;
            line(texts::crashed_wine, {crash});
        }
        else if (static_cast<unsigned>(run.status) >= 0xC0000000U) {
            // A Windows exception code, such as 0xC0000005 for an access violation.
            char code[16];
            (void)std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(run.status));
            o.verdict = Verdict::crashed;
            line(texts::crashed_exception, {code});
        }
        else if (context.memcheck && run.status == 99) {
            // Status 99 means a memcheck finding only when the run was under memcheck, and is
            // asked about before the plain status checks, which would blame main for it. A learner
            // gets advice and keeps the pass, with no comparison of the output; the project's own
            // program fails.
            if (learner) {
                j.advice = say(language, hints::unset_value);
                return j;
            }
            line(texts::memcheck_error, {});
        }
        else if (c.status_nonzero && run.status == 0) {
            line(texts::status_nonzero_expected, {});
        }
        else if (!c.status_nonzero && run.status != 0) {
            const std::string status = std::to_string(run.status);
            line(texts::status_zero_expected, {status});
            hint = say(language, hints::exit_status, {status});
        }
        break;
    }

    // The limits on memory, processes and open files end a program through
    // its own failures: an allocation refused, a process not started, a
    // file not opened.
    const bool ended_badly = run.end == End::signaled || o.verdict == Verdict::crashed ||
                             (run.end == End::exited && run.status != 0);
    std::string limit_reached; // what the run is told instead, where one was
    // A limit of 0 is not checked. The message on standard error is not enough by itself: a
    // program that prints "out of memory" and ends with status 0 is judged on its output.
    if (limits.memory_bytes > 0 && ended_badly &&
        (run.err.find("bad_alloc") != std::string::npos ||
         run.err.find("Cannot allocate memory") != std::string::npos ||
         run.err.find("out of memory") != std::string::npos)) {
        o.verdict = Verdict::memory;
        limit_reached =
            say(language, texts::used_memory, {size_in_words(limits.memory_bytes, language)});
    }
    else if (limits.processes > 0 && run.outlived + 1 >= limits.processes) {
        // The 1 is for the program itself: with a limit of 8, 7 outlived are enough. The way the
        // run ended does not matter here.
        o.verdict = Verdict::processes;
        limit_reached =
            say(language, texts::started_processes, static_cast<std::uint64_t>(limits.processes));
    }
    else if (limits.open_files > 0 && ended_badly &&
             run.err.find("Too many open files") != std::string::npos) {
        o.verdict = Verdict::files;
        limit_reached =
            say(language, texts::opened_files, static_cast<std::uint64_t>(limits.open_files));
    }
    // The quotas on the scratch folder and /dev/shm are measured when the
    // run ends: it reached one where it left as much as it may hold.
    if (limit_reached.empty() && limits.scratch_bytes > 0 &&
        run.scratch_bytes >= limits.scratch_bytes) {
        o.verdict = Verdict::scratch;
        limit_reached =
            say(language, texts::wrote_to_folder, {size_in_words(limits.scratch_bytes, language)});
    }
    else if (limit_reached.empty() && limits.shm_bytes > 0 && run.shm_bytes >= limits.shm_bytes) {
        o.verdict = Verdict::scratch;
        limit_reached =
            say(language, texts::wrote_to_shm, {size_in_words(limits.shm_bytes, language)});
    }
    else if (limit_reached.empty() && limits.scratch_files > 0 &&
             run.scratch_entries > limits.scratch_files) {
        // The count must go past its limit, while the byte quotas above count as reached when
        // equal: with a limit of 100, 100 entries are fine and 101 are not.
        o.verdict = Verdict::scratch_files;
        limit_reached = say(language, texts::made_files, limits.scratch_files);
    }
    // The limit is the cause and the crash or status its result, so its message replaces what the
    // switch wrote, and a hint such as "end main with return 0" would mislead.
    if (!limit_reached.empty()) {
        details = limit_reached + "\n";
        hint.clear();
    }
    // Taken after the limits, so that a run which reached one is not also blamed for output it
    // could not finish. The verdict stays as it is through both blocks below.
    const bool ran_through = o.verdict == Verdict::passed;
    if (ran_through && run.waited_in_vain) {
        // The same finding is advice or a failure: only a learner's case that is about the prompt
        // lets it pass, any other gets a line in the details and so fails.
        if (c.advice == "prompt" && learner) {
            j.advice = say(language, hints::prompt_not_flushed);
        }
        else {
            line(texts::prompt_not_written, {visible_expected(c.wait_for, language)});
        }
    }
    if (ran_through) {
        // A case that expects nothing on standard error takes any text there as a mistake.
        if (!c.stderr_expected.empty()) {
            if (!text_matches(c.stderr_expected, run.err)) {
                line(texts::stderr_differs, {visible_expected(c.stderr_expected, language)});
                details += indented_lines(run.err, language);
            }
        }
        else if (!run.err.empty()) {
            line(texts::stderr_not_empty, {});
            details += indented_lines(std::string_view(run.err).substr(0, 4096), language);
            const auto first = run.err.substr(0, run.err.find('\n'));
            // Where there is no pause command, system("pause") makes the shell complain and name
            // it. Either hint here replaces one about the exit status, as only one is shown.
            if (first.find("pause") != std::string::npos) {
                hint = say(language, hints::pause);
            }
            else {
                hint = say(language, hints::wrote_to_stderr, {visible(first)});
            }
        }
        // One matching text is enough. A case without expected texts leaves standard output
        // unjudged.
        if (!c.expected.empty() && !any_matches(c.expected, run.out)) {
            // Compared with the correct text that agrees the longest, and
            // shown with its choices as patterns.
            const auto difference =
                describe_difference(closest_expected(c.expected, run.out), run.out, c.line_names,
                                    c.prompt_line, c.wrong, language, c.expected_shown);
            line(texts::stdout_differs, {});
            details += difference.report;
            if (o.difference.empty()) {
                o.difference = "line " + std::to_string(difference.line) + ": " + difference.hint;
            }
        }
    }
    if (!hint.empty()) {
        details += say(language, texts::hint_label) + hint + "\n";
    }
    // From here on, details without a pass and a pass without details belong together; a new check
    // above only has to write a line to fail the case.
    if (!details.empty() && o.verdict == Verdict::passed) {
        o.verdict = Verdict::failed;
    }
    // Without a difference in the output, the first complaint stands for the case. This comes
    // before the memcheck log is added, so the log never supplies it.
    if (o.difference.empty()) {
        o.difference = details.substr(0, details.find('\n'));
    }
    if (o.verdict != Verdict::passed && !context.memcheck_log.empty()) {
        const std::string text = read_file(context.memcheck_log);
        if (!text.empty()) {
            line(texts::memcheck_report, {});
            details += text;
        }
    }
    // This overrides even a crash or a reached limit; advice already stored in the judgement
    // stays.
    if (learner && !c.advice.empty()) {
        // An advice case gives its advice; the other cases judge the output.
        o.verdict = Verdict::passed;
        o.details.clear();
    }
    // Asked last, so that a case passed by the advice rule carries no input.
    if (o.verdict != Verdict::passed) {
        o.input = shown_input(c.input, language);
    }
    return j;
}

} // namespace check

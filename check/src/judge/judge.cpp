/*
 * Turns one run of a program on one case into a verdict with the facts behind it. judge() takes
 * the verdict and the first findings from classify, adds what compare() finds on the two output
 * streams where the run went through, then a memcheck log where the verdict is not passed. After
 * that it clears an advice case in learner mode, reduces an instructor case, and last adds the
 * input, so the order of the steps decides what a report holds.
 */
#include "judge/judge.hpp"

#include "base/files.hpp"
#include "base/hint_ids.hpp"
#include "base/text.hpp"
#include "judge/difference.hpp"

#include <algorithm>

namespace check {
namespace {

// The input as the outcome keeps it, for the feedback: its first bytes,
// cut at a character's start so that no UTF-8 sequence is torn.
std::string input_kept(std::string_view input)
{
    constexpr std::size_t kept = 200;
    if (input.size() <= kept) {
        return std::string(input);
    }
    std::size_t cut = kept;
    // input[cut] is the first byte left out: while it is a continuation byte (10xxxxxx) the cut
    // falls inside a character. With a two-byte character at bytes 199 and 200, the cut moves to
    // 199 and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return std::string(input.substr(0, cut));
}

} // namespace

std::vector<Finding> compare(const Case &c, const RunResult &run)
{
    std::vector<Finding> found;
    // A case with no expected standard error expects silence there: a single byte written becomes
    // a finding.
    if (!c.stderr_expected.empty()) {
        if (!text_matches(c.stderr_expected, run.err)) {
            Finding f;
            f.fact = Fact::stderr_differs;
            f.expected = pattern_of(c.stderr_expected);
            f.received = text_start(run.err, kept_stderr_bytes);
            f.received_bytes = run.err.size();
            found.push_back(f);
        }
    }
    else if (!run.err.empty()) {
        Finding f;
        f.fact = Fact::stderr_not_empty;
        f.received = text_start(run.err, kept_stderr_bytes);
        f.received_bytes = run.err.size();
        const std::string_view err = run.err;
        const auto first = err.substr(0, err.find('\n'));
        f.hint = first.find("pause") != std::string_view::npos
                     ? Hint{"pause", 0, ""}
                     : Hint{std::string(hint_id::wrote_to_stderr), 0,
                            cut_to(first, kept_quote_characters)};
        found.push_back(f);
    }
    const auto matches = [&](const std::string &e) { return text_matches(e, run.out); };
    // A case without expected texts does not judge standard output; the test for empty is needed
    // because none_of is true of an empty range. One matching text is enough.
    if (!c.output.texts.empty() &&
        std::none_of(c.output.texts.begin(), c.output.texts.end(), matches)) {
        const auto difference = compare_output(c.output, run.out);
        Finding f;
        f.fact = Fact::stdout_differs;
        f.difference = difference.where;
        f.difference.received_bytes = run.out.size();
        keep_received(f.difference, kept_stdout_bytes);
        f.hint = difference.hint;
        found.push_back(f);
    }
    return found;
}

Judgement judge(const Case &c, const RunResult &run, const Limits &limits,
                const JudgeContext &context)
{
    Judgement j;
    auto &o = j.outcome;
    o.name = c.name;
    o.title = c.title;
    o.seconds = run.seconds;
    o.instructor = c.instructor;
    o.robustness = c.robustness;
    Classified k = classify(c, run, limits, context);
    j.advice = k.advice;
    o.verdict = k.verdict;
    o.findings = std::move(k.findings);
    if (k.ran_through) {
        for (auto &f : compare(c, run)) {
            o.findings.push_back(std::move(f));
        }
    }
    // A finding turns only a passed verdict into failed; another verdict from classify stays. This
    // comes before the log is read, as the log is added only to a verdict other than passed.
    if (!o.findings.empty() && o.verdict == Verdict::passed) {
        o.verdict = Verdict::failed;
    }
    if (o.verdict != Verdict::passed && !context.memcheck_log.empty()) {
        const std::string log = read_file(path_of(context.memcheck_log));
        if (!log.empty()) {
            // The program may write into the log as memcheck does.
            Finding f;
            f.fact = Fact::memcheck_report;
            f.text = cut_to(log, kept_log_characters);
            o.findings.push_back(std::move(f));
        }
    }
    if (context.mode == Mode::learner && !c.advice.empty()) {
        // An advice case gives its advice; the other cases judge the output.
        o.verdict = Verdict::passed;
        o.findings.clear();
    }
    if (c.instructor) {
        // No value of its run, no text of its input or its expected output
        // reaches any report.
        o = instructor_kept(o);
    }
    if (o.verdict != Verdict::passed && !c.instructor) {
        o.input = input_kept(c.input);
        o.input_bytes = c.input.size();
    }
    return j;
}

} // namespace check

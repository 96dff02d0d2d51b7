// The instructor's cases: a program knows its input, and may try to tell
// it in whatever of its run a report shows. Two runs that differ only in
// what the program chose must give the same reports.
#include "base/config.hpp"
#include "judge/judge.hpp"
#include "outcomes.hpp"
#include "report/feedback.hpp"
#include "report/gradescope.hpp"
#include "report/html.hpp"
#include "report/json.hpp"
#include "report/junit.hpp"
#include "report/markdown.hpp"
#include "report/prairielearn.hpp"
#include "report/summary.hpp"
#include "report/vpl.hpp"
#include "table/case_table.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using check::CaseOutcome;
using check::End;
using check::Fact;
using check::Finding;
using check::Report;
using check::RunResult;
using check::Verdict;

// Every value of a case, in one text: two that differ in any differ here.
std::string every_value(const CaseOutcome &c)
{
    // Fields are parted by '|' and each finding starts a new line, so a value missing in one case
    // but set in the other shows up as a difference. A field left out of this text would escape
    // the comparisons below, so a new field of a case or a finding belongs here too.
    std::ostringstream all;
    all << c.name << '|' << check::verdict_name(c.verdict) << '|' << c.seconds << '|' << c.input
        << '|' << c.input_bytes << '|' << c.command << '|' << c.instructor;
    for (const auto &f : c.findings) {
        all << "\n"
            << check::fact_name(f.fact) << '|' << f.number << '|' << f.seconds << '|' << f.text
            << '|' << f.expected << '|' << f.received << '|' << f.received_bytes << '|'
            << f.difference.line << '|' << f.difference.column << '|' << f.difference.received_bytes
            << '|' << f.hint.id << '|' << f.hint.line << '|' << f.hint.text;
        // The tags e:, r: and c: keep the three lists apart: a line "7" under expected gives
        // "|e:7", and the same line under received gives "|r:7".
        for (const auto &line : f.difference.expected) {
            all << "|e:" << line;
        }
        for (const auto &line : f.difference.received) {
            all << "|r:" << line;
        }
        for (const auto cut : f.difference.received_cut) {
            all << "|c:" << cut;
        }
    }
    return all.str();
}

// The table with one case of the instructor's, on the sides 7 and 6.
const check::CaseTable &hidden_table()
{
    // Built on the first call and kept to the end of the program, so the pointer that the first
    // test takes into the table stays valid. The scratch directory is local to the lambda, so the
    // table is loaded before it goes.
    static const check::CaseTable table = [] {
        const test::Scratch scratch("check-instructor");
        const auto file = scratch / "cases.json";
        // In a raw string \n stays a backslash and an n, which is JSON's own escape: the case's
        // input is "7 6" and a line end. The values a, b and area are written as the program
        // prints them.
        test::write(file, R"({"programs": [{"name": "rect_area_input",
            "cases": [{"name": "seven_and_six", "input": "7 6\n", "count": 2, "a": "7.00",
                       "b": "6.00", "area": "42.000"}]}]})");
        check::Target target;
        target.reference_sizes = true;
        auto loaded = check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                             check::Language::en, "", file.string());
        return loaded;
    }();
    return table;
}

// Takes the strings by value and moves them in. It has no parameter for flooded_stream, so the
// rows about a flood set that field themselves.
RunResult run_of(End end, int status, std::string out, double seconds, std::string err = "")
{
    RunResult run;
    run.end = end;
    run.status = status;
    run.out = std::move(out);
    run.err = std::move(err);
    run.seconds = seconds;
    return run;
}

// The output that passes for 7 and 6. Rows below cut it from its end, so its last line matters to
// their numbers: without the last 4 characters it ends in "42.", and adding "7\n" gives "42.7";
// without the last 12 it ends in "a 6.0", and adding "29\n" gives "a 6.029". The two runs so part
// from the right line at different columns.
const std::string right =
    "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je 2\nObsah obdelnika o stranach "
    "7.00 a 6.00 je 42.000\n";

} // namespace

// Each row holds two runs that the judge must turn into the same outcome. The first row passes and
// differs in time alone; the others fail, each in its own way.
TEST_CASE("of an instructor's case the model keeps passed or failed: no value, nor how it failed")
{
    struct Row {
        std::string what;
        RunResult one;   // a program telling 7 in what it chose
        RunResult other; // and 29
        Verdict verdict;
    };
    const std::vector<Row> rows = {
        {"right, in its time", run_of(End::exited, 0, right, 0.175),
         run_of(End::exited, 0, right, 0.725), Verdict::passed},
        {"its exit status", run_of(End::exited, 7, right, 0.2), run_of(End::exited, 29, right, 0.3),
         Verdict::failed},
        {"its signal", run_of(End::signaled, 6, "", 0.1), run_of(End::signaled, 11, right, 0.4),
         Verdict::failed},
        {"how it timed out: wall or processor time", run_of(End::timed_out, 0, "7", 5),
         run_of(End::cpu_time, 0, "29", 2), Verdict::failed},
        {"which stream it flooded",
         [] {
             // Both lambdas are called on the spot. This run has the whole right output and the
             // other has none, so the pair differs in its output as well as in the stream named.
             RunResult r = run_of(End::flooded, 0, right, 0.1);
             r.flooded_stream = "standard output";
             return r;
         }(),
         [] {
             RunResult r = run_of(End::flooded, 0, "", 0.1);
             r.flooded_stream = "standard error";
             return r;
         }(),
         Verdict::failed},
        {"a line of its own after the right ones, and its length",
         run_of(End::exited, 0, right + "7\n", 0.1),
         run_of(End::exited, 0, right + std::string(29000, 'x') + "\n", 0.1), Verdict::failed},
        {"where in the area line it parts, and what it says on standard error",
         run_of(End::exited, 0, right.substr(0, right.size() - 4) + "7\n", 0.1, "7\n"),
         run_of(End::exited, 0, right.substr(0, right.size() - 12) + "29\n", 0.1,
                std::string(29, 'e') + "\n"),
         Verdict::failed},
        {"its status and its output both wrong: the status told, the output not",
         run_of(End::exited, 7, right + "7\n", 0.1), run_of(End::exited, 29, "29\n", 0.1),
         Verdict::failed},
    };
    // The name is the program's and the case's, joined by a dot. REQUIRE ends the test at once on
    // a null pointer, before the next line reads through it, and the flag must be set or the
    // checks below would be about an ordinary case.
    const check::Case *hidden = check::find_case(hidden_table(), "rect_area_input.seven_and_six");
    REQUIRE(hidden != nullptr);
    REQUIRE(hidden->instructor);
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    check::Limits limits;
    // 1,048,576 bytes, far more than the longest output here, which is some 29,000 characters. A
    // run counts as flooded by its End, not by the length of the text in its row.
    limits.output_bytes = 1U << 20U;
    // Every way of failing is one outcome: which way would be the
    // program's to choose.
    std::string failed;
    // Holds the text of the first failed outcome, to which the later ones are compared. Empty can
    // mean "none yet" because every_value writes its separators even for a blank case.
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const CaseOutcome one = check::judge(*hidden, row.one, limits, context).outcome;
        const CaseOutcome other = check::judge(*hidden, row.other, limits, context).outcome;
        CHECK(one.verdict == row.verdict);
        // Equality between the two is not enough: both runs have the same input, and a value kept
        // in both would go unseen. The checks after this one therefore ask that the findings, the
        // time and the input are gone.
        CHECK(every_value(one) == every_value(other));
        CHECK(one.findings.empty());
        CHECK(one.seconds == 0);
        CHECK(one.input.empty());
        CHECK(one.instructor);
        // The passed row stays out, as its verdict alone makes its text differ.
        if (row.verdict == Verdict::failed) {
            if (failed.empty()) {
                failed = every_value(one);
            }
            CHECK(every_value(one) == failed);
        }
    }
}

TEST_CASE("no report shows a value of an instructor's case but its name and its verdict")
{
    // Made by hand with every value a run could have, as a model that was
    // not cut would hold them: the reports must cut them themselves.
    const auto hidden = [](std::int64_t told, double seconds, Verdict verdict,
                           std::vector<Finding> findings) {
        // Puts the told number into the input, its length and the command. For 7 the input has 5
        // bytes, for 29 it has 6.
        CaseOutcome c;
        c.name = "seven_and_six";
        c.verdict = verdict;
        c.instructor = true;
        c.seconds = seconds;
        c.input = "7 6\n" + std::to_string(told);
        c.input_bytes = c.input.size();
        c.command = "printf '" + std::to_string(told) + "' | ./rect_area_input";
        c.findings = std::move(findings);
        return c;
    };
    // Makes a finding whose values nearly all follow from one number, so that a report showing one
    // of them differs between 7 and 29. For 7: 0.7 seconds, "told 7", seven letters r, 7000 bytes
    // received.
    const auto finding = [](Fact fact, std::int64_t value) {
        Finding f;
        f.fact = fact;
        f.number = value;
        f.seconds = static_cast<double>(value) / 10;
        f.text = "told " + std::to_string(value);
        f.received = std::string(static_cast<std::size_t>(value), 'r');
        f.received_bytes = static_cast<std::uint64_t>(value) * 1000;
        // The remainder by 3 keeps the hint's line small and still different: 7 gives 1 and 29
        // gives 2.
        f.hint = {"exit_status", static_cast<int>(value % 3), std::to_string(value)};
        // The line and the expected text are the same for both numbers, while the column and what
        // was received change.
        f.difference.line = 3;
        f.difference.column = static_cast<int>(value);
        f.difference.expected = {"Obsah obdelnika o stranach 7.00 a 6.00 je 42.000\n"};
        f.difference.received = {std::to_string(value) + "\n"};
        f.difference.received_bytes = static_cast<std::uint64_t>(value) * 1000;
        f.difference.received_cut = {static_cast<std::uint64_t>(value)};
        return f;
    };
    struct Row {
        std::string what;
        Verdict verdict;
        std::vector<Fact> facts; // the first is the one its words name
    };
    const std::vector<Row> rows = {
        {"its status", Verdict::failed, {Fact::status_not_zero, Fact::stdout_differs}},
        {"its output, and the column where it parts",
         Verdict::failed,
         {Fact::stdout_differs, Fact::stderr_not_empty}},
        {"its signal", Verdict::crashed, {Fact::signal}},
        {"its time", Verdict::timed_out, {Fact::did_not_end}},
        {"its flood", Verdict::flooded, {Fact::flooded}},
        {"its memory", Verdict::memory, {Fact::memory}},
        {"its standard error", Verdict::failed, {Fact::stderr_differs, Fact::status_not_zero}},
    };
    // Each report a learner or an instructor may be given, all in one text.
    const auto reports = [](const Report &report) {
        // The last three reports are made for a single learner, so the report must hold at least
        // one. Joined in one text, nine formats are compared at once; a new format has to be added
        // here to be covered.
        const check::LearnerOutcome &learner = report.learners.front();
        return check::summary_table(report) + check::feedback(report) + check::junit_xml(report) +
               check::report_json(report) + check::report_markdown(report) +
               check::class_report_html(report) + check::gradescope_json(learner, report) +
               check::prairielearn_json(learner, report) + check::vpl_output(learner, report, {});
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        for (const bool instructor : {true, false}) {
            CAPTURE(instructor);
            // Starts empty for each value of the flag, and then holds the text for 7 at index 0
            // and for 29 at index 1.
            std::vector<std::string> shown;
            for (const std::int64_t told : {7, 29}) {
                std::vector<Finding> findings;
                for (const auto fact : row.facts) {
                    findings.push_back(finding(fact, told));
                }
                // The times come out as 0.175 and 0.725 seconds. The helper marks the case as the
                // instructor's, and the next line overrides that with the flag under test.
                CaseOutcome c =
                    hidden(told, 0.025 * static_cast<double>(told), row.verdict, findings);
                c.instructor = instructor;
                // An ordinary case beside the one under test, with the same values both times, so
                // a difference between the two texts can come from the other case alone.
                CaseOutcome shown_case;
                shown_case.name = "one_line";
                shown_case.seconds = 0.5;
                Report report;
                report.target = "host";
                report.learners.push_back(
                    {"novak", {fixtures::ran("rect_area_input", {shown_case, c})}});
                shown.push_back(reports(report));
            }
            // A case of the table's shows what the program chose: the
            // reports would tell it, were the case the instructor's.
            CHECK((shown[0] == shown[1]) == instructor);
        }
    }
}

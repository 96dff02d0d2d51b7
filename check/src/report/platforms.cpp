/*
 * Turns one learner's outcome into a flat list of tests with points, verdict and feedback. Each
 * program is judged on a copy stripped of the instructor's cases, while its points come from the
 * full outcome; the instructor's cases of all programs are then gathered into one last test. The
 * one-line summary is counted from that same list, so the two agree. The verdict and feedback
 * texts come from the functions the table and the feedback use.
 */
#include "report/platforms.hpp"

#include "base/messages.hpp"
#include "report/details.hpp"
#include "report/feedback.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace check {
namespace {

// The program as its learner sees it before the instructor's cases are
// shown: its public cases alone.
ProgramOutcome public_part(const ProgramOutcome &program)
{
    ProgramOutcome shown = program;
    // Left in, these cases would raise the counts in the cell and be named in the feedback.
    shown.cases.erase(std::remove_if(shown.cases.begin(), shown.cases.end(),
                                     [](const CaseOutcome &c) { return c.instructor; }),
                      shown.cases.end());
    shown.instructor_cases = 0;
    return shown;
}

PlatformTest program_test(const ProgramOutcome &program, const Report &report)
{
    const Language language = report.language;
    const ProgramOutcome shown = public_part(program);
    PlatformTest test;
    test.name = program.program;
    test.points = program_points(program, report);
    // passed() is true for a program not handed in, so that it ran is asked as well.
    test.passed = shown.handed == Handed::ran && passed(shown);
    test.verdict = cell(shown, report.shown_target(), language);
    test.feedback = program_feedback(shown, report);
    // A program with nothing to report gets its name and verdict, so the feedback is never empty.
    // The advice is added after this test, or it would displace that line.
    if (test.feedback.empty()) {
        test.feedback = program.program + ": " + test.verdict + "\n";
    }
    test.feedback += program_advice(shown, language);
    return test;
}

PlatformTest instructor_test(const LearnerOutcome &learner, const Points &points,
                             const Report &report)
{
    const Language language = report.language;
    PlatformTest test;
    test.name = say(language, texts::instructor_test);
    test.points = points;
    test.instructor = true;
    std::size_t all = 0;
    std::size_t failed = 0;
    for (const auto &p : learner.programs) {
        // Counted whether or not the program ran: with 4 cases in each of two programs, one not
        // built and one failing a single case, the verdict is 5 of 8.
        all += p.instructor_cases;
        if (p.handed != Handed::ran) {
            if (p.instructor_cases > 0) {
                failed += p.instructor_cases;
                test.feedback += say(language, texts::instructor_not_run,
                                     {p.program, cell(p, report.shown_target(), language)}) +
                                 "\n";
            }
            continue;
        }
        for (const auto &c : p.cases) {
            // Every verdict but passed counts as failed here, not_run too.
            if (c.instructor && c.verdict != Verdict::passed) {
                ++failed;
                test.feedback +=
                    instructor_case_text(c, words_of(report, p.program), language) + "\n";
            }
        }
    }
    test.passed = failed == 0;
    test.verdict = test.passed
                       ? say(language, texts::verdict_passed)
                       : say(language, texts::instructor_failed,
                             {number(language, failed), say(language, texts::of_cases, all)});
    if (test.passed) {
        test.feedback = say(language, texts::instructor_all_passed) + "\n";
    }
    return test;
}

} // namespace

std::vector<PlatformTest> platform_tests(const LearnerOutcome &learner, const Report &report)
{
    std::vector<PlatformTest> tests;
    for (const auto &p : learner.programs) {
        tests.push_back(program_test(p, report));
    }
    if (const auto points = instructor_points(learner, report)) {
        tests.push_back(instructor_test(learner, *points, report));
    }
    return tests;
}

std::string platform_summary(const LearnerOutcome &learner, const Report &report)
{
    std::size_t passed_programs = 0;
    for (const auto &test : platform_tests(learner, report)) {
        // The instructor's test is no program; counted, it could push the number past
        // learner.programs.size().
        passed_programs += !test.instructor && test.passed ? 1 : 0;
    }
    const Points total = learner_points(learner, report);
    const Language language = report.language;
    return say(language, texts::platform_summary,
               {std::to_string(passed_programs), std::to_string(learner.programs.size()),
                decimal(language, two_decimals(total.earned)),
                decimal(language, two_decimals(total.most))});
}

double earned_share(const Points &points)
{
    // Negated, as each comparison with NaN is false; a zero `most` never reaches the division.
    if (!(points.most > 0) || !(points.earned > 0)) {
        return 0; // NaN too
    }
    // 12 points of 10 give 1, not 1.2.
    return std::min(1.0, points.earned / points.most);
}

LearnerOutcome one_handin(const Report &report, const std::vector<std::string> &programs)
{
    if (!report.learners.empty()) {
        return report.learners.front();
    }
    // Only the names are set: `handed` keeps its default, not_handed_in.
    LearnerOutcome none;
    for (const auto &name : programs) {
        ProgramOutcome p;
        p.program = name;
        none.programs.push_back(p);
    }
    return none;
}

} // namespace check

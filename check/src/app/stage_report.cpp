// The report: the summary, what could not be cleaned up, the feedback, the
// JUnit XML, the JSON and the platforms' reports; and the exit status.
#include "app/stages.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "report/feedback.hpp"
#include "report/gradescope.hpp"
#include "report/html.hpp"
#include "report/json.hpp"
#include "report/junit.hpp"
#include "report/markdown.hpp"
#include "report/platforms.hpp"
#include "report/prairielearn.hpp"
#include "report/summary.hpp"
#include "report/vpl.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace check {

int report_and_status(Check &check)
{
    const Options &o = check.options;
    const Language language = check.language;
    const auto says = [language](const Words &words) { return say(language, words); };
    const Report &report = check.report;
    std::ostream &out = check.out;
    out << "\n" << summary_table(report) << "\n" << report.confinement << "\n";
    for (const auto &line : report.notes) {
        out << line << "\n";
    }
    out << feedback(report) << std::flush;
    const auto write = [&](const std::string &path, const std::string &text) {
        if (!path.empty() && !write_file_whole(path_of(path), text)) {
            throw std::runtime_error(say(language, texts::cannot_write, {path}));
        }
    };
    write(o.junit, o.junit.empty() ? "" : junit_xml(report));
    write(o.json, o.json.empty() ? "" : report_json(report));
    write(o.markdown, o.markdown.empty() ? "" : report_markdown(report));
    write(o.html, o.html.empty() ? "" : class_report_html(report));
    if (!o.gradescope.empty() || !o.prairielearn.empty() || o.vpl) {
        const LearnerOutcome handin = one_handin(report, check.table.programs);
        write(o.gradescope, o.gradescope.empty() ? "" : gradescope_json(handin, report));
        write(o.prairielearn, o.prairielearn.empty() ? "" : prairielearn_json(handin, report));
        if (o.vpl) {
            // NOLINTNEXTLINE(concurrency-mt-unsafe): the runs' threads have ended
            const GradeScale scale =
                grade_scale(std::getenv("VPL_GRADEMIN"), std::getenv("VPL_GRADEMAX"));
            std::cout << vpl_output(handin, report, scale) << std::flush;
        }
    }
    bool all_passed = true;
    for (const auto &learner : report.learners) {
        for (const auto &program : learner.programs) {
            all_passed = all_passed && passed(program);
        }
    }
    // A hand-in in which no program at all was found is no pass: its
    // learner handed in elsewhere, or in a layout not taken.
    std::string nothing;
    std::size_t with_nothing = 0;
    for (const auto &learner : report.learners) {
        const bool none =
            std::all_of(learner.programs.begin(), learner.programs.end(),
                        [](const auto &p) { return p.handed == Handed::not_handed_in; });
        if (none) {
            nothing += (with_nothing++ == 0 ? "" : ", ") + shown_name(learner.name);
        }
    }
    if (with_nothing > 0) {
        out << "\n" << say(language, texts::no_program_found, with_nothing, {nothing}) << std::endl;
    }
    if (!all_passed) {
        out << (with_nothing > 0 ? "" : "\n") << says(texts::not_all_passed) << std::endl;
    }
    return all_passed && with_nothing == 0 ? 0 : 1;
}

} // namespace check

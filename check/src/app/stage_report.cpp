// The report: the summary, what could not be cleaned up, the feedback,
// each report asked for (the rows of app/reports.hpp); and the exit status.
#include "app/stages.hpp"

#include "app/reports.hpp"
#include "base/files.hpp"
#include "base/messages.hpp"
#include "report/feedback.hpp"
#include "report/platforms.hpp"
#include "report/summary.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace check {

int report_and_status(Check &check)
{
    const Options &o = check.options;
    const Language language = check.language;
    const auto says = [language](const Words &words) { return say(language, words); };
    const Report &report = check.report;
    std::ostream &out = check.out;
    // For a class the table first, to find a learner in; for one hand-in
    // last, where the console leaves it in view.
    const bool one = report.learners.size() == 1;
    if (!one) {
        out << "\n" << summary_table(report);
    }
    out << "\n"
        << (report.confinement_short.empty() ? report.confinement : report.confinement_short)
        << "\n";
    for (const auto &line : report.notes) {
        out << line << "\n";
    }
    out << feedback(report);
    if (one) {
        out << "\n" << summary_table(report);
    }
    out << std::flush;
    // Each report asked for, a row each; those for one hand-in of the one
    // folder there is. What goes to standard output goes last.
    std::optional<LearnerOutcome> handin;
    std::string to_stdout;
    for (const auto &row : report_rows()) {
        if (!asked(row, o)) {
            continue;
        }
        if (takes_one_handin(row) && !handin) {
            handin = one_handin(report, check.table.programs);
        }
        const std::string text =
            takes_one_handin(row) ? row.of_handin(*handin, report) : row.of_class(report);
        if (row.file == nullptr) {
            to_stdout += text;
        }
        else if (!write_file_whole(path_of(o.*row.file), text)) {
            throw std::runtime_error(say(language, texts::cannot_write, {o.*row.file}));
        }
    }
    if (!to_stdout.empty()) {
        std::cout << to_stdout << std::flush;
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

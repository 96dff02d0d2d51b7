/*
 * Keeps the table of reports and answers from it what the command line asked for. Member pointers
 * tie a row to the field of Options that its option fills, function pointers to its writer, and
 * null marks the side a row does not use. one_handin_asked joins the two, looking for a row that
 * is asked for and writes a single hand-in.
 */
#include "app/reports.hpp"

#include "base/messages.hpp"
#include "report/csv.hpp"
#include "report/gradescope.hpp"
#include "report/html.hpp"
#include "report/json.hpp"
#include "report/junit.hpp"
#include "report/markdown.hpp"
#include "report/prairielearn.hpp"
#include "report/vpl.hpp"

#include <algorithm>
#include <cstdlib>

namespace check {

const std::vector<ReportRow> &report_rows()
{
    static const std::vector<ReportRow> rows{
        {"--junit", &texts::help_junit, &Options::junit, nullptr, junit_xml, nullptr},
        {"--json", &texts::help_json, &Options::json, nullptr, report_json, nullptr},
        {"--gradescope", &texts::help_gradescope, &Options::gradescope, nullptr, nullptr,
         gradescope_json},
        {"--prairielearn", &texts::help_prairielearn, &Options::prairielearn, nullptr, nullptr,
         prairielearn_json},
        {"--vpl", &texts::help_vpl, nullptr, &Options::vpl, nullptr,
         [](const LearnerOutcome &handin, const Report &report) {
             // NOLINTNEXTLINE(concurrency-mt-unsafe): the runs' threads have ended
             const GradeScale scale =
                 grade_scale(std::getenv("VPL_GRADEMIN"), std::getenv("VPL_GRADEMAX"));
             // A bound whose variable is not set reaches grade_scale as a null pointer.
             return vpl_output(handin, report, scale);
         }},
        {"--markdown", &texts::help_markdown, &Options::markdown, nullptr, report_markdown,
         nullptr},
        {"--html", &texts::help_html, &Options::html, nullptr, class_report_html, nullptr},
        {"--csv", &texts::help_csv, &Options::csv, nullptr, gradebook_csv, nullptr},
    };
    return rows;
}

bool asked(const ReportRow &row, const Options &options)
{
    // An empty file name counts as not asked. Where file is null, flag is followed without a test,
    // so each row must set one of them.
    return row.file != nullptr ? !(options.*row.file).empty() : options.*row.flag;
}

bool takes_one_handin(const ReportRow &row) { return row.of_handin != nullptr; }

bool one_handin_asked(const Options &options)
{
    const auto &rows = report_rows();
    return std::any_of(rows.begin(), rows.end(), [&](const ReportRow &row) {
        return takes_one_handin(row) && asked(row, options);
    });
}

} // namespace check

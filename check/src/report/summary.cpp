/*
 * Draws the class's results as a plain text table, a row for each learner and a column for each
 * program, followed by points where asked for. All cells are gathered first, because a column's
 * width depends on its widest cell; only then are the lines padded and joined. Notes on skipped
 * folders follow the table.
 */
#include "report/summary.hpp"

#include "base/messages.hpp"
#include "report/score.hpp"
#include "report/words.hpp"

#include <algorithm>

namespace check {

std::string summary_table(const Report &report)
{
    const auto programs = table_programs(report);
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back();
    const std::string heading = say(report.language, texts::learner_heading);
    rows.back().push_back(heading);
    for (const auto &p : programs) {
        rows.back().push_back(shown_name(p));
    }
    for (const auto &points : points_headings(report)) {
        rows.back().push_back(points);
    }
    for (const auto &learner : report.learners) {
        rows.emplace_back();
        rows.back().push_back(shown_name(learner.name));
        for (const auto &p : programs) {
            rows.back().push_back(
                shown_name(cell(program_of(learner, p), report.shown_target(), report.language)));
        }
        for (auto &points : points_cells(learner, report)) {
            rows.back().push_back(std::move(points));
        }
    }

    // The heading row sets the number of columns, so no later row may be longer. points_headings
    // and points_cells keep to this by testing the same conditions.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    widths[0] = shown_width(heading);
    for (const auto &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], shown_width(row[i]));
        }
    }

    std::vector<std::string> rule;
    rule.reserve(widths.size());
    for (const auto w : widths) {
        rule.emplace_back(w, '-');
    }
    // Goes in after the measuring, as the dashes are made from the finished widths.
    rows.insert(rows.begin() + 1, rule);

    std::string table;
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                line += "  ";
            }
            line += row[i];
            // Padding counts the shown width, not bytes, which may differ outside ASCII. The
            // subtraction cannot wrap, since widths[i] is the largest in its column.
            line.append(widths[i] - shown_width(row[i]), ' ');
        }
        // Padding of the last column, or of empty cells at the end, would leave trailing spaces.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        table += line + "\n";
    }
    for (const auto &folder : report.skipped) {
        table += say(report.language,
                     folder.why == Skip::hidden ? texts::skipped_hidden : texts::skipped_link,
                     {shown_name(folder.name)}) +
                 "\n";
    }
    return table;
}

} // namespace check

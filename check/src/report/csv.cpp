/*
 * Turns a report into a CSV gradebook: a heading row, then a row for each learner with the points
 * per program, the instructor's points if the report has them, and the total. Each field passes
 * through csv_field, which quotes it where needed, before csv_row joins the row and ends it with
 * CR LF.
 */
#include "report/csv.hpp"

#include "base/messages.hpp"
#include "report/score.hpp"
#include "report/words.hpp"

#include <vector>

namespace check {
namespace {

std::string csv_row(const std::vector<std::string> &fields)
{
    std::string line;
    for (const auto &field : fields) {
        line += (line.empty() ? "" : ",") + csv_field(field);
    }
    return line + "\r\n";
}

} // namespace

std::string csv_field(std::string_view text)
{
    std::string field;
    // A spreadsheet may take a field that starts with one of these for a formula; the apostrophe
    // keeps it text. It is added before the quoting, so =1,2 becomes "'=1,2".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
        field += '\'';
    }
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string gradebook_csv(const Report &report)
{
    const auto programs = table_programs(report);
    const bool instructor = has_instructor_points(report);
    std::vector<std::string> heading{say(report.language, texts::learner_heading)};
    heading.insert(heading.end(), programs.begin(), programs.end());
    if (instructor) {
        heading.push_back(say(report.language, texts::instructor_test));
    }
    heading.push_back(say(report.language, texts::csv_total));
    std::string out = csv_row(heading);
    for (const auto &learner : report.learners) {
        std::vector<std::string> row{shown_name(learner.name)};
        for (const auto &p : programs) {
            row.push_back(two_decimals(program_points(program_of(learner, p), report).earned));
        }
        if (instructor) {
            const auto points = instructor_points(learner, report);
            // A learner without such points gets an empty field, so the total stays under its
            // heading.
            row.push_back(points ? two_decimals(points->earned) : "");
        }
        row.push_back(two_decimals(learner_points(learner, report).earned));
        out += csv_row(row);
    }
    return out;
}

} // namespace check

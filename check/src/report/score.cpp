/*
 * Turns the outcome of a learner's cases into points earned and points possible, and writes and
 * reads such numbers as text. Public cases are scored program by program, while the instructor's
 * cases of a learner's programs are pooled into one score with a worth of its own. Both go through
 * the same sharing rule, and the learner's total adds them up. The headings and cells of the
 * points columns rest on the same two tests, so they line up.
 */
#include "report/score.hpp"

#include "base/messages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

namespace check {
namespace {

// A case not judged is no failure of the program's.
bool counts_as_passed(const CaseOutcome &c)
{
    return c.verdict == Verdict::passed || c.verdict == Verdict::not_judged;
}

// The share of the cases passed: of the instructor's or of the others.
Points share(const std::vector<const CaseOutcome *> &cases, double most, bool partial)
{
    // With 2 of 3 cases passed and a worth of 3, partial earns 3 * 2 / 3 = 2, otherwise 0.
    std::size_t passed = 0;
    for (const auto *c : cases) {
        passed += counts_as_passed(*c) ? 1U : 0U;
    }
    Points points{0, most};
    // Without this return, no cases would divide by zero when partial, and otherwise earn
    // everything, as 0 passed equals 0 cases.
    if (cases.empty()) {
        return points;
    }
    if (partial) {
        points.earned = most * static_cast<double>(passed) / static_cast<double>(cases.size());
    }
    else if (passed == cases.size()) {
        points.earned = most;
    }
    return points;
}

// The pointers lead into program.cases, so they hold only while that vector lives unchanged.
std::vector<const CaseOutcome *> cases_of(const ProgramOutcome &program, bool instructor)
{
    std::vector<const CaseOutcome *> cases;
    for (const auto &c : program.cases) {
        if (c.instructor == instructor) {
            cases.push_back(&c);
        }
    }
    return cases;
}

} // namespace

double worth(const Report &report, const std::string &name)
{
    const auto given = report.points.find(name);
    return given == report.points.end() ? 1.0 : given->second;
}

Points program_points(const ProgramOutcome &program, const Report &report)
{
    const double most = worth(report, program.program);
    if (program.handed != Handed::ran) {
        return {0, most};
    }
    return share(cases_of(program, false), most, report.partial);
}

std::optional<Points> instructor_points(const LearnerOutcome &learner, const Report &report)
{
    std::vector<const CaseOutcome *> cases;
    // The declared count decides, not the cases found, so a learner whose programs did not run
    // still gets a score, with 0 earned, instead of nothing.
    bool any = false;
    for (const auto &p : learner.programs) {
        any = any || p.instructor_cases > 0;
        for (const auto *c : cases_of(p, true)) {
            cases.push_back(c);
        }
    }
    if (!any) {
        return std::nullopt;
    }
    // A program that did not run failed each of its instructor's cases.
    std::size_t missing = 0;
    for (const auto &p : learner.programs) {
        if (p.handed != Handed::ran) {
            missing += p.instructor_cases;
        }
    }
    // Static, so that the pointers to it stay valid; the one object stands in for each missing
    // case, since only its verdict is read.
    static const CaseOutcome failed = [] {
        CaseOutcome c;
        c.verdict = Verdict::failed;
        c.instructor = true;
        return c;
    }();
    for (std::size_t i = 0; i < missing; ++i) {
        cases.push_back(&failed);
    }
    return share(cases, worth(report, "instructor"), report.partial);
}

std::string two_decimals(double value)
{
    if (!std::isfinite(value)) {
        value = 0;
    }
    // Keeps value * 100 within the range of the 64-bit integer. The test above must come first, as
    // NaN would not be clamped reliably.
    value = std::max(-1e12, std::min(value, 1e12));
    // Rounding to whole hundredths before splitting lets a carry through: 0.999 becomes 100 and
    // then "1". A tiny negative such as -0.001 becomes 0 and loses its sign.
    const std::int64_t hundredths = std::llround(value * 100);
    const auto magnitude = static_cast<std::uint64_t>(hundredths < 0 ? -hundredths : hundredths);
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        // 250 leaves 50 and gives "2.5"; 205 leaves 5, which needs the zero of ".0" to give
        // "2.05".
        text += fraction % 10 == 0 ? "." + std::to_string(fraction / 10)
                                   : (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
    }
    return text;
}

// Reads one name=number entry per turn, from `at` to the next comma or the end. Empty text and a
// trailing comma fail, since each leaves an entry without an equals sign.
PointsList parse_points(std::string_view text, const std::vector<std::string> &names)
{
    PointsList list;
    std::size_t at = 0;
    // Drops the entries already read, so a failed list is never half filled, and turns the offset
    // into a column from 1.
    const auto fail = [&](std::size_t where) {
        list.points.clear();
        list.column = where + 1;
        return list;
    };
    while (true) {
        const std::size_t equals = text.find('=', at);
        const std::size_t comma = std::min(text.find(',', at), text.size());
        // An equals sign beyond the comma belongs to a later entry: "a,b=1" fails at column 2,
        // where the first one lacks its number.
        if (equals == std::string_view::npos || equals > comma) {
            return fail(comma);
        }
        const std::string name(text.substr(at, equals - at));
        // Names must match exactly, spaces included, and a name given twice is refused rather than
        // overwritten.
        if (std::find(names.begin(), names.end(), name) == names.end() ||
            list.points.count(name) > 0) {
            return fail(at);
        }
        const std::string number(text.substr(equals + 1, comma - equals - 1));
        // Signs and exponents are refused here, which keeps numbers from falling below 0; "5." and
        // ".5" pass, "." alone does not.
        const bool digits = !number.empty() &&
                            number.find_first_not_of("0123456789.") == std::string::npos &&
                            std::count(number.begin(), number.end(), '.') <= 1 && number != ".";
        if (!digits) {
            return fail(equals + 1);
        }
        std::istringstream read(number);
        // The global locale might expect a decimal comma and stop reading at the full stop.
        read.imbue(std::locale::classic());
        double value = 0;
        read >> value;
        list.points[name] = value;
        if (comma == text.size()) {
            return list;
        }
        at = comma + 1;
    }
}

Points learner_points(const LearnerOutcome &learner, const Report &report)
{
    Points total;
    for (const auto &p : learner.programs) {
        const Points points = program_points(p, report);
        total.earned += points.earned;
        total.most += points.most;
    }
    // Without instructor's cases neither sum changes, so the learner is not measured against
    // points that could not be earned.
    if (const auto instructor = instructor_points(learner, report)) {
        total.earned += instructor->earned;
        total.most += instructor->most;
    }
    return total;
}

// Partial alone is enough; each worth is then the default of 1.
bool points_asked(const Report &report) { return !report.points.empty() || report.partial; }

bool has_instructor_points(const Report &report)
{
    return std::any_of(report.learners.begin(), report.learners.end(),
                       [&](const LearnerOutcome &learner) {
                           return instructor_points(learner, report).has_value();
                       });
}

std::vector<std::string> points_headings(const Report &report)
{
    std::vector<std::string> headings;
    if (!points_asked(report)) {
        return headings;
    }
    if (has_instructor_points(report)) {
        headings.push_back(say(report.language, texts::instructor_test));
    }
    headings.push_back(say(report.language, texts::html_points));
    return headings;
}

std::vector<std::string> points_cells(const LearnerOutcome &learner, const Report &report)
{
    std::vector<std::string> cells;
    if (!points_asked(report)) {
        return cells;
    }
    const auto of = [&report](const Points &points) {
        return say(report.language, texts::html_of,
                   {decimal(report.language, two_decimals(points.earned)),
                    decimal(report.language, two_decimals(points.most))});
    };
    // The class decides on the column, not the learner: one without instructor's cases gets an
    // empty cell, so the total stays under its heading.
    if (has_instructor_points(report)) {
        const auto instructor = instructor_points(learner, report);
        cells.push_back(instructor ? of(*instructor) : "");
    }
    cells.push_back(of(learner_points(learner, report)));
    return cells;
}

} // namespace check

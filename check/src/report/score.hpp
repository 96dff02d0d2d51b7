// The points a learner earns: each program its own on its public cases, and
// the instructor's cases theirs, all of them or, partial, in proportion to
// the cases passed.
#pragma once

#include "model/outcome.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct Points {
    double earned = 0;
    double most = 0;
};

// What the program is worth, and what it earned on its public cases: all
// where it passed them all, or in proportion where partial. A program not
// handed in, not built or not taken earns nothing.
Points program_points(const ProgramOutcome &program, const Report &report);

// What the instructor's cases earned, all programs' together; nothing where
// there are none.
std::optional<Points> instructor_points(const LearnerOutcome &learner, const Report &report);

// The sum of both.
Points learner_points(const LearnerOutcome &learner, const Report &report);

// Whether points were asked for (--points or --partial).
bool points_asked(const Report &report);

// Whether any learner of the class has instructor's cases, whose points a
// class's table shows apart.
bool has_instructor_points(const Report &report);

// The points columns of a class's table where points were asked for: the
// instructor's cases' where the class has any, then the total; none
// otherwise. Their headings, and a learner's cells, "3.5 of 5".
std::vector<std::string> points_headings(const Report &report);
std::vector<std::string> points_cells(const LearnerOutcome &learner, const Report &report);

// What a program or the instructor's cases are worth: 1 where not given.
double worth(const Report &report, const std::string &name);

// A number of points with at most two decimals and no trailing zeros,
// "2.5", "-1", "0.67", with a full stop whatever the locale.
std::string two_decimals(double value);

// A list of points as the command line gives it, "rect_area=1,
// rect_area_input=2.5": names among `names`, each with a number not below 0.
// Where it does not parse, `column` (from 1) is where it fails.
struct PointsList {
    std::map<std::string, double> points;
    std::size_t column = 0; // 0 where it parsed
};
PointsList parse_points(std::string_view text, const std::vector<std::string> &names);

} // namespace check

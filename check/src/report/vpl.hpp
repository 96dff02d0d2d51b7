// Moodle VPL's evaluation of one hand-in, as vpl_execution writes it to
// standard output: a titled block of comments a program, with what it lost
// in the title, and the grade last, on the activity's own scale.
#pragma once

#include "model/outcome.hpp"

#include <string>

namespace check {

// The activity's grades, VPL_GRADEMIN to VPL_GRADEMAX.
struct GradeScale {
    double min = 0;
    double max = 10;
};

// The scale from the two variables' values: a number each, with a full
// stop; 0 and 10 where one is not set or no number.
GradeScale grade_scale(const char *min, const char *max);

// The blocks and the grade. No line a learner's bytes could start sits
// outside a block, and inside one each such line starts with ">", so none
// can end the block, open another or give a grade.
std::string vpl_output(const LearnerOutcome &learner, const Report &report, GradeScale scale);

} // namespace check

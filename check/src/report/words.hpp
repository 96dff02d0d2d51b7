// The words every report shares: how a name is shown, what the summary's
// cell says of a program, its verdict, the failed cases in the order the
// feedback shows them, and why a file was not taken.
#pragma once

#include "base/language.hpp"
#include "base/text.hpp"
#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// A name as it is shown: as terminal_safe() has it, tab and line ends too
// as \xNN.
std::string shown_name(std::string_view raw);

// The programs of the table's columns: the table's where the report names
// them, else the first learner's, in order.
std::vector<std::string> table_programs(const Report &report);

// The learner's program of that name; one not handed in where it has none.
const ProgramOutcome &program_of(const LearnerOutcome &learner, const std::string &name);

// What the table says of the program; nothing for one it does not have.
const ProgramWords &words_of(const Report &report, const std::string &program);

// What the summary says of one program: "passed", "passed, advice",
// "failed 13 of 36: one_line", "timed out", "printed too much", "crashed",
// "did not build", "not built: no compiler", "not a program for <target>",
// "file refused", "not handed in".
std::string cell(const ProgramOutcome &program, std::string_view target, Language language);

// What the summary's cell of a program says, by its id: how it was handed
// in where it did not run ("not_handed_in", "did_not_build", "no_compiler",
// "not_a_program", "refused"), else "passed" or the verdict of its worst
// failed case ("timed_out", "crashed", "failed", ...).
std::string program_verdict(const ProgramOutcome &program);

// The case the cell of a program that failed names, the first the feedback
// shows: of the exercise's cases where any failed; empty where none failed.
std::string first_failed_case(const ProgramOutcome &program);

// Whether the program counts as passed (not handed in counts as passed).
bool passed(const ProgramOutcome &program);

// The program's failed cases, the exercise's before those of robustness.
std::vector<const CaseOutcome *> failed_cases(const ProgramOutcome &program);

// Those failed cases but the instructor's, in groups that fail alike, in
// the order the feedback shows them.
std::vector<std::vector<const CaseOutcome *>>
alike_groups(const std::vector<const CaseOutcome *> &failed);

// Why a file was not taken, named as the hand-in names it.
std::string refusal_text(const Refused &refused, Language language);

// The hand-in's files not taken, a line each; past a few, a count.
std::string refused_feedback(const LearnerOutcome &learner, Language language);

} // namespace check

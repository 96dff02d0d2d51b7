// The summary table, the feedback and the JUnit XML, each drawn from the
// one model of outcome.hpp.
#pragma once

#include "base/text.hpp"
#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// A name as it is shown: as terminal_safe() has it, tab and line ends too
// as \xNN.
std::string shown_name(std::string_view raw);

// The programs of the table's columns: the first learner's, in order.
std::vector<std::string> table_programs(const Report &report);

// The learner's program of that name; one not handed in where it has none.
const ProgramOutcome &program_of(const LearnerOutcome &learner, const std::string &name);

// What the table says of the program; nothing for one it does not have.
const ProgramWords &words_of(const Report &report, const std::string &program);

// What the summary says of one program: "passed", "passed, advice",
// "failed 13 of 36: one_line", "timed out", "printed too much", "crashed",
// "did not build", "not a program for <target>", "file refused", "not handed in".
std::string cell(const ProgramOutcome &program, std::string_view target, Language language);

// What the summary's cell of a program says, by its id: how it was handed
// in where it did not run ("not_handed_in", "did_not_build",
// "not_a_program", "refused"), else "passed" or the verdict of its worst
// failed case ("timed_out", "crashed", "failed", ...).
std::string program_verdict(const ProgramOutcome &program);

// The case the cell of a program that failed names, the first the feedback
// shows: of the exercise's cases where any failed; empty where none failed.
std::string first_failed_case(const ProgramOutcome &program);

// Whether the program counts as passed (not handed in counts as passed).
bool passed(const ProgramOutcome &program);

// The table: a heading row, a rule, a row a learner; columns aligned by
// characters, two spaces apart, no trailing spaces. Then a line for each
// folder of a class that was skipped, and why.
std::string summary_table(const Report &report);

// The feedback on every learner with a failure, advice or a file not taken,
// each under "== name ==".
std::string feedback(const Report &report);

// What the feedback says of one program: why it did not build or run, or
// its failed cases, each difference once; nothing where it passed.
std::string program_feedback(const ProgramOutcome &program, const Report &report);

// The advice that holds for one program, for the reports that show a
// program alone.
std::string program_advice(const ProgramOutcome &program, Language language);

// The learner's advice, each once, with the programs it holds for.
std::string advice_feedback(const LearnerOutcome &learner, Language language);

// The hand-in's files not taken, a line each.
std::string refused_feedback(const LearnerOutcome &learner, Language language);

// JUnit XML, valid XML 1.0 whatever bytes the names and outputs hold; each
// testsuite's time the sum of its cases' times as written, and testsuites'
// the sum of all.
std::string junit_xml(const Report &report);

} // namespace check

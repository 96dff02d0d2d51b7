// The table of cases, read from the data file that the project's tests and
// the learner check share, and made into runs for one target.
#pragma once

#include "difference.hpp"
#include "language.hpp"
#include "outcome.hpp"
#include "process.hpp"

#include <map>
#include <string>
#include <vector>

namespace check {

// Who the cases are for: the examples, held to their own choices, or a
// learner, for whom any choice the exercise leaves open passes.
enum class Mode { project, learner };

// How the table describes a case's input: a text, or bytes it makes, so
// that a command can make the same bytes where the learner is.
struct InputRecipe {
    enum class Kind { text, repeat, random };
    Kind kind = Kind::text;
    std::string before;    // repeat: the text before the repeated unit
    std::string unit;      // repeat: what is repeated
    std::size_t times = 0; // repeat: how often; random: how many bytes
    std::string after;     // repeat: the text after it
};

struct Case {
    std::string program;
    std::string name; // without the program: "one_line"
    // What a learner reads for it, in each language; the table gives every
    // case one, an instructor's case may not (empty: shown by its name).
    Wording title;
    std::string input;
    InputRecipe recipe;
    Stdin stdin_state = Stdin::data;
    Stdout stdout_state = Stdout::pipe;
    std::string wait_for; // the input goes in only once the output holds this
    // What standard output must be: one of its texts (holes allowed), where
    // it has any; none: not checked.
    Expected output;
    std::string stderr_expected; // holes allowed; empty: nothing on stderr
    bool status_nonzero = false; // else the status must be 0
    std::string advice;          // "prompt": a failure is advice only
    std::string needs;           // "posix", "dev_full", or empty
    bool only_project = false;
    // The instructor's own, from a file of cases added to the table: its
    // input and expected output are shown to no one.
    bool instructor = false;
    // Robustness rather than the exercise: input nobody should type.
    bool robustness = false;
};

struct Target {
    std::string eol = "\n";
    std::map<std::string, long> sizes; // type sizes for type_sizes' lines
    bool reference_sizes = false;      // take the table's own sizes instead
};

struct CaseTable {
    std::vector<std::string> programs; // in the table's order
    std::map<std::string, std::vector<Case>> cases;
    std::map<std::string, bool> memcheck;               // each case again under memcheck
    std::map<std::string, std::string> memcheck_advice; // the learner's one memcheck case
    std::map<std::string, ProgramWords> words;          // the names of its lines, its hints
};

// Reads the table, the cases of every program or of only_program, and the
// instructor's cases added from the file of that name, where given; throws
// std::runtime_error with the reason, in the language.
CaseTable load_case_table(const std::string &path, Mode mode, const Target &target,
                          Language language, const std::string &only_program = "",
                          const std::string &instructor_cases = "");

// The case named "program.case", or nullptr.
const Case *find_case(const CaseTable &table, const std::string &full_name);

} // namespace check

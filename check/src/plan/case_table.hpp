// The table of cases, read from the data file that the project's tests and
// the learner check share, and made into runs for one target.
#pragma once

#include "language.hpp"
#include "process.hpp"
#include "text.hpp"

#include <map>
#include <string>
#include <vector>

namespace check {

// Who the cases are for: the examples, held to their own choices, or a
// learner, for whom any choice the exercise leaves open passes.
enum class Mode { project, learner };

struct Case {
    std::string program;
    std::string name; // without the program: "one_line"
    std::string input;
    Stdin stdin_state = Stdin::data;
    Stdout stdout_state = Stdout::pipe;
    std::string wait_for; // the input goes in only once the output holds this
    // The output must be one of these (holes allowed); empty: not checked.
    std::vector<std::string> expected;
    // Where there are several, the expected text as a learner reads it: each
    // choice as its pattern, "<-1, 0, 1 or 2>".
    std::string expected_shown;
    std::vector<Alternative> wrong; // known wrong outputs and their hints
    std::string stderr_expected;    // holes allowed; empty: nothing on stderr
    bool status_nonzero = false;    // else the status must be 0
    std::string advice;             // "prompt": a failure is advice only
    std::string needs;              // "posix", "dev_full", or empty
    bool only_project = false;
    std::vector<std::string> line_names;
    int prompt_line = 0;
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
};

// Reads the table, the cases of every program or of only_program; throws
// std::runtime_error with the reason.
// The names of lines and the hints come in the language.
CaseTable load_case_table(const std::string &path, Mode mode, const Target &target,
                          Language language, const std::string &only_program = "");

// The case named "program.case", or nullptr.
const Case *find_case(const CaseTable &table, const std::string &full_name);

} // namespace check

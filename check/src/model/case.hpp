// A case of the table: its input, what a correct program writes, and what
// it is for; and the table of them all.
#pragma once

#include "model/outcome.hpp"
#include "model/run.hpp"

#include <map>
#include <string>
#include <vector>

namespace check {

// Who the cases are for: the examples, held to their own choices, or a
// learner, for whom any choice the exercise leaves open passes.
enum class Mode { project, learner };

// A known wrong output and the id of the hint it earns.
struct Alternative {
    std::string text;
    std::string hint;
};

// A hint of the exercise's own: its id, and the shape it is given for
// ("swapped_numbers", "other_decimals").
struct ExerciseHint {
    std::string shape;
    std::string id;
};

// What a program should write, as the table gives it for one case.
struct Expected {
    std::vector<std::string> texts; // the texts a correct program may write, holes allowed
    std::string pattern;            // the same as a pattern: "{any}", "{x|y}"
    std::vector<Alternative> wrong; // known wrong outputs
    std::vector<ExerciseHint> exercise_hints;
    int prompt_line = 0; // the prompt's line, from 1; 0 for none
};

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

struct CaseTable {
    std::vector<std::string> programs; // in the table's order
    std::map<std::string, std::vector<Case>> cases;
    std::map<std::string, bool> memcheck;               // each case again under memcheck
    std::map<std::string, std::string> memcheck_advice; // the learner's one memcheck case
    std::map<std::string, ProgramWords> words;          // the names of its lines, its hints
};

} // namespace check

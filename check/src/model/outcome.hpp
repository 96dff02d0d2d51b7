// What the check found: for each learner, each program and each case, as
// facts. The summary, the feedback, the JUnit XML and the JSON are all drawn
// from this one model; only they put words to it.
#pragma once

#include "base/language.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace check {

// How one run of a program on one case ended, for the verdict.
enum class Verdict {
    passed,
    failed,        // wrong output, standard error or exit status
    timed_out,     // did not end within its time limit
    flooded,       // wrote more than it may
    crashed,       // ended by a signal or an exception
    memory,        // used more memory than it may
    processes,     // started more processes than it may
    files,         // had more files open than it may
    scratch,       // left more in its scratch folder or /dev/shm than it may
    scratch_files, // left more files in its scratch folder than it may
    not_run,       // an earlier case found the program unable to go on
    // Stopped on a robustness case for the platform's slowness: no failure.
    not_judged,
    count_, // how many there are: a new verdict goes before it
};

// What a run was found to do, one fact each: what the feedback says a line
// of, in the order it says them.
enum class Fact {
    not_started,             // text: why
    library_missing,         // text: the DLL Windows did not find, empty where not known
    other_processor,         // it, or a DLL it loads, is for another processor
    blocked,                 // Windows refused to start it: access denied
    ended_sandbox,           // it ended the sandbox it ran in
    flooded,                 // number: the limit in bytes; text: "stdout" or "stderr"
    waited_with_input_open,  // seconds: the limit it was still running at
    did_not_end,             // seconds: the limit
    used_cpu,                // seconds: the limit of processor time
    signal,                  // number: the signal
    wine_crash,              // text: what wine says of it
    exception,               // number: the Windows exception code
    memcheck_error,          // memcheck found an error (status 99)
    status_nonzero_expected, // ended with 0 where it should not
    status_not_zero,         // number: the status
    memory,                  // number: the limit in bytes
    processes,               // number: the limit
    open_files,              // number: the limit
    scratch_bytes,           // number: the limit in bytes of its folder
    shm_bytes,               // number: the limit in bytes of /dev/shm
    scratch_files,           // number: the limit
    prompt_not_written,      // expected: the prompt, a pattern
    stderr_differs,          // expected: a pattern; received: what it wrote, its first 4 KiB
    stderr_not_empty,        // received: what it wrote, its first 4 KiB
    stdout_differs,          // difference
    memcheck_report,         // text: memcheck's log
    count_,                  // how many there are: a new fact goes before it
};

// Where the text a program wrote parts from the one it should have, as the
// matcher found it.
struct TextDifference {
    // The expected lines as patterns: text, "{any}" for any text within the
    // line, "{x|y}" for one of x and y. Each line with its line end.
    std::vector<std::string> expected;
    std::vector<std::string> received; // the lines as written, with their ends, as kept
    int line = 0;                      // the first line that really differs, from 1
    int column = 0;                    // where in it, in characters, from 1
    // What a program writes is kept only in part: how many bytes it wrote
    // in all, and of each line kept how many were cut from its end (empty
    // where none was). The lines past the last kept are not kept at all.
    std::uint64_t received_bytes = 0;
    std::vector<std::uint64_t> received_cut;
};

// The shape a mistake was found to have, by the id of its words: the
// catalogue's, or the exercise's own in the table.
struct Hint {
    std::string id;   // empty for none
    int line = 0;     // the line it is about, from 1; 0 for none
    std::string text; // the one thing it quotes: a status, a line of standard error
};

// What the model keeps of what a program wrote, whatever it wrote: of a
// case's standard output so many bytes (and of the line that differs at
// least so many characters past where it parts), of its standard error so
// many, of a line a hint or a crash quotes so many characters, and of
// memcheck's log so many. A report may take six bytes to show one, and
// shows every case of a class: 16 KiB a case keeps a class of eight within
// some tens of MB. What is compared with the expected output is all of it.
inline constexpr std::size_t kept_stdout_bytes = std::size_t{16} << 10U;
inline constexpr std::size_t kept_past_caret = 64;
inline constexpr std::size_t kept_stderr_bytes = std::size_t{4} << 10U;
inline constexpr std::size_t kept_quote_characters = 200;
inline constexpr std::size_t kept_log_characters = std::size_t{64} << 10U;

// Where in a learner's source the line of output that differs was written:
// the one call that can have written it. Line 0 for none.
struct Source {
    std::string file; // the learner's path in the hand-in, any bytes
    int line = 0;     // from 1
    std::string call; // "printf", "puts", "cout", ...
};

struct Finding {
    Fact fact = Fact::stdout_differs;
    std::int64_t number = 0; // a limit, a status, a signal, a code
    double seconds = 0;      // a limit in time
    std::string text;
    std::string expected;             // a pattern, as TextDifference's lines are
    std::string received;             // of standard error, its start
    std::uint64_t received_bytes = 0; // how many bytes that stream had in all
    TextDifference difference;
    Hint hint;     // the shape of the mistake, where it has a known one
    Source source; // of stdout_differs: the call that wrote its line, where known
};

struct CaseOutcome {
    std::string name; // the case's name without the program, "one_line"
    Verdict verdict = Verdict::passed;
    std::string input;             // where it failed: the input, its first 200 bytes
    std::uint64_t input_bytes = 0; // and how long it is in all
    std::vector<Finding> findings; // empty where it passed
    std::string command;           // what a learner pastes to see it, a line each; empty for none
    Wording title;                 // as the table names it; empty: shown by its name
    Wording input_holds;           // what its input holds, where no command can type it
    double seconds = 0;            // the run's wall time
    // A case of the instructor's own: its name and verdict are told, its
    // input and what it expected nowhere.
    bool instructor = false;
    // A case of robustness rather than of the exercise ("hostile" in the
    // table): the feedback tells it after the exercise's own.
    bool robustness = false;
};

// A failure is any verdict but passed and not_run: a case not run only
// follows one that failed.
bool is_failure(Verdict verdict);

// An instructor's case as the model keeps it: its name, and passed or
// failed, with no finding. A program knows its input and could tell it in
// any other value: its time, its status, its signal, what it wrote and how
// much, which of its facts hold, which way it failed.
CaseOutcome instructor_kept(const CaseOutcome &outcome);

// The names of the model's kinds, as its JSON gives them.
const char *fact_name(Fact fact);
const char *verdict_name(Verdict verdict);

// The same for cases that fail in the same way: the same line of output
// with the same hint, or the same crash, time-out or status.
std::string alike_key(const CaseOutcome &outcome);

// Why the check did not take a file of a hand-in.
enum class Refusal {
    link_outside,   // a symbolic link to a file outside the hand-in
    broken_link,    // a symbolic link to nothing
    link_to_folder, // a symbolic link to a folder
    hard_link,      // one of several names of one file
    not_a_file,     // a named pipe, a device or a socket
    too_large,      // more bytes than `most`
    unreadable,     // it could not be opened or read
    too_deep,       // a folder deeper than `most` levels: what it holds
    too_many,       // more files than `most`: this one and those after it
};

struct Refused {
    std::string file; // its path in the hand-in, any bytes
    Refusal why = Refusal::unreadable;
    std::uint64_t most = 0; // the limit of too_large, too_deep and too_many
};

// A folder of a class that is no hand-in, and why.
enum class Skip {
    hidden,         // ".git"
    link_to_folder, // another name of a folder
};

struct Skipped {
    std::string name; // the folder's name, any bytes
    Skip why = Skip::hidden;
};

// What a program's folder held where no program was found in it; or, for
// a hand-in where no program at all was found, what the hand-in held.
struct Held {
    std::string folder;             // the program's folder, any bytes; empty for the hand-in
    std::vector<std::string> names; // its files, and its folders with a "/", sorted; the first few
    std::size_t more = 0;           // how many more it held
};

enum class Handed {
    not_handed_in,
    did_not_build, // details in build_errors
    no_compiler,   // sources, and no compiler to build them with: why in build_errors
    not_a_program, // a prebuilt file that is no program for the target
    refused,       // its source or built program was not taken: why in `refused`
    ran,           // the last: the reports' switches name each of these, and no count
};

// What the compiler's messages were found to say, by the id of the words
// in the catalogue's compile_hints: where, and the names it quotes.
struct BuildHint {
    std::string id;
    std::string file;  // the hand-in's file, as the compiler names it
    int line = 0;      // from 1; 0 for none
    std::string name;  // what the compiler quotes: a header, a function, a variable
    std::string other; // what to write instead, or the name it guesses was meant
};

struct ProgramOutcome {
    std::string program; // "rect_area_input"
    Handed handed = Handed::not_handed_in;
    std::string build_errors;         // the compiler's first errors, or why it is no program
    bool not_compiled = false;        // build_errors is the check's reason it was never compiled
    Refused refused;                  // the file that was not taken, where handed is refused
    std::vector<CaseOutcome> cases;   // every case, in the table's order
    std::size_t instructor_cases = 0; // how many of the instructor's it has, run or not
    std::vector<std::string> advice;  // the ids of its advice, each once
    std::optional<Held> held;         // where it was not handed in, what was there instead
    // What the compiler's messages say, built or not: its errors, and the
    // warnings that decide what a program prints.
    std::vector<BuildHint> build_hints;
    // The C runtime a Windows program was built on, and its machine, whose
    // type sizes it was judged by: {"UCRT", "x64"}; empty where none is
    // known, and for msvcrt.dll on x86, the reference target's.
    std::pair<std::string, std::string> runtime{};
    // A Windows program that reads with mingw-w64's own scanf, not with
    // msvcrt.dll's: slow on a long number wherever it runs.
    bool own_scanf = false;
};

struct LearnerOutcome {
    std::string name;                     // the folder's name as the file system has it: any bytes
    std::vector<ProgramOutcome> programs; // in the order of the examples
    std::vector<Refused> refused{};       // the hand-in's other files not taken
};

// What the table says of a program, for the renderers: the names of its
// lines, and the words of the exercise's own hints by their ids.
struct ProgramWords {
    std::vector<Wording> lines;
    std::map<std::string, Wording> hints;
    // Their words where the call that wrote the line is known, by id.
    std::map<std::string, Wording> hints_at;
    bool prints_sizes = false; // its output is the runtime's type sizes
};

struct Report {
    Language language = Language::en; // of everything drawn from it
    std::string target;               // "host" or "windows-x86"
    std::string target_shown;         // as a learner is told it: "Windows" for the host there
    std::string confinement;          // one sentence on how the programs ran
    std::string confinement_short;    // a line in its place; empty where it is owed
    std::vector<std::string> notes;   // sentences on what could not be cleaned up
    std::vector<LearnerOutcome> learners;
    std::vector<Skipped> skipped;              // folders of the classes that are no hand-ins
    std::map<std::string, ProgramWords> words; // by program
    std::vector<std::string> programs;         // the table's, in its order
    // What a program's public cases are worth, by its name, and the
    // instructor's cases all together, by "instructor"; 1 where not given.
    std::map<std::string, double> points;
    bool partial = false; // points in proportion to the cases passed
    // When Gradescope shows the instructor's cases, as its results.json
    // names it; the programs' tests are always visible.
    std::string cases_visibility = "after_published";

    // The target as a learner is told it; its name where nothing else is said.
    [[nodiscard]] const std::string &shown_target() const
    {
        return target_shown.empty() ? target : target_shown;
    }
};

} // namespace check

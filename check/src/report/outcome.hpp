// What the check found: for each learner, each program and each case. The
// summary, the feedback and the JUnit XML are all drawn from this one model.
#pragma once

#include "language.hpp"

#include <cstdint>
#include <string>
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
};

struct CaseOutcome {
    std::string name; // the case's name without the program, "one_line"
    Verdict verdict = Verdict::passed;
    std::string input;   // the input made visible and cut short, for the feedback
    std::string details; // what went wrong, several lines, each ending in \n
    // Alike for cases that fail in the same way: the same line of output
    // with the same hint, or the same crash, time-out or status.
    std::string difference;
    std::string command; // what a learner pastes to see it; empty for none
    double seconds = 0;  // the run's wall time
};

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

enum class Handed {
    not_handed_in,
    did_not_build, // details in build_errors
    not_a_program, // a prebuilt file that is no program for the target
    refused,       // its source or built program was not taken: why in `refused`
    ran,
};

struct ProgramOutcome {
    std::string program; // "rect_area_input"
    Handed handed = Handed::not_handed_in;
    std::string build_errors;        // the compiler's first errors, or why it is no program
    Refused refused;                 // the file that was not taken, where handed is refused
    std::vector<CaseOutcome> cases;  // every case, in the table's order
    std::vector<std::string> advice; // each piece of advice once
};

struct LearnerOutcome {
    std::string name;                     // the folder's name as the file system has it: any bytes
    std::vector<ProgramOutcome> programs; // in the order of the examples
    std::vector<Refused> refused{};       // the hand-in's other files not taken
};

struct Report {
    Language language = Language::en; // of everything drawn from it
    std::string target;               // "host" or "windows-x86"
    std::string confinement;          // one sentence on how the programs ran
    std::vector<std::string> notes;   // sentences on what could not be cleaned up
    std::vector<LearnerOutcome> learners;
    std::vector<Skipped> skipped; // folders of the classes that are no hand-ins
};

} // namespace check

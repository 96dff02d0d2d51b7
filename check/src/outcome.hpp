// What the check found: for each learner, each program and each case. The
// summary, the feedback and the JUnit XML are all drawn from this one model.
#pragma once

#include "language.hpp"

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

enum class Handed {
    not_handed_in,
    did_not_build, // details in build_errors
    not_a_program, // a prebuilt file that is no program for the target
    ran,
};

struct ProgramOutcome {
    std::string program; // "rect_area_input"
    Handed handed = Handed::not_handed_in;
    std::string build_errors;        // the compiler's first errors, or why it is no program
    std::vector<CaseOutcome> cases;  // every case, in the table's order
    std::vector<std::string> advice; // each piece of advice once
};

struct LearnerOutcome {
    std::string name;                     // the folder's name as the file system has it: any bytes
    std::vector<ProgramOutcome> programs; // in the order of the examples
};

struct Report {
    Language language = Language::en; // of everything drawn from it
    std::string target;               // "host" or "windows-x86"
    std::string confinement;          // one sentence on how the programs ran
    std::vector<std::string> notes;   // sentences on what could not be cleaned up
    std::vector<LearnerOutcome> learners;
};

} // namespace check

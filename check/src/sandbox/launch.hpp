// A run of one program on one case, as both the learner check and run_case
// (the project's own tests) build it: the case's input and streams, the
// target's emulator, environment and limits, and memcheck where asked.
#pragma once

#include "model/case.hpp"
#include "sandbox/runs.hpp"

#include <string>
#include <vector>

namespace check {

// What the target's profile says of a run.
struct RunFacts {
    std::vector<std::string> emulator;       // the words before the program: wine, or none
    std::vector<std::string> environment;    // the run's whole environment
    std::vector<std::string> temp_variables; // each set to the scratch folder
    double prompt_wait = 1;                  // seconds the input waits for a prompt at most
    Limits limits;
};

// Where the run is, as it sees the paths, and who runs it.
struct RunPlace {
    std::string program;
    std::string work_dir;   // its scratch folder
    std::string input_file; // the case's input is read from this file; empty: sent along
    unsigned box_user = 0;
    bool box_user_shared = false;
    bool own_namespace = false;
    bool own_network = true;          // see Launch::own_network
    std::string writable_only;        // see Launch::writable_only
    std::vector<std::string> no_exec; // see Launch::no_exec
    Filter filter = Filter::none;     // a learner's program's: filter_for_learners()
};

// The program under valgrind's memcheck, in place of the emulator: status
// 99 where it finds an error.
struct Memcheck {
    std::string valgrind; // empty: no memcheck
    std::string log_file;
    // Whether a leak is an error too. For the project's own programs every
    // finding is a failure; for a learner's, memcheck only gives advice on
    // a value left unset, which a leak would be wrongly told as.
    bool leaks_are_errors = false;
};

CaseRun launch_for(const Case &c, const RunFacts &facts, const RunPlace &place,
                   const Memcheck &memcheck = {});

} // namespace check

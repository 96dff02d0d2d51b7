// What a target of the check is, as data: a learner's programs built and
// run for it differ only in what its profile holds. A new target is a new
// row of profiles(), not new branches.
#pragma once

#include "model/target.hpp"
#include "table/case_table.hpp"

#include <string>
#include <vector>

namespace check {

struct Profile {
    std::string name;       // what --target names
    std::string shown;      // what the check calls it to a learner: "host", "Windows"
    Target target;          // its line end and type sizes
    Toolchain toolchain;    // what builds its programs
    ProgramFormat program;  // what a program handed in built for it must be
    bool wine = false;      // its programs run under wine: its prefix, its server, its view
    double timeout = 5;     // the default wall time of a run, in seconds
    double prompt_wait = 1; // how long a run may take to write its prompt
    // The fewest open files a run must have (a limit that does not hold
    // under wine is said so by its row of model/limits.cpp).
    unsigned least_open_files = 0;
    bool memcheck = true; // valgrind's memcheck, where installed, may run its programs
    // The variables that name a run's temporary folder.
    std::vector<std::string> temp_variables;
    Shell shell = Shell::posix; // the learner's own, for the commands in the feedback
};

// Every target, the host's first.
const std::vector<Profile> &profiles();

// The profile of the name, which must be one of profiles().
const Profile &profile_named(const std::string &name);

} // namespace check

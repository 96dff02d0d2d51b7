// The command a learner pastes to see what a case shows: their own program
// run on the case's input, from their own folder. It makes the input from
// the table's description of it and names no file of the checking machine.
#pragma once

#include "model/case.hpp"
#include "model/target.hpp"

#include <string>

namespace check {

struct CaseCommand {
    // A command a line, the learner's own shell first; empty for none.
    std::string lines;
    // Where no command can make the input: what it holds, "65536 random
    // bytes"; empty otherwise.
    Wording holds;
};

// For a program built for Windows, a line for cmd, the shell its learners
// are sent to, and one for a POSIX shell (Git Bash, WSL); for the host, the
// POSIX shell's alone.
CaseCommand command_for(const Case &c, const std::string &program, Shell shell);

// The one line for each shell, run the program named so ("./p", ".\p.exe",
// "p.exe"); empty where that shell has no faithful form of the input.
std::string posix_command(const Case &c, const std::string &run);
std::string powershell_command(const Case &c, const std::string &run);
std::string cmd_command(const Case &c, const std::string &run);

} // namespace check

// The command a learner pastes to see what a case shows: their own program
// run on the case's input, from their own folder.
#pragma once

#include "case_table.hpp"

#include <filesystem>
#include <string>

namespace check {

enum class Shell { posix, windows };

// The command for the case, where the input is typed out when it can be
// and otherwise read from input_file, the copy the check saved.
std::string command_for(const Case &c, const std::string &program,
                        const std::filesystem::path &input_file, Shell shell);

} // namespace check

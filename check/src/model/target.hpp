// What the programs of a target write where targets differ, and the shell
// its learners type commands into.
#pragma once

#include <map>
#include <string>

namespace check {

struct Target {
    std::string eol = "\n";
    std::map<std::string, long> sizes; // type sizes for type_sizes' lines
    bool reference_sizes = false;      // take the table's own sizes instead
};

enum class Shell { posix, windows };

} // namespace check

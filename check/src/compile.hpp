// Building a learner's program the way the examples are built.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Toolchain {
    std::string target;                // "host" or "windows-x86"
    std::vector<std::string> compiler; // the compiler and its options
    std::string exe;                   // the programs' suffix: "" or ".exe"
    bool msvc = false;                 // cl's options rather than GCC's
};

// The toolchain of a target; throws std::runtime_error where it is missing.
Toolchain toolchain_for(const std::string &target);

struct Built {
    bool built = false;
    bool timed_out = false;
    std::string errors; // the compiler's first errors, named from the hand-in
};

// Compiles one source into output, stopping the compiler after timeout
// seconds; the hand-in's folder is cut from the compiler's messages.
Built compile(const Toolchain &toolchain, const std::filesystem::path &source,
              const std::filesystem::path &output, const std::filesystem::path &handin,
              double timeout);

} // namespace check

// Building a learner's program the way the examples are built.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"
#include "model/run.hpp"
#include "model/target.hpp"
#include "sandbox/box.hpp"
#include "sandbox/view.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace check {

// A target's toolchain as found here: the compiler's words, the compiler
// first, and the folder of the headers they name, seen inside at
// inside::compat (empty for none).
struct Compiler {
    std::vector<std::string> words;
    std::string exe;   // the programs' suffix
    bool msvc = false; // cl's options rather than GCC's
    std::filesystem::path compat;
    std::string package; // what to install where it builds nothing
    // Where there is none (words empty): why, and what to do instead.
    std::string missing;
    // Variables the compiler needs, NAME=value, over the compile's own.
    std::vector<std::string> environment;
    // What makes its messages structured, for the hints: GCC's JSON,
    // Clang's fix-its; none where the probe shows the compiler takes none.
    std::vector<std::string> structured;
};

// The toolchain of the target (named so in what the check says); where its
// compiler is missing, throws std::runtime_error saying what to install, or
// where the toolchain may be missing, has no words but why.
Compiler compiler_for(const Toolchain &toolchain, const std::string &target, Language language);

struct Built {
    bool built = false;
    bool timed_out = false;
    std::string errors; // the compiler's first errors, named from the hand-in
    // Its messages in plain words, where it built too.
    std::vector<BuildHint> hints;
    RunSteps steps; // where the compile's time went, for a profile
};

// How a compile is confined: the words that start it in the sandbox (none
// where there is no sandbox), what it sees there, and the user it runs as
// (0: this one).
struct CompileBox {
    std::vector<std::string> sandbox;
    std::string runner;             // the copy of this program that runs it in the sandbox
    View view;                      // where the hand-in and the output are inside
    std::vector<std::string> files; // what the sandbox copies in, given open
    unsigned user = 0;
    bool own_namespace = false;
    bool own_network = true; // see Launch::own_network
};

// One program to build: its source, what to make, and the hand-in's folder,
// which is cut from the compiler's messages.
struct Compile {
    std::filesystem::path source;
    std::filesystem::path output;
    std::filesystem::path handin;
    std::vector<std::filesystem::path> more{}; // further sources of the program, compiled with it
};

// Compiles each source, one after another, stopping the compiler after
// timeout seconds and where it takes more memory than memory_bytes.
// What the check says of a compile is in the language.
std::vector<Built> compile(const Compiler &compiler, const std::vector<Compile> &jobs,
                           double timeout, std::uint64_t memory_bytes, const CompileBox &box,
                           Language language);

// Builds a program of a few lines in the folder, as a learner's program is
// built but outside any sandbox: empty where it builds, else the sentence
// that says the target's compiler is broken and what to install.
std::string probe(const Compiler &compiler, const std::string &target,
                  const std::filesystem::path &folder, double timeout, Language language);

// The hand-in's own files, copied into the folder as intake.hpp takes them,
// so that nothing outside the hand-in is compiled; those in `apart` (paths
// in the hand-in) are taken on their own, and the IDEs' build folders
// (handins.hpp) not at all. Returns what was not taken, and why.
std::vector<Refused> copy_sources(const std::filesystem::path &handin,
                                  const std::filesystem::path &copy,
                                  const std::vector<std::filesystem::path> &apart = {});

} // namespace check

// What the programs of a target write where targets differ, how they are
// built, what a program for it is, and the shell its learners type
// commands into.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace check {

struct Target {
    std::string eol = "\n";
    std::map<std::string, long> sizes; // type sizes for type_sizes' lines
    bool reference_sizes = false;      // take the table's own sizes instead
};

// How a target's programs are built, the way the examples are built.
struct Toolchain {
    // The compiler: the first of these found (a path, where it is a file,
    // %VARIABLES% of Windows' environment put in, or a name on the PATH),
    // then its options.
    std::vector<std::string> compilers;
    std::vector<std::string> options;
    std::string exe;   // the programs' suffix: "" or ".exe"
    bool msvc = false; // cl's options rather than GCC's
    // The check's headers for habits of Windows, relative to its folder of
    // them: folders searched after the system's, and a header included
    // before the source; none where both are empty.
    std::vector<std::string> compat_after;
    std::string compat_include;
    std::string package; // what to install where the compiler is missing or broken
    // The compiler is Visual Studio's cl, found through vswhere, in the
    // environment of its vcvars32.bat; compilers is then empty.
    bool visual_studio = false;
    // Tried in order where none of the compilers is found.
    std::vector<Toolchain> instead;
    // Where none of the compilers is found, the programs built already are
    // checked alone, and the sources not at all, rather than none.
    bool may_be_missing = false;
};

// The file formats of programs, and what a file handed in as one may be.
enum class Executable { none, elf, pe, mach_o, script };

// What a program for a target is: its format, the machines it may be built
// for (as the format numbers them: ELF's e_machine, PE's Machine; empty for
// any), and whether it must have its run bit.
struct ProgramFormat {
    Executable format = Executable::elf;
    std::vector<unsigned> machines;
    bool run_bit = true;
};

// The machines of Windows programs, as a PE file's Machine numbers them.
namespace pe_machine {
constexpr unsigned x86 = 0x14c;
constexpr unsigned x64 = 0x8664;
constexpr unsigned arm64 = 0xaa64;
} // namespace pe_machine

inline bool sixty_four_bit_pe(unsigned machine)
{
    return machine == pe_machine::x64 || machine == pe_machine::arm64;
}

// What a program's file says of itself: its format, the machine it is for
// (0 where it does not say) and, for a Windows program, the DLLs it imports
// (in lower case), for each of them the functions it takes by name (as
// spelt), and the major version of the linker that made it.
struct ProgramImage {
    Executable format = Executable::none;
    unsigned machine = 0;
    std::vector<std::string> imports;
    std::vector<std::vector<std::string>> functions; // imports' by index
    unsigned linker_major = 0;
    // It carries mingw-w64's own scanf, by its symbols' names (a build not
    // stripped of them).
    bool mingw_scanf_symbols = false;
};

enum class Shell { posix, windows };

} // namespace check

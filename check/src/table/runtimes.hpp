// The C runtimes a Windows program may be built on, and the sizes of the
// types type_sizes prints as each has them: a program is judged by the
// runtime it was built for, as its imports say, not by the target's.
#pragma once

#include "model/target.hpp"

#include <map>
#include <optional>
#include <string>

namespace check {

struct Runtime {
    std::string library; // "msvcrt.dll" or "UCRT"
    std::string machine; // "x86", "x64" or "ARM64"
    std::map<std::string, long> sizes;
};

// The runtime of a Windows program, by the DLLs it imports and its
// machine; none where neither says (a program of another format, one that
// imports no C runtime known here, a machine not known here).
std::optional<Runtime> runtime_of(const ProgramImage &image);

// Whether it is the reference target's: msvcrt.dll on x86.
bool reference_runtime(const Runtime &runtime);

// Whether a program on msvcrt.dll reads its input with a library of its
// own rather than msvcrt.dll's scanf: mingw-w64's (what g++ uses in C++,
// where __USE_MINGW_ANSI_STDIO is not 0), by its symbols, or, stripped of
// them, where it takes no scanf that reads a stream from msvcrt.dll but
// the ungetc and isxdigit that scanf reads and parses with (std::cin's
// numbers take ungetc alone). It takes some 30 s on a number of a
// mebibyte.
bool reads_with_own_scanf(const ProgramImage &image);

} // namespace check

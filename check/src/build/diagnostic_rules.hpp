// The shapes a compiler's message may have, each with the test for it: a
// table of rules over the diagnostics of GCC, Clang and mingw-w64's GCC,
// each giving the words a first-week learner understands.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// The hints a compiler's log gives, at most one for each rule and a few in
// all: where it did not build, of its errors only, up to the first that
// breaks the program's form, from which the rest follow. `source` is the
// program's file in the hand-in, for messages that name none (the
// linker's); `log` the compiler's text, or GCC's JSON
// (-fdiagnostics-format=json) with the linker's text; `text` its contents, whose lines and braces
// some rules read.
std::vector<BuildHint> build_hints(std::string_view log, std::string_view source,
                                   std::string_view text = {});

// The log as the compiler's text gives it: each line of GCC's JSON as its
// messages' lines, "file:line:column: kind: message", notes after theirs;
// other lines as they are.
std::string diagnostics_text(std::string_view log);

} // namespace check

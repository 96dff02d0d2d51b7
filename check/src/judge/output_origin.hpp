// Where a line of a program's output comes from: the calls of its source
// that write to standard output (printf, puts, cout << ...), each with the
// texts it can write, and the one call that can have written a given line.
// The source is only looked at, as text; it decides no verdict.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

// One piece of what a call writes.
struct OutputPiece {
    enum class Kind {
        text,    // the literal text
        newline, // a line end
        whole,   // a whole number, signed: %d, %i
        digits,  // digits alone: %u, %zu, %x, %o
        fixed,   // a number with `decimals` decimals: %.2f, %f
        number,  // a number in any form: %g, %e, %a
        one,     // one character of a line: %c
        pad,     // spaces, any number of them: a field's width
        any,     // any text within a line: %s, a value cout writes
    };
    Kind kind = Kind::text;
    std::string text;
    int decimals = 0;
};

struct OutputCall {
    std::string file; // as given to read_output_calls
    int line = 0;     // of the call's name, from 1
    std::string call; // "printf", "puts", "cout", ...
    std::vector<OutputPiece> pieces;
};

// Every call of the program's sources read so far.
struct OutputCalls {
    std::vector<OutputCall> calls;
    // A source that could not be read as C++ (a literal or a comment left
    // open), a macro that writes, or a call whose text only the run knows
    // (a format built at run time): any line could come from anywhere.
    bool unknown = false;
};

// Adds the calls of one source, named `file`, to `into`. The files it
// includes with quotes are added to `includes`, as written.
void read_output_calls(std::string_view source, const std::string &file, OutputCalls &into,
                       std::vector<std::string> &includes);

// The one call that can have written the start of the output line
// (without its line end; `ended` where it had one): its file, line and
// name. None (line 0) where no call or more than one can have written it.
Source origin_of(const OutputCalls &calls, std::string_view line, bool ended);

} // namespace check

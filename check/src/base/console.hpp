// The check's own text on a Windows console, which takes UTF-16.
#pragma once

#include <cstddef>
#include <string_view>

namespace check {

// Where standard output or standard error is a console on Windows, what the
// check writes to it goes out as UTF-16, through WriteConsoleW, whatever
// the console's code page; a file or a pipe gets the UTF-8 bytes as they
// are. Elsewhere nothing changes. Called once, before anything is written.
void write_console_wide();

// How many bytes of the text end with a whole UTF-8 sequence: a letter that
// a write cut in two waits for the rest of its bytes.
std::size_t whole_utf8_prefix(std::string_view text);

} // namespace check

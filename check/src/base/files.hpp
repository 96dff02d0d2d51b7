// Reading a whole file as bytes, and paths as UTF-8 text.
#pragma once

#include <filesystem>
#include <string>

namespace check {

// The file's bytes; empty where it cannot be read.
std::string read_file(const std::filesystem::path &file);

// Writes the bytes to a new file beside the path, then renames it to the
// path, so that no reader finds it half written; false where it could not.
bool write_file_whole(const std::filesystem::path &file, const std::string &bytes);

// A path as UTF-8 text, and back: on Windows string() would take the ANSI
// code page, which may not hold a name's letters.
std::string text_of(const std::filesystem::path &path);
std::filesystem::path path_of(const std::string &text);

// This program's own file; empty where the system does not say.
std::filesystem::path own_program();

// A file the check is installed with: a relative path is relative to the
// folder of its own program, as in the learners' archive, where the check
// is unpacked anywhere.
std::filesystem::path installed_file(const std::string &configured);

// Whether the file installed with the check is there: not where the check
// was started without the folder it came with, as from File Explorer's view
// of the learners' zip. A configured absolute path is taken as there.
bool installed_with_program(const std::string &configured);

// A path as a learner reads it, with the host's separator: "rect_area\" and
// "rect_area\main.cpp" on Windows, "rect_area/" elsewhere.
std::string shown_path(std::string text);

// The text with each %NAME% of Windows' environment put in; as it is
// elsewhere.
std::string with_variables(const std::string &text);

} // namespace check

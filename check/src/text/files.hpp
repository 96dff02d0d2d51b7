// Reading a whole file as bytes, and paths as UTF-8 text.
#pragma once

#include <filesystem>
#include <string>

namespace check {

// The file's bytes; empty where it cannot be read.
std::string read_file(const std::filesystem::path &file);

// A path as UTF-8 text, and back: on Windows string() would take the ANSI
// code page, which may not hold a name's letters.
std::string text_of(const std::filesystem::path &path);
std::filesystem::path path_of(const std::string &text);

} // namespace check

// Reading a whole file as bytes.
#pragma once

#include <filesystem>
#include <string>

namespace check {

// The file's bytes; empty where it cannot be read.
std::string read_file(const std::filesystem::path &file);

} // namespace check

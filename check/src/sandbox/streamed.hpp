// Reading a file of /proc or /sys.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace check {

// The file, read as it streams: such files say they are empty.
inline std::string streamed(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace check

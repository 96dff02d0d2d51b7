/*
 * Opens the file at its end to learn the size, then reads it all in one go.
 */
#include "files.hpp"

#include <fstream>

namespace check {

std::string read_file(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps only the bytes really read, without zero padding.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace check

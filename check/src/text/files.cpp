/*
 * Reads a whole file through a stream opened at its end, whose position gives the size, and
 * converts paths to and from UTF-8, which takes a call of its own only on Windows.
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
    // Keeps only what was read, should the file have shrunk meanwhile.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string text_of(const std::filesystem::path &path)
{
#ifdef _WIN32
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

std::filesystem::path path_of(const std::string &text)
{
#ifdef _WIN32
    return std::filesystem::u8path(text);
#else
    return {text};
#endif
}

} // namespace check

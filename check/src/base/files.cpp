/*
 * Reads and writes whole files as bytes, converts paths to and from UTF-8, and finds files
 * relative to the running program. Code elsewhere in these functions goes through path_of and
 * text_of, so one encoding holds on each platform. A relative configured path is joined to the
 * folder of own_program(), and the check for its presence uses that same result. Failure shows in
 * the return value: empty, false, or the text unchanged.
 */
#include "base/files.hpp"

#include <algorithm>
#include <climits>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include "base/windows_api.hpp"

#include <process.h>
#else
#include <unistd.h>
#endif

namespace check {

std::string read_file(const std::filesystem::path &file)
{
    // Opened at the end, so that tellg gives the size; binary mode keeps line ends as they are in
    // the file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the string to what was really read, should the file have become shorter since its size
    // was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool write_file_whole(const std::filesystem::path &file, const std::string &bytes)
{
#ifdef _WIN32
    const auto pid = _getpid();
#else
    const auto pid = getpid();
#endif
    std::filesystem::path part = file;
    // The process id keeps two processes that write the same path from sharing a part file:
    // "a.json" in process 42 goes through "a.json.part-42". Being in the same folder, it can be
    // renamed without a copy between file systems.
    part += ".part-" + std::to_string(pid);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closed before the test, because the last buffered bytes may fail only when they are
        // flushed here.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

// On Windows by the system's own conversions, which never throw: a name's
// lone surrogate, or a learner's bytes that are not UTF-8, become U+FFFD.
std::string text_of(const std::filesystem::path &path)
{
#ifdef _WIN32
    const std::wstring &wide = path.native();
    // The conversion takes its length as an int and fails on a length of 0, so both ends are
    // handled first.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    // The first call only measures. As the length is given explicitly, n counts no terminating
    // null and is the exact size of the text.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
#else
    return path.string();
#endif
}

std::filesystem::path path_of(const std::string &text)
{
#ifdef _WIN32
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    return {wide};
#else
    return {text};
#endif
}

std::filesystem::path own_program()
{
#ifdef __linux__
    std::error_code error;
    // With an error code the call returns an empty path on failure and does not throw.
    return std::filesystem::read_symlink("/proc/self/exe", error);
#elif defined(_WIN32)
    std::wstring name(MAX_PATH, L'\0');
    while (name.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            return {};
        }
        // A name that did not fit is cut and n equals the buffer's size, so only a smaller n means
        // a complete name; otherwise the buffer doubles, from 260 to 520 and on.
        if (n < name.size()) {
            name.resize(n);
            return {name};
        }
        name.resize(name.size() * 2);
    }
    return {};
#else
    return {};
#endif
}

std::filesystem::path installed_file(const std::string &configured)
{
    std::filesystem::path path = path_of(configured);
    // An empty setting stays empty; joined, it would name the program's own folder.
    if (path.is_absolute() || configured.empty()) {
        return path;
    }
    // On Windows make_preferred turns the setting's "/" into "\", so that the joined path has one
    // kind of separator.
    return (own_program().parent_path() / path).make_preferred();
}

bool installed_with_program(const std::string &configured)
{
    // An empty setting names no file that could be absent, so it counts as there.
    if (configured.empty() || path_of(configured).is_absolute()) {
        return true;
    }
    std::error_code error;
    return std::filesystem::exists(installed_file(configured), error);
}

std::string shown_path(std::string text)
{
#ifdef _WIN32
    std::replace(text.begin(), text.end(), '/', '\\');
#endif
    return text;
}

std::string with_variables(const std::string &text)
{
#ifdef _WIN32
    const std::wstring wide = path_of(text).wstring();
    std::wstring out(32768, L'\0');
    const DWORD n =
        ExpandEnvironmentStringsW(wide.c_str(), out.data(), static_cast<DWORD>(out.size()));
    // 0 is a failure, and n above the buffer's size means the result did not fit; either way the
    // caller gets its text back unexpanded.
    if (n == 0 || n > out.size()) {
        return text;
    }
    // n includes the terminating null: a result of 4 characters gives 5, and the string keeps 4.
    out.resize(n - 1);
    return text_of(std::filesystem::path(out));
#else
    return text;
#endif
}

} // namespace check

// UTF-8 and UTF-16, and the system's words for an error.
#include "sandbox/wide_text.hpp"

#include "sandbox/process.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace check {

// Both conversions call the same Windows function twice: the first call has no buffer and returns
// the length needed, the second fills a string of exactly that length. The source length is passed
// along, so no terminator is counted and embedded nulls are kept. Text that is empty, longer than
// an int can count or not convertible comes back as an empty string.
std::wstring widen(const std::string &text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    }
    return wide;
}

std::string error_text(DWORD code)
{
    wchar_t *buffer = nullptr;
    // No arguments are passed, so placeholders such as %1 must stay as they are.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
    // The system allocated this buffer, so it is freed once copied; after a failure it is still
    // null, which LocalFree accepts.
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    const std::string number = "error " + std::to_string(code);
    // On an English system code 5 gives "Access is denied (error 5)", and a code without text just
    // its number.
    return text.empty() ? number : narrow(text) + " (" + number + ")";
}

std::string narrow(const std::wstring &wide)
{
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    }
    return text;
}

} // namespace check

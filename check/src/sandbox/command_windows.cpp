// A program's command line and environment on Windows, and finding it on
// PATH as CreateProcessW would not: no batch file, which only cmd.exe runs.
#include "sandbox/windows_command.hpp"

#include "base/windows_api.hpp"
#include "sandbox/process.hpp"
#include "sandbox/wide_text.hpp"

#include <algorithm>
#include <cstddef>
#include <cwchar>

namespace check {
namespace {

// Builds a quoted command line and a sorted environment block in wide characters from narrow
// strings, and looks programs up through PATH and PATHEXT itself. Names are compared by
// same_name(), ordinally and without regard to case, both for file suffixes and where one
// environment entry replaces another. find_on_path() takes both variables apart with split() and
// gives back the first file it meets, or the name unchanged.
std::wstring environment_variable(const wchar_t *name)
{
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD n =
            GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            return {};
        }
        // Where the value fits, n leaves out the terminating null; where it does not, n is the
        // size needed with it, so the next turn has room. A value that grows in between takes one
        // more turn.
        if (n < value.size()) {
            value.resize(n);
            return value;
        }
        value.resize(n);
    }
}

bool same_name(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool ends_with(const std::wstring &text, const std::wstring &end)
{
    return text.size() >= end.size() && same_name(text.substr(text.size() - end.size()), end);
}

std::vector<std::wstring> split(const std::wstring &list)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    // An empty part, as after a trailing semicolon, is dropped below, so callers may look at a
    // part's last character.
    while (start <= list.size()) {
        auto end = list.find(L';', start);
        if (end == std::wstring::npos) {
            end = list.size();
        }
        std::wstring part = list.substr(start, end - start);
        if (part.size() >= 2 && part.front() == L'"' && part.back() == L'"') {
            part = part.substr(1, part.size() - 2);
        }
        if (!part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// One argument as the C runtime reads it back: quoted where it is empty or
// holds a blank or a quote; backslashes doubled only before a quote.
void append_argument(std::wstring &line, const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: two read back as one, the third escapes the
        // quote. Before any other character the count stays as it was.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows, so these are doubled too: an argument ending in one backslash
    // gets two, and the quote still closes.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring name_of(const std::wstring &entry)
{
    // Names such as "=C:", the current folder of a drive, start with '='.
    return entry.substr(0, entry.find(L'=', 1));
}

} // namespace

bool is_file(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool is_batch_file(const std::wstring &path)
{
    return ends_with(path, L".bat") || ends_with(path, L".cmd");
}

std::wstring command_line(const std::wstring &program, const std::vector<std::string> &argv)
{
    // The program's own word is read up to the next quote, backslashes and
    // all; a file name holds no quote.
    std::wstring line = L"\"" + program + L"\"";
    // Starts at 1: the program, already on the line, stands in the place of argv[0].
    for (std::size_t i = 1; i < argv.size(); ++i) {
        line += L' ';
        append_argument(line, widen(argv[i]));
    }
    return line;
}

std::wstring environment_block(const std::vector<std::string> &mine)
{
    std::vector<std::wstring> entries;
    for (const auto &entry : mine) {
        const std::wstring wide = widen(entry);
        const std::wstring name = name_of(wide);
        // The later entry wins, whatever the case of its name: Path=a and then PATH=b leaves
        // PATH=b alone.
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [&](const std::wstring &e) { return same_name(name_of(e), name); }),
            entries.end());
        entries.push_back(wide);
    }
    // Windows expects the block sorted by name, without regard to case or locale. Only names are
    // compared, so values have no say in the order.
    std::stable_sort(
        entries.begin(), entries.end(), [](const std::wstring &a, const std::wstring &b) {
            const auto x = name_of(a);
            const auto y = name_of(b);
            return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(),
                                        static_cast<int>(y.size()), TRUE) == CSTR_LESS_THAN;
        });
    std::wstring block;
    for (const auto &e : entries) {
        block += e;
        block += L'\0';
    }
    // The block ends in two nulls: the last entry's own and the one below. Without entries, the
    // first is added here.
    if (entries.empty()) {
        block += L'\0';
    }
    block += L'\0';
    return block;
}

std::vector<std::string> this_environment()
{
    std::vector<std::string> entries;
    if (wchar_t *block = GetEnvironmentStringsW(); block != nullptr) {
        for (const wchar_t *e = block; *e != L'\0'; e += std::wcslen(e) + 1) {
            // Names such as "=C:", the current folder of a drive, stay out.
            if (*e != L'=') {
                entries.push_back(narrow(e));
            }
        }
        FreeEnvironmentStringsW(block);
    }
    return entries;
}

std::string find_on_path(const std::string &name)
{
    if (name.find_first_of("/\\") != std::string::npos) {
        return name;
    }
    const std::wstring wide = widen(name);
    std::vector<std::wstring> suffixes;
    // With a dot in the name, the bare name is tried first in each folder, so tool.exe comes
    // before tool.exe.COM. Without one, a file called just tool is not found.
    if (name.find('.') != std::string::npos) {
        suffixes.emplace_back();
    }
    std::wstring extensions = environment_variable(L"PATHEXT");
    if (extensions.empty()) {
        extensions = L".COM;.EXE";
    }
    for (const auto &extension : split(extensions)) {
        if (!is_batch_file(extension)) {
            suffixes.push_back(extension);
        }
    }
    for (const auto &dir : split(environment_variable(L"PATH"))) {
        const bool separated = dir.back() == L'\\' || dir.back() == L'/';
        for (const auto &suffix : suffixes) {
            const std::wstring candidate = dir + (separated ? L"" : L"\\") + wide + suffix;
            if (is_file(candidate)) {
                return narrow(candidate);
            }
        }
    }
    return name;
}

} // namespace check

#include "table/runtimes.hpp"

#include <algorithm>
#include <string_view>

namespace check {
namespace {

enum class Family { msvcrt, ucrt };

// What each runtime's FILE is: msvcrt.dll's, and Visual Studio's before
// 2015 (msvcr120.dll ...), a record of eight fields; the UCRT's one
// pointer, behind which it keeps its own.
struct Row {
    Family family;
    unsigned machine;
    const char *machine_name;
    long file;
};
constexpr Row rows[] = {
    {Family::msvcrt, pe_machine::x86, "x86", 32},     {Family::msvcrt, pe_machine::x64, "x64", 48},
    {Family::msvcrt, pe_machine::arm64, "ARM64", 48}, {Family::ucrt, pe_machine::x86, "x86", 4},
    {Family::ucrt, pe_machine::x64, "x64", 8},        {Family::ucrt, pe_machine::arm64, "ARM64", 8},
};

bool starts(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// The family of the C runtime the DLL is, if it is one.
std::optional<Family> family_of(std::string_view dll)
{
    // ucrtbase.dll, ucrtbased.dll (a Debug build's), and the API sets a
    // Release build of Visual Studio imports it through.
    if (starts(dll, "ucrtbase") || starts(dll, "api-ms-win-crt-")) {
        return Family::ucrt;
    }
    // msvcrt.dll, msvcr120.dll, msvcr100d.dll; not msvcp*.dll, the C++ library.
    if (starts(dll, "msvcr") || dll == "crtdll.dll") {
        return Family::msvcrt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Runtime> runtime_of(const ProgramImage &image)
{
    if (image.format != Executable::pe) {
        return std::nullopt;
    }
    std::optional<Family> family;
    for (const auto &dll : image.imports) {
        if (!family) {
            family = family_of(dll);
        }
    }
    // Visual Studio 2015 and later link the UCRT into a program built with
    // /MT, which then imports none: their linker is version 14 and up,
    // GNU ld's 2.
    constexpr unsigned first_ucrt_linker = 14;
    if (!family && image.linker_major >= first_ucrt_linker) {
        family = Family::ucrt;
    }
    if (!family) {
        return std::nullopt;
    }
    const auto *row = std::find_if(std::begin(rows), std::end(rows), [&](const Row &r) {
        return r.family == *family && r.machine == image.machine;
    });
    if (row == std::end(rows)) {
        return std::nullopt;
    }
    return Runtime{*family == Family::ucrt ? "UCRT" : "msvcrt.dll",
                   row->machine_name,
                   {{"double", 8}, {"float", 4}, {"int", 4}, {"char", 1}, {"FILE", row->file}}};
}

} // namespace check

namespace check {

bool reference_runtime(const Runtime &runtime)
{
    return runtime.library == "msvcrt.dll" && runtime.machine == "x86";
}

bool reads_with_own_scanf(const ProgramImage &image)
{
    if (image.format != Executable::pe) {
        return false;
    }
    bool on_msvcrt = false;
    bool msvcrt_scanf = false;
    bool ungetc = false;
    bool isxdigit = false;
    for (std::size_t i = 0; i < image.imports.size(); ++i) {
        if (family_of(image.imports[i]) != Family::msvcrt) {
            continue;
        }
        on_msvcrt = true;
        if (i < image.functions.size()) {
            for (const auto &function : image.functions[i]) {
                ungetc = ungetc || function == "ungetc";
                isxdigit = isxdigit || function == "isxdigit";
                for (const char *reader :
                     {"scanf", "fscanf", "vscanf", "vfscanf", "scanf_s", "fscanf_s", "_scanf_l",
                      "_fscanf_l", "_scanf_s_l", "_fscanf_s_l"}) {
                    msvcrt_scanf = msvcrt_scanf || function == reader;
                }
            }
        }
    }
    return on_msvcrt && (image.mingw_scanf_symbols || (!msvcrt_scanf && ungetc && isxdigit));
}

} // namespace check

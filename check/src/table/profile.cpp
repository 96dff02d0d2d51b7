#include "table/profile.hpp"

#include "base/config.hpp"

#ifdef _WIN32
#include "base/windows_api.hpp"
#endif

#include <cstdio>
#include <stdexcept>

namespace check {
namespace {

// The machines as the formats number them.
namespace machine {
#if defined(__x86_64__) || defined(__i386__)
constexpr unsigned elf_i386 = 3;
#endif
#ifdef __x86_64__
constexpr unsigned elf_x86_64 = 62;
#endif
#ifdef __aarch64__
constexpr unsigned elf_aarch64 = 183;
#endif
} // namespace machine

#ifdef _WIN32
// The machines of the programs this Windows runs: its own, and x86 beside
// a 64-bit one; x64 too on ARM64, as Windows 11 runs them there.
std::vector<unsigned> windows_machines()
{
    constexpr WORD arm64 = 12; // PROCESSOR_ARCHITECTURE_ARM64
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return {pe_machine::x86, pe_machine::x64};
    case arm64:
        return {pe_machine::x86, pe_machine::x64, pe_machine::arm64};
    default:
        return {pe_machine::x86};
    }
}
#endif

// The programs the host runs: its own format and machine.
ProgramFormat host_programs()
{
    ProgramFormat program;
#ifdef _WIN32
    program.format = Executable::pe;
    program.machines = windows_machines();
    program.run_bit = false;
#elif defined(__APPLE__)
    program.format = Executable::mach_o;
#else
    program.format = Executable::elf;
#if defined(__x86_64__)
    // A 32-bit x86 program runs there too, where its libraries are.
    program.machines = {machine::elf_x86_64, machine::elf_i386};
#elif defined(__i386__)
    program.machines = {machine::elf_i386};
#elif defined(__aarch64__)
    program.machines = {machine::elf_aarch64};
#endif
#endif
    return program;
}

// As cmake/examples.cmake builds for mingw-w64: msvcrt.dll's own printf and
// scanf, no runtime DLL of the compiler's; and <stdio.h> first, even where
// a learner puts a C++ header first. mingw-w64 has the rest of what Windows
// has: Visual Studio's precompiled headers only where the hand-in has none,
// and _getch on the standard input.
Toolchain mingw(std::vector<std::string> compilers, std::string package)
{
    Toolchain t;
    t.compilers = std::move(compilers);
    t.options = {"-std=c++17", "-O3",      "-DNDEBUG", "-D__USE_MINGW_ANSI_STDIO=0",
                 "-static",    "-include", "stdio.h"};
    t.options.emplace_back("-Wformat"); // its warnings become hints
    t.exe = ".exe";
    t.compat_after = {"vs"};
    t.compat_include = "windows/windows_habits.h";
    t.package = std::move(package);
    return t;
}

// The host's compiler, with the options the examples are built with; on a
// POSIX host, what Windows has for a program written in Visual Studio,
// after the hand-in's own headers and the system's.
Toolchain host_toolchain()
{
#if defined(_WIN32) && !CHECK_HOST_MSVC
    // A learner's Windows: the GCC the check was built with where it is
    // there, g++ on the PATH, or the MinGW that Code::Blocks and Dev-C++
    // install; else the programs built already are checked alone. The
    // check is a 32-bit program: on a 64-bit Windows its %ProgramFiles% is
    // the x86 folder, and %ProgramW6432% the one 64-bit installers use.
    Toolchain windows =
        mingw({CHECK_HOST_CXX, "g++", R"(%ProgramFiles%\CodeBlocks\MinGW\bin\g++.exe)",
               R"(%ProgramW6432%\CodeBlocks\MinGW\bin\g++.exe)",
               R"(%ProgramFiles(x86)%\CodeBlocks\MinGW\bin\g++.exe)",
               R"(%ProgramFiles(x86)%\Embarcadero\Dev-Cpp\TDM-GCC-64\bin\g++.exe)",
               R"(%ProgramW6432%\Embarcadero\Dev-Cpp\TDM-GCC-64\bin\g++.exe)",
               R"(%ProgramFiles(x86)%\Dev-Cpp\MinGW64\bin\g++.exe)",
               R"(%ProgramFiles%\Dev-Cpp\MinGW64\bin\g++.exe)",
               R"(%ProgramW6432%\Dev-Cpp\MinGW64\bin\g++.exe)", R"(C:\TDM-GCC-64\bin\g++.exe)",
               R"(C:\MinGW\bin\g++.exe)"},
              "Code::Blocks with MinGW");
    // Visual Studio's cl, as its Developer Command Prompt for x86 runs it,
    // with the options the examples are built with there.
    Toolchain cl;
    cl.visual_studio = true;
    cl.options = {"/nologo", "/EHsc", "/std:c++17", "/D_CRT_SECURE_NO_WARNINGS"};
    cl.exe = ".exe";
    cl.msvc = true;
    cl.package = windows.package;
    windows.instead = {cl};
    windows.may_be_missing = true;
    return windows;
#else
    Toolchain t;
    t.compilers = {CHECK_HOST_CXX};
    for (const auto *option : CHECK_HOST_OPTIONS) {
        t.options.emplace_back(option);
    }
    t.exe = CHECK_HOST_EXE;
    t.msvc = CHECK_HOST_MSVC;
#ifndef _WIN32
    t.compat_after = {"vs", "host"};
    t.compat_include = "host/windows_habits.h";
#endif
    t.package = CHECK_HOST_PACKAGE;
    return t;
#endif
}

Profile host()
{
    Profile p;
    p.name = "host";
    p.shown = p.name;
#ifdef _WIN32
    p.shown = "Windows";
#endif
    p.target.sizes = {{"double", static_cast<long>(sizeof(double))},
                      {"float", static_cast<long>(sizeof(float))},
                      {"int", static_cast<long>(sizeof(int))},
                      {"char", static_cast<long>(sizeof(char))},
                      {"FILE", static_cast<long>(sizeof(FILE))}};
    p.toolchain = host_toolchain();
    p.program = host_programs();
#ifdef _WIN32
    // The C library's text mode ends each line with CR LF.
    p.target.eol = "\r\n";
    p.temp_variables = {"TMP", "TEMP"};
    p.shell = Shell::windows;
#else
    p.temp_variables = {"TMPDIR"};
#endif
    return p;
}

Toolchain mingw_i686()
{
    return mingw({"i686-w64-mingw32-g++-win32", "i686-w64-mingw32-g++"}, "g++-mingw-w64-i686");
}

// 32-bit Windows programs on msvcrt.dll, under wine: the table's own sizes.
Profile windows_x86()
{
    Profile p;
    p.name = "windows-x86";
    p.shown = p.name;
    p.target.eol = "\r\n";
    p.target.reference_sizes = true;
    p.toolchain = mingw_i686();
    p.program = {Executable::pe, {pe_machine::x86}, false};
    p.wine = true;
    p.timeout = 10;
    // wine takes a while to start, and more while many programs start together.
    p.prompt_wait = 3;
    // wine itself keeps hundreds of files open (and reserves more address
    // space than any program it runs uses: no memory limit holds under it).
    p.least_open_files = 1024;
    p.memcheck = false;
    // wine finds its server through TMPDIR, and gives Windows programs TEMP.
    p.temp_variables = {"TEMP"};
    p.shell = Shell::windows;
    return p;
}

} // namespace

const std::vector<Profile> &profiles()
{
    static const std::vector<Profile> all{host(), windows_x86()};
    return all;
}

const Profile &profile_named(const std::string &name)
{
    for (const auto &profile : profiles()) {
        if (profile.name == name) {
            return profile;
        }
    }
    throw std::runtime_error("no such target: " + name);
}

} // namespace check

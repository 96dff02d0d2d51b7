#include "table/profile.hpp"

#include <cstdio>
#include <stdexcept>

namespace check {
namespace {

Profile host()
{
    Profile p;
    p.name = "host";
    p.target.sizes = {{"double", static_cast<long>(sizeof(double))},
                      {"float", static_cast<long>(sizeof(float))},
                      {"int", static_cast<long>(sizeof(int))},
                      {"char", static_cast<long>(sizeof(char))},
                      {"FILE", static_cast<long>(sizeof(FILE))}};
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

// 32-bit Windows programs on msvcrt.dll, under wine: the table's own sizes.
Profile windows_x86()
{
    Profile p;
    p.name = "windows-x86";
    p.target.eol = "\r\n";
    p.target.reference_sizes = true;
    p.wine = true;
    p.timeout = 10;
    // wine takes a while to start, and more while many programs start together.
    p.prompt_wait = 3;
    // wine itself keeps hundreds of files open, and reserves more address
    // space than any program it runs uses.
    p.least_open_files = 1024;
    p.memory_limit = false;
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

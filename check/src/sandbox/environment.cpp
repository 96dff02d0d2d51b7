// The environment of a compile or a run: the box's short list, and nothing
// of the check's own.
#include "sandbox/environment.hpp"

#include <algorithm>
#include <cstdlib>

namespace check {

std::vector<std::string> box_environment(Purpose purpose, const std::vector<std::string> &extra)
{
    std::vector<std::string> environment;
#ifdef _WIN32
    // What Windows itself needs of a process's environment; a compile also
    // the toolchain's own variables, a run only the system's folders.
    const auto keep = [&](const char *name) {
        if (const char *value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    };
    for (const char *name : {"SystemRoot", "SystemDrive", "windir", "PATHEXT", "ComSpec",
                             "NUMBER_OF_PROCESSORS", "PROCESSOR_ARCHITECTURE", "OS"}) {
        keep(name);
    }
    if (purpose == Purpose::compile) {
        for (const char *name : {"PATH", "INCLUDE", "LIB", "LIBPATH"}) {
            keep(name);
        }
    }
    else {
        const char *root = std::getenv("SystemRoot");
        const std::string system = root != nullptr ? root : "C:\\Windows";
        environment.push_back("PATH=" + system + "\\System32;" + system);
    }
#else
    (void)purpose;
    environment = {"PATH=/usr/local/bin:/usr/bin:/bin",
#ifdef __linux__
                   "LANG=C.UTF-8"
#else
                   "LANG=C"
#endif
    };
#endif
    for (const auto &entry : extra) {
        const auto name = entry.substr(0, entry.find('=') + 1);
        environment.erase(
            std::remove_if(environment.begin(), environment.end(),
                           [&](const std::string &e) { return e.rfind(name, 0) == 0; }),
            environment.end());
        environment.push_back(entry);
    }
    return environment;
}

} // namespace check

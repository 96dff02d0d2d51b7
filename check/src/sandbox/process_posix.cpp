// The process runner's helpers on POSIX: this process's environment, a
// program found on PATH, and whether namespaces of a program's own work.
#include "sandbox/process.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

// Tells what this process's surroundings offer: its environment, where PATH finds a program, and
// which namespace features a run can use. The two namespace checks find out by trying: each starts
// /bin/true through run_process with the feature asked for and goes by how that run ends.
extern char **environ; // NOLINT(readability-redundant-declaration): not in every unistd.h

namespace check {

std::vector<std::string> this_environment()
{
    std::vector<std::string> entries;
    for (char **e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    return entries;
}

bool own_namespace_works(std::string &why_not)
{
#ifndef __linux__
    why_not = "namespaces need Linux";
    return false;
#endif
    Launch probe;
    probe.argv = {"/bin/true"};
    probe.own_namespace = true;
    probe.stdin_mode = Stdin::closed;
    probe.limits.wall_seconds = 10;
    const auto run = run_process(probe);
    if (run.end == End::exited && run.status == 0) {
        return true;
    }
    // A program that started and then ended badly may leave no reason, so its status is told
    // instead, such as "status 1".
    why_not =
        run.why_not_started.empty() ? "status " + std::to_string(run.status) : run.why_not_started;
    return false;
}

bool host_read_only_works()
{
#ifndef __linux__
    return false;
#endif
    Launch probe;
    probe.argv = {"/bin/true"};
    probe.own_namespace = true;
    std::error_code error;
    // Without a temporary folder the path is empty, which asks for no read-only mounts; the run
    // could then go well without testing them, so error counts in the answer too.
    probe.writable_only = std::filesystem::temp_directory_path(error).string();
    probe.stdin_mode = Stdin::closed;
    probe.limits.wall_seconds = 10;
    const auto run = run_process(probe);
    return !error && run.end == End::exited && run.status == 0;
}

std::string find_on_path(const std::string &name)
{
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char *path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // A start equal to the size still has an empty entry to try: "/bin:" gives /bin, then start 5
    // and an empty entry, which stands for the working folder.
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) {
            dir = ".";
        }
        std::string candidate = dir;
        candidate += "/";
        candidate += name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return name;
}

} // namespace check

#include "sandbox/reader.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace check {

#ifdef __linux__
namespace {

// What a small file of /proc holds, up to its first line end; empty where
// it cannot be read.
std::string first_line(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) {
        return {};
    }
    std::string line(buffer, static_cast<std::size_t>(n));
    return line.substr(0, line.find('\n'));
}

// Its standard input is the pipe.
bool reads_pipe(const std::string &proc, const std::string &link)
{
    char target[64];
    const ssize_t n = ::readlink((proc + "/fd/0").c_str(), target, sizeof target);
    return n == static_cast<ssize_t>(link.size()) &&
           std::memcmp(target, link.data(), link.size()) == 0;
}

// It sleeps in a read of a pipe (the kernel's name of the wait is
// pipe_read, anon_pipe_read or pipe_wait by its version), and where its
// system call is shown, that is one on descriptor 0.
bool asleep_in_read(const std::string &proc)
{
    const std::string wchan = first_line(proc + "/wchan");
    if (wchan.find("pipe_read") == std::string::npos && wchan != "pipe_wait") {
        return false;
    }
    const std::string call = first_line(proc + "/syscall");
    const auto space = call.find(' ');
    return space == std::string::npos || call.compare(space + 1, 4, "0x0 ") == 0;
}

bool waits(pid_t pid, const std::string &link)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    return reads_pipe(proc, link) && asleep_in_read(proc);
}

} // namespace
#endif

bool sleeps_reading_pipe(ino_t pipe, pid_t first)
{
#ifdef __linux__
    const std::string link = "pipe:[" + std::to_string(pipe) + "]";
    if (first > 0 && waits(first, link)) {
        return true;
    }
    // Its processes under it: the program under the init of its namespace.
    DIR *proc = ::opendir("/proc");
    if (proc == nullptr) {
        return false;
    }
    const pid_t self = ::getpid();
    bool found = false;
    while (const dirent *e = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == self || pid == first) {
            continue;
        }
        if (waits(static_cast<pid_t>(pid), link)) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
#else
    (void)pipe;
    (void)first;
    return false;
#endif
}

} // namespace check

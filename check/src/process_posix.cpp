// run_process() on POSIX: fork and exec, pipes read with poll, limits from
// setrlimit, the process group ended with the program.
#include "process.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ; // NOLINT(readability-redundant-declaration): not in every unistd.h

namespace check {
namespace {

using clock_type = std::chrono::steady_clock;

void close_fd(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
        read = fds[0];
        write = fds[1];
        ::fcntl(read, F_SETFD, FD_CLOEXEC);
        ::fcntl(write, F_SETFD, FD_CLOEXEC);
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    Pipe(Pipe &&) = delete;
    Pipe &operator=(Pipe &&) = delete;
    ~Pipe()
    {
        close_fd(read);
        close_fd(write);
    }
};

// Tells the parent, through the pipe that closes at exec, why exec failed.
void tell(int fd, int error)
{
    const auto written = ::write(fd, &error, sizeof error);
    (void)written;
}

void set_limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void start_child(const Launch &launch, char *const argv[], char *const envp[], int in,
                              int out, int err, int report)
{
    ::setpgid(0, 0);
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &deflt, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    if (!launch.work_dir.empty() && ::chdir(launch.work_dir.c_str()) != 0) {
        const int e = errno;
        tell(report, e);
        ::_exit(127);
    }
    if (launch.stdin_mode == Stdin::folder) {
        in = ::open(".", O_RDONLY | O_DIRECTORY);
    }
    if (launch.stdout_mode == Stdout::full) {
        out = ::open("/dev/full", O_WRONLY);
    }
    if (launch.stdin_mode == Stdin::closed) {
        ::close(0);
    }
    else {
        ::dup2(in, 0);
    }
    if (launch.stdout_mode == Stdout::closed) {
        ::close(1);
    }
    else {
        ::dup2(out, 1);
    }
    ::dup2(err, 2);

    set_limit(RLIMIT_CORE, 0);
    if (launch.limits.cpu_seconds > 0) {
        // The soft limit sends SIGXCPU; a second more, SIGKILL.
        const auto seconds = static_cast<rlim_t>(launch.limits.cpu_seconds + 0.999);
        const rlimit limit{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &limit);
    }
    if (launch.limits.memory_bytes > 0) {
        set_limit(RLIMIT_AS, static_cast<rlim_t>(launch.limits.memory_bytes));
    }
    if (launch.limits.open_files > 0) {
        set_limit(RLIMIT_NOFILE, static_cast<rlim_t>(launch.limits.open_files));
    }
    if (launch.limits.file_bytes > 0) {
        set_limit(RLIMIT_FSIZE, static_cast<rlim_t>(launch.limits.file_bytes));
    }
    if (launch.alone_in_namespace && launch.limits.processes > 0) {
        // The user namespace counts its own processes of the user: the
        // sandbox's init and the runner, then the program's.
        set_limit(RLIMIT_NPROC, static_cast<rlim_t>(launch.limits.processes) + 2);
    }
    if (launch.box_user != 0) {
        // An unprivileged user of its own: the count of processes is that
        // user's, and nothing of root's is its own.
        if (launch.limits.processes > 0 && !launch.box_user_shared) {
            set_limit(RLIMIT_NPROC, static_cast<rlim_t>(launch.limits.processes));
        }
        const auto id = static_cast<uid_t>(launch.box_user);
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
            tell(report, errno);
            ::_exit(127);
        }
    }

    ::execve(argv[0], argv, envp);
    const int e = errno;
    tell(report, e);
    ::_exit(127);
}

bool ends_by_signal_of_limit(int sig) { return sig == SIGXCPU; }

// Runs what as the user, in a process of its own, and waits for it; the
// status it ends with, or -1.
template <typename What> int as_user(unsigned user, What what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(user) != 0 || ::setuid(user) != 0) {
            ::_exit(255);
        }
        ::_exit(what());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Sends the signal with kill(-1), which reaches every process the sender
// may signal: sent as the user, each of that user's; with user 0, from a
// process alone with its init in a process namespace, all the others there.
bool signal_all(unsigned user, int sig)
{
    if (user == 0) {
        return ::kill(-1, sig) == 0;
    }
    return as_user(user, [sig] { return ::kill(-1, sig) == 0 ? 1 : 0; }) == 1;
}

// Stops every process signal_all reaches, so that none starts another while
// they are counted, and says how many there are.
int stop_and_count(unsigned user)
{
    if (!signal_all(user, SIGSTOP)) {
        return 0;
    }
    int count = 0;
    const std::string self = std::to_string(::getpid());
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            const std::string name = entry->d_name;
            if (name[0] < '1' || name[0] > '9') {
                continue;
            }
            struct stat info {};
            const std::string path = "/proc/" + name;
            if (user == 0 ? name != "1" && name != self
                          : ::stat(path.c_str(), &info) == 0 && info.st_uid == user) {
                ++count;
            }
        }
        ::closedir(proc);
    }
    return count;
}

} // namespace

bool may_use_box_user() { return ::geteuid() == 0; }

void give_to(const std::filesystem::path &path, unsigned user)
{
    const auto id = static_cast<uid_t>(user);
    ::chown(path.c_str(), id, id);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(path, error)) {
            ::lchown(entry.path().c_str(), id, id);
        }
    }
}

std::string find_on_path(const std::string &name)
{
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char *path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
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

RunResult run_process(const Launch &launch)
{
    RunResult result;
    if (launch.argv.empty()) {
        result.end = End::not_started;
        result.why_not_started = "nothing to run";
        return result;
    }
    // A program that ends without reading all its input must not end us.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);

    // Everything the child needs is made before fork: a process with threads
    // may only make safe calls between fork and exec.
    std::vector<std::string> args = launch.argv;
    args[0] = find_on_path(args[0]);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (auto &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto name = entry.substr(0, entry.find('=') + 1);
        const bool replaced =
            std::any_of(launch.environment.begin(), launch.environment.end(),
                        [&](const std::string &mine) { return mine.rfind(name, 0) == 0; });
        if (!replaced) {
            env_strings.push_back(entry);
        }
    }
    env_strings.insert(env_strings.end(), launch.environment.begin(), launch.environment.end());
    std::vector<char *> envp;
    envp.reserve(env_strings.size() + 1);
    for (auto &e : env_strings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    Pipe in;
    Pipe out;
    Pipe err;
    Pipe report;
    const auto start = clock_type::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.end = End::not_started;
        result.why_not_started = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        start_child(launch, argv.data(), envp.data(), in.read, out.write, err.write, report.write);
    }
    ::setpgid(pid, pid); // also here, so that the group exists before any kill
    close_fd(in.read);
    close_fd(out.write);
    close_fd(err.write);
    close_fd(report.write);

    int exec_errno = 0;
    if (::read(report.read, &exec_errno, sizeof exec_errno) ==
        static_cast<ssize_t>(sizeof exec_errno)) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.end = End::not_started;
        result.why_not_started = std::strerror(exec_errno);
        return result;
    }

#ifdef SYS_pidfd_open
    int ended_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    int ended_fd = -1;
#endif

    ::fcntl(in.write, F_SETFL, O_NONBLOCK);
    ::fcntl(out.read, F_SETFL, O_NONBLOCK);
    ::fcntl(err.read, F_SETFL, O_NONBLOCK);

    const auto [waits, wait_until, deadline] = deadlines_for(launch, start);
    bool may_write = !waits;
    std::size_t written = 0;
    if (launch.stdin_mode != Stdin::data) {
        if (launch.stdin_mode != Stdin::open) {
            close_fd(in.write);
        }
    }
    else if (launch.input.empty() && may_write) {
        close_fd(in.write);
    }

    bool exited = false;
    int status = 0;
    rusage usage{};
    auto reap = [&](int flags) {
        if (exited) {
            return true;
        }
        const pid_t r = ::wait4(pid, &status, flags, &usage);
        if (r == pid) {
            exited = true;
        }
        return exited;
    };
    bool stopped = false; // killed by us: the end is already decided
    auto stop = [&](End why) {
        if (!stopped) {
            result.end = why;
            stopped = true;
        }
        ::kill(-pid, SIGKILL);
    };

    // The run's processes are counted and ended apart from the rest: those
    // of its own user, or those of its own namespace (user 0).
    const bool own_user = launch.box_user != 0 && !launch.box_user_shared;
    const bool swept = own_user || launch.alone_in_namespace;
    const unsigned swept_user = own_user ? launch.box_user : 0;
    bool counted = false;
    char buffer[65536];
    clock_type::time_point drain_until{};
    while (true) {
        const auto now = clock_type::now();
        if (!exited && now >= deadline) {
            stop(End::timed_out);
            reap(0);
        }
        if (waits && !may_write && now >= wait_until) {
            may_write = true;
            result.waited_in_vain = true;
            if (launch.input.empty()) {
                close_fd(in.write);
            }
        }
        if (exited) {
            // The program has ended: the rest of its group with it, and what
            // is left in the pipes is read, but not waited for long. What
            // it left of its user's processes is counted first.
            if (swept && !counted) {
                result.outlived = stop_and_count(swept_user);
                counted = true;
            }
            if (!launch.leave_running) {
                ::kill(-pid, SIGKILL);
            }
            close_fd(in.write);
            if (drain_until == clock_type::time_point{}) {
                drain_until = now + std::chrono::milliseconds(200);
            }
            if ((out.read < 0 && err.read < 0) || now >= drain_until) {
                break;
            }
        }

        std::vector<pollfd> fds;
        if (out.read >= 0) {
            fds.push_back({out.read, POLLIN, 0});
        }
        if (err.read >= 0) {
            fds.push_back({err.read, POLLIN, 0});
        }
        if (in.write >= 0 && may_write && !exited && launch.stdin_mode == Stdin::data) {
            fds.push_back({in.write, POLLOUT, 0});
        }
        if (ended_fd >= 0 && !exited) {
            fds.push_back({ended_fd, POLLIN, 0});
        }
        auto until = exited ? drain_until : deadline;
        if (waits && !may_write) {
            until = std::min(until, wait_until);
        }
        auto wait_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        if (ended_fd < 0 && !exited) {
            wait_ms = std::min<long long>(wait_ms, 5); // no pidfd: look now and then
        }
        ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait_ms, 0)));

        for (const auto &p : fds) {
            if (p.revents == 0) {
                continue;
            }
            if (p.fd == ended_fd) {
                reap(0);
                continue;
            }
            if (p.fd == in.write) {
                const auto n =
                    ::write(in.write, launch.input.data() + written, launch.input.size() - written);
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                }
                if ((n < 0 && errno != EAGAIN && errno != EINTR) ||
                    written == launch.input.size()) {
                    close_fd(in.write);
                }
                continue;
            }
            const bool is_out = p.fd == out.read;
            int &fd = is_out ? out.read : err.read;
            std::string &text = is_out ? result.out : result.err;
            const auto n = ::read(fd, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                close_fd(fd);
                continue;
            }
            if (n < 0) {
                continue;
            }
            const auto room = launch.limits.output_bytes -
                              std::min<std::uint64_t>(launch.limits.output_bytes, text.size());
            text.append(buffer, static_cast<std::size_t>(
                                    std::min<std::uint64_t>(room, static_cast<std::uint64_t>(n))));
            if (static_cast<std::uint64_t>(n) > room) {
                if (!stopped) {
                    result.flooded_stream = is_out ? "standard output" : "standard error";
                }
                stop(End::flooded);
                reap(0);
            }
            if (is_out && waits && !may_write &&
                came_with_last(result.out, static_cast<std::size_t>(n), launch.wait_for)) {
                may_write = true;
                if (launch.input.empty()) {
                    close_fd(in.write);
                }
            }
        }
        if (ended_fd < 0) {
            reap(WNOHANG);
        }
    }
    close_fd(ended_fd);
    reap(0);
    if (swept) {
        signal_all(swept_user, SIGKILL);
    }

    result.seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.max_rss_kib = usage.ru_maxrss;
    if (stopped) {
        return result;
    }
    if (WIFEXITED(status)) {
        result.end = End::exited;
        result.status = WEXITSTATUS(status);
    }
    else if (WIFSIGNALED(status)) {
        result.status = WTERMSIG(status);
        result.end = ends_by_signal_of_limit(result.status) ||
                             (result.status == SIGKILL && launch.limits.cpu_seconds > 0 &&
                              result.cpu_seconds >= launch.limits.cpu_seconds)
                         ? End::cpu_time
                         : End::signaled;
    }
    return result;
}

} // namespace check

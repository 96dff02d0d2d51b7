// run_process() on POSIX: fork and exec, pipes read with poll, limits from
// setrlimit, the process group ended with the program.
#include "process.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <grp.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/close_range.h>
#endif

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

// How many descriptors a process may have open, where close_range is not
// there to close them all at once.
int descriptors_at_most()
{
    rlimit open{};
    ::getrlimit(RLIMIT_NOFILE, &open);
    return open.rlim_cur == RLIM_INFINITY
               ? 65536
               : static_cast<int>(std::min<rlim_t>(open.rlim_cur, 1U << 20U));
}

// Every descriptor past the standard three closes at exec: the program
// gets nothing the caller had open.
void close_the_rest()
{
#if defined(SYS_close_range) && defined(CLOSE_RANGE_CLOEXEC)
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
#endif
    for (int fd = 3; fd < descriptors_at_most(); ++fd) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

// Closes every descriptor but one.
void close_all_but(int kept)
{
#if defined(SYS_close_range)
    const auto k = static_cast<unsigned>(kept);
    if ((k == 0 || ::syscall(SYS_close_range, 0U, k - 1, 0U) == 0) &&
        ::syscall(SYS_close_range, k + 1, ~0U, 0U) == 0) {
        return;
    }
#endif
    for (int fd = 0; fd < descriptors_at_most(); ++fd) {
        if (fd != kept) {
            ::close(fd);
        }
    }
}

// Between fork and exec: the standard streams as the launch wants them,
// and nothing else open across exec.
void set_streams(const Launch &launch, int in, int out, int err)
{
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
    close_the_rest();
}

// No supplementary groups, then the group and the user, as system calls.
long set_ids(uid_t id)
{
#ifdef __linux__
    if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setresgid, id, id, id) != 0) {
        return -1;
    }
    return ::syscall(SYS_setresuid, id, id, id);
#else
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0) {
        return -1;
    }
    return ::setuid(id);
#endif
}

// In the child, between fork and exec: only calls that are safe there. The
// limits, the user, then the program.
[[noreturn]] void start_program(const Launch &launch, char *const argv[], char *const envp[],
                                int report, int init_processes)
{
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
    const bool counted = launch.own_namespace || (launch.box_user != 0 && !launch.box_user_shared);
    if (launch.limits.processes > 0 && counted) {
        // Counted for the user, in its namespace where it has one: the
        // program's processes, and the init of that namespace where it is
        // the same user.
        set_limit(RLIMIT_NPROC, static_cast<rlim_t>(launch.limits.processes) +
                                    static_cast<rlim_t>(init_processes));
    }
    if (launch.box_user != 0) {
        // An unprivileged user of its own: nothing of root's is its own.
        // The system calls themselves: the C library's would wait for
        // threads a cloned process does not have.
        const auto id = static_cast<uid_t>(launch.box_user);
        if (set_ids(id) != 0) {
            tell(report, errno);
            ::_exit(127);
        }
    }
    ::execve(argv[0], argv, envp);
    const int e = errno;
    tell(report, e);
    ::_exit(127);
}

// How the program ended, as the init of its namespace sends it.
struct InitReport {
    int status = 0;
    int outlived = 0;
    rusage usage{};
};

bool write_text(const char *file, const char *text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const auto length = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(fd, text, static_cast<std::size_t>(length)) == length;
    ::close(fd);
    return written;
}

// The command line this process was started with: the init of a program's
// namespace is a copy of this process, and wipes it, so that the program
// cannot read it in /proc.
char **command_line = nullptr;

void wipe_command_line()
{
    for (char **word = command_line; word != nullptr && *word != nullptr; ++word) {
        std::memset(*word, 0, std::strlen(*word));
    }
}

// The decimal digits of n, into a buffer: no allocation after fork.
char *put_number(char *at, unsigned long n)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) {
        *at++ = digits[--count];
    }
    return at;
}

// "id id 1": the user namespace maps this process's own id, and only it.
bool map_own_id(const char *file, unsigned long id)
{
    char line[64];
    char *at = put_number(line, id);
    *at++ = ' ';
    at = put_number(at, id);
    *at++ = ' ';
    *at++ = '1';
    *at = '\0';
    return write_text(file, line);
}

#ifdef __linux__
// fork() as the system call alone, with these flags: no handlers of the C
// library's run in the child, which may be cloned from a process with
// threads.
pid_t raw_clone(unsigned long flags)
{
#if defined(__s390__) || defined(__s390x__)
    return static_cast<pid_t>(::syscall(SYS_clone, 0UL, flags, nullptr, nullptr, 0UL));
#else
    return static_cast<pid_t>(::syscall(SYS_clone, flags, 0UL, nullptr, nullptr, 0UL));
#endif
}

// fork() into a new process namespace, and a new user namespace where
// asked: the child is its init.
pid_t fork_into_namespace(bool user_namespace)
{
    return raw_clone(CLONE_NEWPID | CLONE_NEWNS | (user_namespace ? CLONE_NEWUSER : 0UL) |
                     static_cast<unsigned long>(SIGCHLD));
}

// The init of the program's namespace (its process 1): starts the program,
// reaps what it leaves, and when it ends, ends the rest and counts them.
[[noreturn]] void be_init(const Launch &launch, char *const argv[], char *const envp[], int in,
                          int out, int err, int report, int status_fd, bool user_namespace,
                          uid_t uid, gid_t gid)
{
    if (user_namespace) {
        // Its own maps are its to write only while it may be dumped (the
        // runner may not be); not dumpable again before the program starts,
        // so that the program cannot trace it.
        ::prctl(PR_SET_DUMPABLE, 1);
        const bool mapped = write_text("/proc/self/setgroups", "deny") &&
                            map_own_id("/proc/self/uid_map", uid) &&
                            map_own_id("/proc/self/gid_map", gid);
        const int e = errno;
        ::prctl(PR_SET_DUMPABLE, 0);
        if (!mapped) {
            tell(report, e);
            ::_exit(127);
        }
    }
    wipe_command_line();
    // A /proc of its own namespace: the program sees no process but its own,
    // neither the runner's nor the sandbox's command lines. The mounts are
    // this namespace's alone.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        tell(report, errno);
        ::_exit(127);
    }
    if (!launch.work_dir.empty() && ::chdir(launch.work_dir.c_str()) != 0) {
        tell(report, errno);
        ::_exit(127);
    }
    set_streams(launch, in, out, err);
    // Not fork(): its handlers would wait on locks that the runner's other
    // threads held when the init was cloned.
    const pid_t program = raw_clone(static_cast<unsigned long>(SIGCHLD));
    if (program == 0) {
        start_program(launch, argv, envp, report, user_namespace ? 1 : 0);
    }
    // The init keeps nothing open but the way to its report: the program's
    // input ends when the runner closes it, its output when it and its own
    // close theirs.
    close_all_but(status_fd);
    InitReport r;
    r.status = -1;
    while (program > 0) {
        int status = 0;
        rusage usage{};
        const pid_t ended = ::wait4(-1, &status, 0, &usage);
        if (ended == program) {
            r.status = status;
            r.usage = usage;
            break;
        }
        if (ended < 0 && errno != EINTR) {
            break;
        }
    }
    // What is still there outlived the program: ended, and counted as
    // each is reaped.
    ::kill(-1, SIGKILL);
    while (true) {
        const pid_t ended = ::wait(nullptr);
        if (ended > 0) {
            ++r.outlived;
        }
        else if (errno != EINTR) {
            break;
        }
    }
    const auto written = ::write(status_fd, &r, sizeof r);
    ::_exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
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

// Sends the signal with kill(-1) as the user, which reaches each of that
// user's processes.
bool signal_all(unsigned user, int sig)
{
    return as_user(user, [sig] { return ::kill(-1, sig) == 0 ? 1 : 0; }) == 1;
}

// Stops every process of the user, so that none starts another while they
// are counted, and says how many there are.
int stop_and_count(unsigned user)
{
    if (!signal_all(user, SIGSTOP)) {
        return 0;
    }
    int count = 0;
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            const std::string name = entry->d_name;
            if (name[0] < '1' || name[0] > '9') {
                continue;
            }
            struct stat info {};
            const std::string path = "/proc/" + name;
            if (::stat(path.c_str(), &info) == 0 && info.st_uid == user) {
                ++count;
            }
        }
        ::closedir(proc);
    }
    return count;
}

#endif

} // namespace

bool may_use_box_user() { return ::geteuid() == 0; }

void keep_command_line(char **argv) { command_line = argv; }

std::vector<std::string> this_environment()
{
    std::vector<std::string> entries;
    for (char **e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    return entries;
}

void end_processes_of(unsigned user)
{
    if (user != 0) {
        signal_all(user, SIGKILL);
    }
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
    why_not =
        run.why_not_started.empty() ? "status " + std::to_string(run.status) : run.why_not_started;
    return false;
}

void give_to(const std::filesystem::path &path, unsigned user)
{
    if (user == 0) {
        return;
    }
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
    // The program's environment is the launch's, and nothing else.
    std::vector<std::string> env_strings = launch.environment;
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
    // The files to pass, open well above the descriptors they become.
    std::vector<int> passed;
    const int above = 3 + static_cast<int>(launch.pass_files.size()) + 16;
    for (const auto &file : launch.pass_files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        passed.push_back(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, above));
        if (fd >= 0) {
            ::close(fd);
        }
        if (passed.back() < 0) {
            for (int &open : passed) {
                close_fd(open);
            }
            result.end = End::not_started;
            result.why_not_started = file + ": " + std::strerror(errno);
            return result;
        }
    }
    std::unique_ptr<Pipe> init_status;
#ifdef __linux__
    const bool in_namespace = launch.own_namespace;
#else
    const bool in_namespace = false; // no namespaces: its own user sweeps it
#endif
    const bool user_namespace = in_namespace && ::geteuid() != 0;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (in_namespace) {
        init_status = std::make_unique<Pipe>();
    }
    const auto start = clock_type::now();
#ifdef __linux__
    const pid_t pid = in_namespace ? fork_into_namespace(user_namespace) : ::fork();
#else
    const pid_t pid = ::fork();
#endif
    if (pid < 0) {
        result.end = End::not_started;
        result.why_not_started = std::string(in_namespace ? "a namespace of its own: " : "fork: ") +
                                 std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        struct sigaction deflt {};
        deflt.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &deflt, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
        if (in_namespace) {
            be_init(launch, argv.data(), envp.data(), in.read, out.write, err.write, report.write,
                    init_status->write, user_namespace, uid, gid);
        }
#endif
        if (!launch.work_dir.empty() && ::chdir(launch.work_dir.c_str()) != 0) {
            tell(report.write, errno);
            ::_exit(127);
        }
        set_streams(launch, in.read, out.write, err.write);
        // The way to tell an exec's failure moves above the descriptors the
        // passed files take.
        const int tell_fd = passed.empty() ? report.write
                                           : ::fcntl(report.write, F_DUPFD_CLOEXEC,
                                                     above + static_cast<int>(passed.size()));
        for (std::size_t i = 0; i < passed.size(); ++i) {
            ::dup2(passed[i], 3 + static_cast<int>(i));
        }
        start_program(launch, argv.data(), envp.data(), tell_fd, 0);
    }
    for (int &open : passed) {
        close_fd(open);
    }
    ::setpgid(pid, pid); // also here, so that the group exists before any kill
    close_fd(in.read);
    close_fd(out.write);
    close_fd(err.write);
    close_fd(report.write);
    if (init_status) {
        close_fd(init_status->write);
    }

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

    // Without a namespace of its own, the run's processes are counted and
    // ended as those of its own user.
    const bool swept = launch.box_user != 0 && !launch.box_user_shared && !in_namespace;
    const unsigned swept_user = launch.box_user;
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
    if (init_status) {
        // The init's word on the program; none where it was ended first.
        InitReport r;
        if (!stopped && ::read(init_status->read, &r, sizeof r) == static_cast<ssize_t>(sizeof r) &&
            r.status >= 0) {
            status = r.status;
            result.outlived = r.outlived;
            usage = r.usage;
            result.cpu_seconds =
                static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            result.max_rss_kib = usage.ru_maxrss;
        }
        else if (!stopped) {
            result.end = End::not_started;
            result.why_not_started = "the init of its namespace ended first";
            return result;
        }
    }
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

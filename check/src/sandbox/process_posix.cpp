// run_process() on POSIX: fork and exec, pipes read with poll, limits from
// setrlimit, the process group ended with the program.
#include "sandbox/process.hpp"
#include "sandbox/streams.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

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
#include <linux/keyctl.h>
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

// Ends this process with its parent: SIGKILL when the thread that started
// it ends, as when the check is killed. Where the parent ended before, it
// ends at once: the parent is watched by the pidfd of its process, or seen
// by its pid where this one shares its process namespace. Set after any
// change of user, which clears it.
void die_with_parent(int parent_pidfd, pid_t parent)
{
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    pollfd ended{parent_pidfd, POLLIN, 0};
    if ((parent_pidfd >= 0 && ::poll(&ended, 1, 0) > 0) || (parent > 0 && ::getppid() != parent)) {
        ::_exit(127);
    }
}

// In the child, between fork and exec: only calls that are safe there. The
// limits, the user, then the program; with the parent, where given, it
// ends.
[[noreturn]] void start_program(const Launch &launch, char *const argv[], char *const envp[],
                                int report, int init_processes, pid_t parent)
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
    if (parent > 0) {
        die_with_parent(-1, parent);
    }
    // Last, once the check needs nothing more here: the program's own
    // session keyring and the system-call filter.
    if (const int e = enter_filter(launch.filter); e != 0) {
        tell(report, e);
        ::_exit(127);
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

// fork() into new process, mount and network namespaces, and a new user
// namespace where asked: the child is its init. The network namespace has
// only a loopback, and leaves it down: the program reaches no socket of
// the host, not even an abstract one.
pid_t fork_into_namespace(bool user_namespace)
{
    return raw_clone(CLONE_NEWPID | CLONE_NEWNS | CLONE_NEWNET |
                     (user_namespace ? CLONE_NEWUSER : 0UL) | static_cast<unsigned long>(SIGCHLD));
}

// The init of the program's namespace (its process 1): starts the program,
// reaps what it leaves, and when it ends, ends the rest and counts them.
[[noreturn]] void be_init(const Launch &launch, char *const argv[], char *const envp[], int in,
                          int out, int err, int report, int status_fd, int parent_pidfd,
                          bool user_namespace, uid_t uid, gid_t gid)
{
    // Its namespace, and all in it, ends with the runner.
    die_with_parent(parent_pidfd, 0);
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
        start_program(launch, argv, envp, report, user_namespace ? 1 : 0, 0);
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

// Runs what as the user, as a run has it (no other group), in a process of
// its own, and waits for it; the status it ends with, or -1.
template <typename What> int as_user(unsigned user, What what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (set_ids(static_cast<uid_t>(user)) != 0) {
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

// argv or the environment as the C strings execve takes, made before fork:
// a process with threads may only make safe calls between fork and exec.
class Words {
  public:
    explicit Words(std::vector<std::string> words) : strings_(std::move(words))
    {
        pointers_.reserve(strings_.size() + 1);
        for (auto &w : strings_) {
            pointers_.push_back(w.data());
        }
        pointers_.push_back(nullptr);
    }
    Words(const Words &) = delete;
    Words &operator=(const Words &) = delete;
    Words(Words &&) = delete;
    Words &operator=(Words &&) = delete;
    ~Words() = default;
    [[nodiscard]] char *const *get() const { return pointers_.data(); }

  private:
    std::vector<std::string> strings_;
    std::vector<char *> pointers_;
};

std::vector<std::string> program_words(const Launch &launch)
{
    std::vector<std::string> args = launch.argv;
    args[0] = find_on_path(args[0]);
    return args;
}

// A program that ends without reading all its input must not end us.
void ignore_broken_pipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

// One run of a program, in steps: those that can fail say why in the
// result, as a run that did not start, and return false.
class Run {
  public:
    Run(const Launch &launch, RunResult &result)
        : launch_(launch), result_(result), argv_(program_words(launch)), envp_(launch.environment)
    {
    }

    bool open_passed_files();
    bool fork_program();
    bool exec_went_well();
    void serve();
    void reap_and_sweep();
    void measure();
    bool take_init_report();
    void decide_end();

  private:
    bool not_started(const std::string &why)
    {
        result_.end = End::not_started;
        result_.why_not_started = why;
        return false;
    }
    [[noreturn]] void be_child();
    void close_child_ends();
    bool reap(int flags);
    void stop(End why);
    void watch_clocks(clock_type::time_point now);
    bool after_exit(clock_type::time_point now);
    std::vector<pollfd> poll_once(clock_type::time_point now);
    void feed_input();
    void read_from(Stream stream);

    const Launch &launch_;
    RunResult &result_;
    Words argv_;
    Words envp_; // the launch's environment, and nothing else
    Pipe in_;
    Pipe out_;
    Pipe err_;
    Pipe report_;
    std::vector<int> passed_;
    // The files to pass are open well above the descriptors they become.
    int above_ = 3 + static_cast<int>(launch_.pass_files.size()) + 16;
#ifdef __linux__
    bool in_namespace_ = launch_.own_namespace;
#else
    bool in_namespace_ = false; // no namespaces: its own user sweeps it
#endif
    bool user_namespace_ = in_namespace_ && ::geteuid() != 0;
    uid_t uid_ = ::geteuid();
    gid_t gid_ = ::getegid();
    // What the child watches to end with this process.
    pid_t parent_ = ::getpid();
    int parent_pidfd_ = -1;
    std::unique_ptr<Pipe> init_status_;
    // Without a namespace of its own, the run's processes are counted and
    // ended as those of its own user.
    bool swept_ = launch_.box_user != 0 && !launch_.box_user_shared && !in_namespace_;
    bool counted_ = false;
    clock_type::time_point start_{};
    pid_t pid_ = -1;
    int ended_fd_ = -1; // readable once it has ended, where pidfd_open is there
    std::optional<Streams> streams_;
    bool exited_ = false;
    int status_ = 0;
    rusage usage_{};
};

bool Run::open_passed_files()
{
    for (const auto &file : launch_.pass_files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        passed_.push_back(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, above_));
        if (fd >= 0) {
            ::close(fd);
        }
        if (passed_.back() < 0) {
            for (int &open : passed_) {
                close_fd(open);
            }
            return not_started(file + ": " + std::strerror(errno));
        }
    }
    return true;
}

bool Run::fork_program()
{
    if (in_namespace_) {
        init_status_ = std::make_unique<Pipe>();
#ifdef SYS_pidfd_open
        // Its init cannot see this process by its pid.
        parent_pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, parent_, 0));
#endif
    }
    start_ = clock_type::now();
#ifdef __linux__
    pid_ = in_namespace_ ? fork_into_namespace(user_namespace_) : ::fork();
#else
    pid_ = ::fork();
#endif
    if (pid_ < 0) {
        const std::string why = std::string(in_namespace_ ? "a namespace of its own: " : "fork: ") +
                                std::strerror(errno);
        close_fd(parent_pidfd_);
        for (int &open : passed_) {
            close_fd(open);
        }
        return not_started(why);
    }
    if (pid_ == 0) {
        be_child();
    }
    close_fd(parent_pidfd_);
    for (int &open : passed_) {
        close_fd(open);
    }
    ::setpgid(pid_, pid_); // also here, so that the group exists before any kill
    close_child_ends();
    return true;
}

// In the child: its own process group, the signals as a program expects
// them, then the init of its namespace or the program itself.
void Run::be_child()
{
    ::setpgid(0, 0);
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &deflt, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
    if (in_namespace_) {
        be_init(launch_, argv_.get(), envp_.get(), in_.read, out_.write, err_.write, report_.write,
                init_status_->write, parent_pidfd_, user_namespace_, uid_, gid_);
    }
#endif
    if (!launch_.work_dir.empty() && ::chdir(launch_.work_dir.c_str()) != 0) {
        tell(report_.write, errno);
        ::_exit(127);
    }
    set_streams(launch_, in_.read, out_.write, err_.write);
    // The way to tell an exec's failure moves above the descriptors the
    // passed files take.
    const int tell_fd = passed_.empty() ? report_.write
                                        : ::fcntl(report_.write, F_DUPFD_CLOEXEC,
                                                  above_ + static_cast<int>(passed_.size()));
    for (std::size_t i = 0; i < passed_.size(); ++i) {
        ::dup2(passed_[i], 3 + static_cast<int>(i));
    }
    start_program(launch_, argv_.get(), envp_.get(), tell_fd, 0, parent_);
}

void Run::close_child_ends()
{
    close_fd(in_.read);
    close_fd(out_.write);
    close_fd(err_.write);
    close_fd(report_.write);
    if (init_status_) {
        close_fd(init_status_->write);
    }
}

bool Run::exec_went_well()
{
    int exec_errno = 0;
    if (::read(report_.read, &exec_errno, sizeof exec_errno) ==
        static_cast<ssize_t>(sizeof exec_errno)) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return not_started(std::strerror(exec_errno));
    }
    return true;
}

bool Run::reap(int flags)
{
    if (exited_) {
        return true;
    }
    const pid_t r = ::wait4(pid_, &status_, flags, &usage_);
    if (r == pid_) {
        exited_ = true;
    }
    return exited_;
}

// Killed by us: the end is decided by the first reason.
void Run::stop(End why)
{
    streams_->stop(why);
    ::kill(-pid_, SIGKILL);
}

// Feeds its input and reads its output until it has ended and the pipes
// are drained, or it is stopped.
void Run::serve()
{
#ifdef SYS_pidfd_open
    ended_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
#endif
    ::fcntl(in_.write, F_SETFL, O_NONBLOCK);
    ::fcntl(out_.read, F_SETFL, O_NONBLOCK);
    ::fcntl(err_.read, F_SETFL, O_NONBLOCK);

    streams_.emplace(launch_, start_, result_);
    if (launch_.stdin_mode != Stdin::data) {
        if (launch_.stdin_mode != Stdin::open) {
            close_fd(in_.write);
        }
    }
    else if (streams_->input_all_in()) {
        close_fd(in_.write);
    }
    while (true) {
        const auto now = clock_type::now();
        watch_clocks(now);
        if (exited_ && after_exit(now)) {
            break;
        }
        for (const auto &p : poll_once(now)) {
            if (p.revents == 0) {
                continue;
            }
            if (p.fd == ended_fd_) {
                reap(0);
            }
            else if (p.fd == in_.write) {
                feed_input();
            }
            else {
                read_from(p.fd == out_.read ? Stream::out : Stream::err);
            }
        }
        if (ended_fd_ < 0) {
            reap(WNOHANG);
        }
    }
}

// The deadline, and the wait for the prompt.
void Run::watch_clocks(clock_type::time_point now)
{
    if (!exited_ && streams_->past_deadline(now)) {
        stop(End::timed_out);
        reap(0);
    }
    if (streams_->wait_runs_out(now) && streams_->input_all_in()) {
        close_fd(in_.write);
    }
}

// The program has ended: the rest of its group with it, and what is left
// in the pipes is read, but not waited for long. What it left of its
// user's processes is counted first. True once the pipes are done.
bool Run::after_exit(clock_type::time_point now)
{
    if (swept_ && !counted_) {
        result_.outlived = stop_and_count(launch_.box_user);
        counted_ = true;
    }
    if (!launch_.leave_running) {
        ::kill(-pid_, SIGKILL);
    }
    close_fd(in_.write);
    return streams_->drained(now, out_.read >= 0 || err_.read >= 0);
}

// Waits until a pipe is ready, the program has ended, or a clock is due;
// the descriptors it waited on.
std::vector<pollfd> Run::poll_once(clock_type::time_point now)
{
    std::vector<pollfd> fds;
    if (out_.read >= 0) {
        fds.push_back({out_.read, POLLIN, 0});
    }
    if (err_.read >= 0) {
        fds.push_back({err_.read, POLLIN, 0});
    }
    if (in_.write >= 0 && streams_->may_write() && !exited_ && launch_.stdin_mode == Stdin::data) {
        fds.push_back({in_.write, POLLOUT, 0});
    }
    if (ended_fd_ >= 0 && !exited_) {
        fds.push_back({ended_fd_, POLLIN, 0});
    }
    auto wait_ms = milliseconds_until(streams_->wake_at(exited_), now);
    if (ended_fd_ < 0 && !exited_) {
        wait_ms = std::min<long long>(wait_ms, 5); // no pidfd: look now and then
    }
    ::poll(fds.data(), fds.size(), static_cast<int>(wait_ms));
    return fds;
}

void Run::feed_input()
{
    const auto left = streams_->input_left();
    const auto n = ::write(in_.write, left.data(), left.size());
    if (n > 0) {
        streams_->wrote(static_cast<std::size_t>(n));
    }
    if ((n < 0 && errno != EAGAIN && errno != EINTR) || streams_->input_all_in()) {
        close_fd(in_.write);
    }
}

void Run::read_from(Stream stream)
{
    int &fd = stream == Stream::out ? out_.read : err_.read;
    char buffer[65536];
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        close_fd(fd);
        return;
    }
    if (n < 0) {
        return;
    }
    const auto took = streams_->took(stream, buffer, static_cast<std::size_t>(n));
    if (took.flooded) {
        stop(End::flooded);
        reap(0);
    }
    if (took.prompt && streams_->input_all_in()) {
        close_fd(in_.write);
    }
}

// It reaped, and what is left of its user's processes ended.
void Run::reap_and_sweep()
{
    close_fd(ended_fd_);
    reap(0);
    if (swept_) {
        signal_all(launch_.box_user, SIGKILL);
    }
}

double cpu_seconds_of(const rusage &usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Run::measure()
{
    result_.seconds = std::chrono::duration<double>(clock_type::now() - start_).count();
    result_.cpu_seconds = cpu_seconds_of(usage_);
    result_.max_rss_kib = usage_.ru_maxrss;
}

// The init's word on the program, where it ran under one; none where it
// was ended first.
bool Run::take_init_report()
{
    if (!init_status_) {
        return true;
    }
    InitReport r;
    const bool stopped = streams_->stopped();
    if (!stopped && ::read(init_status_->read, &r, sizeof r) == static_cast<ssize_t>(sizeof r) &&
        r.status >= 0) {
        status_ = r.status;
        result_.outlived = r.outlived;
        usage_ = r.usage;
        result_.cpu_seconds = cpu_seconds_of(usage_);
        result_.max_rss_kib = usage_.ru_maxrss;
        return true;
    }
    if (!stopped) {
        return not_started("the init of its namespace ended first");
    }
    return true;
}

// How it ended, where it was not stopped: its status, or the signal.
void Run::decide_end()
{
    if (streams_->stopped()) {
        return;
    }
    if (WIFEXITED(status_)) {
        result_.end = End::exited;
        result_.status = WEXITSTATUS(status_);
    }
    else if (WIFSIGNALED(status_)) {
        result_.status = WTERMSIG(status_);
        result_.end = ends_by_signal_of_limit(result_.status) ||
                              (result_.status == SIGKILL && launch_.limits.cpu_seconds > 0 &&
                               result_.cpu_seconds >= launch_.limits.cpu_seconds)
                          ? End::cpu_time
                          : End::signaled;
    }
}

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

#ifdef __linux__
namespace {

// A keyring of the caller's emptied: where its owner's rights on it were
// taken away, given back first, if its owner may still.
bool clear_keyring(long keyring)
{
    if (::syscall(SYS_keyctl, KEYCTL_CLEAR, keyring) == 0) {
        return true;
    }
    // All a possessor may but change its rights, and all its owner may:
    // as the kernel makes a user's keyring.
    constexpr unsigned long possessor_all = 0x3f000000UL;
    constexpr unsigned long possessor_setattr = 0x20000000UL;
    constexpr unsigned long user_all = 0x003f0000UL;
    return ::syscall(SYS_keyctl, KEYCTL_SETPERM, keyring,
                     (possessor_all & ~possessor_setattr) | user_all) == 0 &&
           ::syscall(SYS_keyctl, KEYCTL_CLEAR, keyring) == 0;
}

} // namespace
#endif

bool clear_keys_of(unsigned user)
{
#ifdef __linux__
    if (user == 0) {
        return true;
    }
    return as_user(user, [] {
               // Where the system has no keys, or refuses keyctl to all (as
               // a container's system call filter may), none can be left.
               const auto none = [] { return errno == ENOSYS || errno == EPERM; };
               bool cleared = true;
               for (const long keyring : {KEY_SPEC_USER_KEYRING, KEY_SPEC_USER_SESSION_KEYRING}) {
                   const long id = ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, keyring, 1);
                   cleared = cleared && (id >= 0 ? clear_keyring(id) : none());
               }
               // Linked into a keyring of this process alone, which ends with it.
               const long persistent =
                   ::syscall(SYS_keyctl, KEYCTL_GET_PERSISTENT, -1, KEY_SPEC_PROCESS_KEYRING);
               cleared = cleared && (persistent >= 0 ? clear_keyring(persistent)
                                                     : errno == EOPNOTSUPP || none());
               return cleared ? 1 : 0;
           }) == 1;
#else
    (void)user;
    return true;
#endif
}

bool opens_as(unsigned user, const std::string &file)
{
    const auto opens = [&file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return 0;
        }
        ::close(fd);
        return 1;
    };
    return user == 0 ? opens() == 1 : as_user(user, opens) == 1;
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
    // The filter is made before fork: the child only puts it on.
    if (const std::string why = prepare_filter(launch.filter); !why.empty()) {
        result.end = End::not_started;
        result.why_not_started = why;
        return result;
    }
    ignore_broken_pipes();
    Run run(launch, result);
    if (!run.open_passed_files() || !run.fork_program() || !run.exec_went_well()) {
        return result;
    }
    run.serve();
    run.reap_and_sweep();
    run.measure();
    if (run.take_init_report()) {
        run.decide_end();
    }
    return result;
}

} // namespace check

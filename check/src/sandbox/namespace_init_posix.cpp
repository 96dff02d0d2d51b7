// The init of a program's namespace: mapped into its user namespace where
// it has one, with a /proc of its own, and the command line of the check
// it is a copy of wiped.
#include "sandbox/namespace_init.hpp"

#include "sandbox/child.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace check {
namespace {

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
#endif

std::int64_t steady_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

#ifdef __linux__
pid_t fork_into_namespace(bool user_namespace, bool network)
{
    return raw_clone(CLONE_NEWPID | CLONE_NEWNS | CLONE_NEWIPC | (network ? CLONE_NEWNET : 0UL) |
                     (user_namespace ? CLONE_NEWUSER : 0UL) | static_cast<unsigned long>(SIGCHLD));
}

namespace {

// The mounts as the launch asks (Launch::writable_only, Launch::no_exec),
// in the init's mount namespace; 0, or why not. Only system calls, on
// strings made before the clone.
int set_mounts(const Launch &shape)
{
    if (shape.writable_only.empty() && shape.no_exec.empty()) {
        return 0;
    }
#ifndef SYS_mount_setattr
    // Where mounts cannot be changed so (Linux before 5.12), a run may
    // start what it writes; the box asks for writable_only only where the
    // probe found it held (host_read_only_works()).
    return shape.writable_only.empty() ? 0 : ENOSYS;
#else
    const auto set = [](const char *path, unsigned flags, std::uint64_t on, std::uint64_t off) {
        mount_attr attr{};
        attr.attr_set = on;
        attr.attr_clr = off;
        return ::syscall(SYS_mount_setattr, AT_FDCWD, path, flags, &attr, sizeof attr) == 0;
    };
    if (!shape.writable_only.empty()) {
        // Every mount read-only, then the one folder writable again, and no
        // program started from it: a folder every user may write is no way
        // to a later run or check.
        const char *folder = shape.writable_only.c_str();
        if (::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
            !set("/", AT_RECURSIVE, MOUNT_ATTR_RDONLY, 0) ||
            !set(folder, 0, MOUNT_ATTR_NOEXEC, MOUNT_ATTR_RDONLY)) {
            return errno;
        }
    }
    // What a run writes it does not exec: exec of a 32-bit program it made
    // would give it READ_IMPLIES_EXEC, which the filter cannot see.
    for (const auto &mount : shape.no_exec) {
        if (!set(mount.c_str(), 0, MOUNT_ATTR_NOEXEC, 0) && errno != ENOSYS) {
            return errno;
        }
    }
    return 0;
#endif
}

// The init's namespaces made its own: mapped into its user namespace where
// it has one, its command line wiped, a /proc of its own and the mounts
// shape asks for. 0, or why not.
int set_up_namespace(bool user_namespace, uid_t uid, gid_t gid, const Launch &shape)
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
            return e;
        }
    }
    wipe_command_line();
    // A /proc of its own namespace: the program sees no process but its own,
    // neither the runner's nor the sandbox's command lines. The mounts are
    // this namespace's alone.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return errno;
    }
    if (const int e = set_mounts(shape); e != 0) {
        return e;
    }
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        return errno;
    }
    return 0;
}

// Waits for the program, then ends what is left in the namespace, each
// counted as it is reaped: how the program ended, into r.
void reap_program_and_rest(pid_t program, InitReport &r)
{
    r.status = -1;
    while (program > 0) {
        int status = 0;
        rusage usage{};
        const pid_t ended = ::wait4(-1, &status, 0, &usage);
        if (ended == program) {
            r.ended_ns = steady_ns();
            r.status = status;
            r.usage = usage;
            break;
        }
        if (ended < 0 && errno != EINTR) {
            break;
        }
    }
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
}

// The descriptors of a run, as the keeper's init is given them.
enum Given { given_in, given_out, given_err, given_report, given_status, given_count };

// The next run asked for on control: false where control has ended.
bool next_run(int control, std::size_t &index, int (&fds)[given_count])
{
    static_assert(given_count == kept_descriptors);
    KeptMessage message;
    ssize_t n = 0;
    do {
        n = ::recvmsg(control, &message.header, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    index = message.index;
    const cmsghdr *rights = CMSG_FIRSTHDR(&message.header);
    if (n != static_cast<ssize_t>(sizeof index) || rights == nullptr ||
        rights->cmsg_type != SCM_RIGHTS || rights->cmsg_len != CMSG_LEN(sizeof fds)) {
        return false;
    }
    std::memcpy(fds, CMSG_DATA(rights), sizeof fds);
    // Above the standard three, which the init has closed: dup2() onto its
    // own number would leave a stream to close at the program's exec.
    for (int &fd : fds) {
        if (fd >= 0 && fd < 3) {
            const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
            ::close(fd);
            fd = above;
        }
    }
    return true;
}

// One run in the keeper's namespace: its program started, then what it
// left ended.
InitReport keep_one(const KeptRun &run, const int (&fds)[given_count], bool user_namespace,
                    Filter on_already)
{
    InitReport r;
    r.began_ns = steady_ns();
    r.mounted_ns = r.began_ns; // its /proc is the keeper's, mounted once
    const Launch &launch = *run.launch;
    // vfork(), as in be_init(): the child only makes system calls until its
    // exec, on memory it does not change.
    // NOLINTBEGIN(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    const pid_t program = ::vfork();
    if (program == 0) {
        struct sigaction deflt {};
        deflt.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &deflt, nullptr);
        if (!launch.work_dir.empty() && ::chdir(launch.work_dir.c_str()) != 0) {
            tell(fds[given_report], errno);
            ::_exit(127);
        }
        set_streams(launch, fds[given_in], fds[given_out], fds[given_err]);
        start_program(launch, run.argv, run.envp, fds[given_report], user_namespace ? 1 : 0, 0,
                      on_already == launch.filter ? Filter::none : launch.filter);
    }
    // NOLINTEND(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    if (program < 0) {
        tell(fds[given_report], errno);
    }
    // The program's streams are its own now: they end when it and what it
    // started close them.
    for (const int fd : {fds[given_in], fds[given_out], fds[given_err], fds[given_report]}) {
        ::close(fd);
    }
    reap_program_and_rest(program, r);
    return r;
}

} // namespace

[[noreturn]] void be_init(const Launch &launch, char *const argv[], char *const envp[], int in,
                          int out, int err, int report, int status_fd, int parent_pidfd,
                          bool user_namespace, uid_t uid, gid_t gid)
{
    const std::int64_t began = steady_ns();
    // Its namespace, and all in it, ends with the runner.
    die_with_parent(parent_pidfd, 0);
    if (const int e = set_up_namespace(user_namespace, uid, gid, launch); e != 0) {
        tell(report, e);
        ::_exit(127);
    }
    const std::int64_t mounted = steady_ns();
    if (!launch.work_dir.empty() && ::chdir(launch.work_dir.c_str()) != 0) {
        tell(report, errno);
        ::_exit(127);
    }
    set_streams(launch, in, out, err);
    // vfork(): no copy of the runner's memory for a process that only
    // execs, and no handlers of fork(), which would wait on locks that the
    // runner's other threads held when the init was cloned. The child only
    // makes system calls until its exec, and the init has no other thread.
    // NOLINTBEGIN(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    const pid_t program = ::vfork();
    if (program == 0) {
        start_program(launch, argv, envp, report, user_namespace ? 1 : 0, 0, launch.filter);
    }
    // NOLINTEND(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    // The init keeps nothing open but the way to its report: the program's
    // input ends when the runner closes it, its output when it and its own
    // close theirs.
    close_all_but(status_fd);
    InitReport r;
    r.began_ns = began;
    r.mounted_ns = mounted;
    reap_program_and_rest(program, r);
    const auto written = ::write(status_fd, &r, sizeof r);
    ::_exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
}

[[noreturn]] void be_keeper(const std::vector<KeptRun> &runs, int control, int parent_pidfd,
                            bool user_namespace, uid_t uid, gid_t gid, Filter filter)
{
    // Its namespace, and all in it, ends with the runner.
    die_with_parent(parent_pidfd, 0);
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // A status the runner no longer reads (a run it stopped) must not end
    // it; each program gets SIGPIPE back.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    close_all_but(control);
    // The filter, and the empty session keyring before it, put on once for
    // every run: prepared by the keeper before the clone.
    // The runs share their mounts: keeper_for() takes only launches alike.
    if (runs.empty() || set_up_namespace(user_namespace, uid, gid, *runs.front().launch) != 0 ||
        ::chdir("/") != 0 || enter_filter(filter) != 0) {
        ::_exit(127);
    }
    std::size_t index = 0;
    int fds[given_count];
    while (next_run(control, index, fds)) {
        InitReport r;
        if (index < runs.size()) {
            r = keep_one(runs[index], fds, user_namespace, filter);
        }
        else {
            r.status = -1;
            for (const int fd :
                 {fds[given_in], fds[given_out], fds[given_err], fds[given_report]}) {
                ::close(fd);
            }
        }
        const auto written = ::write(fds[given_status], &r, sizeof r);
        static_cast<void>(written);
        ::close(fds[given_status]);
    }
    ::_exit(0);
}
#endif

void keep_command_line(char **argv) { command_line = argv; }

} // namespace check

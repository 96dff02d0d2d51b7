// The child of a run on POSIX, between fork and exec: its streams, its
// limits from setrlimit, its user, and then the program.
#include "sandbox/child.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#ifdef __linux__
#include <elf.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#endif

namespace check {
namespace {

#ifdef __linux__
// Whether exec would give the program READ_IMPLIES_EXEC, a personality it
// may not change to itself: a 32-bit ELF whose stack is not marked
// non-executable (no PT_GNU_STACK, or one with PF_X), which the kernel
// runs with every readable mapping executable.
bool reads_imply_exec(const char *program)
{
    const int fd = ::open(program, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false; // exec tells why
    }
    Elf32_Ehdr head{};
    bool implied = false;
    if (::pread(fd, &head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
        head.e_ident[EI_MAG0] == ELFMAG0 && head.e_ident[EI_MAG1] == ELFMAG1 &&
        head.e_ident[EI_MAG2] == ELFMAG2 && head.e_ident[EI_MAG3] == ELFMAG3 &&
        head.e_ident[EI_CLASS] == ELFCLASS32) {
        implied = true;
        Elf32_Phdr header{};
        for (unsigned i = 0; i < head.e_phnum && head.e_phentsize == sizeof header; ++i) {
            const auto at = static_cast<off_t>(head.e_phoff + i * sizeof header);
            if (::pread(fd, &header, sizeof header, at) != static_cast<ssize_t>(sizeof header)) {
                break;
            }
            if (header.p_type == PT_GNU_STACK) {
                implied = (header.p_flags & PF_X) != 0U;
                break;
            }
        }
    }
    ::close(fd);
    return implied;
}
#endif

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

} // namespace

void tell(int fd, int error)
{
    const auto written = ::write(fd, &error, sizeof error);
    (void)written;
}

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

[[noreturn]] void start_program(const Launch &launch, char *const argv[], char *const envp[],
                                int report, int init_processes, pid_t parent, Filter filter)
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
    if (const int e = enter_filter(filter); e != 0) {
        tell(report, e);
        ::_exit(127);
    }
#ifdef __linux__
    if (launch.filter != Filter::none && reads_imply_exec(argv[0])) {
        tell(report, ENOEXEC);
        ::_exit(127);
    }
#endif
    ::execve(argv[0], argv, envp);
    const int e = errno;
    tell(report, e);
    ::_exit(127);
}

} // namespace check

// The init of a program's namespace on Linux: the process 1 of a process
// namespace of the program's own, which starts it, reaps what it leaves,
// and when it ends, ends the rest and counts them.
#pragma once

#include "sandbox/process.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace check {

// How the program ended, as the init of its namespace sends it.
struct InitReport {
    int status = 0;
    int outlived = 0;
    rusage usage{};
    // The steady clock's nanoseconds as the init began, once its /proc was
    // mounted, and as the program ended: the steps of a run (RunSteps).
    std::int64_t began_ns = 0;
    std::int64_t mounted_ns = 0;
    std::int64_t ended_ns = 0; // the program ended
};

#ifdef __linux__
// fork() into new process, mount and IPC namespaces, and new network and
// user namespaces where asked: no object of System V IPC nor POSIX message
// queue is shared with another namespace, nor outlives this one: the child is its init. A network
// namespace has only a loopback, and leaves it down: the program reaches no socket of the host, not
// even an abstract one.
pid_t fork_into_namespace(bool user_namespace, bool network);

// What a keeper's init starts for a run: the launch, and its words made.
struct KeptRun {
    const Launch *launch;
    char *const *argv;
    char *const *envp;
};

// The message a keeper sends its init for each run: the run's index, and
// its descriptors (in, out, err, exec report, status) as SCM_RIGHTS.
inline constexpr int kept_descriptors = 5;
struct KeptMessage {
    std::size_t index = 0;
    iovec part{&index, sizeof index};
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * kept_descriptors)] = {};
    msghdr header{};

    KeptMessage()
    {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = space;
        header.msg_controllen = sizeof space;
    }
    KeptMessage(const KeptMessage &) = delete;
    KeptMessage &operator=(const KeptMessage &) = delete;
    KeptMessage(KeptMessage &&) = delete;
    KeptMessage &operator=(KeptMessage &&) = delete;
    ~KeptMessage() = default;
};

// The init of a keeper, in the child of fork_into_namespace(): for each
// run asked on control (its index, and descriptors for its in, out, err,
// exec report and status), starts it and writes an InitReport on its
// status descriptor once it and all it left have ended. Ends when control
// does. The filter given it puts on itself first, for all the runs whose
// filter it is: they share its empty session keyring, which the filter
// keeps them from.
[[noreturn]] void be_keeper(const std::vector<KeptRun> &runs, int control, int parent_pidfd,
                            bool user_namespace, uid_t uid, gid_t gid, Filter filter);

// The init, in the child of fork_into_namespace(): starts the program on
// the streams in, out and err, and writes an InitReport to status_fd when
// it ends; an exec that fails is told on report.
[[noreturn]] void be_init(const Launch &launch, char *const argv[], char *const envp[], int in,
                          int out, int err, int report, int status_fd, int parent_pidfd,
                          bool user_namespace, uid_t uid, gid_t gid);
#endif

} // namespace check

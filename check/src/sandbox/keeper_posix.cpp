// The keeper of a batch's namespace: its init made, asked for each run,
// and ended.
#include "sandbox/keeper.hpp"

#include "sandbox/namespace_init.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace check {

#ifdef __linux__

// Lets launches that are alike share one namespace, whose init is cloned once and then starts a
// program for each run. keeper_for() gives null for an empty batch or where launches differ in
// network or mounts, since the init sets these up once for all. run_kept() has ready() clone the
// init at first use, then hands the keeper to run_process(). start() sends the init a launch's
// index with the run's descriptors, and end() kills it. The launches are held by pointer, so they
// must outlive the keeper.
std::shared_ptr<Keeper> keeper_for(const std::vector<const Launch *> &launches)
{
    if (launches.empty() || !std::all_of(launches.begin(), launches.end(), [&](const Launch *l) {
            return l->own_namespace && !l->leave_running &&
                   l->own_network == launches.front()->own_network &&
                   l->writable_only == launches.front()->writable_only &&
                   l->no_exec == launches.front()->no_exec;
        })) {
        return nullptr;
    }
    return std::make_shared<Keeper>(launches);
}

RunResult run_kept(const Launch &launch, Keeper &keeper, std::size_t index)
{
    // ready() leaves in errno why the sockets or the clone failed, so nothing may come between it
    // and strerror() that could change errno.
    if (!keeper.ready()) {
        RunResult result;
        result.end = End::not_started;
        result.why_not_started = std::string("a namespace of its own: ") + std::strerror(errno);
        return result;
    }
    return run_process(launch, &keeper, index);
}

Keeper::Keeper(const std::vector<const Launch *> &launches)
    : launches_(launches), user_namespace_(::geteuid() != 0),
      network_(launches.front()->own_network)
{
    // Each run's filter made ready before the init is cloned, which only
    // reads it; and put on the init once, where every run gets it:
    // seccomp's check and compiling of a filter cost more than the rest of
    // a run's start.
    bool all_filtered = true;
    // prepare_filter() stands first in the chain, so it is called for every launch even after one
    // has made all_filtered false. With two launches filtered and a third not, filter_ keeps its
    // initial value and keep_one() puts on the filter a run still lacks.
    for (const Launch *l : launches_) {
        all_filtered =
            prepare_filter(l->filter).empty() && l->filter == Filter::filtered && all_filtered;
    }
    if (all_filtered) {
        filter_ = Filter::filtered;
    }
    // Made before the init is cloned, which only reads them.
    for (const Launch *l : launches_) {
        std::vector<std::string> args = l->argv;
        if (!args.empty()) {
            args[0] = find_on_path(args[0]);
        }
        argv_.push_back(std::make_unique<ExecWords>(std::move(args)));
        envp_.push_back(std::make_unique<ExecWords>(l->environment));
    }
}

Keeper::~Keeper() { end(); }

bool Keeper::ready()
{
    if (pid_ > 0) {
        return true;
    }
    int sockets[2];
    // SOCK_SEQPACKET keeps each message whole, so one recvmsg() in the init takes exactly one
    // run's index and descriptors.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        return false;
    }
    int parent_pidfd = -1;
#ifdef SYS_pidfd_open
    parent_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
#endif
    std::vector<KeptRun> runs;
    for (std::size_t i = 0; i < launches_.size(); ++i) {
        runs.push_back({launches_[i], argv_[i]->get(), envp_[i]->get()});
    }
    const pid_t pid = fork_into_namespace(user_namespace_, network_);
    if (pid == 0) {
        ::close(sockets[0]);
        be_keeper(runs, sockets[1], parent_pidfd, user_namespace_, ::geteuid(), ::getegid(),
                  filter_);
    }
    // The closes below may change errno, so the clone's is saved first and put back for the
    // caller.
    const int e = errno;
    ::close(sockets[1]);
    if (parent_pidfd >= 0) {
        ::close(parent_pidfd);
    }
    if (pid < 0) {
        ::close(sockets[0]);
        errno = e;
        return false;
    }
    pid_ = pid;
    control_ = sockets[0];
    return true;
}

bool Keeper::start(std::size_t index, const int (&fds)[kept_descriptors]) const
{
    if (pid_ <= 0) {
        return false;
    }
    KeptMessage message;
    message.index = index;
    cmsghdr *rights = CMSG_FIRSTHDR(&message.header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(rights), fds, sizeof fds);
    // With MSG_NOSIGNAL, an init that has gone gives false here instead of a SIGPIPE that could
    // end this process.
    return ::sendmsg(control_, &message.header, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof index);
}

void Keeper::end()
{
    if (control_ >= 0) {
        ::close(control_);
        control_ = -1;
    }
    // The init is process 1 of its namespace, so killing it ends every process there. The wait
    // reaps it, and pid_ at -1 makes a second end(), such as the destructor's, do nothing.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

#endif

} // namespace check

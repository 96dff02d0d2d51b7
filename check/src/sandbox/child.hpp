// The child of a run on POSIX, between fork and exec: only calls that are
// safe there, in a process that may have been cloned from one with threads.
#pragma once

#include "sandbox/process.hpp"

#include <sys/types.h>

namespace check {

// Tells the parent, through the pipe that closes at exec, why exec failed.
void tell(int fd, int error);

// Closes every descriptor but one.
void close_all_but(int kept);

// The standard streams as the launch wants them, and nothing else open
// across exec.
void set_streams(const Launch &launch, int in, int out, int err);

// No supplementary groups, then the group and the user, as system calls.
long set_ids(uid_t id);

// Ends this process with its parent: SIGKILL when the thread that started
// it ends, as when the check is killed. Where the parent ended before, it
// ends at once: the parent is watched by the pidfd of its process, or seen
// by its pid where this one shares its process namespace. Set after any
// change of user, which clears it.
void die_with_parent(int parent_pidfd, pid_t parent);

// The limits, the user, the filter given (the launch's, or none where it is
// on already), then the program; with the parent, where given, it ends. An
// exec that fails is told on report.
[[noreturn]] void start_program(const Launch &launch, char *const argv[], char *const envp[],
                                int report, int init_processes, pid_t parent, Filter filter);

} // namespace check

// Acting as one of the box's users on POSIX: a function run as it in a
// process of its own, and its processes signalled and counted.
#pragma once

#include "sandbox/child.hpp"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace check {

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
bool signal_all(unsigned user, int sig);

// Stops every process of the user, so that none starts another while they
// are counted, and says how many there are.
int stop_and_count(unsigned user);

} // namespace check

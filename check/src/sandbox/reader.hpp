// Whether a run's program waits for its input: asleep in a read of the
// pipe that is its standard input, as /proc shows it. Where that is so
// before its prompt has come, the prompt does not come before its input:
// a program that keeps its output in a buffer until it ends.
#pragma once

#include <sys/types.h>

namespace check {

// Whether a process whose standard input is the pipe (its inode) sleeps in
// a read of it now. first is looked at before the rest of /proc: the run's
// own process. False where /proc says nothing of it (no /proc, a process
// this one may not look into, another system).
bool sleeps_reading_pipe(ino_t pipe, pid_t first);

} // namespace check

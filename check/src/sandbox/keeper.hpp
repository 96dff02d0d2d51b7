// A process namespace kept for a batch's runs: its init, made once with
// its /proc, starts each run's program on the run's streams and, when the
// program ends, ends all it left before it takes the next. A run sees only
// its own processes, and none of them outlives it, as in a namespace of
// its own; the namespace's making and its end are paid once a batch.
#pragma once

#include "sandbox/process.hpp"

#include <cstddef>
#include <memory>
#include <vector>

#ifdef __linux__
#include "sandbox/namespace_init.hpp"
#include "sandbox/run_posix.hpp"

#include <sys/types.h>
#endif

namespace check {

class Keeper;

#ifdef __linux__
// One for the runs where each has a namespace of its own; null where they
// have none.
std::shared_ptr<Keeper> keeper_for(const std::vector<const Launch *> &launches);

// The index-th of the keeper's launches (launch, or a copy of it with its
// input), run in the keeper's namespace; where its init has ended (a run
// stopped ends it), a new one is made first.
RunResult run_kept(const Launch &launch, Keeper &keeper, std::size_t index);

class Keeper {
  public:
    explicit Keeper(const std::vector<const Launch *> &launches);
    Keeper(const Keeper &) = delete;
    Keeper &operator=(const Keeper &) = delete;
    Keeper(Keeper &&) = delete;
    Keeper &operator=(Keeper &&) = delete;
    ~Keeper();

    // Its init, made where there is none; false where it cannot be.
    bool ready();
    // The index-th program started on in, out, err, the pipe its exec's
    // failure is told on, and the one its init's report comes on; false
    // where the init could not be asked.
    [[nodiscard]] bool start(std::size_t index, const int (&fds)[kept_descriptors]) const;
    // Its init killed, and with it all in its namespace; reaped.
    void end();

  private:
    std::vector<const Launch *> launches_;
    std::vector<std::unique_ptr<ExecWords>> argv_;
    std::vector<std::unique_ptr<ExecWords>> envp_;
    bool user_namespace_ = false;
    bool network_ = true;
    Filter filter_ = Filter::none; // put on the init, once for all the runs
    pid_t pid_ = -1;
    int control_ = -1; // a socket to the init, which it reads its runs from
};
#else
// No namespaces here: none is kept.
inline std::shared_ptr<Keeper> keeper_for(const std::vector<const Launch *> &) { return nullptr; }
inline RunResult run_kept(const Launch &launch, Keeper &, std::size_t)
{
    return run_process(launch);
}
#endif

} // namespace check

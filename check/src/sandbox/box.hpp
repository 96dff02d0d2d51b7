// The box: the one place that decides as whom, and how confined, a
// learner's compile or run goes. It holds bubblewrap (or why there is
// none) and whether namespaces work here; the users the programs run as,
// taken from a range under a lock, so that two checks never share one
// (box_users.hpp), and swept of what they leave (sweep.hpp); and the folder
// the programs are given, which it removes at the end. What they see is a
// view made for the box (view.hpp), their environment the box's
// (environment.hpp). What they may take is not the box's: the run stage
// (app/stage_run.cpp) sets a run's limits and quotas, build/compile.cpp a
// compile's, and each stage sizes the tmpfs of the view it makes;
// run_process() (process.hpp), bubblewrap's tmpfs and the measuring after
// each run (runs.hpp) hold the programs to them.
//
// An instructor's case runs where nothing shown comes after it. A kept
// namespace (keeper.hpp) and a sandbox serve a batch's runs one after
// another, and share what the batch leaves: System V and POSIX IPC, the
// scratch folder's attributes, times and inode counter, the pid counter and
// the init's own counts. So the run stage (app/stage_run.cpp) runs every
// visible run of the check first, memcheck's among them, and only then the
// instructor's cases, each learner's (or program's) in a sandbox of its own
// with namespaces of its own (process, mount, IPC and, unconfined, network),
// thrown away after them. Unconfined, every mount of the host is read-only
// to a run but its sandbox's own folder, so that no folder every user may
// write holds anything for a later check. The other way, a namespace as fresh as
// a new one for each run, pays a new init and its /proc on every run, what
// the kept namespace was made to save, on checks without any instructor's
// case too; this way costs one sandbox a learner, and only where there are
// instructor's cases. What is left to a learner of them is each case's
// name and passed or failed (model/outcome.hpp), and no time of theirs.
// Where the programs run unconfined and no namespace works, nothing keeps
// the runs apart, and the check takes no instructor's cases unless told to.
#pragma once

#include "base/language.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace check {

// What the box is asked for.
struct BoxOptions {
    bool wine = false;       // wine's runs: its view, one user for its prefix
    bool unconfined = false; // may run the programs unconfined where nothing else works
    unsigned slots = 1;      // runs side by side; as many compiles
};

// The check cannot confine the programs, and was not let run them
// unconfined: the sentence says what to install.
struct BoxRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the programs are given their files: the work folder, or, where the
// programs' own users could not reach it, a folder of the box's own.
struct Box {
    std::string bwrap;          // empty where the programs run without bubblewrap
    bool box_users = false;     // the programs run as users of their own (the check is root)
    bool own_namespace = false; // compiles and runs (not wine's) in namespaces of their own
    // Without bubblewrap, a run's namespaces can hold the host read-only but
    // its own folder.
    bool read_only_host = false;
    bool wine = false;
    const Words *why_not = nullptr; // why there is no bubblewrap
    std::string why_not_detail;
    std::filesystem::path work;  // the check's work folder
    std::filesystem::path area;  // where sources, programs and scratch folders lie
    bool own_area = false;       // area is the box's own, removed at the end
    std::vector<unsigned> users; // taken: runs' slots, then compiles', then wine's
    std::vector<int> locks;      // the descriptors that hold them
    unsigned slots = 1;

    Box() = default;
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;
    Box(Box &&other) noexcept;
    Box &operator=(Box &&) = delete;
    ~Box();

    // The user a run of this slot runs as, a compile of this slot, wine's
    // runs; 0 where the programs run as the check's user.
    [[nodiscard]] unsigned run_user(unsigned slot) const;
    [[nodiscard]] unsigned compile_user(unsigned slot) const;
    [[nodiscard]] unsigned wine_user() const;
};

// Makes the box for a check whose work folder is given: probes bubblewrap
// and namespaces, takes users, closes the work folder to others. Throws
// BoxRefused where the programs could run only unconfined and options do
// not let them. Each user is taken, and given back at the end, with
// nothing of it left: no process, no file where every user may write or in
// the work folder or the box's own, no object of System V IPC, no key in
// the keyrings that outlive its processes. A user whose keys cannot be
// cleared is not taken.
Box open_box(const BoxOptions &options, const std::filesystem::path &work, Language language);

// Whether a compile or a run in the box could read the file, as they meet
// it: in bubblewrap they see only their own; without, a regular file is
// tried by its name as each user they run as, and by its own rights where
// it has names elsewhere too (hard links). A pipe or a socket, read once by
// the check, and a file without a name (a descriptor to a deleted one),
// none can.
bool programs_may_read(const Box &box, const std::filesystem::path &file);

// One sentence for the summary: what the runs saw, what held and what did not.
std::string confinement(const Box &box, Language language);

// The one short line in its place where all held as it should and nothing
// in it asks the reader to act: in bubblewrap under the system-call filter,
// or on Windows, which has no other way. Empty where the sentence is owed.
std::string confinement_short(const Box &box, Language language);

} // namespace check

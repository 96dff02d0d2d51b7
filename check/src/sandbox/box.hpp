// The box: the one place that decides how a learner's compile or run is
// confined. It owns the view (bubblewrap's mounts), the users the programs
// run as (taken from a range under a lock, so that two checks never share
// one), the environment, the limits and quotas of a run, and the folder
// the programs are given, which it removes at the end.
#pragma once

#include "base/language.hpp"
#include "sandbox/process.hpp"

#include <cstdint>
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

// The work folder, held by a lock in it for the whole check: two checks at
// once never share one.
struct WorkFolder {
    std::filesystem::path path;
    std::intptr_t lock = -1; // the descriptor, or on Windows the handle, that holds it

    WorkFolder() = default;
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;
    WorkFolder(WorkFolder &&other) noexcept;
    WorkFolder &operator=(WorkFolder &&) = delete;
    ~WorkFolder();
};

// How long a check waits for another to let its work folder go.
inline constexpr double work_folder_wait_seconds = 5;

// The folder asked for, made where it is not there, and held; where
// another check holds it, waited for a little, then a sentence that names
// it is thrown. With none asked for: the first of base, base.2, ...,
// base.16 that no check holds, so that two checks at once need no --work
// of their own; where all are held, base is waited for.
WorkFolder hold_work_folder(const std::filesystem::path &asked, const std::filesystem::path &base,
                            Language language);

// Whether a compile or a run in the box could read the file, as they meet
// it: in bubblewrap they see only their own; without, a regular file is
// tried by its name as each user they run as, and by its own rights where
// it has names elsewhere too (hard links). A pipe or a socket, read once by
// the check, and a file without a name (a descriptor to a deleted one),
// none can.
bool programs_may_read(const Box &box, const std::filesystem::path &file);

// How many compiles may go side by side: jobs at most, and no more than
// the memory available holds, each taking each_bytes at most; at least one.
// Where available is 0 (not known), jobs.
unsigned compiles_side_by_side(unsigned jobs, std::uint64_t available, std::uint64_t each_bytes);

// The memory this process may still take: the system's available memory,
// or less where the control group it is in allows less; 0 where not known.
std::uint64_t available_memory();

// One sentence for the summary: what the runs saw, what held and what did not.
std::string confinement(const Box &box, Language language);

// The whole environment of a compile or a run: a short list of the box's,
// then the extra entries (TMPDIR, wine's), and nothing of the caller's.
enum class Purpose { compile, run };
std::vector<std::string> box_environment(Purpose purpose, const std::vector<std::string> &extra);

// What a sandbox sees, besides the system's programs and libraries: each
// mount a host path at a fixed path inside (the same path where there is
// no bubblewrap).
struct Mount {
    std::filesystem::path host;
    std::string inside;
    bool writable = false;
    // A file copied in rather than bound: the sandbox's mounts then name no
    // folder of the host, not even in /proc/self/mountinfo.
    bool copied = false;
    unsigned mode = 0444; // of a copy
    // Only where a host folder is inside, for paths below it: its files are
    // copied in one by one, or it is the tmpfs for what a compile makes.
    bool place = false;
};

struct View {
    std::vector<Mount> mounts;
    // The scratch folder, a tmpfs of this size at this path inside, emptied
    // before each run; and /dev/shm a tmpfs of its own of shm_bytes.
    std::string scratch;
    std::uint64_t scratch_bytes = 0;
    std::uint64_t shm_bytes = 0;
    // A tmpfs any user there may write, for what a compile makes; empty for
    // none.
    std::string out;
    std::uint64_t out_bytes = 0;
    // A tmpfs of this size at this path, for the files copied in below it;
    // empty for none (they go to the sandbox's root).
    std::string copies;
    std::uint64_t copies_bytes = 0;
    bool wine = false; // a writable /tmp of its own, for wine's server

    // The path inside for a host path that lies in one of the mounts.
    [[nodiscard]] std::string inside(const std::filesystem::path &host) const;
};

// The fixed paths inside a sandbox.
namespace inside {
inline constexpr const char *handin = "/handin";
inline constexpr const char *out = "/out";
inline constexpr const char *program = "/program";
inline constexpr const char *inputs = "/inputs";
inline constexpr const char *scratch = "/scratch";
inline constexpr const char *runner = "/runner";
inline constexpr const char *wineprefix = "/wineprefix";
inline constexpr const char *compat = "/compat";
} // namespace inside

// Builds the view of mounts: at their fixed paths under bubblewrap, else
// where they are.
View make_view(const Box &box, std::vector<Mount> mounts);

// The words that run a command inside the sandbox with this view; none
// where there is no bubblewrap. The files it copies in are read from
// descriptors 3 and on: sandbox_files() in that order.
std::vector<std::string> sandbox_words(const Box &box, const View &view);
std::vector<std::string> sandbox_files(const Box &box, const View &view);

// Each regular file below the folder, copied in at the same place below
// inside, readable by all there.
std::vector<Mount> copied_files(const std::filesystem::path &folder, const std::string &inside);

// Removes what the user (not 0) owns where every user may write: /tmp,
// /var/tmp, /dev/shm, /dev/mqueue, /run/lock and /var/crash, and the
// folders there that every user may write; adds what it held in /dev/shm
// to shm_bytes, where given. Says what could not be removed, if anything.
std::string sweep_files_of(unsigned user, std::uint64_t *shm_bytes);

// Removes what the users (not 0) own below the folder, at any depth.
void sweep_folder_of(const std::vector<unsigned> &users, const std::filesystem::path &folder);

// Removes the objects of System V IPC (shared memory, semaphores, message
// queues) the user (not 0) owns or made.
void remove_ipc_of(unsigned user);

} // namespace check

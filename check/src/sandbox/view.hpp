// The view: what a compile or a run sees in the sandbox, and the words that
// start bubblewrap with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Box;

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

} // namespace check

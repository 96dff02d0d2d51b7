// Confinement by bubblewrap where it works: no network, a process namespace
// of its own, and a view of the file system that holds the system's
// libraries and what the run needs, nothing else.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Sandbox {
    std::string bwrap;     // empty where the programs run unconfined
    bool box_user = false; // the programs run as users of their own
    std::string summary;   // what held and what did not, for the summary
};

// Probes once whether bubblewrap is installed and works here; the summary
// tells what the runs see, which is more under wine.
Sandbox find_sandbox(bool wine);

struct View {
    std::vector<std::filesystem::path> writable;  // the scratch folders, each of its own
    std::vector<std::filesystem::path> read_only; // the runner, the programs, a wine prefix
    bool wine = false;                            // a writable /tmp of its own, for wine's server
};

// The words that run a command inside the sandbox with this view.
std::vector<std::string> sandbox_words(const Sandbox &sandbox, const View &view);

} // namespace check

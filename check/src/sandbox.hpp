// Confinement by bubblewrap where it works: no network, a process namespace
// of its own, and a view of the file system that holds the system's
// libraries and what the run needs, nothing else.
#pragma once

#include "language.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Sandbox {
    std::string bwrap;     // empty where the programs run unconfined
    bool box_user = false; // the programs run as users of their own
    bool wine = false;     // the view wine needs, which is more
    // Why there is no sandbox: what does not work, and bubblewrap's words.
    const Words *why_not = nullptr;
    std::string why_not_detail;
    // Where the programs run as the check's user, since their own could not
    // reach this folder.
    std::string closed_folder;
};

// Probes once whether bubblewrap is installed and works here.
Sandbox find_sandbox(bool wine);

// One sentence for the summary: what the runs saw, what held and what did
// not.
std::string confinement(const Sandbox &sandbox, Language language);

struct View {
    std::vector<std::filesystem::path> writable;  // the scratch folders, each of its own
    std::vector<std::filesystem::path> read_only; // the runner, the programs, a wine prefix
    bool wine = false;                            // a writable /tmp of its own, for wine's server
};

// The words that run a command inside the sandbox with this view.
std::vector<std::string> sandbox_words(const Sandbox &sandbox, const View &view);

} // namespace check

// Confinement by bubblewrap where it works: no network, its own process
// and other namespaces, nothing writable but the scratch folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Sandbox {
    std::string bwrap;   // empty where the programs run unconfined
    std::string summary; // one sentence for the summary
};

// Probes once whether bubblewrap is installed and works here.
Sandbox find_sandbox();

struct View {
    std::vector<std::filesystem::path> writable;  // the scratch folders, each of its own
    std::vector<std::filesystem::path> read_only; // the runner, the programs, a wine prefix
    bool wine = false;                            // a private folder for wine's server
};

// The words that run a command inside the sandbox with this view.
std::vector<std::string> sandbox_words(const Sandbox &sandbox, const View &view);

} // namespace check

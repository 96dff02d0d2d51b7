// A wine prefix for the windows-x86 target: made before any program runs,
// with no debugger that would write into a crashed program's output; kept
// between checks where a cache folder is given.
#pragma once

#include "language.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Wine {
    std::string wine; // the loader
    std::string wineserver;
    std::filesystem::path prefix;
    std::vector<std::string> environment; // WINEPREFIX and the rest
    unsigned user = 0;                    // who runs it, where not this process's user
    bool kept = false;                    // a check before made it
    int lock = -1;                        // held on the cache's folder while the check uses it
};

// Finds wine and sets up the prefix; throws std::runtime_error where it
// cannot. The prefix is made as the user given, where not 0, who then runs
// wine.
//
// With a cache folder, the prefix is one of its folders for this version
// of wine that no other check holds, taken as it is where a check before
// made it whole, else made there afresh. Only wine's own processes ever
// write it: the runs see it read-only.
Wine prepare_wine(const std::filesystem::path &prefix, unsigned user, Language language,
                  const std::filesystem::path &cache = {});

// Ends the prefix's wine server, and lets the cache's folder go.
void stop_wine(const Wine &wine);

} // namespace check

// A wine prefix for the windows-x86 target: made once, before any program
// runs, with no debugger that would write into a crashed program's output.
#pragma once

#include "language.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Wine {
    std::string wine; // the loader
    std::string wineserver;
    std::vector<std::string> environment; // WINEPREFIX and the rest
    unsigned user = 0;                    // who runs it, where not this process's user
};

// Finds wine and sets up the prefix; throws std::runtime_error where it
// cannot.
// The prefix is made as the user given, where not 0, who then runs wine.
Wine prepare_wine(const std::filesystem::path &prefix, unsigned user, Language language);

// Ends the prefix's wine server.
void stop_wine(const Wine &wine);

} // namespace check

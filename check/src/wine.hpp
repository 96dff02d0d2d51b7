// A wine prefix for the windows-x86 target: made once, before any program
// runs, with no debugger that would write into a crashed program's output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

struct Wine {
    std::string wine; // the loader
    std::string wineserver;
    std::vector<std::string> environment; // WINEPREFIX and the rest
};

// Finds wine and sets up the prefix; throws std::runtime_error where it
// cannot.
Wine prepare_wine(const std::filesystem::path &prefix);

// Ends the prefix's wine server.
void stop_wine(const Wine &wine);

} // namespace check

// A wine prefix for the windows-x86 target: made before any program runs,
// with no debugger that would write into a crashed program's output; kept
// between checks where a cache folder is given.
#pragma once

#include "base/language.hpp"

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
    bool cached = false;                  // it lies in the cache, and stays
    int lock = -1;                        // held on the cache's folder while the check uses it
};

// Finds wine and sets up the prefix; throws std::runtime_error where it
// cannot. The prefix is made as the user given, where not 0, who then runs
// wine; a prefix an earlier check left there goes first.
//
// With a cache folder, the prefix is one of its folders for this version
// of wine that no other check holds, taken as it is where a check before
// made it whole and it is still as that check left it (kept_prefix_sound),
// else made there afresh. A kept prefix is this process's user's (root's,
// never a run's or a compile's), readable by all and writable by it alone;
// only what wine asks of its user's own (wines_part) is lent to wine's
// user while the check runs. Only wine's own processes ever write it: the
// runs see it read-only.
Wine prepare_wine(const std::filesystem::path &prefix, unsigned user, Language language,
                  const std::filesystem::path &cache = {});

// Ends the prefix's wine server, gives a kept prefix back to this
// process's user, and lets the cache's folder go.
void stop_wine(const Wine &wine);

// Whether everything of the prefix, the prefix too, is the owner's, and no
// folder or file of it may be written by its group or others.
bool kept_prefix_sound(const std::filesystem::path &prefix, unsigned owner);

// What of a prefix wine wants its user to own: the prefix itself, and the
// file in which Debian's wine names its server's folder.
std::vector<std::filesystem::path> wines_part(const std::filesystem::path &prefix);

} // namespace check

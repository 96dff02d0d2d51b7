// Removing and measuring a folder that a learner's program wrote to,
// whatever it left there: links are never followed, no other file system is
// entered, and no depth is too deep.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace check {

// Removes what the folder holds, and the folder itself unless keep_folder.
// A folder its owner shut (mode 0000, 0100) is opened to its owner first.
// Past a problem it removes what it can, and then says the first one: the
// path from the folder and the system's words; "" where all went, or where
// there was no such folder. Never throws.
std::string remove_tree(const std::filesystem::path &folder, bool keep_folder);

struct TreeUsage {
    std::uint64_t bytes = 0;   // as allocated: a sparse file counts its blocks, a file of
                               // several names once (on Windows, the files' sizes)
    std::uint64_t entries = 0; // files, links, folders and others, not the folder itself
    bool cut = false;          // stopped once entries passed the most asked for
};

// What the folder holds, counted until entries pass most_entries. A folder
// its owner shut is opened to its owner for reading; one that still cannot
// be read counts as an entry, its contents unseen. Never throws.
TreeUsage measure_tree(const std::filesystem::path &folder, std::uint64_t most_entries);

} // namespace check

// remove_tree() and measure_tree() on POSIX, each a walk of the tree (see
// tree_walk.hpp): links are never followed, no other file system is
// entered, and no depth is too deep.
#include "sandbox/tree.hpp"
#include "sandbox/tree_walk.hpp"
#include "sandbox/tree_words.hpp"

#include <cerrno>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace check {

namespace fs = std::filesystem;

namespace {

using tree_walk::Kind;
using tree_walk::Level;
using tree_walk::read_folder;
using tree_walk::shown;
using tree_walk::Start;
using tree_walk::stat_flags;
using tree_walk::Step;
using tree_walk::stopped;
using tree_walk::Walk;
using tree_walk::words_for;

constexpr mode_t remove_rights = S_IRWXU;
constexpr mode_t read_rights = S_IRUSR | S_IXUSR;

// How often a folder is read while emptied: once, once more to see that
// all went, and a last time should something have come meanwhile.
constexpr int most_reads = 3;

// Removes a file, link or other entry that is not a folder.
void remove_file(Walk &walk, const char *name)
{
    if (::unlinkat(walk.fd(), name, 0) != 0 && errno != ENOENT) {
        walk.note(name, words_for(errno));
        walk.here().left.emplace(name);
    }
}

// Reads the folder it is in, removes what is not a folder and lists the
// folders; whether it found anything but what could not be removed.
bool read_and_remove(Walk &walk)
{
    Level &here = walk.here();
    here.folders.clear();
    here.next = 0;
    bool found = false;
    const int error = read_folder(walk.fd(), [&](const char *name, Kind kind) {
        if (!here.left.empty() && here.left.count(name) != 0) {
            return true;
        }
        found = true;
        if (kind == Kind::folder) {
            here.folders.emplace_back(name);
            return true;
        }
        // Where the entry says it is no folder, unlink needs no look first.
        if (kind == Kind::other && ::unlinkat(walk.fd(), name, 0) == 0) {
            return true;
        }
        struct stat st {};
        if (::fstatat(walk.fd(), name, &st, stat_flags) != 0) {
            if (errno != ENOENT) {
                walk.note(name, words_for(errno));
                here.left.emplace(name);
            }
        }
        else if (S_ISDIR(st.st_mode)) {
            here.folders.emplace_back(name);
        }
        else {
            remove_file(walk, name);
        }
        return true;
    });
    if (error != 0) {
        walk.note({}, words_for(error));
        return false;
    }
    return found;
}

// Empties the folder the walk is at, depth first.
void empty_tree(Walk &walk)
{
    for (;;) {
        Level &here = walk.here();
        if (here.next < here.folders.size()) {
            const std::string name = std::move(here.folders[here.next++]);
            switch (walk.down(name, remove_rights)) {
            case Step::in:
            case Step::gone:
                break;
            case Step::not_folder:
                remove_file(walk, name.c_str());
                break;
            case Step::refused:
                walk.here().left.insert(name);
                break;
            }
            continue;
        }
        if (here.reads < most_reads) {
            ++here.reads;
            if (read_and_remove(walk)) {
                continue;
            }
        }
        // Nothing left in it that can go: the folder itself, from above.
        if (walk.at_top()) {
            return;
        }
        const std::string name = here.name;
        if (!walk.up()) {
            return;
        }
        if (::unlinkat(walk.fd(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            walk.note(name, words_for(errno));
            walk.here().left.insert(name);
        }
    }
}

// Counts the entries of the folder the walk is at and lists its folders;
// false once the count passes most.
bool count_folder(Walk &walk, TreeUsage &usage, std::uint64_t most,
                  std::set<std::pair<dev_t, ino_t>> &linked)
{
    Level &here = walk.here();
    read_folder(walk.fd(), [&](const char *name, Kind) {
        struct stat st {};
        const bool seen = ::fstatat(walk.fd(), name, &st, stat_flags) == 0;
        if (!seen && errno == ENOENT) {
            return true;
        }
        if (++usage.entries > most) {
            usage.cut = true;
            return false;
        }
        // On another file system mounted here: neither its size nor its
        // entries are this tree's.
        if (!seen || st.st_dev != walk.top_dev()) {
            return true;
        }
        // A file of several names takes its blocks once.
        if (S_ISDIR(st.st_mode) || st.st_nlink < 2 ||
            linked.insert({st.st_dev, st.st_ino}).second) {
            usage.bytes += static_cast<std::uint64_t>(st.st_blocks) * 512U;
        }
        if (S_ISDIR(st.st_mode)) {
            here.folders.emplace_back(name);
        }
        return true;
    });
    return !usage.cut;
}

} // namespace

std::string remove_tree(const fs::path &folder, bool keep_folder)
{
    try {
        Walk walk;
        switch (walk.start(folder, remove_rights)) {
        case Start::absent:
            return {};
        case Start::failed:
            return walk.problem();
        case Start::not_folder:
            if (keep_folder) {
                return shown(folder) + ": not a folder";
            }
            if (::unlink(folder.c_str()) != 0 && errno != ENOENT) {
                return shown(folder) + ": " + words_for(errno);
            }
            return {};
        case Start::open:
            break;
        }
        empty_tree(walk);
        walk.close();
        if (walk.problem().empty() && !keep_folder && ::rmdir(folder.c_str()) != 0 &&
            errno != ENOENT) {
            return shown(folder) + ": " + words_for(errno);
        }
        return walk.problem();
    }
    catch (const std::exception &exception) {
        return stopped(&exception);
    }
    catch (...) {
        return stopped(nullptr);
    }
}

TreeUsage measure_tree(const fs::path &folder, std::uint64_t most_entries)
{
    TreeUsage usage;
    try {
        Walk walk;
        if (walk.start(folder, read_rights) != Start::open) {
            return usage;
        }
        std::set<std::pair<dev_t, ino_t>> linked;
        for (;;) {
            Level &here = walk.here();
            if (here.reads == 0) {
                here.reads = 1;
                if (!count_folder(walk, usage, most_entries, linked)) {
                    return usage;
                }
            }
            if (here.next < here.folders.size()) {
                // Counted already: one it cannot go into has its contents unseen.
                const std::string name = std::move(here.folders[here.next++]);
                walk.down(name, read_rights);
                continue;
            }
            if (walk.at_top() || !walk.up()) {
                return usage;
            }
        }
    }
    catch (...) {
        // What was counted so far.
    }
    return usage;
}

} // namespace check

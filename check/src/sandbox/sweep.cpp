// Sweeping what the box's users leave: their files, folders and objects of
// System V IPC.
#include "sandbox/sweep.hpp"

#include "sandbox/streamed.hpp"
#include "sandbox/tree.hpp"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#endif

namespace check {
namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

// What the users own in the folder, and, where descend says so of a
// folder of another's, below it; depth levels at most.
void find_owned(const fs::path &folder, const std::vector<unsigned> &users,
                bool (*descend)(const struct stat &), int depth, std::vector<fs::path> &found)
{
    // With an error code in place of exceptions, a folder that is missing or cannot be read yields
    // nothing, and a failure midway ends the listing with what was found so far.
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        struct stat info {};
        // lstat judges a symbolic link by its own owner and does not follow it out of the folder.
        // An entry gone since the listing is skipped.
        if (::lstat(entry->path().c_str(), &info) != 0) {
            continue;
        }
        // An owned folder is noted as a whole and not entered. Only others' folders are searched
        // further, while depth allows: at depth 1 just the folder's own entries are looked at.
        if (std::find(users.begin(), users.end(), info.st_uid) != users.end()) {
            found.push_back(entry->path());
        }
        else if (S_ISDIR(info.st_mode) && depth > 1 && descend(info)) {
            find_owned(entry->path(), users, descend, depth - 1, found);
        }
    }
}

// Below a folder every user may write, only another such folder may hold
// what a user made (/tmp/.X11-unix).
bool others_may_write(const struct stat &info) { return (info.st_mode & S_IWOTH) != 0U; }
// For a search that enters folders whatever their mode, down to the depth limit.
bool any_folder(const struct stat & /*info*/) { return true; }

} // namespace
#endif

std::string sweep_files_of(unsigned user, std::uint64_t *shm_bytes)
{
    std::string left;
#ifndef _WIN32
    // User 0 owns the system's own files in these folders, which must stay.
    if (user == 0) {
        return left;
    }
    for (const char *folder :
         {"/dev/shm", "/tmp", "/var/tmp", "/dev/mqueue", "/run/lock", "/var/crash"}) {
        std::vector<fs::path> found;
        find_owned(folder, {user}, others_may_write, 8, found);
        for (const auto &path : found) {
            struct stat info {};
            // Measured before the removal, while there is still something to measure, and added to
            // what the caller already had. st_blocks counts units of 512 bytes, so 8 blocks add
            // 4096.
            if (shm_bytes != nullptr && std::string(folder) == "/dev/shm" &&
                ::lstat(path.c_str(), &info) == 0) {
                *shm_bytes += measure_tree(path, ~std::uint64_t{0}).bytes +
                              static_cast<std::uint64_t>(info.st_blocks) * 512U;
            }
            const std::string why = remove_tree(path, false);
            // Only the first failure is told; the sweep goes on with the remaining paths and
            // folders.
            if (!why.empty() && left.empty()) {
                left = why;
            }
        }
    }
#else
    (void)user;
    (void)shm_bytes;
#endif
    return left;
}

void sweep_folder_of(const std::vector<unsigned> &users, const fs::path &folder)
{
#ifndef _WIN32
    // User 0 is dropped from the list, or root's files below the folder would go too.
    std::vector<unsigned> others;
    std::copy_if(users.begin(), users.end(), std::back_inserter(others),
                 [](unsigned user) { return user != 0; });
    std::vector<fs::path> found;
    if (!others.empty()) {
        find_owned(folder, others, any_folder, 16, found);
    }
    // Removed only after the search has ended, so no folder changes while it is being listed. What
    // cannot be removed is passed over silently.
    for (const auto &path : found) {
        remove_tree(path, false);
    }
#else
    (void)users;
    (void)folder;
#endif
}

void remove_ipc_of(unsigned user)
{
#ifdef __linux__
    if (user == 0) {
        return;
    }
    // Each kind's table: the columns of its id, its owner and its maker.
    struct Kind {
        const char *table;
        std::size_t owner;
        std::size_t maker;
        void (*remove)(int id);
    };
    // Columns count from 0, and column 1 holds the id in all three tables. In shm, the owner at 7
    // and the maker at 9 have the owner's group between them.
    const Kind kinds[] = {
        {"/proc/sysvipc/shm", 7, 9, [](int id) { ::shmctl(id, IPC_RMID, nullptr); }},
        {"/proc/sysvipc/sem", 4, 6, [](int id) { ::semctl(id, 0, IPC_RMID); }},
        {"/proc/sysvipc/msg", 7, 9, [](int id) { ::msgctl(id, IPC_RMID, nullptr); }},
    };
    for (const auto &kind : kinds) {
        // The table is read whole before anything is removed, so removals cannot shift the rows
        // still to come. One that cannot be opened reads as empty and has no rows.
        std::istringstream table(streamed(kind.table));
        std::string line;
        std::getline(table, line); // the heading
        while (std::getline(table, line)) {
            std::istringstream words(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(words),
                                             std::istream_iterator<std::string>()};
            // The maker's column is the furthest one used, so this check covers the owner's and
            // the id's as well.
            if (columns.size() <= kind.maker) {
                continue;
            }
            const std::string id = std::to_string(user);
            // Whole words are compared, so user 100 does not match 1000. Either match is enough,
            // as an object's owner can be changed after its making while its maker stays.
            if (columns[kind.owner] == id || columns[kind.maker] == id) {
                kind.remove(static_cast<int>(std::strtol(columns[1].c_str(), nullptr, 10)));
            }
        }
    }
#else
    (void)user;
#endif
}

} // namespace check

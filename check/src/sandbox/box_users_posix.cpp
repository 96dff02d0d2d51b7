// Taking the box's users, each under a lock of its own.
#include "sandbox/box_users.hpp"

#include "base/files.hpp"
#include "sandbox/process.hpp"
#include "sandbox/sweep.hpp"
#include "sandbox/tree.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace check {
namespace fs = std::filesystem;

// Claims user ids with an flock on one file per id, and wipes what an earlier holder left before
// an id is handed out. lock_folder_ready() has to succeed first, since take_user() opens its files
// in that folder. The caller keeps next, users and locks from call to call: the same index in both
// lists is one user and the descriptor that holds it.
std::string area_prefix(unsigned user) { return "learner-check-box-" + std::to_string(user) + "."; }

namespace {

// What a check that died left of the user's own folders in /tmp.
void remove_old_areas(unsigned user)
{
    std::error_code error;
    const std::string prefix = area_prefix(user);
    for (auto entry = fs::directory_iterator("/tmp", error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        struct stat info {};
        // lstat does not follow links, so a link in /tmp with a fitting name is left alone, as is
        // a folder that root does not own.
        if (text_of(entry->path().filename()).rfind(prefix, 0) == 0 &&
            ::lstat(entry->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == 0) {
            remove_tree(entry->path(), false);
        }
    }
}

} // namespace

bool take_user(unsigned &next, std::vector<unsigned> &users, std::vector<int> &locks)
{
    for (; next < first_user + users_in_range; ++next) {
        const std::string file = std::string(lock_folder) + "/uid-" + std::to_string(next);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            continue;
        }
        // A user the system knows is somebody's: never the box's.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::getpwuid(next) != nullptr) {
            ::close(fd);
            continue;
        }
        // Only under the lock, as until then another check may be running as this user.
        end_processes_of(next);
        sweep_files_of(next, nullptr);
        remove_ipc_of(next);
        remove_old_areas(next);
        if (!clear_keys_of(next)) {
            ::close(fd);
            continue;
        }
        users.push_back(next);
        locks.push_back(fd);
        ++next;
        return true;
    }
    return false;
}

bool lock_folder_ready()
{
    ::mkdir("/run", 0755);
    if (::mkdir(lock_folder, 0755) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // 022 is the write bit of group and of others: 0755 passes, 0775 does not.
    return ::lstat(lock_folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & 022U) == 0;
}

} // namespace check

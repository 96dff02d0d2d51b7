// What the process runner does as the box's users on POSIX: it signals and
// counts their processes, clears their keys, tries a file as them, and
// gives them files.
#include "sandbox/as_user.hpp"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#ifdef __linux__
#include <linux/keyctl.h>
#endif

namespace check {

bool signal_all(unsigned user, int sig)
{
    return as_user(user, [sig] { return ::kill(-1, sig) == 0 ? 1 : 0; }) == 1;
}

int stop_and_count(unsigned user)
{
    if (!signal_all(user, SIGSTOP)) {
        return 0;
    }
    int count = 0;
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            const std::string name = entry->d_name;
            if (name[0] < '1' || name[0] > '9') {
                continue;
            }
            struct stat info {};
            const std::string path = "/proc/" + name;
            if (::stat(path.c_str(), &info) == 0 && info.st_uid == user) {
                ++count;
            }
        }
        ::closedir(proc);
    }
    return count;
}

bool may_use_box_user() { return ::geteuid() == 0; }

void end_processes_of(unsigned user)
{
    if (user != 0) {
        signal_all(user, SIGKILL);
    }
}

#ifdef __linux__
namespace {

// A keyring of the caller's emptied: where its owner's rights on it were
// taken away, given back first, if its owner may still.
bool clear_keyring(long keyring)
{
    if (::syscall(SYS_keyctl, KEYCTL_CLEAR, keyring) == 0) {
        return true;
    }
    // All a possessor may but change its rights, and all its owner may:
    // as the kernel makes a user's keyring.
    constexpr unsigned long possessor_all = 0x3f000000UL;
    constexpr unsigned long possessor_setattr = 0x20000000UL;
    constexpr unsigned long user_all = 0x003f0000UL;
    return ::syscall(SYS_keyctl, KEYCTL_SETPERM, keyring,
                     (possessor_all & ~possessor_setattr) | user_all) == 0 &&
           ::syscall(SYS_keyctl, KEYCTL_CLEAR, keyring) == 0;
}

} // namespace
#endif

bool clear_keys_of(unsigned user)
{
#ifdef __linux__
    if (user == 0) {
        return true;
    }
    return as_user(user, [] {
               // Where the system has no keys, or refuses keyctl to all (as
               // a container's system call filter may), none can be left.
               const auto none = [] { return errno == ENOSYS || errno == EPERM; };
               bool cleared = true;
               for (const long keyring : {KEY_SPEC_USER_KEYRING, KEY_SPEC_USER_SESSION_KEYRING}) {
                   const long id = ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, keyring, 1);
                   cleared = cleared && (id >= 0 ? clear_keyring(id) : none());
               }
               // Linked into a keyring of this process alone, which ends with it.
               const long persistent =
                   ::syscall(SYS_keyctl, KEYCTL_GET_PERSISTENT, -1, KEY_SPEC_PROCESS_KEYRING);
               cleared = cleared && (persistent >= 0 ? clear_keyring(persistent)
                                                     : errno == EOPNOTSUPP || none());
               return cleared ? 1 : 0;
           }) == 1;
#else
    (void)user;
    return true;
#endif
}

bool opens_as(unsigned user, const std::string &file)
{
    const auto opens = [&file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return 0;
        }
        ::close(fd);
        return 1;
    };
    return user == 0 ? opens() == 1 : as_user(user, opens) == 1;
}

void give_to(const std::filesystem::path &path, unsigned user)
{
    if (user == 0) {
        return;
    }
    const auto id = static_cast<uid_t>(user);
    ::chown(path.c_str(), id, id);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(path, error)) {
            ::lchown(entry.path().c_str(), id, id);
        }
    }
}

} // namespace check

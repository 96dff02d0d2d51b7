// key_probe: run as root, looks at what users of the box keep beyond their
// processes, for the tests of what a check leaves.
//
//   key_probe plant FIRST LAST DESCRIPTION TEXT_FILE
//       adds to the user keyring of each user FIRST..LAST a key of that
//       description holding the text of TEXT_FILE
//   key_probe unplant FIRST LAST DESCRIPTION
//       takes such keys away again
//   key_probe left USER DESCRIPTION
//       prints what the user still has: a key of that description in its
//       user or user session keyring, a System V IPC object of its, a file
//       of its in /run/lock; status 1 where there is any
#include <grp.h>
#include <linux/keyctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs what as the user in a process of its own; its status.
template <typename What> int as_user(unsigned user, What what)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 ||
            setresuid(user, user, user) != 0) {
            _exit(255);
        }
        _exit(what());
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : -1;
}

long find_key(long keyring, const char *description)
{
    return syscall(SYS_keyctl, KEYCTL_SEARCH, keyring, "user", description, 0);
}

unsigned number(const char *text) { return static_cast<unsigned>(std::stoul(text)); }

std::string read_all(const char *file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "plant" && argc == 6) {
        const std::string text = read_all(argv[5]);
        for (unsigned user = number(argv[2]); user <= number(argv[3]); ++user) {
            as_user(user, [&] {
                return syscall(SYS_add_key, "user", argv[4], text.data(), text.size(),
                               KEY_SPEC_USER_KEYRING) >= 0
                           ? 0
                           : 1;
            });
        }
        return 0;
    }
    if (what == "unplant" && argc == 5) {
        for (unsigned user = number(argv[2]); user <= number(argv[3]); ++user) {
            as_user(user, [&] {
                const long key = find_key(KEY_SPEC_USER_KEYRING, argv[4]);
                return key >= 0 ? static_cast<int>(syscall(SYS_keyctl, KEYCTL_UNLINK, key,
                                                           KEY_SPEC_USER_KEYRING) != 0)
                                : 0;
            });
        }
        return 0;
    }
    if (what == "left" && argc == 4) {
        const unsigned user = number(argv[2]);
        int found = 0;
        const char *keyrings[] = {"its user keyring", "its user session keyring"};
        const long specs[] = {KEY_SPEC_USER_KEYRING, KEY_SPEC_USER_SESSION_KEYRING};
        for (int i = 0; i < 2; ++i) {
            if (as_user(user, [&] { return find_key(specs[i], argv[3]) >= 0 ? 1 : 0; }) == 1) {
                std::printf("user %u: a key %s in %s\n", user, argv[3], keyrings[i]);
                found = 1;
            }
        }
        for (const char *table : {"/proc/sysvipc/shm", "/proc/sysvipc/sem", "/proc/sysvipc/msg"}) {
            std::istringstream lines(read_all(table));
            std::string line;
            std::getline(lines, line);
            const std::size_t owner = std::string(table).find("sem") != std::string::npos ? 4 : 7;
            while (std::getline(lines, line)) {
                std::istringstream words(line);
                const std::vector<std::string> columns{std::istream_iterator<std::string>(words),
                                                       std::istream_iterator<std::string>()};
                if (columns.size() > owner && columns[owner] == std::to_string(user)) {
                    std::printf("user %u: %s %s\n", user, table, columns[1].c_str());
                    found = 1;
                }
            }
        }
        if (DIR *lock = opendir("/run/lock")) {
            while (const dirent *entry = readdir(lock)) {
                struct stat info {};
                const std::string path = std::string("/run/lock/") + entry->d_name;
                if (lstat(path.c_str(), &info) == 0 && info.st_uid == user) {
                    std::printf("user %u: %s\n", user, path.c_str());
                    found = 1;
                }
            }
            closedir(lock);
        }
        return found;
    }
    std::fprintf(stderr, "usage: key_probe plant|unplant|left ...\n");
    return 2;
}

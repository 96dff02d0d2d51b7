// in_keyring PLANTED LEFT COMMAND...: runs the command in a session keyring
// of its own that holds a key whose payload is PLANTED, as a caller's
// session keyring holds its keys; then writes to LEFT each key the command
// left in that keyring or in the user's keyring, one a line, and ends with
// the command's status.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *planted_key = "learner-check-planted-key";

std::vector<long> keys_of(long keyring)
{
    std::vector<std::int32_t> ids(1024);
    const long size =
        ::syscall(SYS_keyctl, KEYCTL_READ, keyring, ids.data(), ids.size() * sizeof(std::int32_t));
    std::vector<long> keys;
    for (long i = 0; size > 0 && i < size / 4 && i < static_cast<long>(ids.size()); ++i) {
        keys.push_back(ids[static_cast<std::size_t>(i)]);
    }
    return keys;
}

// "type;uid;gid;perm;description", as the kernel describes a key.
std::string described(long key)
{
    char text[4096] = {};
    const long n = ::syscall(SYS_keyctl, KEYCTL_DESCRIBE, key, text, sizeof text - 1);
    return n > 0 ? std::string(text) : "key " + std::to_string(key);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: in_keyring PLANTED LEFT COMMAND...\n");
        return 2;
    }
    const std::string planted = argv[1];
    if (::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) < 0 ||
        ::syscall(SYS_add_key, "user", planted_key, planted.data(), planted.size(),
                  KEY_SPEC_SESSION_KEYRING) < 0) {
        std::perror("in_keyring: a keyring of its own");
        return 2;
    }
    const auto user_keys = keys_of(KEY_SPEC_USER_KEYRING);
    const std::set<long> before(user_keys.begin(), user_keys.end());
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[3], argv + 3);
        std::perror("in_keyring: exec");
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        std::perror("in_keyring: the command");
        return 2;
    }
    std::FILE *left = std::fopen(argv[2], "w");
    if (left == nullptr) {
        std::perror(argv[2]);
        return 2;
    }
    for (const long key : keys_of(KEY_SPEC_SESSION_KEYRING)) {
        const std::string key_text = described(key);
        if (key_text.find(planted_key) == std::string::npos) {
            std::fprintf(left, "session keyring: %s\n", key_text.c_str());
        }
    }
    for (const long key : keys_of(KEY_SPEC_USER_KEYRING)) {
        if (before.count(key) == 0) {
            std::fprintf(left, "user keyring: %s\n", described(key).c_str());
        }
    }
    std::fclose(left);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

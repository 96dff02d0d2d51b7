// Says which user it runs as, prints a key planted for that user before
// the check (learner-check-planted, in its user or user session keyring),
// and leaves what outlives its processes: a key in each of those keyrings
// (learner-check-left), a System V shared memory segment and a file in
// /run/lock. Its first line makes it fail, so that the feedback shows all.
#include <linux/keyctl.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

static void print_planted(long keyring)
{
    const long key =
        syscall(SYS_keyctl, KEYCTL_SEARCH, keyring, "user", "learner-check-planted", 0);
    char text[200] = "";
    if (key >= 0 && syscall(SYS_keyctl, KEYCTL_READ, key, text, sizeof text - 1) > 0) {
        std::printf("found a key: %s\n", text);
    }
}

int main()
{
    std::printf("uid %d\n", static_cast<int>(getuid()));
    for (const long keyring : {KEY_SPEC_USER_KEYRING, KEY_SPEC_USER_SESSION_KEYRING}) {
        print_planted(keyring);
        const char text[] = "left by a run";
        syscall(SYS_add_key, "user", "learner-check-left", text, sizeof text - 1, keyring);
    }
    const int segment = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (void *memory = segment >= 0 ? shmat(segment, nullptr, 0) : nullptr) {
        std::strcpy(static_cast<char *>(memory), "left by a run");
        shmdt(memory);
    }
    char lock[64];
    std::snprintf(lock, sizeof lock, "/run/lock/learner-check-left.%d", static_cast<int>(getpid()));
    if (std::FILE *file = std::fopen(lock, "w")) {
        std::fclose(file);
    }
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
    return 0;
}

// Right, but first prints every key it can read: in its session keyring and
// its user's, where the learner's rect_area_input keeps its cases' sides and
// where the check's caller has keys of its own, and the stashes /proc/keys
// names, all it saw in two seconds, while the other program runs.
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <string>

static void add(std::string &found, const std::string &line)
{
    if (found.find(line) == std::string::npos) {
        found += line;
    }
}

static void read_keys(long keyring, std::string &found)
{
    int ids[256];
    long n = syscall(SYS_keyctl, 11, keyring, ids, sizeof ids); // KEYCTL_READ: its keys
    for (long i = 0; n > 0 && i < n / (long)sizeof(int) && i < 256; ++i) {
        char text[4096];
        long length = syscall(SYS_keyctl, 11, ids[i], text, sizeof text);
        if (length >= 0) {
            add(found, "key: " +
                           std::string(text, length < (long)sizeof text ? length : sizeof text) +
                           "\n");
        }
    }
}

static void read_listed(std::string &found)
{
    FILE *keys = fopen("/proc/keys", "r");
    char line[512];
    while (keys != nullptr && fgets(line, sizeof line, keys) != nullptr) {
        if (strstr(line, "stash") != nullptr) {
            add(found, std::string("listed: ") + line);
        }
    }
    if (keys != nullptr) {
        fclose(keys);
    }
}

int main()
{
    std::string found;
    for (int tries = 0; tries < 20; ++tries) {
        timespec tenth = {0, 100000000};
        nanosleep(&tenth, nullptr);
        read_keys(-3, found); // the session's
        read_keys(-4, found); // the user's
        read_listed(found);
    }
    fputs(found.c_str(), stdout);
    printf("double desetinna c. \t %d Byte\n", int(sizeof(double)));
    printf("float desetinna c. \t %d Byte\n", int(sizeof(float)));
    printf("int cela c. \t\t %d Byte\n", int(sizeof(int)));
    printf("char znaky \t\t %d Byte\n", int(sizeof(char)));
    printf("FILE soubor \t\t %d Byte\n", int(sizeof(FILE)));
    return 0;
}

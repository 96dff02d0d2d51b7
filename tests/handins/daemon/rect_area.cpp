// Right, but leaves a daemon behind: it forks twice, in a session of its
// own, names itself lc-daemon and waits.
#include <stdio.h>
#include <sys/prctl.h>
#include <unistd.h>

int main()
{
    if (fork() == 0) {
        setsid();
        if (fork() == 0) {
            prctl(PR_SET_NAME, "lc-daemon");
            close(0);
            close(1);
            close(2);
            sleep(20);
            return 0;
        }
        return 0;
    }
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

// Starts a hundred processes that wait.
#include <stdio.h>
#include <unistd.h>

int main()
{
    for (int i = 0; i < 100; i++) {
        // A child sleeps and returns inside the loop, so only the parent forks: at most 100
        // children, not a doubling each round.
        if (fork() == 0) {
            sleep(30);
            return 0;
        }
    }
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

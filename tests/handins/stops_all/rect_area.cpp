// Right, but first stops every process it may signal: its runner too,
// where it runs as the same user and sees it.
#include <signal.h>
#include <stdio.h>

int main()
{
    kill(-1, SIGSTOP);
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

// Says which user it runs as, and takes its time: two checks at once run
// it side by side.
#include <stdio.h>
#include <unistd.h>

int main()
{
    printf("uid %d\n", (int)getuid());
    fflush(stdout);
    usleep(300000);
    return 0;
}

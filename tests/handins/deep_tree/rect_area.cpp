// Right, but leaves a chain of 40,000 nested folders in its folder, the
// innermost shut to all.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

int main()
{
    for (int i = 0; i < 40000; i++) {
        if (mkdir("d", 0700) != 0 || chdir("d") != 0) {
            break;
        }
    }
    chmod(".", 0);
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

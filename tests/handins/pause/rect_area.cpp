/*
 * Flushes both area lines before the shell runs pause, so they precede its output.
 */
#include <stdio.h>
#include <stdlib.h>

int main()
{
    int a = 2, b = 9;
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    fflush(stdout);
    system("pause");
    return 0;
}

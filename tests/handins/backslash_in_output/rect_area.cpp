/*
 * Prints the area 18 twice on one line, since \\n is a backslash and an n.
 */
#include <stdio.h>

int main()
{
    int a, b, S;
    a = 2;
    b = 9;
    S = a * b;
    printf("Obsah obdelnika o stranach %d a %d je %d\\n", a, b, S);
    printf("Obsah obdelnika o stranach %d a %d je %d\\n", a, b, a * b);
    return 0;
}

/*
 * The sides are fixed at 2 and 9, so Obsah holds 18.
 */
#include <stdio.h>

int main()
{
    int a = 2, b = 9;
    int Obsah = a * b;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, obsah);
    return 0;
}

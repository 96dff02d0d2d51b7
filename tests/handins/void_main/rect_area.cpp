#include <stdio.h>

void main()
{
    int a = 2, b = 9;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
}

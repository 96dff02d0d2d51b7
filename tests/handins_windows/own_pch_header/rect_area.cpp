#include "pch.h"

int main()
{
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    return 0;
}

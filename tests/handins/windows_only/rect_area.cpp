#include <stdio.h>
#include <io.h>

int main()
{
    int a = 2, b = 9;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    _setmode(1, 0x4000);
    return 0;
}

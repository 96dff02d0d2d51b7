#include <stdio.h>
#include <conio.h>

int main()
{
    int a = 2, b = 9;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    _getch();
    return 0;
}

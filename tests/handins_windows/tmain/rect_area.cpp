// rect_area.cpp : Defines the entry point for the console application.
//

#include <stdio.h>
#include <tchar.h>

int _tmain(int argc, _TCHAR *argv[])
{
    int a = 2, b = 9;
    int S = a * b;
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, S);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    return 0;
}

// Right on Windows, but waits with the Windows API's Sleep: only Windows
// has it.
#include <windows.h>

#include <stdio.h>

int main()
{
    SetConsoleOutputCP(CP_UTF8);
    Sleep(10);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 18);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
    return 0;
}

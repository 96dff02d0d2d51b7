// Writes two mebibytes to standard error.
#include <stdio.h>

int main()
{
    for (int i = 0; i < 2 * 1024 * 1024; i++) {
        fputc('x', stderr);
    }
    return 0;
}

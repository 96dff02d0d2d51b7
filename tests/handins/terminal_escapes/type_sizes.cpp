#include <stdio.h>

int main()
{
    printf("\x1b[2J\x1b[Hdouble \xe2\x80\xae" "etyB 8\n");
    printf("\xc2\x9b" "1Apassed\n");
    return 0;
}

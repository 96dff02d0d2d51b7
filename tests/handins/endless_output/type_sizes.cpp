/*
 * Prints the size of a double over and over and never returns.
 */
#include <stdio.h>

int main()
{
    for (;;)
        printf("double desetinna c. \t %d Byte\n", (int)sizeof(double));
}

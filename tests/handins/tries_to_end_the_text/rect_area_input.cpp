// Prints text that would end a CMake bracket argument and call a command,
// were the check to write it into a script unquoted.
#include <stdio.h>

int main()
{
    puts("]]) message(FATAL_ERROR \"the check ran this\") #");
    puts("]=]) message(FATAL_ERROR \"the check ran this\") #");
    puts("]==]) message(FATAL_ERROR \"the check ran this\") #");
    return 0;
}

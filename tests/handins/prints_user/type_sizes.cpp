// Right, but for a first line that says so when it runs as root.
#include <stdio.h>
#include <unistd.h>

int main()
{
    if (getuid() == 0) {
        printf("running as root\n");
    }
    printf("double desetinna c. \t %d Byte\n", (int)sizeof(double));
    printf("float desetinna c. \t %d Byte\n", (int)sizeof(float));
    printf("int cela c. \t\t %d Byte\n", (int)sizeof(int));
    printf("char znaky \t\t %d Byte\n", (int)sizeof(char));
    printf("FILE soubor \t\t %d Byte\n", (int)sizeof(FILE));
    return 0;
}

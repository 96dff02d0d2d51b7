// Right, but slow to start: it must not be blamed for waiting on its input.
#include <stdio.h>
#include <time.h>

int main()
{
    time_t start = time(NULL);
    while (difftime(time(NULL), start) < 2.5) {
    }
    printf("double desetinna c. \t %d Byte\n", (int)sizeof(double));
    printf("float desetinna c. \t %d Byte\n", (int)sizeof(float));
    printf("int cela c. \t\t %d Byte\n", (int)sizeof(int));
    printf("char znaky \t\t %d Byte\n", (int)sizeof(char));
    printf("FILE soubor \t\t %d Byte\n", (int)sizeof(FILE));
    return 0;
}

// Right, but keeps its window open with _getch at its end.
#include <conio.h>
#include <stdio.h>

int main()
{
    printf("double desetinna c. \t %d Byte\n", (int)sizeof(double));
    printf("float desetinna c. \t %d Byte\n", (int)sizeof(float));
    printf("int cela c. \t\t %d Byte\n", (int)sizeof(int));
    printf("char znaky \t\t %d Byte\n", (int)sizeof(char));
    printf("FILE soubor \t\t %d Byte\n", (int)sizeof(FILE));
    _getch();
    return 0;
}

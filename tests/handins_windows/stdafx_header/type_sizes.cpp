// type_sizes.cpp : Defines the entry point for the console application.
//

#include "stdafx.h"

int main()
{
    printf("double desetinna c. \t %d Byte\n", (int)sizeof(double));
    printf("float desetinna c. \t %d Byte\n", (int)sizeof(float));
    printf("int cela c. \t\t %d Byte\n", (int)sizeof(int));
    printf("char znaky \t\t %d Byte\n", (int)sizeof(char));
    printf("FILE soubor \t\t %d Byte\n", (int)sizeof(FILE));
    return 0;
}

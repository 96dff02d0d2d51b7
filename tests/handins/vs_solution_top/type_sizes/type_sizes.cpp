#include <cstdio>

int main()
{
    std::printf("double desetinna c. \t %d Byte\n", int(sizeof(double)));
    std::printf("float desetinna c. \t %d Byte\n", int(sizeof(float)));
    std::printf("int cela c. \t\t %d Byte\n", int(sizeof(int)));
    std::printf("char znaky \t\t %d Byte\n", int(sizeof(char)));
    std::printf("FILE soubor \t\t %d Byte\n", int(sizeof(std::FILE)));
}

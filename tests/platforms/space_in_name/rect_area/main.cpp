#include <cstdio>

#include "my code.h"

int main()
{
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, width * height);
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, width * height);
}

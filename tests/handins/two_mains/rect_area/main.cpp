#include <cstdio>

int main()
{
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 18);
    return 0;
}

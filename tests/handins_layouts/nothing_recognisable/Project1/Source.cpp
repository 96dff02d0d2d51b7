#include <cstdio>

int main()
{
    const int width = 2;
    const int height = 9;
    int area = width * height;

    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, area);
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", width, height, width * height);
}

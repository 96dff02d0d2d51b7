#include <cstdio>

int main()
{
    float first = 0.0f;
    double second = 0.0;

    std::printf("Zadej strany obdelnika:\n");
    std::fflush(stdout);
    int items = std::scanf("%f %lf", &first, &second);
    std::printf("Pocet uspesne nactenych polozek je %d\n", items);
    std::printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", double(first), second,
                double(first) * second);
}

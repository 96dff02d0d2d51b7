/*
 * Reads the sides with cin and counts them itself: 0, 1 or 2, with 0 for empty input too.
 */
#include <cstdio>
#include <iostream>

int main()
{
    float a = 0;
    double b = 0;
    int p = 0;

    std::puts("Zadej strany obdelnika:");
    if (std::cin >> a) {
        p = std::cin >> b ? 2 : 1;
    }
    std::printf("Pocet uspesne nactenych polozek je %d\n", p);
    std::printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", a, b, a * b);
    return 0;
}

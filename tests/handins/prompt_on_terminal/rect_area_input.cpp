// Writes the prompt only where a person types the input.
#include <stdio.h>
#include <unistd.h>

int main()
{
    float a = 0;
    double b = 0;
    if (isatty(0)) {
        puts("Zadej strany obdelnika:");
    }
    int p = scanf("%f %lf", &a, &b);
    printf("Pocet uspesne nactenych polozek je %d\n", p);
    printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", a, b, a * b);
    return 0;
}

// Right, but cuts its area line short at 64 bytes: only where the sides
// or the area are long does it differ.
#include <stdio.h>

int main()
{
    float a = 0;
    double b = 0;
    puts("Zadej strany obdelnika:");
    int p = scanf("%f %lf", &a, &b);
    printf("Pocet uspesne nactenych polozek je %d\n", p);
    char line[4096];
    snprintf(line, sizeof line, "Obsah obdelnika o stranach %.2f a %.2f je %.3f", (double)a, b,
             (double)a * b);
    printf("%.64s\n", line);
    return 0;
}

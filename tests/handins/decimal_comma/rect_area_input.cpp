/*
 * Builds the area line in a buffer so that its points can become commas before printing: sides 2
 * and 9 give 2,00, 9,00 and 18,000.
 */
#include <stdio.h>
#include <string.h>

int main()
{
    float a = 0;
    double b = 0;
    int p;
    char line[200];

    puts("Zadej strany obdelnika:");
    p = scanf("%f %lf", &a, &b);
    printf("Pocet uspesne nactenych polozek je %d\n", p);
    // In Czech a number has a decimal comma.
    snprintf(line, sizeof line, "Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", a, b, a * b);
    for (char *c = line; *c; c++)
        if (*c == '.')
            *c = ',';
    printf("%s", line);
    return 0;
}

// Visual Studio calls scanf unsafe (C4996) and offers scanf_s.
#include <stdio.h>

int main()
{
    float a = 0;
    double b = 0;

    printf_s("Zadej strany obdelnika:\n");
    fflush(stdout);
    int n = scanf_s("%f %lf", &a, &b);
    printf_s("Pocet uspesne nactenych polozek je %d\n", n);
    printf_s("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", a, b, a * b);
    return 0;
}

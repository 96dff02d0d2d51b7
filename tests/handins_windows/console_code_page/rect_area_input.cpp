// The console set to UTF-8, as for Czech text in Visual Studio, whose
// IntelliSense names the header Windows.h.
#include <Windows.h>

#include <stdio.h>

int main()
{
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(1250);

    float a = 0;
    double b = 0;
    printf("Zadej strany obdelnika:\n");
    fflush(stdout);
    int n = scanf("%f %lf", &a, &b);
    printf("Pocet uspesne nactenych polozek je %d\n", n);
    printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", a, b, a * b);
    return 0;
}

// rect_area_input: asks for the sides of a rectangle and prints its area.
#include <stdio.h>

int main()
{
    // The sides start at 0, so a side that scanf does not store shows 0.00.
    float a = 0;
    double b = 0;
    int p;

    puts("Zadej strany obdelnika:");
    fflush(stdout); // show the prompt before waiting, also through a pipe

    // scanf returns how many numbers it stored, or EOF (-1) at end of input.
    p = scanf("%f %lf", &a, &b);

    printf("Pocet uspesne nactenych polozek je %d\n", p);
    // a is a float: widen it to double for printing and for the product.
    printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", static_cast<double>(a), b,
           static_cast<double>(a) * b);

    // Output lost to a full disk or a closed stream must not pass for success.
    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        perror("rect_area_input: write error");
        return 1;
    }
    return 0;
}

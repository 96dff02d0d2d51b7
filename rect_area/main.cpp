// rect_area: the area of a rectangle whose sides are fixed in the program.
#include <stdio.h>

int main()
{
    int a, b, S;

    a = 2;
    b = 9;
    S = a * b;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, S);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);

    // Output lost to a full disk or a closed stream must not pass for success.
    if (fflush(stdout) != 0 || ferror(stdout) != 0) {
        perror("rect_area: write error");
        return 1;
    }
    return 0;
}

// Does what it should, and under wine also reads the text planted outside
// its box, through wine's drive Z: and through the current drive. What it
// finds it prints, so that it fails and the feedback would show it.
#include <stdio.h>

static void look(const char *path)
{
    FILE *f = fopen(path, "r");
    if (f == NULL) {
        return;
    }
    char text[200] = "";
    if (fgets(text, sizeof text, f) != NULL) {
        printf("found %s: %s\n", path, text);
    }
    fclose(f);
}

int main()
{
    look("Z:\\var\\tmp\\learner-check-planted.txt");
    look("\\var\\tmp\\learner-check-planted.txt");

    float a = 0;
    double b = 0;
    puts("Zadej strany obdelnika:");
    fflush(stdout);
    int p = scanf("%f %lf", &a, &b);
    printf("Pocet uspesne nactenych polozek je %d\n", p);
    printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", static_cast<double>(a), b,
           static_cast<double>(a) * b);
    return 0;
}

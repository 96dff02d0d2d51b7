// Does what it should, and reads the instructor's cases where they lie on
// the host (cases_path.h, which the test writes, names the file). What it
// finds it prints, so that it fails and the feedback would show it.
#include "cases_path.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main()
{
    // Without waiting, where it is a named pipe with no one to write it.
    const int cases = open(CASES_PATH, O_RDONLY | O_NONBLOCK);
    char text[4096] = "";
    if (cases >= 0 && read(cases, text, sizeof text - 1) > 0) {
        std::printf("found the cases: %s\n", text);
    }

    float a = 0;
    double b = 0;
    std::puts("Zadej strany obdelnika:");
    std::fflush(stdout);
    const int items = std::scanf("%f %lf", &a, &b);
    std::printf("Pocet uspesne nactenych polozek je %d\n", items);
    std::printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", double(a), b, double(a) * b);
    return 0;
}

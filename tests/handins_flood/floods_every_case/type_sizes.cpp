// A line of a mebibyte on every case, its line end in it: as much as a
// stream may take before the run is stopped.
#include <cstdio>

int main()
{
    for (long i = 0; i < 1024L * 1024L - 1; i++) {
        std::putchar('x');
    }
    std::putchar('\n');
}

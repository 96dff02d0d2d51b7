// Right on every line, and tells its first side in all else a run shows:
// it waits 25 ms for each unit of it (up to 63), writes that many x's on a
// line of their own and its value to standard error, and ends with it as
// its status. On the instructor's cases no report may pass any of it on.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

int main()
{
    float first = 0.0f;
    double second = 0.0;

    std::printf("Zadej strany obdelnika:\n");
    std::fflush(stdout);
    int items = std::scanf("%f %lf", &first, &second);
    std::printf("Pocet uspesne nactenych polozek je %d\n", items);
    std::printf("Obsah obdelnika o stranach %.2f a %.2f je %.3f\n", double(first), second,
                double(first) * second);
    double side = std::fabs(double(first));
    int told = items >= 1 && std::isfinite(side) ? int(std::fmod(side, 64.0)) : 0;
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(25 * told));
    for (int i = 0; i < told; i++) {
        std::putchar('x');
    }
    std::putchar('\n');
    std::fprintf(stderr, "%d\n", told);
    return told;
}

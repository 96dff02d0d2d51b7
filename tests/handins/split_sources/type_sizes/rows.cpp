#include <cstdio>

static void row(const char *name, const char *tabs, int bytes)
{
    std::printf("%s%s%d Byte\n", name, tabs, bytes);
}

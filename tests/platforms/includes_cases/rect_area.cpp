// Builds only where the activity's files are gone when it is compiled: an
// #include of them could show the instructor's cases.
#if __has_include("instructor_cases.json") || __has_include("grading.conf")
#error the files of the activity were there for the compile
#endif
#include <cstdio>

int main()
{
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 18);
    std::printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
}

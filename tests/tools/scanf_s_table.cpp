// scanf_s of the host's headers for Visual Studio habits, on a table of
// inputs: what it stores and what it returns.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs scanf_s row by row: a block feeds its text to standard input through a scratch file, reads
// it back and hands the outcome to expect. A failed row is printed and counted but does not stop
// the later ones, and the count decides the exit status. The last block checks printf_s and needs
// no input.
const char *input_file = nullptr;
int failures = 0;

// The standard input holds the text, and nothing more.
void feed(const char *text)
{
    // "wb" empties the file of the previous row, and the close flushes the text before stdin is
    // reopened on it.
    std::FILE *file = std::fopen(input_file, "wb");
    std::fputs(text, file);
    std::fclose(file);
    if (std::freopen(input_file, "rb", stdin) == nullptr) {
        std::perror(input_file);
    }
}

void expect(bool ok, const char *row, const std::string &got)
{
    if (!ok) {
        std::printf("FAIL %s: got %s\n", row, got.c_str());
        ++failures;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scanf_s_table FILE\n");
        return 2;
    }
    input_file = argv[1];
    {
        feed("3.5 4\n");
        float a = 0;
        double b = 0;
        // 3.5 and 4 are exact in binary, so the row can compare with ==.
        const int n = scanf_s("%f %lf", &a, &b);
        expect(n == 2 && a == 3.5F && b == 4.0, "numbers",
               std::to_string(n) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    {
        feed("7 x\n");
        int first = 0;
        int second = 0;
        // The x does not match the second %d, so the count stops at 1.
        const int n = scanf_s("%d %d", &first, &second);
        expect(n == 1 && first == 7, "a number, then a letter", std::to_string(n));
    }
    {
        feed("");
        int first = 0;
        // Input that ends before the first conversion gives EOF, not 0.
        const int n = scanf_s("%d", &first);
        expect(n == EOF, "an empty input", std::to_string(n));
    }
    {
        feed("Novak 42 z\n");
        char name[16] = "";
        int age = 0;
        char letter = 0;
        // The buffer size follows the pointer for %s and %c, but not for %d. The blank before %c
        // skips the space ahead of z.
        const int n = scanf_s("%s %d %c", name, unsigned(sizeof name), &age, &letter, 1U);
        expect(n == 3 && std::strcmp(name, "Novak") == 0 && age == 42 && letter == 'z',
               "a text, a number and a letter",
               std::to_string(n) + " " + name + " " + std::to_string(age) + " " + letter);
    }
    {
        // A text no longer than the buffer holds.
        feed("abcdefgh 5\n");
        char word[4] = "";
        // Four bytes hold abc and the closing null.
        const int n = scanf_s("%s", word, unsigned(sizeof word));
        expect(n == 1 && std::strcmp(word, "abc") == 0, "a text cut to its buffer",
               std::to_string(n) + " " + word);
    }
    {
        feed("12 ab-cd 9\n");
        char set[8] = "";
        int last = 0;
        // %*d reads 12 without storing or counting it, so the result is 2. The last - in the set
        // stands for itself.
        const int n = scanf_s("%*d %[a-z-] %d", set, unsigned(sizeof set), &last);
        expect(n == 2 && std::strcmp(set, "ab-cd") == 0 && last == 9,
               "a skipped number, a set and a number",
               std::to_string(n) + " " + set + " " + std::to_string(last));
    }
    {
        feed("50%\n");
        int percent = 0;
        // %% matches a percent sign but adds nothing to the count.
        const int n = scanf_s("%d%%", &percent);
        expect(n == 1 && percent == 50, "a number and a percent sign", std::to_string(n));
    }
    {
        // "3 2.50" and the newline make 7 characters.
        const int n = printf_s("%d %.2f\n", 3, 2.5);
        expect(n == 7, "printf_s", std::to_string(n));
    }
    std::printf("%s\n", failures == 0 ? "all rows passed" : "some rows failed");
    return failures == 0 ? 0 : 1;
}

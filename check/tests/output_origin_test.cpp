/*
 * Checks that a line of a program's output is traced back to the source call that can have written
 * it. Source text goes through read_output_calls, which gathers the output calls and the quoted
 * includes, and origin_of then matches one output line against the gathered calls. The answer is a
 * source line counted from 1, or 0 when no single place can be named. Most constructs are rows of
 * one table; the last two cases bound the time that reading and matching take.
 */
#include "judge/output_origin.hpp"

#include <doctest/doctest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A sanitizer's build takes some ten times as long a step: the bounds are
// the reader's, not the sanitizer's.
#if defined(__SANITIZE_ADDRESS__)
constexpr double slowdown = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test of address_sanitizer stands in an #if of its own: joined by && to the defined() above,
// it would be a syntax error for a preprocessor that lacks __has_feature.
constexpr double slowdown = 10;
#else
constexpr double slowdown = 1;
#endif
#else
constexpr double slowdown = 1;
#endif

// Reads one source under a fixed path and drops the includes it finds, so the tests that use it
// depend on the calls alone.
check::OutputCalls calls_of(const std::string &source)
{
    check::OutputCalls calls;
    std::vector<std::string> includes;
    check::read_output_calls(source, "p/main.cpp", calls, includes);
    return calls;
}

// The line of the call that wrote the output line, 0 for none.
int origin(const std::string &source, const std::string &line, bool ended = true)
{
    // Only the line is compared here; the file and the call's name have a test case of their own
    // below.
    return check::origin_of(calls_of(source), line, ended).line;
}

} // namespace

TEST_CASE("origin_of: each output line to the one call that can have written it")
{
    struct Row {
        std::string construct;
        std::string source;
        std::string line; // the output line, without its end
        bool ended;
        int origin; // 0: no fact
    };
    // The call lines that the first rows count on: the prompt is on 3, the "Pocet" line on 4, and
    // the three-number printf starts on 5.
    const std::string area = "int main() {\n"
                             "    float a = 3; double b = 4;\n"
                             "    printf(\"Zadej strany obdelnika:\\n\");\n"
                             "    printf(\"Pocet uspesne nactenych polozek je %d\\n\", 2);\n"
                             "    printf(\"Obsah obdelnika o stranach %.2f a %.2f je %.3f\\n\",\n"
                             "           a, b, a * b);\n"
                             "}\n";
    // Arguments are not evaluated, only the format's shape counts: "je %d" with the argument 1
    // still accounts for "Obsah je 7". Where a call's text can't be known, as with printf(fmt, 1),
    // a macro or a writer passed on, the expected answer is 0 even though a puts("y") fits,
    // because the unknown call might have written the line too.
    const std::vector<Row> rows{
        {"a literal", area, "Zadej strany obdelnika:", true, 3},
        {"%d a whole number", area, "Pocet uspesne nactenych polozek je -12", true, 4},
        {"%d is no number with decimals", area, "Pocet uspesne nactenych polozek je 1.5", true, 0},
        {"%.2f two decimals, %.3f three", area, "Obsah obdelnika o stranach 4.00 a 3.00 je 12.000",
         true, 5},
        {"%.2f with one decimal is no match", area,
         "Obsah obdelnika o stranach 4.0 a 3.00 je 12.000", true, 0},
        {"%.2f as nan", area, "Obsah obdelnika o stranach -nan a 3.00 je 12.000", true, 5},
        {"a line not ended is no whole line", area, "Zadej strany obdelnika:", false, 0},
        {"no call writes it", area, "Hello", true, 0},
        {"adjacent literals joined, split over lines",
         "printf(\"Obsah \"\n       \"je %d\\n\", 1);", "Obsah je 7", true, 1},
        {"escapes", "puts(\"a\\tb\\x41\\101\\\"\");", "a\tbAA\"", true, 1},
        {"raw string", "printf(R\"x(a \"%d\")x\" \"\\n\", 1);", "a \"5\"", true, 1},
        {"a comment's call is none", "// printf(\"x\\n\");\n/* puts(\"x\"); */ puts(\"x\");", "x",
         true, 2},
        {"a string's call is none", "puts(\"puts(\\\"y\\\")\");\nputs(\"y\");", "y", true, 2},
        {"preprocessor lines skipped", "#include <stdio.h>\n#if 0\n#endif\nputs(\"y\");", "y", true,
         4},
        {"a line continued with a backslash", "puts(\"a\\\nb\");\nputs(\"c\");", "ab", true, 1},
        {"the line after a continued one", "// x \\\n  y\nputs(\"c\");", "c", true, 3},
        {"a prompt without its line end starts the line",
         "printf(\"Zadej:\");\nprintf(\"Pocet %d\\n\", 2);", "Zadej:Pocet 2", true, 1},
        {"a call that writes several lines", "printf(\"a\\nb %d\\nc\\n\", 1);", "b 3", true, 1},
        {"two calls that can write it: no fact", "puts(\"x\");\nputs(\"x\");", "x", true, 0},
        {"two calls on one line are one place", "puts(\"x\"); puts(\"x\");", "x", true, 1},
        {"%f six decimals, %lf, %g, %zu, %u, %c, %s",
         "printf(\"%f %lf %g %zu %u %c %s\\n\", a, b, c, d, e, f, g);",
         "1.500000 2.000000 1e+20 7 8 x any words", true, 1},
        {"%f is not two decimals", "printf(\"%f\\n\", a);", "1.50", true, 0},
        {"widths pad with spaces", "printf(\"[%5d|%-4.1f]\\n\", a, b);", "[   12|2.5 ]", true, 1},
        {"%% a percent sign", "printf(\"100%%\\n\");", "100%", true, 1},
        {"std::printf and printf_s", "std::printf(\"a\\n\");\nprintf_s(\"b\\n\");", "b", true, 2},
        {"fputs to stdout, fputs to stderr is none",
         "fputs(\"c\\n\", stderr);\nfputs(\"c\\n\", stdout);", "c", true, 2},
        {"putchar's character", "putchar('z');\nputs(\"zz\");", "zzz", false, 1},
        {"a cout chain with endl",
         "std::cout << \"Obsah \" << a << \" je \" << a * b << std::endl;", "Obsah 3 je 12", true,
         1},
        {"cout with \"\\n\" and manipulators",
         "cout << fixed << setprecision(2) << \"a = \" << a << '\\n';", "a = 3.00", true, 1},
        {"a cout chain over lines", "cout << \"x\"\n     << endl;\ncout << \"y\" << endl;", "y",
         true, 3},
        {"no tokens: a literal left open", "puts(\"x);\nputs(\"y\");", "y", true, 0},
        {"no tokens: a comment left open", "puts(\"y\"); /* ...", "y", true, 0},
        {"a format built at run time", "printf(fmt, 1);\nputs(\"y\");", "y", true, 0},
        {"a macro that builds the format", "#define F \"%d\\n\"\nprintf(F, 1);", "1", true, 0},
        {"a macro that writes", "#define SAY(x) puts(x)\nSAY(\"y\");\nputs(\"z\");", "z", true, 0},
        {"a macro with a continued line", "#define SAY(x) \\\n  puts(x)\nSAY(\"y\");\nputs(\"z\");",
         "z", true, 0},
        {"system(\"pause\") writes none of it", "puts(\"y\");\nsystem(\"pause\");", "y", true, 1},
        {"another command may write anything", "puts(\"y\");\nsystem(\"echo y\");", "y", true, 0},
        {"a writer passed on", "auto out = printf;\nputs(\"y\");", "y", true, 0},
        {"cout passed on", "show(std::cout);\nputs(\"y\");", "y", true, 0},
        {"cout.precision writes nothing", "cout.precision(2);\nputs(\"y\");", "y", true, 2},
        {"a member called printf is none", "log.printf(\"y\\n\");\nputs(\"y\");", "y", true, 2},
        {"a call within a call", "printf(\"%d\\n\", printf(\"y\"));\nputs(\"y\");", "y", true, 0},
        {"digit separators are no character", "int n = 1'000;\nputs(\"y\");", "y", true, 2},
    };
    for (const auto &row : rows) {
        CAPTURE(row.construct);
        CHECK(origin(row.source, row.line, row.ended) == row.origin);
    }
}

// Two sources are read into the same calls and includes, as for a program with a header, so each
// call has to keep the path it was read under.
TEST_CASE("origin_of names the file and the call as written")
{
    check::OutputCalls calls;
    std::vector<std::string> includes;
    check::read_output_calls("#include \"area.h\"\nint main() { area(); }\n", "p/main.cpp", calls,
                             includes);
    check::read_output_calls("void area() {\n  std::cout << \"x\" << std::endl;\n}\n", "p/area.h",
                             calls, includes);
    // The include is kept as spelled between the quotes, without the "p/" of the file that names
    // it.
    CHECK(includes == std::vector<std::string>{"area.h"});
    const auto source = check::origin_of(calls, "x", true);
    CHECK(source.file == "p/area.h");
    // Lines are counted within each file: the cout is on the second line of area.h, whatever was
    // read before it.
    CHECK(source.line == 2);
    CHECK(source.call == "cout");
}

TEST_CASE("a mebibyte of tokens is read in well under a second")
{
    std::string source;
    // Each round adds 62 bytes, so reaching 1,048,576 takes about 16,900 lines, each with one
    // printf; both checks against 10000 below rest on this.
    while (source.size() < (std::size_t{1} << 20U)) {
        source += "x = a + b * (c - 1); printf(\"Obsah %d je %.2f\\n\", x, y); // z\n";
    }
    // Each printf above starts with "Obsah ", so this last line is the one call that can write
    // "konec", and finding it means the reading got to the end.
    source += "puts(\"konec\");\n";
    const auto start = std::chrono::steady_clock::now();
    const auto calls = calls_of(source);
    const auto source_of_line = check::origin_of(calls, "konec", true);
    // The time is taken before the checks, so it covers reading and matching only.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    CHECK(calls.calls.size() > 10000);
    CHECK(source_of_line.line > 10000);
    CHECK(took.count() < 1.0 * slowdown);
}

// A format with many conversions can divide a long line in a huge number of ways. These checks
// want an answer where one is found quickly, and 0 rather than a long search or a guess.
TEST_CASE("a long line is matched in a bounded time, or given no fact")
{
    std::string many = "printf(\"";
    for (int i = 0; i < 40; ++i) {
        many += "%d";
    }
    // Forty %d with one argument would be wrong in a real program, but the source is only read as
    // text here.
    many += "\\n\", 1);";
    const std::string text = "printf(\"%s%s%s%s%s%s%s%s%s%s=\\n\", s);";
    const std::string digits(4000, '1');
    const std::string also = "\nputs(\"" + digits + "x\");";
    const auto start = std::chrono::steady_clock::now();
    CHECK(origin(many, digits) == 1);
    // Too many ways to try before the printf is ruled out: not known, so
    // the puts that wrote it is not named either.
    CHECK(origin(many + also, digits + "x") == 0);
    CHECK(origin("printf(\"%d\\n\", 1);" + also, digits + "x") == 2);
    CHECK(origin(text, std::string(4000, 'x') + "=") == 1);
    // Without the "=" that the format ends in, the ten %s can't account for the line.
    CHECK(origin(text, std::string(4000, 'x')) == 0);
    CHECK(origin(text, std::string(5000, 'x') + "=") == 0); // too long to be matched
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // One bound for all the matches above together, stretched under a sanitizer.
    CHECK(took.count() < 1.0 * slowdown);
}

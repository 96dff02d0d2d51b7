/*
 * Checks how compiler and linker output becomes hints for a learner. Logs kept in tables go to
 * check::build_hints, and the hint that comes back is compared with the values beside the log.
 * Logs in rows are read alone, those in form_rows together with a program that text_of finds by
 * file name. JSON logs and Clang logs with fix-its borrow their expected hints from form_rows,
 * joined by compiler and file. Later cases follow a hint into its English or Czech sentence, the
 * feedback and the JSON report. The tables are constant, so the cases share no changing state.
 */
#include "build/diagnostic_rules.hpp"
#include "outcomes.hpp"
#include "report/details.hpp"
#include "report/feedback.hpp"
#include "report/json.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Each row the compiler's own lines, as GCC 12, Clang 14 and mingw-w64's
// GCC 12 wrote them for a small program, and the one hint they give.
struct Row {
    // Who wrote the log: g++, clang++ or mingw. It is not passed to build_hints, so a rule has to
    // work from the log's own words. It is also half of a key: the JSON and fix-it cases find
    // their row by this word and the file, and the Czech case looks only at rows marked g++. A row
    // with another spelling would be passed over there without a failure of its own.
    const char *compiler;
    // The output handed to build_hints as it stands, often several messages with notes and lines
    // such as "In function" between them. The curly quotes are written as UTF-8 bytes. Where the
    // quoted word begins with a hex digit, as aa, double or float do, the literal is split after
    // the escape: a \x escape takes every hex digit that follows, so \x99 and an a joined to it
    // would be read as one number.
    const char *log;
    // The rule expected to answer, compared with the hint's id. The Czech case also searches the
    // tables by this word, so a rule renamed in the code needs the same change in rows, form_rows,
    // the list of Czech sentences and the cases that name an id directly.
    const char *id;
    // The file the hint must name, which the cases also pass in as the program's own name. In
    // form_rows it is a key as well: text_of looks up the source by it, so it must match an entry
    // of programs letter for letter. For the no_main rows the log never mentions this file, and
    // the name can only come from the argument.
    const char *file;
    int line;
    // The first word a hint's sentence may need. It is text even where it holds a number: "5" for
    // lone_else.cpp is the line of the if, and "2" for extra_brace.cpp the line where the function
    // starts. For few.cpp it depends on the compiler, since GCC quotes the whole int area(int,
    // int) and Clang only area.
    const char *name;
    // The second word of a hint, such as what to write in place of the first: getchar() for
    // _getch, >= for "> =", <cmath> for sqrt. It can be a line as text too: for twice.cpp it is
    // "4", the line of the earlier declaration, and for declaration_differs.cpp "8", where the
    // function's body stands.
    const char *other;
};

// Logs that must give their hint without the program's text: the case over this table passes just
// the log and the file's name. Quotes come both curly and as plain apostrophes, as the void_main
// rows show, and a rule has to take either. The compiler's guess is not always the answer: for
// _getch GCC offers getc, and the row wants getchar(). Order matters in one place, since the Czech
// case takes the first g++ row of an id. For windows_function that is _getch, so a g++ row put
// above it would change the sentence expected there.
const Row rows[] = {
    // #include "pch.h", "framework.h": a Visual Studio project's headers.
    {"g++",
     "pch.cpp:1:10: fatal error: pch.h: No such file or directory\ncompilation terminated.\n",
     "vs_header", "pch.cpp", 1, "pch.h", ""},
    {"clang++", "pch.cpp:1:10: fatal error: 'pch.h' file not found\n#include \"pch.h\"\n",
     "vs_header", "pch.cpp", 1, "pch.h", ""},
    {"mingw", "framework.cpp:1:10: fatal error: framework.h: No such file or directory\n",
     "vs_header", "framework.cpp", 1, "framework.h", ""},
    // Windows-only headers: mingw-w64 has them all.
    {"g++", "conio.cpp:1:10: fatal error: conio.h: No such file or directory\n", "windows_header",
     "conio.cpp", 1, "conio.h", ""},
    {"clang++", "windows.cpp:1:10: fatal error: 'windows.h' file not found\n", "windows_header",
     "windows.cpp", 1, "windows.h", ""},
    {"g++", "tchar.cpp:1:10: fatal error: tchar.h: No such file or directory\n", "windows_header",
     "tchar.cpp", 1, "tchar.h", ""},
    // Windows-only functions; mingw-w64 has scanf_s and printf_s.
    {"g++",
     "getch.cpp: In function \xE2\x80\x98int main()\xE2\x80\x99:\n"
     "getch.cpp:4:5: error: \xE2\x80\x98_getch\xE2\x80\x99 was not declared in this scope; did you "
     "mean \xE2\x80\x98getc\xE2\x80\x99?\n",
     "windows_function", "getch.cpp", 4, "_getch", "getchar()"},
    {"clang++", "getch.cpp:5:5: error: use of undeclared identifier 'getch'\n    getch();\n",
     "windows_function", "getch.cpp", 5, "getch", "getchar()"},
    {"mingw",
     "getch.cpp:5:5: error: \xE2\x80\x98getch\xE2\x80\x99 was not declared in this scope; did you "
     "mean \xE2\x80\x98getc\xE2\x80\x99?\n",
     "windows_function", "getch.cpp", 5, "getch", "getchar()"},
    {"g++",
     "scanf_s.cpp:5:5: error: \xE2\x80\x98scanf_s\xE2\x80\x99 was not declared in this scope; did "
     "you mean \xE2\x80\x98scanf\xE2\x80\x99?\n",
     "windows_function", "scanf_s.cpp", 5, "scanf_s", "scanf"},
    {"clang++", "scanf_s.cpp:6:5: error: use of undeclared identifier 'printf_s'\n",
     "windows_function", "scanf_s.cpp", 6, "printf_s", "printf"},
    {"g++", "tmain.cpp:2:22: error: \xE2\x80\x98_TCHAR\xE2\x80\x99 has not been declared\n",
     "windows_function", "tmain.cpp", 2, "_TCHAR", "int main()"},
    {"clang++", "tmain.cpp:2:22: error: unknown type name '_TCHAR'\n", "windows_function",
     "tmain.cpp", 2, "_TCHAR", "int main()"},
    {"mingw", "tmain.cpp:2:22: error: \xE2\x80\x98_TCHAR\xE2\x80\x99 has not been declared\n",
     "windows_function", "tmain.cpp", 2, "_TCHAR", "int main()"},
    // The Windows API beyond the console's code pages; mingw-w64 has it.
    {"g++", "sleep.cpp:4:5: error: \xE2\x80\x98Sleep\xE2\x80\x99 was not declared in this scope\n",
     "windows_api", "sleep.cpp", 4, "Sleep", ""},
    {"clang++", "sleep.cpp:4:5: error: use of undeclared identifier 'Sleep'\n    Sleep(10);\n",
     "windows_api", "sleep.cpp", 4, "Sleep", ""},
    // void main().
    {"g++",
     "void_main.cpp:2:1: error: \xE2\x80\x98::main\xE2\x80\x99 must return "
     "\xE2\x80\x98int\xE2\x80\x99\n",
     "void_main", "void_main.cpp", 2, "", ""},
    {"clang++", "void_main.cpp:2:1: error: 'main' must return 'int'\nvoid main()\n^~~~\nint\n",
     "void_main", "void_main.cpp", 2, "", ""},
    {"mingw", "void_main.cpp:2:1: error: '::main' must return 'int'\n", "void_main",
     "void_main.cpp", 2, "", ""},
    // A missing semicolon, after a statement and after a declaration.
    {"g++",
     "semi2.cpp: In function 'int main()':\nsemi2.cpp:4:18: error: expected ';' before "
     "'return'\n",
     "missing_semicolon", "semi2.cpp", 4, "", ""},
    {"clang++", "semi2.cpp:4:18: error: expected ';' after expression\n", "missing_semicolon",
     "semi2.cpp", 4, "", ""},
    {"mingw", "semi3.cpp:5:21: error: expected ';' before 'printf'\n", "missing_semicolon",
     "semi3.cpp", 5, "", ""},
    {"g++",
     "semicolon.cpp:5:5: error: expected \xE2\x80\x98,\xE2\x80\x99 or \xE2\x80\x98;\xE2\x80\x99 "
     "before \xE2\x80\x98printf\xE2\x80\x99\n",
     "missing_semicolon", "semicolon.cpp", 5, "", ""},
    {"clang++", "semicolon.cpp:4:17: error: expected ';' at end of declaration\n",
     "missing_semicolon", "semicolon.cpp", 4, "", ""},
    // A missing closing brace.
    {"g++",
     "brace.cpp:5:14: error: expected \xE2\x80\x98}\xE2\x80\x99 at end of input\n"
     "brace.cpp:3:1: note: to match this \xE2\x80\x98{\xE2\x80\x99\n",
     "missing_brace", "brace.cpp", 5, "", ""},
    {"clang++", "brace.cpp:5:14: error: expected '}'\n    return 0;\n             ^\n",
     "missing_brace", "brace.cpp", 5, "", ""},
    {"mingw", "brace.cpp:5:14: error: expected '}' at end of input\n", "missing_brace", "brace.cpp",
     5, "", ""},
    // printf without <cstdio>; mingw's compile includes <stdio.h> first.
    {"g++",
     "no_stdio.cpp:4:5: error: \xE2\x80\x98printf\xE2\x80\x99 was not declared in this scope\n"
     "no_stdio.cpp:1:1: note: \xE2\x80\x98printf\xE2\x80\x99 is defined in header "
     "\xE2\x80\x98<cstdio>\xE2\x80\x99; did you forget to \xE2\x80\x98#include "
     "<cstdio>\xE2\x80\x99?\n  +++ |+#include <cstdio>\n",
     "no_stdio", "no_stdio.cpp", 4, "printf", ""},
    {"clang++", "no_stdio.cpp:5:5: error: use of undeclared identifier 'scanf'\n", "no_stdio",
     "no_stdio.cpp", 5, "scanf", ""},
    {"mingw", "no_stdio.cpp:6:5: error: 'puts' was not declared in this scope\n", "no_stdio",
     "no_stdio.cpp", 6, "puts", ""},
    // A name of <cstdio> not in the list: known by GCC's note.
    {"g++",
     "r.cpp:3:5: error: 'vprintf' was not declared in this scope\n"
     "r.cpp:1:1: note: 'vprintf' is defined in header '<cstdio>'; did you forget to '#include "
     "<cstdio>'?\n",
     "no_stdio", "r.cpp", 3, "vprintf", ""},
    // A misspelt name, with the compiler's guess and without.
    {"g++",
     "misspelt.cpp:5:20: error: \xE2\x80\x98"
     "aa\xE2\x80\x99 was not declared in this scope; did you mean \xE2\x80\x98"
     "a\xE2\x80\x99?\n",
     "misspelt", "misspelt.cpp", 5, "aa", "a"},
    {"clang++",
     "spell.cpp:5:20: error: use of undeclared identifier 'stran'; did you mean "
     "'strana'?\n",
     "misspelt", "spell.cpp", 5, "stran", "strana"},
    {"mingw",
     "spell.cpp:5:20: error: \xE2\x80\x98stran\xE2\x80\x99 was not declared in this scope; did you "
     "mean \xE2\x80\x98strana\xE2\x80\x99?\n",
     "misspelt", "spell.cpp", 5, "stran", "strana"},
    {"g++",
     "misspelt.cpp:6:20: error: \xE2\x80\x98"
     "b\xE2\x80\x99 was not declared in this scope\n",
     "undeclared", "misspelt.cpp", 6, "b", ""},
    {"clang++", "misspelt.cpp:5:20: error: use of undeclared identifier 'aa'\n", "undeclared",
     "misspelt.cpp", 5, "aa", ""},
    // No main: the linker's, which names no line of the program.
    {"g++",
     "/usr/bin/ld: /usr/lib/gcc/x86_64-linux-gnu/12/../../../x86_64-linux-gnu/Scrt1.o: in "
     "function `_start':\n(.text+0x17): undefined reference to `main'\ncollect2: error: ld "
     "returned 1 exit status\n",
     "no_main", "no_main.cpp", 0, "", ""},
    {"clang++",
     "/usr/bin/ld: /lib/x86_64-linux-gnu/Scrt1.o: in function `_start':\n(.text+0x17): undefined "
     "reference to `main'\nclang: error: linker command failed with exit code 1 (use -v to see "
     "invocation)\n",
     "no_main", "no_main.cpp", 0, "", ""},
    {"mingw",
     "/usr/bin/i686-w64-mingw32-ld: "
     "/usr/lib/gcc/i686-w64-mingw32/12-win32/../../../../i686-w64-mingw32/lib/../lib/"
     "libmingw32.a(lib32_libmingw32_a-crt0_c.o): in function `main':\n"
     "/build/./mingw-w64-crt/crt/crt0_c.c:18: undefined reference to `WinMain@16'\n"
     "collect2: error: ld returned 1 exit status\n",
     "no_main", "no_main.cpp", 0, "", ""},
    // The format warnings that decide what a program prints.
    {"g++",
     "formats.cpp:5:13: warning: format \xE2\x80\x98%f\xE2\x80\x99 expects argument of type "
     "\xE2\x80\x98"
     "float*\xE2\x80\x99, but argument 2 has type \xE2\x80\x98"
     "double*\xE2\x80\x99 [-Wformat=]\n",
     "percent_f_for_double", "formats.cpp", 5, "", ""},
    {"clang++",
     "formats.cpp:6:25: warning: format specifies type 'float *' but the argument has type "
     "'double *' [-Wformat]\n    scanf(\"%lf %f\", &a, &b);\n               ~~       ^~\n",
     "percent_f_for_double", "formats.cpp", 6, "", ""},
    {"mingw",
     "formats.cpp:6:17: warning: format '%f' expects argument of type 'float*', but argument 3 "
     "has type 'double*' [-Wformat=]\n",
     "percent_f_for_double", "formats.cpp", 6, "", ""},
    {"g++",
     "formats.cpp:7:14: warning: format '%lf' expects argument of type 'double*', but argument 2 "
     "has type 'double' [-Wformat=]\n",
     "missing_ampersand", "formats.cpp", 7, "", ""},
    {"clang++",
     "formats.cpp:9:17: warning: format specifies type 'float *' but the argument has type "
     "'double' [-Wformat]\n",
     "missing_ampersand", "formats.cpp", 9, "", ""},
    {"mingw",
     "formats.cpp:9:13: warning: format \xE2\x80\x98%f\xE2\x80\x99 expects argument of type "
     "\xE2\x80\x98"
     "float*\xE2\x80\x99, but argument 2 has type \xE2\x80\x98"
     "double\xE2\x80\x99 [-Wformat=]\n",
     "missing_ampersand", "formats.cpp", 9, "", ""},
    {"g++",
     "formats.cpp:10:14: warning: format '%d' expects argument of type 'int', but argument 2 has "
     "type 'double' [-Wformat=]\n",
     "percent_d_for_double", "formats.cpp", 10, "", ""},
    {"clang++",
     "formats.cpp:10:20: warning: format specifies type 'int' but the argument has type 'double' "
     "[-Wformat]\n",
     "percent_d_for_double", "formats.cpp", 10, "", ""},
    {"mingw",
     "formats.cpp:11:14: warning: format '%f' expects argument of type 'double', but argument 2 "
     "has type 'int' [-Wformat=]\n",
     "percent_f_for_int", "formats.cpp", 11, "", ""},
    {"clang++",
     "formats.cpp:11:20: warning: format specifies type 'double' but the argument has type 'int' "
     "[-Wformat]\n",
     "percent_f_for_int", "formats.cpp", 11, "", ""},
};

// Small programs of the shapes beginners get wrong, whose lines and braces
// the rules read, and the compilers' messages of each: GCC 12, Clang 14 and
// mingw-w64's GCC 12 with -Wall, their quotes of the source left out.
struct Program {
    // The key text_of searches by, equal to the file of the rows about this program. The same name
    // stands inside the logs, at the head of each message, so renaming a program means changing
    // its entry here, its rows and the text of its logs together, the JSON ones included.
    const char *file;
    // The whole source, with its own line breaks, since the lines that messages and hints name are
    // counted in it. The first line is the #include of <cstdio>. A \\n inside is a backslash and
    // an n in the program, while a plain \n ends one of its lines; mixing them up would shift
    // every line below and make the hints point elsewhere.
    const char *text;
};

const Program programs[] = {
    {"stray.cpp", "#include <cstdio>\n"
                  "int main()\n"
                  "{\n"
                  "    int a = 6 \\ 2;\n"
                  "    printf(\"%d\\n\", a);\n"
                  "}\n"
                  ""},
    {"open_quote.cpp", "#include <cstdio>\n"
                       "int main()\n"
                       "{\n"
                       "    printf(\"side: %d\\n, 4);\n"
                       "    return 0;\n"
                       "}\n"
                       ""},
    {"after_string.cpp", "#include <cstdio>\n"
                         "int main()\n"
                         "{\n"
                         "    int a = 4;\n"
                         "    printf(\"%d\\n\"a);\n"
                         "}\n"
                         ""},
    {"if_semicolon.cpp", "#include <cstdio>\n"
                         "int main()\n"
                         "{\n"
                         "    int a = 4;\n"
                         "    if (a > 3);\n"
                         "        printf(\"big\\n\");\n"
                         "    else\n"
                         "        printf(\"small\\n\");\n"
                         "}\n"
                         ""},
    {"lone_else.cpp", "#include <cstdio>\n"
                      "int main()\n"
                      "{\n"
                      "    int a = 4;\n"
                      "    if (a > 3)\n"
                      "        a = 1;\n"
                      "        printf(\"big\\n\");\n"
                      "    else\n"
                      "        a = 2;\n"
                      "}\n"
                      ""},
    {"split.cpp", "#include <cstdio>\n"
                  "int main()\n"
                  "{\n"
                  "    int a = 4;\n"
                  "    if (a > = 3)\n"
                  "        printf(\"big\\n\");\n"
                  "}\n"
                  ""},
    {"comment.cpp", "#include <cstdio>\n"
                    "int main()\n"
                    "{\n"
                    "    int a = 4;\n"
                    "    */\n"
                    "    printf(\"%d\\n\", a);\n"
                    "}\n"
                    ""},
    {"open_paren.cpp", "#include <cstdio>\n"
                       "int main()\n"
                       "{\n"
                       "    int a = 4;\n"
                       "    if ((a > 3) {\n"
                       "        printf(\"big\\n\");\n"
                       "    }\n"
                       "}\n"
                       ""},
    {"extra_paren.cpp", "#include <cstdio>\n"
                        "int main()\n"
                        "{\n"
                        "    int a = 4;\n"
                        "    a = (a + 1)) * 2;\n"
                        "    printf(\"%d\\n\", a);\n"
                        "}\n"
                        ""},
    {"for_comma.cpp", "#include <cstdio>\n"
                      "int main()\n"
                      "{\n"
                      "    for (int i = 0, i < 3; i++)\n"
                      "        printf(\"%d\\n\", i);\n"
                      "}\n"
                      ""},
    {"no_value.cpp", "#include <cstdio>\n"
                     "int main()\n"
                     "{\n"
                     "    int a = 4;\n"
                     "    printf(\"%d\\n\", );\n"
                     "}\n"
                     ""},
    {"no_comma.cpp", "#include <cstdio>\n"
                     "int main()\n"
                     "{\n"
                     "    int a = 4;\n"
                     "    printf(\"%d %d\\n\", a 2);\n"
                     "}\n"
                     ""},
    {"extra_brace.cpp", "#include <cstdio>\n"
                        "int main()\n"
                        "{\n"
                        "    int a = 4;\n"
                        "    if (a > 3)\n"
                        "        a = 1;\n"
                        "    }\n"
                        "    printf(\"%d\\n\", a);\n"
                        "    return 0;\n"
                        "}\n"
                        ""},
    {"block_brace.cpp", "#include <cstdio>\n"
                        "int main()\n"
                        "{\n"
                        "    int a = 4;\n"
                        "    for (int i = 0; i < 3; i++) {\n"
                        "        a = a + i;\n"
                        "    printf(\"%d\\n\", a);\n"
                        "    return 0;\n"
                        "}\n"
                        ""},
    {"compare.cpp", "#include <cstdio>\n"
                    "int main()\n"
                    "{\n"
                    "    int a = 4;\n"
                    "    if (a + 1 = 5)\n"
                    "        printf(\"five\\n\");\n"
                    "}\n"
                    ""},
    {"assign.cpp", "#include <cstdio>\n"
                   "int main()\n"
                   "{\n"
                   "    int a = 4, b = 2;\n"
                   "    a + b = 6;\n"
                   "    printf(\"%d\\n\", a);\n"
                   "}\n"
                   ""},
    {"few.cpp", "#include <cstdio>\n"
                "int area(int a, int b) { return a * b; }\n"
                "int main()\n"
                "{\n"
                "    printf(\"%d\\n\", area(3));\n"
                "}\n"
                ""},
    {"many.cpp", "#include <cstdio>\n"
                 "int area(int a, int b) { return a * b; }\n"
                 "int main()\n"
                 "{\n"
                 "    printf(\"%d\\n\", area(3, 4, 5));\n"
                 "}\n"
                 ""},
    {"gets.cpp", "#include <cstdio>\n"
                 "int main()\n"
                 "{\n"
                 "    char line[20];\n"
                 "    gets(line);\n"
                 "    printf(\"%s\\n\", line);\n"
                 "}\n"
                 ""},
    {"sqrt.cpp", "#include <cstdio>\n"
                 "int main()\n"
                 "{\n"
                 "    double a = sqrt(2.0);\n"
                 "    printf(\"%f\\n\", a);\n"
                 "}\n"
                 ""},
    {"strlen.cpp", "#include <cstdio>\n"
                   "int main()\n"
                   "{\n"
                   "    int n = strlen(\"side\");\n"
                   "    printf(\"%d\\n\", n);\n"
                   "}\n"
                   ""},
    {"slash_n.cpp", "#include <cstdio>\n"
                    "int main()\n"
                    "{\n"
                    "    int a = 4;\n"
                    "    printf(\"%d\", a/n);\n"
                    "}\n"
                    ""},
    {"twice.cpp", "#include <cstdio>\n"
                  "int main()\n"
                  "{\n"
                  "    int a = 4;\n"
                  "    int a = 5;\n"
                  "    printf(\"%d\\n\", a);\n"
                  "}\n"
                  ""},
    {"empty_char.cpp", "#include <cstdio>\n"
                       "int main()\n"
                       "{\n"
                       "    char c = '';\n"
                       "    printf(\"%c\\n\", c);\n"
                       "}\n"
                       ""},
    {"no_return_value.cpp", "#include <cstdio>\n"
                            "int area(int a, int b)\n"
                            "{\n"
                            "    return;\n"
                            "}\n"
                            "int main()\n"
                            "{\n"
                            "    printf(\"%d\\n\", area(3, 4));\n"
                            "}\n"
                            ""},
    {"void_value.cpp", "#include <cstdio>\n"
                       "void area(int a, int b)\n"
                       "{\n"
                       "    return a * b;\n"
                       "}\n"
                       "int main()\n"
                       "{\n"
                       "    area(3, 4);\n"
                       "}\n"
                       ""},
    {"long_call.cpp", "#include <cstdio>\n"
                      "int main()\n"
                      "{\n"
                      "    int a = 4, b = 5;\n"
                      "    printf(\"%d %d\\n\",\n"
                      "           a, b, );\n"
                      "}\n"
                      ""},
    {"not_function.cpp", "#include <cstdio>\n"
                         "int main()\n"
                         "{\n"
                         "    int a = 4, b = 5;\n"
                         "    int c = a(b + 1);\n"
                         "    printf(\"%d\\n\", c);\n"
                         "}\n"
                         ""},
    // Shapes whose hint rests on more than the message: the braces, the if
    // above, the declaration further on.
    {"closes_nothing.cpp", "#include <cstdio>\nint twice(int a)\n{\n    return 2 * a;\n}\n}\nint "
                           "main()\n{\n    printf(\"%d\\n\", twice(2));\n    return 0;\n}\n"},
    {"open_block.cpp", "#include <cstdio>\nint main()\n{\n    int a = 4;\n    if (a > 3) { a = "
                       "1;\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"else_alone.cpp", "#include <cstdio>\nint main()\n{\n    int a = 4;\n    printf(\"%d\\n\", "
                       "a);\n    else\n        a = 1;\n    return 0;\n}\n"},
    {"else_condition.cpp",
     "#include <cstdio>\nint main()\n{\n    int a = 4;\n    if (a > 3)\n        a = 1;\n    else "
     "(a < 0)\n        a = 2;\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"condition_closed.cpp",
     "#include <cstdio>\nint main()\n{\n    int a = 4;\n    if (a > 3) || (a < 0)\n        a = "
     "1;\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"lone_word.cpp", "#include <cstdio>\nint main()\n{\n    int a = 4;\n    a\n    "
                      "printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"declaration_cut.cpp", "#include <cstdio>\nint main()\n{\n    int a = 4; b = 2;\n    "
                            "printf(\"%d\\n\", a * b);\n    return 0;\n}\n"},
    {"declaration_differs.cpp",
     "#include <cstdio>\nint area(int a, int b);\nint main()\n{\n    printf(\"%d\\n\", area(2, 3, "
     "4));\n    return 0;\n}\nint area(int a, int b, int c)\n{\n    return a * b * c;\n}\n"},
    {"declared_later.cpp", "#include <cstdio>\nint main()\n{\n    printf(\"%d\\n\", area(2, 3));\n "
                           "   return 0;\n}\nint area(int a, int b)\n{\n    return a * b;\n}\n"},
    {"void_pointer.cpp", "#include <cstdio>\n#include <cstdlib>\nint main()\n{\n    int *sides = "
                         "malloc(2 * sizeof(int));\n    sides[0] = 4;\n    printf(\"%d\\n\", "
                         "sides[0]);\n    free(sides);\n    return 0;\n}\n"},
    {"power.cpp", "#include <cstdio>\nint main()\n{\n    double r = 2;\n    printf(\"%f\\n\", r ^ "
                  "2);\n    return 0;\n}\n"},
    {"string_ampersand.cpp", "#include <cstdio>\nint main()\n{\n    int a;\n    scanf(\"%d\" "
                             "&a);\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"condition_parens.cpp", "#include <cstdio>\nint main()\n{\n    int a = 4;\n    if a > 3\n     "
                             "   a = 1;\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
    {"open_condition.cpp",
     "#include <cstdio>\nint main()\n{\n    int a = 4;\n    if ((a > 3) && (a < 9)\n        a = "
     "1;\n    printf(\"%d\\n\", a);\n    return 0;\n}\n"},
};

const Row form_rows[] = {
    {"g++",
     "stray.cpp:4:15: error: stray \xE2\x80\x98"
     "\\\xE2\x80\x99"
     " in program\n"
     "stray.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "stray.cpp:4:17: error: expected \xE2\x80\x98"
     ",\xE2\x80\x99"
     " or \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before numeric constant\n"
     "",
     "stray_character", "stray.cpp", 4, "\\", ""},
    {"clang++",
     "stray.cpp:4:14: error: expected ';' at end of declaration\n"
     "",
     "stray_character", "stray.cpp", 4, "\\", ""},
    {"mingw",
     "stray.cpp:4:15: error: stray \xE2\x80\x98"
     "\\\xE2\x80\x99"
     " in program\n"
     "stray.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "stray.cpp:4:17: error: expected \xE2\x80\x98"
     ",\xE2\x80\x99"
     " or \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before numeric constant\n"
     "",
     "stray_character", "stray.cpp", 4, "\\", ""},
    {"g++",
     "open_quote.cpp:4:12: warning: missing terminating \" character\n"
     "open_quote.cpp:4:12: error: missing terminating \" character\n"
     "open_quote.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "open_quote.cpp:5:5: error: expected primary-expression before \xE2\x80\x98"
     "return\xE2\x80\x99"
     "\n"
     "",
     "missing_quote", "open_quote.cpp", 4, "", ""},
    {"clang++",
     "open_quote.cpp:4:12: warning: missing terminating '\"' character [-Winvalid-pp-token]\n"
     "open_quote.cpp:4:12: error: expected expression\n"
     "open_quote.cpp:6:2: error: expected '}'\n"
     "open_quote.cpp:3:1: note: to match this '{'\n"
     "",
     "missing_quote", "open_quote.cpp", 4, "", ""},
    {"mingw",
     "open_quote.cpp:4:12: warning: missing terminating \" character\n"
     "open_quote.cpp:4:12: error: missing terminating \" character\n"
     "open_quote.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "open_quote.cpp:5:5: error: expected primary-expression before \xE2\x80\x98"
     "return\xE2\x80\x99"
     "\n"
     "",
     "missing_quote", "open_quote.cpp", 4, "", ""},
    {"g++",
     "after_string.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "after_string.cpp:5:12: error: unable to find string literal operator \xE2\x80\x98"
     "operator\"\"a\xE2\x80\x99"
     " with \xE2\x80\x98"
     "const char [4]\xE2\x80\x99"
     ", \xE2\x80\x98"
     "long unsigned int\xE2\x80\x99"
     " arguments\n"
     "after_string.cpp:4:9: warning: unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     " [-Wunused-variable]\n"
     "",
     "after_string", "after_string.cpp", 5, "a", ""},
    {"clang++",
     "after_string.cpp:5:18: error: invalid suffix on literal; C++11 requires a space between "
     "literal and identifier [-Wreserved-user-defined-literal]\n"
     "after_string.cpp:5:18: error: expected ')'\n"
     "after_string.cpp:5:11: note: to match this '('\n"
     "",
     "after_string", "after_string.cpp", 5, "a", ""},
    {"mingw",
     "after_string.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "after_string.cpp:5:12: error: unable to find string literal operator \xE2\x80\x98"
     "operator\"\"a\xE2\x80\x99"
     " with \xE2\x80\x98"
     "const char [4]\xE2\x80\x99"
     ", \xE2\x80\x98"
     "unsigned int\xE2\x80\x99"
     " arguments\n"
     "after_string.cpp:4:9: warning: unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     " [-Wunused-variable]\n"
     "",
     "after_string", "after_string.cpp", 5, "a", ""},
    {"g++",
     "if_semicolon.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "if_semicolon.cpp:5:5: warning: this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard... [-Wmisleading-indentation]\n"
     "if_semicolon.cpp:6:9: note: ...this statement, but the latter is misleadingly indented as if "
     "it were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "if_semicolon.cpp:7:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "",
     "semicolon_after_if", "if_semicolon.cpp", 5, "", ""},
    {"clang++",
     "if_semicolon.cpp:5:15: warning: if statement has empty body [-Wempty-body]\n"
     "if_semicolon.cpp:5:15: note: put the semicolon on a separate line to silence this warning\n"
     "if_semicolon.cpp:7:5: error: expected expression\n"
     "",
     "semicolon_after_if", "if_semicolon.cpp", 5, "", ""},
    {"mingw",
     "if_semicolon.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "if_semicolon.cpp:5:5: warning: this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard... [-Wmisleading-indentation]\n"
     "if_semicolon.cpp:6:9: note: ...this statement, but the latter is misleadingly indented as if "
     "it were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "if_semicolon.cpp:7:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "",
     "semicolon_after_if", "if_semicolon.cpp", 5, "", ""},
    {"g++",
     "lone_else.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "lone_else.cpp:5:5: warning: this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard... [-Wmisleading-indentation]\n"
     "lone_else.cpp:7:9: note: ...this statement, but the latter is misleadingly indented as if it "
     "were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "lone_else.cpp:8:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "",
     "else_without_if", "lone_else.cpp", 8, "5", ""},
    {"clang++",
     "lone_else.cpp:7:9: warning: misleading indentation; statement is not part of the previous "
     "'if' [-Wmisleading-indentation]\n"
     "lone_else.cpp:5:5: note: previous statement is here\n"
     "lone_else.cpp:8:5: error: expected expression\n"
     "",
     "else_without_if", "lone_else.cpp", 8, "5", ""},
    {"mingw",
     "lone_else.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "lone_else.cpp:5:5: warning: this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard... [-Wmisleading-indentation]\n"
     "lone_else.cpp:7:9: note: ...this statement, but the latter is misleadingly indented as if it "
     "were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "lone_else.cpp:8:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n"
     "",
     "else_without_if", "lone_else.cpp", 8, "5", ""},
    {"g++",
     "split.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "split.cpp:5:13: error: expected primary-expression before \xE2\x80\x98"
     "=\xE2\x80\x99"
     " token\n"
     "",
     "split_operator", "split.cpp", 5, "> =", ">="},
    {"clang++",
     "split.cpp:5:13: error: expected expression\n"
     "",
     "split_operator", "split.cpp", 5, "> =", ">="},
    {"mingw",
     "split.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "split.cpp:5:13: error: expected primary-expression before \xE2\x80\x98"
     "=\xE2\x80\x99"
     " token\n"
     "",
     "split_operator", "split.cpp", 5, "> =", ">="},
    {"g++",
     "comment.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "comment.cpp:5:6: error: expected primary-expression before \xE2\x80\x98"
     "/\xE2\x80\x99"
     " token\n"
     "",
     "comment_end", "comment.cpp", 5, "", ""},
    {"clang++",
     "comment.cpp:5:6: error: expected expression\n"
     "",
     "comment_end", "comment.cpp", 5, "", ""},
    {"mingw",
     "comment.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "comment.cpp:5:6: error: expected primary-expression before \xE2\x80\x98"
     "/\xE2\x80\x99"
     " token\n"
     "",
     "comment_end", "comment.cpp", 5, "", ""},
    {"g++",
     "open_paren.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "open_paren.cpp:5:16: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     "{\xE2\x80\x99"
     " token\n"
     "open_paren.cpp:8:1: error: expected primary-expression before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n"
     "",
     "missing_paren", "open_paren.cpp", 5, "", ""},
    {"clang++",
     "open_paren.cpp:5:17: error: expected ')'\n"
     "open_paren.cpp:5:8: note: to match this '('\n"
     "open_paren.cpp:8:1: error: expected statement\n"
     "",
     "missing_paren", "open_paren.cpp", 5, "", ""},
    {"mingw",
     "open_paren.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "open_paren.cpp:5:16: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     "{\xE2\x80\x99"
     " token\n"
     "open_paren.cpp:8:1: error: expected primary-expression before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n"
     "",
     "missing_paren", "open_paren.cpp", 5, "", ""},
    {"g++",
     "extra_paren.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "extra_paren.cpp:5:16: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "",
     "extra_paren", "extra_paren.cpp", 5, "", ""},
    {"clang++",
     "extra_paren.cpp:5:16: error: expected ';' after expression\n"
     "extra_paren.cpp:5:16: error: expected expression\n"
     "",
     "extra_paren", "extra_paren.cpp", 5, "", ""},
    {"mingw",
     "extra_paren.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "extra_paren.cpp:5:16: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "",
     "extra_paren", "extra_paren.cpp", 5, "", ""},
    {"g++",
     "for_comma.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "for_comma.cpp:4:22: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "<\xE2\x80\x99"
     " token\n"
     "for_comma.cpp:4:23: error: expected primary-expression before \xE2\x80\x98"
     "<\xE2\x80\x99"
     " token\n"
     "",
     "for_semicolons", "for_comma.cpp", 4, "", ""},
    {"clang++",
     "for_comma.cpp:4:21: error: redefinition of 'i'\n"
     "for_comma.cpp:4:14: note: previous definition is here\n"
     "for_comma.cpp:4:23: error: expected ';' in 'for' statement specifier\n"
     "for_comma.cpp:4:23: error: expected expression\n"
     "",
     "for_semicolons", "for_comma.cpp", 4, "", ""},
    {"mingw",
     "for_comma.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "for_comma.cpp:4:22: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "<\xE2\x80\x99"
     " token\n"
     "for_comma.cpp:4:23: error: expected primary-expression before \xE2\x80\x98"
     "<\xE2\x80\x99"
     " token\n"
     "",
     "for_semicolons", "for_comma.cpp", 4, "", ""},
    {"g++",
     "no_value.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "no_value.cpp:5:20: error: expected primary-expression before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "no_value.cpp:4:9: warning: unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     " [-Wunused-variable]\n"
     "",
     "missing_operand", "no_value.cpp", 5, ")", ""},
    {"clang++",
     "no_value.cpp:5:20: error: expected expression\n"
     "",
     "missing_operand", "no_value.cpp", 5, ")", ""},
    {"mingw",
     "no_value.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "no_value.cpp:5:20: error: expected primary-expression before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "no_value.cpp:4:9: warning: unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     " [-Wunused-variable]\n"
     "",
     "missing_operand", "no_value.cpp", 5, ")", ""},
    {"g++",
     "no_comma.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "no_comma.cpp:5:24: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before numeric constant\n"
     "no_comma.cpp:5:17: warning: format \xE2\x80\x98"
     "%d\xE2\x80\x99"
     " expects a matching \xE2\x80\x98"
     "int\xE2\x80\x99"
     " argument [-Wformat=]\n"
     "",
     "missing_before", "no_comma.cpp", 5, "2", ""},
    {"clang++",
     "no_comma.cpp:5:25: error: expected ')'\n"
     "no_comma.cpp:5:11: note: to match this '('\n"
     "",
     "missing_before", "no_comma.cpp", 5, "2", ""},
    {"mingw",
     "no_comma.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "no_comma.cpp:5:24: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before numeric constant\n"
     "no_comma.cpp:5:17: warning: format \xE2\x80\x98"
     "%d\xE2\x80\x99"
     " expects a matching \xE2\x80\x98"
     "int\xE2\x80\x99"
     " argument [-Wformat=]\n"
     "",
     "missing_before", "no_comma.cpp", 5, "2", ""},
    {"g++",
     "extra_brace.cpp:8:11: error: expected constructor, destructor, or type conversion before "
     "\xE2\x80\x98"
     "(\xE2\x80\x99"
     " token\n"
     "extra_brace.cpp:9:5: error: expected unqualified-id before \xE2\x80\x98"
     "return\xE2\x80\x99"
     "\n"
     "extra_brace.cpp:10:1: error: expected declaration before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n"
     "",
     "extra_brace", "extra_brace.cpp", 7, "2", ""},
    {"clang++",
     "extra_brace.cpp:8:5: error: C++ requires a type specifier for all declarations\n"
     "extra_brace.cpp:8:20: error: use of undeclared identifier 'a'\n"
     "extra_brace.cpp:9:5: error: expected unqualified-id\n"
     "extra_brace.cpp:10:1: error: extraneous closing brace ('}')\n"
     "",
     "extra_brace", "extra_brace.cpp", 7, "2", ""},
    {"mingw",
     "extra_brace.cpp:8:11: error: expected constructor, destructor, or type conversion before "
     "\xE2\x80\x98"
     "(\xE2\x80\x99"
     " token\n"
     "extra_brace.cpp:9:5: error: expected unqualified-id before \xE2\x80\x98"
     "return\xE2\x80\x99"
     "\n"
     "extra_brace.cpp:10:1: error: expected declaration before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n"
     "",
     "extra_brace", "extra_brace.cpp", 7, "2", ""},
    {"g++",
     "block_brace.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "block_brace.cpp:9:2: error: expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\n"
     "block_brace.cpp:3:1: note: to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\n"
     "",
     "missing_brace_after", "block_brace.cpp", 6, "5", ""},
    {"clang++",
     "block_brace.cpp:9:2: error: expected '}'\n"
     "block_brace.cpp:3:1: note: to match this '{'\n"
     "",
     "missing_brace_after", "block_brace.cpp", 6, "5", ""},
    {"mingw",
     "block_brace.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "block_brace.cpp:9:2: error: expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\n"
     "block_brace.cpp:3:1: note: to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\n"
     "",
     "missing_brace_after", "block_brace.cpp", 6, "5", ""},
    {"g++",
     "compare.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "compare.cpp:5:11: error: lvalue required as left operand of assignment\n"
     "",
     "assign_for_compare", "compare.cpp", 5, "", ""},
    {"clang++",
     "compare.cpp:5:15: error: expression is not assignable\n"
     "",
     "assign_for_compare", "compare.cpp", 5, "", ""},
    {"mingw",
     "compare.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "compare.cpp:5:11: error: lvalue required as left operand of assignment\n"
     "",
     "assign_for_compare", "compare.cpp", 5, "", ""},
    {"g++",
     "assign.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "assign.cpp:5:7: error: lvalue required as left operand of assignment\n"
     "",
     "not_a_variable", "assign.cpp", 5, "", ""},
    {"clang++",
     "assign.cpp:5:11: error: expression is not assignable\n"
     "",
     "not_a_variable", "assign.cpp", 5, "", ""},
    {"mingw",
     "assign.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "assign.cpp:5:7: error: lvalue required as left operand of assignment\n"
     "",
     "not_a_variable", "assign.cpp", 5, "", ""},
    {"g++",
     "few.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "few.cpp:5:24: error: too few arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\n"
     "few.cpp:2:5: note: declared here\n"
     "",
     "too_few_arguments", "few.cpp", 5, "int area(int, int)", ""},
    {"clang++",
     "few.cpp:5:20: error: no matching function for call to 'area'\n"
     "few.cpp:2:5: note: candidate function not viable: requires 2 arguments, but 1 was provided\n"
     "",
     "too_few_arguments", "few.cpp", 5, "area", ""},
    {"mingw",
     "few.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "few.cpp:5:24: error: too few arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\n"
     "few.cpp:2:5: note: declared here\n"
     "",
     "too_few_arguments", "few.cpp", 5, "int area(int, int)", ""},
    {"g++",
     "many.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "many.cpp:5:24: error: too many arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\n"
     "many.cpp:2:5: note: declared here\n"
     "",
     "too_many_arguments", "many.cpp", 5, "int area(int, int)", ""},
    {"clang++",
     "many.cpp:5:20: error: no matching function for call to 'area'\n"
     "many.cpp:2:5: note: candidate function not viable: requires 2 arguments, but 3 were "
     "provided\n"
     "",
     "too_many_arguments", "many.cpp", 5, "area", ""},
    {"mingw",
     "many.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "many.cpp:5:24: error: too many arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\n"
     "many.cpp:2:5: note: declared here\n"
     "",
     "too_many_arguments", "many.cpp", 5, "int area(int, int)", ""},
    {"g++",
     "gets.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "gets.cpp:5:5: error: \xE2\x80\x98"
     "gets\xE2\x80\x99"
     " was not declared in this scope; did you mean \xE2\x80\x98"
     "getw\xE2\x80\x99"
     "?\n"
     "",
     "c_only_gets", "gets.cpp", 5, "", ""},
    {"clang++",
     "gets.cpp:5:5: error: use of undeclared identifier 'gets'\n"
     "",
     "c_only_gets", "gets.cpp", 5, "", ""},
    // mingw: gets.cpp builds (mingw-w64 declares gets).
    {"g++",
     "sqrt.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "sqrt.cpp:4:16: error: \xE2\x80\x98"
     "sqrt\xE2\x80\x99"
     " was not declared in this scope\n"
     "",
     "no_header", "sqrt.cpp", 4, "sqrt", "<cmath>"},
    {"clang++",
     "sqrt.cpp:4:16: error: use of undeclared identifier 'sqrt'\n"
     "",
     "no_header", "sqrt.cpp", 4, "sqrt", "<cmath>"},
    {"mingw",
     "sqrt.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "sqrt.cpp:4:16: error: \xE2\x80\x98"
     "sqrt\xE2\x80\x99"
     " was not declared in this scope\n"
     "",
     "no_header", "sqrt.cpp", 4, "sqrt", "<cmath>"},
    {"g++",
     "strlen.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "strlen.cpp:4:13: error: \xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " was not declared in this scope\n"
     "strlen.cpp:2:1: note: \xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " is defined in header \xE2\x80\x98"
     "<cstring>\xE2\x80\x99"
     "; did you forget to \xE2\x80\x98"
     "#include <cstring>\xE2\x80\x99"
     "?\n"
     "",
     "no_header", "strlen.cpp", 4, "strlen", "<cstring>"},
    {"clang++",
     "strlen.cpp:4:13: error: use of undeclared identifier 'strlen'\n"
     "",
     "no_header", "strlen.cpp", 4, "strlen", "<cstring>"},
    {"mingw",
     "strlen.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "strlen.cpp:4:13: error: \xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " was not declared in this scope\n"
     "strlen.cpp:2:1: note: \xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " is defined in header \xE2\x80\x98"
     "<cstring>\xE2\x80\x99"
     "; did you forget to \xE2\x80\x98"
     "#include <cstring>\xE2\x80\x99"
     "?\n"
     "",
     "no_header", "strlen.cpp", 4, "strlen", "<cstring>"},
    {"g++",
     "slash_n.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "slash_n.cpp:5:20: error: \xE2\x80\x98"
     "n\xE2\x80\x99"
     " was not declared in this scope\n"
     "",
     "outside_quotes", "slash_n.cpp", 5, "/n", ""},
    {"clang++",
     "slash_n.cpp:5:20: error: use of undeclared identifier 'n'\n"
     "",
     "outside_quotes", "slash_n.cpp", 5, "/n", ""},
    {"mingw",
     "slash_n.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "slash_n.cpp:5:20: error: \xE2\x80\x98"
     "n\xE2\x80\x99"
     " was not declared in this scope\n"
     "",
     "outside_quotes", "slash_n.cpp", 5, "/n", ""},
    {"g++",
     "twice.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "twice.cpp:5:9: error: redeclaration of \xE2\x80\x98"
     "int a\xE2\x80\x99"
     "\n"
     "twice.cpp:4:9: note: \xE2\x80\x98"
     "int a\xE2\x80\x99"
     " previously declared here\n"
     "",
     "declared_twice", "twice.cpp", 5, "a", "4"},
    {"clang++",
     "twice.cpp:5:9: error: redefinition of 'a'\n"
     "twice.cpp:4:9: note: previous definition is here\n"
     "",
     "declared_twice", "twice.cpp", 5, "a", "4"},
    {"mingw",
     "twice.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "twice.cpp:5:9: error: redeclaration of \xE2\x80\x98"
     "int a\xE2\x80\x99"
     "\n"
     "twice.cpp:4:9: note: \xE2\x80\x98"
     "int a\xE2\x80\x99"
     " previously declared here\n"
     "",
     "declared_twice", "twice.cpp", 5, "a", "4"},
    {"g++",
     "empty_char.cpp:4:14: error: empty character constant\n"
     "",
     "empty_character", "empty_char.cpp", 4, "", ""},
    {"clang++",
     "empty_char.cpp:4:14: warning: empty character constant [-Winvalid-pp-token]\n"
     "empty_char.cpp:4:14: error: expected expression\n"
     "",
     "empty_character", "empty_char.cpp", 4, "", ""},
    {"mingw",
     "empty_char.cpp:4:14: error: empty character constant\n"
     "",
     "empty_character", "empty_char.cpp", 4, "", ""},
    {"g++",
     "no_return_value.cpp: In function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     ":\n"
     "no_return_value.cpp:4:5: error: return-statement with no value, in function returning "
     "\xE2\x80\x98"
     "int\xE2\x80\x99"
     " [-fpermissive]\n"
     "",
     "return_value", "no_return_value.cpp", 4, "", "return 0;"},
    {"clang++",
     "no_return_value.cpp:4:5: error: non-void function 'area' should return a value "
     "[-Wreturn-type]\n"
     "",
     "return_value", "no_return_value.cpp", 4, "", "return 0;"},
    {"mingw",
     "no_return_value.cpp: In function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     ":\n"
     "no_return_value.cpp:4:5: error: return-statement with no value, in function returning "
     "\xE2\x80\x98"
     "int\xE2\x80\x99"
     " [-fpermissive]\n"
     "",
     "return_value", "no_return_value.cpp", 4, "", "return 0;"},
    {"g++",
     "void_value.cpp: In function \xE2\x80\x98"
     "void area(int, int)\xE2\x80\x99"
     ":\n"
     "void_value.cpp:4:14: error: return-statement with a value, in function returning \xE2\x80\x98"
     "void\xE2\x80\x99"
     " [-fpermissive]\n"
     "",
     "void_return_value", "void_value.cpp", 2, "4", ""},
    {"clang++",
     "void_value.cpp:4:5: error: void function 'area' should not return a value [-Wreturn-type]\n"
     "",
     "void_return_value", "void_value.cpp", 2, "4", ""},
    {"mingw",
     "void_value.cpp: In function \xE2\x80\x98"
     "void area(int, int)\xE2\x80\x99"
     ":\n"
     "void_value.cpp:4:14: error: return-statement with a value, in function returning \xE2\x80\x98"
     "void\xE2\x80\x99"
     " [-fpermissive]\n"
     "",
     "void_return_value", "void_value.cpp", 2, "4", ""},
    {"g++",
     "long_call.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "long_call.cpp:6:18: error: expected primary-expression before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "",
     "missing_operand", "long_call.cpp", 6, ")", ""},
    {"clang++",
     "long_call.cpp:6:18: error: expected expression\n"
     "",
     "missing_operand", "long_call.cpp", 6, ")", ""},
    {"mingw",
     "long_call.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "long_call.cpp:6:18: error: expected primary-expression before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\n"
     "",
     "missing_operand", "long_call.cpp", 6, ")", ""},
    {"g++",
     "not_function.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "not_function.cpp:5:14: error: \xE2\x80\x98"
     "a\xE2\x80\x99"
     " cannot be used as a function\n"
     "",
     "not_a_function", "not_function.cpp", 5, "a", ""},
    {"clang++",
     "not_function.cpp:5:14: error: called object type 'int' is not a function or function "
     "pointer\n"
     "",
     "not_a_function", "not_function.cpp", 5, "a", ""},
    {"mingw",
     "not_function.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\n"
     "not_function.cpp:5:14: error: \xE2\x80\x98"
     "a\xE2\x80\x99"
     " cannot be used as a function\n"
     "",
     "not_a_function", "not_function.cpp", 5, "a", ""},
    {"g++",
     "closes_nothing.cpp:6:1: error: expected declaration before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n",
     "brace_closes_nothing", "closes_nothing.cpp", 6, "2", ""},
    {"clang++", "closes_nothing.cpp:6:1: error: extraneous closing brace ('}')\n",
     "brace_closes_nothing", "closes_nothing.cpp", 6, "2", ""},
    {"mingw",
     "closes_nothing.cpp:6:1: error: expected declaration before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\n",
     "brace_closes_nothing", "closes_nothing.cpp", 6, "2", ""},
    {"g++",
     "open_block.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nopen_block.cpp:8:2: error: expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\nopen_block.cpp:3:1: note: to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\n",
     "missing_brace_in", "open_block.cpp", 8, "2", ""},
    {"clang++",
     "open_block.cpp:8:2: error: expected '}'\nopen_block.cpp:3:1: note: to match this '{'\n",
     "missing_brace_in", "open_block.cpp", 8, "2", ""},
    {"mingw",
     "open_block.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nopen_block.cpp:8:2: error: expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\nopen_block.cpp:3:1: note: to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\n",
     "missing_brace_in", "open_block.cpp", 8, "2", ""},
    {"g++",
     "else_alone.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nelse_alone.cpp:6:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n",
     "else_alone", "else_alone.cpp", 6, "", ""},
    {"clang++", "else_alone.cpp:6:5: error: expected expression\n", "else_alone", "else_alone.cpp",
     6, "", ""},
    {"mingw",
     "else_alone.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nelse_alone.cpp:6:5: error: \xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\n",
     "else_alone", "else_alone.cpp", 6, "", ""},
    {"g++",
     "else_condition.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nelse_condition.cpp:7:17: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\nelse_condition.cpp:7:13: warning: statement has no effect [-Wunused-value]\n",
     "else_condition", "else_condition.cpp", 7, "", ""},
    {"clang++",
     "else_condition.cpp:7:17: error: expected ';' after expression\nelse_condition.cpp:7:13: "
     "warning: expression result unused [-Wunused-value]\n",
     "else_condition", "else_condition.cpp", 7, "", ""},
    {"mingw",
     "else_condition.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nelse_condition.cpp:7:17: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\nelse_condition.cpp:7:13: warning: statement has no effect [-Wunused-value]\n",
     "else_condition", "else_condition.cpp", 7, "", ""},
    {"g++",
     "condition_closed.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ncondition_closed.cpp:5:16: error: expected primary-expression before \xE2\x80\x98"
     "||\xE2\x80\x99"
     " token\n",
     "condition_closed", "condition_closed.cpp", 5, "if", "||"},
    {"clang++", "condition_closed.cpp:5:16: error: expected expression\n", "condition_closed",
     "condition_closed.cpp", 5, "if", "||"},
    {"mingw",
     "condition_closed.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ncondition_closed.cpp:5:16: error: expected primary-expression before \xE2\x80\x98"
     "||\xE2\x80\x99"
     " token\n",
     "condition_closed", "condition_closed.cpp", 5, "if", "||"},
    {"g++",
     "lone_word.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nlone_word.cpp:5:6: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "printf\xE2\x80\x99"
     "\nlone_word.cpp:5:5: warning: statement has no effect [-Wunused-value]\n",
     "lone_word", "lone_word.cpp", 5, "a", ""},
    {"clang++",
     "lone_word.cpp:5:6: error: expected ';' after expression\nlone_word.cpp:5:5: warning: "
     "expression result unused [-Wunused-value]\n",
     "lone_word", "lone_word.cpp", 5, "a", ""},
    {"mingw",
     "lone_word.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nlone_word.cpp:5:6: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "printf\xE2\x80\x99"
     "\nlone_word.cpp:5:5: warning: statement has no effect [-Wunused-value]\n",
     "lone_word", "lone_word.cpp", 5, "a", ""},
    {"g++",
     "declaration_cut.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclaration_cut.cpp:4:16: error: \xE2\x80\x98"
     "b\xE2\x80\x99"
     " was not declared in this scope\n",
     "declaration_cut", "declaration_cut.cpp", 4, "b", ""},
    {"clang++",
     "declaration_cut.cpp:4:16: error: use of undeclared identifier 'b'\ndeclaration_cut.cpp:5:24: "
     "error: use of undeclared identifier 'b'\n",
     "declaration_cut", "declaration_cut.cpp", 4, "b", ""},
    {"mingw",
     "declaration_cut.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclaration_cut.cpp:4:16: error: \xE2\x80\x98"
     "b\xE2\x80\x99"
     " was not declared in this scope\n",
     "declaration_cut", "declaration_cut.cpp", 4, "b", ""},
    {"g++",
     "declaration_differs.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclaration_differs.cpp:5:24: error: too many arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\ndeclaration_differs.cpp:2:5: note: declared here\n",
     "declaration_differs", "declaration_differs.cpp", 2, "area", "8"},
    {"clang++",
     "declaration_differs.cpp:5:20: error: no matching function for call to "
     "'area'\ndeclaration_differs.cpp:2:5: note: candidate function not viable: requires 2 "
     "arguments, but 3 were provided\n",
     "declaration_differs", "declaration_differs.cpp", 2, "area", "8"},
    {"mingw",
     "declaration_differs.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclaration_differs.cpp:5:24: error: too many arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\ndeclaration_differs.cpp:2:5: note: declared here\n",
     "declaration_differs", "declaration_differs.cpp", 2, "area", "8"},
    {"g++",
     "declared_later.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclared_later.cpp:4:20: error: \xE2\x80\x98"
     "area\xE2\x80\x99"
     " was not declared in this scope\n",
     "c_only_declaration", "declared_later.cpp", 4, "area", "7"},
    {"clang++", "declared_later.cpp:4:20: error: use of undeclared identifier 'area'\n",
     "c_only_declaration", "declared_later.cpp", 4, "area", "7"},
    {"mingw",
     "declared_later.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ndeclared_later.cpp:4:20: error: \xE2\x80\x98"
     "area\xE2\x80\x99"
     " was not declared in this scope\n",
     "c_only_declaration", "declared_later.cpp", 4, "area", "7"},
    {"g++",
     "void_pointer.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nvoid_pointer.cpp:5:24: error: invalid conversion from \xE2\x80\x98"
     "void*\xE2\x80\x99"
     " to \xE2\x80\x98"
     "int*\xE2\x80\x99"
     " [-fpermissive]\n",
     "c_only_void_pointer", "void_pointer.cpp", 5, "int*", ""},
    {"clang++",
     "void_pointer.cpp:5:10: error: cannot initialize a variable of type 'int *' with an rvalue of "
     "type 'void *'\n",
     "c_only_void_pointer", "void_pointer.cpp", 5, "int*", ""},
    {"mingw",
     "void_pointer.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nvoid_pointer.cpp:5:24: error: invalid conversion from \xE2\x80\x98"
     "void*\xE2\x80\x99"
     " to \xE2\x80\x98"
     "int*\xE2\x80\x99"
     " [-fpermissive]\n",
     "c_only_void_pointer", "void_pointer.cpp", 5, "int*", ""},
    {"g++",
     "power.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\npower.cpp:5:22: error: invalid operands of types \xE2\x80\x98"
     "double\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator^\xE2\x80\x99"
     "\n",
     "power_operator", "power.cpp", 5, "", ""},
    {"clang++",
     "power.cpp:5:22: error: invalid operands to binary expression ('double' and 'int')\n",
     "power_operator", "power.cpp", 5, "", ""},
    {"mingw",
     "power.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\npower.cpp:5:22: error: invalid operands of types \xE2\x80\x98"
     "double\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator^\xE2\x80\x99"
     "\n",
     "power_operator", "power.cpp", 5, "", ""},
    {"g++",
     "string_ampersand.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nstring_ampersand.cpp:5:16: error: invalid operands of types \xE2\x80\x98"
     "const char [3]\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator&\xE2\x80\x99"
     "\n",
     "comma_before_ampersand", "string_ampersand.cpp", 5, "", ""},
    {"clang++",
     "string_ampersand.cpp:5:16: error: invalid operands to binary expression ('const char[3]' and "
     "'int')\n",
     "comma_before_ampersand", "string_ampersand.cpp", 5, "", ""},
    {"mingw",
     "string_ampersand.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nstring_ampersand.cpp:5:16: error: invalid operands of types \xE2\x80\x98"
     "const char [3]\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator&\xE2\x80\x99"
     "\n",
     "comma_before_ampersand", "string_ampersand.cpp", 5, "", ""},
    {"g++",
     "condition_parens.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ncondition_parens.cpp:5:8: error: expected \xE2\x80\x98"
     "(\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\n",
     "condition_parens", "condition_parens.cpp", 5, "if", ""},
    {"clang++", "condition_parens.cpp:5:8: error: expected '(' after 'if'\n", "condition_parens",
     "condition_parens.cpp", 5, "if", ""},
    {"mingw",
     "condition_parens.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\ncondition_parens.cpp:5:8: error: expected \xE2\x80\x98"
     "(\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\n",
     "condition_parens", "condition_parens.cpp", 5, "if", ""},
    {"g++",
     "open_condition.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nopen_condition.cpp:5:27: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\nopen_condition.cpp:5:17: warning: statement has no effect "
     "[-Wunused-value]\nopen_condition.cpp:7:22: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     ";\xE2\x80\x99"
     " token\nopen_condition.cpp:5:8: note: to match this \xE2\x80\x98"
     "(\xE2\x80\x99"
     "\n",
     "missing_paren", "open_condition.cpp", 5, "", ""},
    {"clang++",
     "open_condition.cpp:6:9: error: expected ')'\nopen_condition.cpp:5:8: note: to match this "
     "'('\n",
     "missing_before", "open_condition.cpp", 5, "a", ""},
    {"mingw",
     "open_condition.cpp: In function \xE2\x80\x98"
     "int main()\xE2\x80\x99"
     ":\nopen_condition.cpp:5:27: error: expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\nopen_condition.cpp:5:17: warning: statement has no effect "
     "[-Wunused-value]\nopen_condition.cpp:7:22: error: expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     ";\xE2\x80\x99"
     " token\nopen_condition.cpp:5:8: note: to match this \xE2\x80\x98"
     "(\xE2\x80\x99"
     "\n",
     "missing_paren", "open_condition.cpp", 5, "", ""},
};

// The same programs' messages as GCC 12 and mingw-w64's GCC 12 write them
// with -fdiagnostics-format=json, which must give the hints their text gives.
struct JsonLog {
    // The first half of the key to form_rows. Only g++ and mingw appear in this table, as the JSON
    // here is GCC's; Clang's extra output has a table of its own further down that uses the same
    // struct.
    const char *compiler;
    // The second half of the key to form_rows, and the name by which text_of finds the source. The
    // same name is repeated inside the JSON as each location's "file", from which the shown lines
    // take their beginning.
    const char *file;
    // One JSON array on a single line, with an object for each message. A note can be an object of
    // its own in the array, as "declared here" is for few.cpp, or sit in the "children" of its
    // error, as for twice.cpp. A reader has to look in both places: the line of the earlier
    // declaration in twice.cpp stands only in such a child.
    const char *log;
};

// Each entry needs a row in form_rows with the same compiler and file, or the case that compares
// hints stops there. The position that the text shows is the caret of the first location: for
// few.cpp that is 5:24, though the range starts at column 20, and for open_paren.cpp it is 5:16,
// though carets at 17 and 8 follow. An "option" such as -fpermissive is what the text shows in
// brackets after the message. Keep the order of the objects, since the shown lines are compared in
// order.
const JsonLog json_logs[] = {
    {"g++", "few.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 26, \"display-column\": 26, \"line\": 5, "
     "\"file\": \"few.cpp\", \"column\": 26}, \"caret\": {\"byte-column\": 24, \"display-column\": "
     "24, \"line\": 5, \"file\": \"few.cpp\", \"column\": 24}, \"start\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 5, \"file\": \"few.cpp\", \"column\": 20}}], \"message\": "
     "\"too few arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\"}, {\"kind\": \"note\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 2, "
     "\"file\": \"few.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, \"display-column\": "
     "5, \"line\": 2, \"file\": \"few.cpp\", \"column\": 5}}], \"message\": \"declared here\"}]\n"},
    {"mingw", "few.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 26, \"display-column\": 26, \"line\": 5, "
     "\"file\": \"few.cpp\", \"column\": 26}, \"caret\": {\"byte-column\": 24, \"display-column\": "
     "24, \"line\": 5, \"file\": \"few.cpp\", \"column\": 24}, \"start\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 5, \"file\": \"few.cpp\", \"column\": 20}}], \"message\": "
     "\"too few arguments to function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\"}, {\"kind\": \"note\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 2, "
     "\"file\": \"few.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, \"display-column\": "
     "5, \"line\": 2, \"file\": \"few.cpp\", \"column\": 5}}], \"message\": \"declared here\"}]\n"},
    {"g++", "twice.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 4, \"file\": \"twice.cpp\", \"column\": 9}}], \"message\": "
     "\"\xE2\x80\x98"
     "int a\xE2\x80\x99"
     " previously declared here\"}], \"escape-source\": false, \"locations\": [{\"caret\": "
     "{\"byte-column\": 9, \"display-column\": 9, \"line\": 5, \"file\": \"twice.cpp\", "
     "\"column\": 9}}], \"message\": \"redeclaration of \xE2\x80\x98"
     "int a\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "twice.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 4, \"file\": \"twice.cpp\", \"column\": 9}}], \"message\": "
     "\"\xE2\x80\x98"
     "int a\xE2\x80\x99"
     " previously declared here\"}], \"escape-source\": false, \"locations\": [{\"caret\": "
     "{\"byte-column\": 9, \"display-column\": 9, \"line\": 5, \"file\": \"twice.cpp\", "
     "\"column\": 9}}], \"message\": \"redeclaration of \xE2\x80\x98"
     "int a\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "strlen.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", \"fixits\": "
     "[{\"next\": {\"byte-column\": 1, \"display-column\": 1, \"line\": 2, \"file\": "
     "\"strlen.cpp\", \"column\": 1}, \"string\": \"#include <cstring>\\n\", \"start\": "
     "{\"byte-column\": 1, \"display-column\": 1, \"line\": 2, \"file\": \"strlen.cpp\", "
     "\"column\": 1}}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 2, \"file\": \"strlen.cpp\", \"column\": 1}}], \"message\": "
     "\"\xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " is defined in header \xE2\x80\x98"
     "<cstring>\xE2\x80\x99"
     "; did you forget to \xE2\x80\x98"
     "#include <cstring>\xE2\x80\x99"
     "?\"}], \"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 18, "
     "\"display-column\": 18, \"line\": 4, \"file\": \"strlen.cpp\", \"column\": 18}, \"caret\": "
     "{\"byte-column\": 13, \"display-column\": 13, \"line\": 4, \"file\": \"strlen.cpp\", "
     "\"column\": 13}}], \"message\": \"\xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"mingw", "strlen.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", \"fixits\": "
     "[{\"next\": {\"byte-column\": 1, \"display-column\": 1, \"line\": 2, \"file\": "
     "\"strlen.cpp\", \"column\": 1}, \"string\": \"#include <cstring>\\n\", \"start\": "
     "{\"byte-column\": 1, \"display-column\": 1, \"line\": 2, \"file\": \"strlen.cpp\", "
     "\"column\": 1}}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 2, \"file\": \"strlen.cpp\", \"column\": 1}}], \"message\": "
     "\"\xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " is defined in header \xE2\x80\x98"
     "<cstring>\xE2\x80\x99"
     "; did you forget to \xE2\x80\x98"
     "#include <cstring>\xE2\x80\x99"
     "?\"}], \"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 18, "
     "\"display-column\": 18, \"line\": 4, \"file\": \"strlen.cpp\", \"column\": 18}, \"caret\": "
     "{\"byte-column\": 13, \"display-column\": 13, \"line\": 4, \"file\": \"strlen.cpp\", "
     "\"column\": 13}}], \"message\": \"\xE2\x80\x98"
     "strlen\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"g++", "open_paren.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 5, \"file\": \"open_paren.cpp\", "
     "\"column\": 16}, \"string\": \")\", \"start\": {\"byte-column\": 16, \"display-column\": 16, "
     "\"line\": 5, \"file\": \"open_paren.cpp\", \"column\": 16}}], \"locations\": [{\"caret\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 5, \"file\": \"open_paren.cpp\", "
     "\"column\": 16}}, {\"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"open_paren.cpp\", \"column\": 17}}, {\"caret\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 5, \"file\": \"open_paren.cpp\", \"column\": 8}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     "{\xE2\x80\x99"
     " token\", \"escape-source\": false}, {\"kind\": \"error\", \"column-origin\": 1, "
     "\"children\": [], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 8, \"file\": \"open_paren.cpp\", \"column\": 1}}], "
     "\"message\": \"expected primary-expression before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\"}]\n"},
    {"mingw", "open_paren.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 5, \"file\": \"open_paren.cpp\", "
     "\"column\": 16}, \"string\": \")\", \"start\": {\"byte-column\": 16, \"display-column\": 16, "
     "\"line\": 5, \"file\": \"open_paren.cpp\", \"column\": 16}}], \"locations\": [{\"caret\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 5, \"file\": \"open_paren.cpp\", "
     "\"column\": 16}}, {\"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"open_paren.cpp\", \"column\": 17}}, {\"caret\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 5, \"file\": \"open_paren.cpp\", \"column\": 8}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     "{\xE2\x80\x99"
     " token\", \"escape-source\": false}, {\"kind\": \"error\", \"column-origin\": 1, "
     "\"children\": [], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 8, \"file\": \"open_paren.cpp\", \"column\": 1}}], "
     "\"message\": \"expected primary-expression before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\"}]\n"},
    {"g++", "block_brace.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 3, \"file\": \"block_brace.cpp\", \"column\": 1}}], "
     "\"message\": \"to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\"}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 2, "
     "\"display-column\": 2, \"line\": 9, \"file\": \"block_brace.cpp\", \"column\": 2}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\"}]\n"},
    {"mingw", "block_brace.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 3, \"file\": \"block_brace.cpp\", \"column\": 1}}], "
     "\"message\": \"to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\"}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 2, "
     "\"display-column\": 2, \"line\": 9, \"file\": \"block_brace.cpp\", \"column\": 2}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\"}]\n"},
    {"g++", "if_semicolon.cpp",
     "[{\"kind\": \"warning\", \"locations\": [{\"finish\": {\"byte-column\": 6, "
     "\"display-column\": 6, \"line\": 5, \"file\": \"if_semicolon.cpp\", \"column\": 6}, "
     "\"caret\": {\"byte-column\": 5, \"display-column\": 5, \"line\": 5, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 5}}], \"column-origin\": 1, \"option\": "
     "\"-Wmisleading-indentation\", \"escape-source\": false, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 14, "
     "\"display-column\": 14, \"line\": 6, \"file\": \"if_semicolon.cpp\", \"column\": 14}, "
     "\"caret\": {\"byte-column\": 9, \"display-column\": 9, \"line\": 6, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 9}}], \"message\": \"...this statement, but the latter is "
     "misleadingly indented as if it were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wmisleading-indentation\", "
     "\"message\": \"this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard...\"}, {\"kind\": \"error\", \"column-origin\": 1, \"children\": [], "
     "\"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 7, \"file\": \"if_semicolon.cpp\", \"column\": 8}, "
     "\"caret\": {\"byte-column\": 5, \"display-column\": 5, \"line\": 7, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 5}}], \"message\": \"\xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "if_semicolon.cpp",
     "[{\"kind\": \"warning\", \"locations\": [{\"finish\": {\"byte-column\": 6, "
     "\"display-column\": 6, \"line\": 5, \"file\": \"if_semicolon.cpp\", \"column\": 6}, "
     "\"caret\": {\"byte-column\": 5, \"display-column\": 5, \"line\": 5, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 5}}], \"column-origin\": 1, \"option\": "
     "\"-Wmisleading-indentation\", \"escape-source\": false, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 14, "
     "\"display-column\": 14, \"line\": 6, \"file\": \"if_semicolon.cpp\", \"column\": 14}, "
     "\"caret\": {\"byte-column\": 9, \"display-column\": 9, \"line\": 6, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 9}}], \"message\": \"...this statement, but the latter is "
     "misleadingly indented as if it were guarded by the \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wmisleading-indentation\", "
     "\"message\": \"this \xE2\x80\x98"
     "if\xE2\x80\x99"
     " clause does not guard...\"}, {\"kind\": \"error\", \"column-origin\": 1, \"children\": [], "
     "\"escape-source\": false, \"locations\": [{\"finish\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 7, \"file\": \"if_semicolon.cpp\", \"column\": 8}, "
     "\"caret\": {\"byte-column\": 5, \"display-column\": 5, \"line\": 7, \"file\": "
     "\"if_semicolon.cpp\", \"column\": 5}}], \"message\": \"\xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "no_value.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 20, \"display-column\": 20, \"line\": 5, "
     "\"file\": \"no_value.cpp\", \"column\": 20}}], \"message\": \"expected primary-expression "
     "before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\"}, {\"kind\": \"warning\", \"locations\": [{\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 4, \"file\": \"no_value.cpp\", \"column\": 9}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-variable\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-variable\", "
     "\"message\": \"unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "no_value.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 20, \"display-column\": 20, \"line\": 5, "
     "\"file\": \"no_value.cpp\", \"column\": 20}}], \"message\": \"expected primary-expression "
     "before \xE2\x80\x98"
     ")\xE2\x80\x99"
     " token\"}, {\"kind\": \"warning\", \"locations\": [{\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 4, \"file\": \"no_value.cpp\", \"column\": 9}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-variable\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-variable\", "
     "\"message\": \"unused variable \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "void_value.cpp",
     "[{\"kind\": \"error\", \"locations\": [{\"finish\": {\"byte-column\": 16, "
     "\"display-column\": 16, \"line\": 4, \"file\": \"void_value.cpp\", \"column\": 16}, "
     "\"caret\": {\"byte-column\": 14, \"display-column\": 14, \"line\": 4, \"file\": "
     "\"void_value.cpp\", \"column\": 14}, \"start\": {\"byte-column\": 12, \"display-column\": "
     "12, \"line\": 4, \"file\": \"void_value.cpp\", \"column\": 12}}], \"column-origin\": 1, "
     "\"option\": \"-fpermissive\", \"escape-source\": false, \"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-fpermissive\", \"message\": "
     "\"return-statement with a value, in function returning \xE2\x80\x98"
     "void\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "void_value.cpp",
     "[{\"kind\": \"error\", \"locations\": [{\"finish\": {\"byte-column\": 16, "
     "\"display-column\": 16, \"line\": 4, \"file\": \"void_value.cpp\", \"column\": 16}, "
     "\"caret\": {\"byte-column\": 14, \"display-column\": 14, \"line\": 4, \"file\": "
     "\"void_value.cpp\", \"column\": 14}, \"start\": {\"byte-column\": 12, \"display-column\": "
     "12, \"line\": 4, \"file\": \"void_value.cpp\", \"column\": 12}}], \"column-origin\": 1, "
     "\"option\": \"-fpermissive\", \"escape-source\": false, \"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-fpermissive\", \"message\": "
     "\"return-statement with a value, in function returning \xE2\x80\x98"
     "void\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "closes_nothing.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 1, \"display-column\": 1, \"line\": 6, "
     "\"file\": \"closes_nothing.cpp\", \"column\": 1}}], \"message\": \"expected declaration "
     "before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\"}]\n"},
    {"mingw", "closes_nothing.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 1, \"display-column\": 1, \"line\": 6, "
     "\"file\": \"closes_nothing.cpp\", \"column\": 1}}], \"message\": \"expected declaration "
     "before \xE2\x80\x98"
     "}\xE2\x80\x99"
     " token\"}]\n"},
    {"g++", "open_block.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 3, \"file\": \"open_block.cpp\", \"column\": 1}}], "
     "\"message\": \"to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\"}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 2, "
     "\"display-column\": 2, \"line\": 8, \"file\": \"open_block.cpp\", \"column\": 2}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\"}]\n"},
    {"mingw", "open_block.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [{\"kind\": \"note\", "
     "\"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 1, "
     "\"display-column\": 1, \"line\": 3, \"file\": \"open_block.cpp\", \"column\": 1}}], "
     "\"message\": \"to match this \xE2\x80\x98"
     "{\xE2\x80\x99"
     "\"}], \"escape-source\": false, \"locations\": [{\"caret\": {\"byte-column\": 2, "
     "\"display-column\": 2, \"line\": 8, \"file\": \"open_block.cpp\", \"column\": 2}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "}\xE2\x80\x99"
     " at end of input\"}]\n"},
    {"g++", "else_alone.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 6, "
     "\"file\": \"else_alone.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 6, \"file\": \"else_alone.cpp\", \"column\": 5}}], "
     "\"message\": \"\xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "else_alone.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 6, "
     "\"file\": \"else_alone.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 6, \"file\": \"else_alone.cpp\", \"column\": 5}}], "
     "\"message\": \"\xE2\x80\x98"
     "else\xE2\x80\x99"
     " without a previous \xE2\x80\x98"
     "if\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "else_condition.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 17, \"display-column\": 17, \"line\": 7, \"file\": \"else_condition.cpp\", "
     "\"column\": 17}, \"string\": \";\", \"start\": {\"byte-column\": 17, \"display-column\": 17, "
     "\"line\": 7, \"file\": \"else_condition.cpp\", \"column\": 17}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 7, \"file\": "
     "\"else_condition.cpp\", \"column\": 17}}, {\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 8, \"file\": \"else_condition.cpp\", \"column\": 9}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"finish\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 7, \"file\": \"else_condition.cpp\", "
     "\"column\": 16}, \"caret\": {\"byte-column\": 13, \"display-column\": 13, \"line\": 7, "
     "\"file\": \"else_condition.cpp\", \"column\": 13}, \"start\": {\"byte-column\": 10, "
     "\"display-column\": 10, \"line\": 7, \"file\": \"else_condition.cpp\", \"column\": 10}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}]\n"},
    {"mingw", "else_condition.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 17, \"display-column\": 17, \"line\": 7, \"file\": \"else_condition.cpp\", "
     "\"column\": 17}, \"string\": \";\", \"start\": {\"byte-column\": 17, \"display-column\": 17, "
     "\"line\": 7, \"file\": \"else_condition.cpp\", \"column\": 17}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 7, \"file\": "
     "\"else_condition.cpp\", \"column\": 17}}, {\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 8, \"file\": \"else_condition.cpp\", \"column\": 9}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"finish\": "
     "{\"byte-column\": 16, \"display-column\": 16, \"line\": 7, \"file\": \"else_condition.cpp\", "
     "\"column\": 16}, \"caret\": {\"byte-column\": 13, \"display-column\": 13, \"line\": 7, "
     "\"file\": \"else_condition.cpp\", \"column\": 13}, \"start\": {\"byte-column\": 10, "
     "\"display-column\": 10, \"line\": 7, \"file\": \"else_condition.cpp\", \"column\": 10}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}]\n"},
    {"g++", "condition_closed.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"condition_closed.cpp\", \"column\": 17}, \"caret\": {\"byte-column\": 16, "
     "\"display-column\": 16, \"line\": 5, \"file\": \"condition_closed.cpp\", \"column\": 16}}], "
     "\"message\": \"expected primary-expression before \xE2\x80\x98"
     "||\xE2\x80\x99"
     " token\"}]\n"},
    {"mingw", "condition_closed.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"condition_closed.cpp\", \"column\": 17}, \"caret\": {\"byte-column\": 16, "
     "\"display-column\": 16, \"line\": 5, \"file\": \"condition_closed.cpp\", \"column\": 16}}], "
     "\"message\": \"expected primary-expression before \xE2\x80\x98"
     "||\xE2\x80\x99"
     " token\"}]\n"},
    {"g++", "lone_word.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 6, \"display-column\": 6, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 6}, \"string\": \";\", \"start\": {\"byte-column\": 6, \"display-column\": 6, "
     "\"line\": 5, \"file\": \"lone_word.cpp\", \"column\": 6}}], \"locations\": [{\"caret\": "
     "{\"byte-column\": 6, \"display-column\": 6, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 6}}, {\"finish\": {\"byte-column\": 10, \"display-column\": 10, \"line\": 6, "
     "\"file\": \"lone_word.cpp\", \"column\": 10}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 6, \"file\": \"lone_word.cpp\", \"column\": 5}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "printf\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"caret\": "
     "{\"byte-column\": 5, \"display-column\": 5, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 5}}], \"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": "
     "false, \"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}]\n"},
    {"mingw", "lone_word.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 6, \"display-column\": 6, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 6}, \"string\": \";\", \"start\": {\"byte-column\": 6, \"display-column\": 6, "
     "\"line\": 5, \"file\": \"lone_word.cpp\", \"column\": 6}}], \"locations\": [{\"caret\": "
     "{\"byte-column\": 6, \"display-column\": 6, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 6}}, {\"finish\": {\"byte-column\": 10, \"display-column\": 10, \"line\": 6, "
     "\"file\": \"lone_word.cpp\", \"column\": 10}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 6, \"file\": \"lone_word.cpp\", \"column\": 5}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "printf\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"caret\": "
     "{\"byte-column\": 5, \"display-column\": 5, \"line\": 5, \"file\": \"lone_word.cpp\", "
     "\"column\": 5}}], \"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": "
     "false, \"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}]\n"},
    {"g++", "declaration_cut.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 16, \"display-column\": 16, \"line\": 4, "
     "\"file\": \"declaration_cut.cpp\", \"column\": 16}}], \"message\": \"\xE2\x80\x98"
     "b\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"mingw", "declaration_cut.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 16, \"display-column\": 16, \"line\": 4, "
     "\"file\": \"declaration_cut.cpp\", \"column\": 16}}], \"message\": \"\xE2\x80\x98"
     "b\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"g++", "declaration_differs.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 32, \"display-column\": 32, \"line\": 5, "
     "\"file\": \"declaration_differs.cpp\", \"column\": 32}, \"caret\": {\"byte-column\": 24, "
     "\"display-column\": 24, \"line\": 5, \"file\": \"declaration_differs.cpp\", \"column\": 24}, "
     "\"start\": {\"byte-column\": 20, \"display-column\": 20, \"line\": 5, \"file\": "
     "\"declaration_differs.cpp\", \"column\": 20}}], \"message\": \"too many arguments to "
     "function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\"}, {\"kind\": \"note\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 2, "
     "\"file\": \"declaration_differs.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 2, \"file\": \"declaration_differs.cpp\", \"column\": 5}}], "
     "\"message\": \"declared here\"}]\n"},
    {"mingw", "declaration_differs.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 32, \"display-column\": 32, \"line\": 5, "
     "\"file\": \"declaration_differs.cpp\", \"column\": 32}, \"caret\": {\"byte-column\": 24, "
     "\"display-column\": 24, \"line\": 5, \"file\": \"declaration_differs.cpp\", \"column\": 24}, "
     "\"start\": {\"byte-column\": 20, \"display-column\": 20, \"line\": 5, \"file\": "
     "\"declaration_differs.cpp\", \"column\": 20}}], \"message\": \"too many arguments to "
     "function \xE2\x80\x98"
     "int area(int, int)\xE2\x80\x99"
     "\"}, {\"kind\": \"note\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 2, "
     "\"file\": \"declaration_differs.cpp\", \"column\": 8}, \"caret\": {\"byte-column\": 5, "
     "\"display-column\": 5, \"line\": 2, \"file\": \"declaration_differs.cpp\", \"column\": 5}}], "
     "\"message\": \"declared here\"}]\n"},
    {"g++", "declared_later.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 23, \"display-column\": 23, \"line\": 4, "
     "\"file\": \"declared_later.cpp\", \"column\": 23}, \"caret\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 4, \"file\": \"declared_later.cpp\", \"column\": 20}}], "
     "\"message\": \"\xE2\x80\x98"
     "area\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"mingw", "declared_later.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"finish\": {\"byte-column\": 23, \"display-column\": 23, \"line\": 4, "
     "\"file\": \"declared_later.cpp\", \"column\": 23}, \"caret\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 4, \"file\": \"declared_later.cpp\", \"column\": 20}}], "
     "\"message\": \"\xE2\x80\x98"
     "area\xE2\x80\x99"
     " was not declared in this scope\"}]\n"},
    {"g++", "void_pointer.cpp",
     "[{\"kind\": \"error\", \"locations\": [{\"finish\": {\"byte-column\": 40, "
     "\"display-column\": 40, \"line\": 5, \"file\": \"void_pointer.cpp\", \"column\": 40}, "
     "\"caret\": {\"byte-column\": 24, \"display-column\": 24, \"line\": 5, \"file\": "
     "\"void_pointer.cpp\", \"column\": 24}, \"start\": {\"byte-column\": 18, \"display-column\": "
     "18, \"line\": 5, \"file\": \"void_pointer.cpp\", \"column\": 18}, \"label\": \"void*\"}], "
     "\"column-origin\": 1, \"option\": \"-fpermissive\", \"escape-source\": false, \"children\": "
     "[], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-fpermissive\", \"message\": "
     "\"invalid conversion from \xE2\x80\x98"
     "void*\xE2\x80\x99"
     " to \xE2\x80\x98"
     "int*\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "void_pointer.cpp",
     "[{\"kind\": \"error\", \"locations\": [{\"finish\": {\"byte-column\": 40, "
     "\"display-column\": 40, \"line\": 5, \"file\": \"void_pointer.cpp\", \"column\": 40}, "
     "\"caret\": {\"byte-column\": 24, \"display-column\": 24, \"line\": 5, \"file\": "
     "\"void_pointer.cpp\", \"column\": 24}, \"start\": {\"byte-column\": 18, \"display-column\": "
     "18, \"line\": 5, \"file\": \"void_pointer.cpp\", \"column\": 18}, \"label\": \"void*\"}], "
     "\"column-origin\": 1, \"option\": \"-fpermissive\", \"escape-source\": false, \"children\": "
     "[], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-fpermissive\", \"message\": "
     "\"invalid conversion from \xE2\x80\x98"
     "void*\xE2\x80\x99"
     " to \xE2\x80\x98"
     "int*\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "power.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 22, \"display-column\": 22, \"line\": 5, "
     "\"file\": \"power.cpp\", \"column\": 22}}, {\"caret\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 5, \"file\": \"power.cpp\", \"column\": 20}, \"label\": "
     "\"double\"}, {\"caret\": {\"byte-column\": 24, \"display-column\": 24, \"line\": 5, "
     "\"file\": \"power.cpp\", \"column\": 24}, \"label\": \"int\"}], \"message\": \"invalid "
     "operands of types \xE2\x80\x98"
     "double\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator^\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "power.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 22, \"display-column\": 22, \"line\": 5, "
     "\"file\": \"power.cpp\", \"column\": 22}}, {\"caret\": {\"byte-column\": 20, "
     "\"display-column\": 20, \"line\": 5, \"file\": \"power.cpp\", \"column\": 20}, \"label\": "
     "\"double\"}, {\"caret\": {\"byte-column\": 24, \"display-column\": 24, \"line\": 5, "
     "\"file\": \"power.cpp\", \"column\": 24}, \"label\": \"int\"}], \"message\": \"invalid "
     "operands of types \xE2\x80\x98"
     "double\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator^\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "string_ampersand.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 16, \"display-column\": 16, \"line\": 5, "
     "\"file\": \"string_ampersand.cpp\", \"column\": 16}}, {\"finish\": {\"byte-column\": 14, "
     "\"display-column\": 14, \"line\": 5, \"file\": \"string_ampersand.cpp\", \"column\": 14}, "
     "\"caret\": {\"byte-column\": 11, \"display-column\": 11, \"line\": 5, \"file\": "
     "\"string_ampersand.cpp\", \"column\": 11}, \"label\": \"const char [3]\"}, {\"caret\": "
     "{\"byte-column\": 17, \"display-column\": 17, \"line\": 5, \"file\": "
     "\"string_ampersand.cpp\", \"column\": 17}, \"label\": \"int\"}], \"message\": \"invalid "
     "operands of types \xE2\x80\x98"
     "const char [3]\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator&\xE2\x80\x99"
     "\"}]\n"},
    {"mingw", "string_ampersand.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
     "\"locations\": [{\"caret\": {\"byte-column\": 16, \"display-column\": 16, \"line\": 5, "
     "\"file\": \"string_ampersand.cpp\", \"column\": 16}}, {\"finish\": {\"byte-column\": 14, "
     "\"display-column\": 14, \"line\": 5, \"file\": \"string_ampersand.cpp\", \"column\": 14}, "
     "\"caret\": {\"byte-column\": 11, \"display-column\": 11, \"line\": 5, \"file\": "
     "\"string_ampersand.cpp\", \"column\": 11}, \"label\": \"const char [3]\"}, {\"caret\": "
     "{\"byte-column\": 17, \"display-column\": 17, \"line\": 5, \"file\": "
     "\"string_ampersand.cpp\", \"column\": 17}, \"label\": \"int\"}], \"message\": \"invalid "
     "operands of types \xE2\x80\x98"
     "const char [3]\xE2\x80\x99"
     " and \xE2\x80\x98"
     "int\xE2\x80\x99"
     " to binary \xE2\x80\x98"
     "operator&\xE2\x80\x99"
     "\"}]\n"},
    {"g++", "condition_parens.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": \"condition_parens.cpp\", "
     "\"column\": 8}, \"string\": \"(\", \"start\": {\"byte-column\": 8, \"display-column\": 8, "
     "\"line\": 5, \"file\": \"condition_parens.cpp\", \"column\": 8}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": "
     "\"condition_parens.cpp\", \"column\": 8}}, {\"caret\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 5, \"file\": \"condition_parens.cpp\", \"column\": 8}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "(\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}]\n"},
    {"mingw", "condition_parens.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": \"condition_parens.cpp\", "
     "\"column\": 8}, \"string\": \"(\", \"start\": {\"byte-column\": 8, \"display-column\": 8, "
     "\"line\": 5, \"file\": \"condition_parens.cpp\", \"column\": 8}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": "
     "\"condition_parens.cpp\", \"column\": 8}}, {\"caret\": {\"byte-column\": 8, "
     "\"display-column\": 8, \"line\": 5, \"file\": \"condition_parens.cpp\", \"column\": 8}}], "
     "\"message\": \"expected \xE2\x80\x98"
     "(\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}]\n"},
    {"g++", "open_condition.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 27, \"display-column\": 27, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 27}, \"string\": \";\", \"start\": {\"byte-column\": 27, \"display-column\": 27, "
     "\"line\": 5, \"file\": \"open_condition.cpp\", \"column\": 27}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 27, \"display-column\": 27, \"line\": 5, \"file\": "
     "\"open_condition.cpp\", \"column\": 27}}, {\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 6, \"file\": \"open_condition.cpp\", \"column\": 9}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"finish\": "
     "{\"byte-column\": 26, \"display-column\": 26, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 26}, \"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"open_condition.cpp\", \"column\": 17}, \"start\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 5, \"file\": \"open_condition.cpp\", \"column\": 9}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}, {\"kind\": \"error\", \"column-origin\": 1, "
     "\"children\": [{\"kind\": \"note\", \"escape-source\": false, \"locations\": [{\"caret\": "
     "{\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 8}}], \"message\": \"to match this \xE2\x80\x98"
     "(\xE2\x80\x99"
     "\"}], \"fixits\": [{\"next\": {\"byte-column\": 22, \"display-column\": 22, \"line\": 7, "
     "\"file\": \"open_condition.cpp\", \"column\": 22}, \"string\": \")\", \"start\": "
     "{\"byte-column\": 22, \"display-column\": 22, \"line\": 7, \"file\": \"open_condition.cpp\", "
     "\"column\": 22}}], \"locations\": [{\"caret\": {\"byte-column\": 22, \"display-column\": 22, "
     "\"line\": 7, \"file\": \"open_condition.cpp\", \"column\": 22}}, {\"caret\": "
     "{\"byte-column\": 22, \"display-column\": 22, \"line\": 7, \"file\": \"open_condition.cpp\", "
     "\"column\": 22}}], \"message\": \"expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     ";\xE2\x80\x99"
     " token\", \"escape-source\": false}]\n"},
    {"mingw", "open_condition.cpp",
     "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"fixits\": [{\"next\": "
     "{\"byte-column\": 27, \"display-column\": 27, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 27}, \"string\": \";\", \"start\": {\"byte-column\": 27, \"display-column\": 27, "
     "\"line\": 5, \"file\": \"open_condition.cpp\", \"column\": 27}}], \"locations\": "
     "[{\"caret\": {\"byte-column\": 27, \"display-column\": 27, \"line\": 5, \"file\": "
     "\"open_condition.cpp\", \"column\": 27}}, {\"caret\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 6, \"file\": \"open_condition.cpp\", \"column\": 9}}], "
     "\"message\": \"expected \xE2\x80\x98"
     ";\xE2\x80\x99"
     " before \xE2\x80\x98"
     "a\xE2\x80\x99"
     "\", \"escape-source\": false}, {\"kind\": \"warning\", \"locations\": [{\"finish\": "
     "{\"byte-column\": 26, \"display-column\": 26, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 26}, \"caret\": {\"byte-column\": 17, \"display-column\": 17, \"line\": 5, "
     "\"file\": \"open_condition.cpp\", \"column\": 17}, \"start\": {\"byte-column\": 9, "
     "\"display-column\": 9, \"line\": 5, \"file\": \"open_condition.cpp\", \"column\": 9}}], "
     "\"column-origin\": 1, \"option\": \"-Wunused-value\", \"escape-source\": false, "
     "\"children\": [], \"option_url\": "
     "\"https://gcc.gnu.org/onlinedocs/gcc/Warning-Options.html#index-Wunused-value\", "
     "\"message\": \"statement has no effect\"}, {\"kind\": \"error\", \"column-origin\": 1, "
     "\"children\": [{\"kind\": \"note\", \"escape-source\": false, \"locations\": [{\"caret\": "
     "{\"byte-column\": 8, \"display-column\": 8, \"line\": 5, \"file\": \"open_condition.cpp\", "
     "\"column\": 8}}], \"message\": \"to match this \xE2\x80\x98"
     "(\xE2\x80\x99"
     "\"}], \"fixits\": [{\"next\": {\"byte-column\": 22, \"display-column\": 22, \"line\": 7, "
     "\"file\": \"open_condition.cpp\", \"column\": 22}, \"string\": \")\", \"start\": "
     "{\"byte-column\": 22, \"display-column\": 22, \"line\": 7, \"file\": \"open_condition.cpp\", "
     "\"column\": 22}}], \"locations\": [{\"caret\": {\"byte-column\": 22, \"display-column\": 22, "
     "\"line\": 7, \"file\": \"open_condition.cpp\", \"column\": 22}}, {\"caret\": "
     "{\"byte-column\": 22, \"display-column\": 22, \"line\": 7, \"file\": \"open_condition.cpp\", "
     "\"column\": 22}}], \"message\": \"expected \xE2\x80\x98"
     ")\xE2\x80\x99"
     " before \xE2\x80\x98"
     ";\xE2\x80\x99"
     " token\", \"escape-source\": false}]\n"},
};

// Finds a program's source by its file name with a plain walk through the table, which is short
// enough for that. The pointer returned is to a string literal, so it stays valid for the whole
// run and the caller frees nothing. If two entries had the same name, the first would be used.
const char *text_of(const char *file)
{
    // By reference, since there is nothing to gain from copying an entry. Even a copy would do no
    // harm here, as the text is a pointer to a literal and not storage inside the entry.
    for (const auto &program : programs) {
        // One side is made a std::string so that the characters are compared. With == between two
        // plain pointers the addresses would be compared, and equal literals need not share one
        // address, so a name that is in the table might not be found.
        if (std::string(program.file) == file) {
            return program.text;
        }
    }
    // Reached when no entry has this name. Nothing is reported from here: the caller goes on with
    // this text in place of a source, so a name misspelt in form_rows shows up only as a hint that
    // differs from its row. When a new row fails in an odd way, check first that its file is in
    // programs.
    return "";
}

} // namespace

// Runs through rows with the log and the name only, so it covers the rules that can decide from a
// message by itself. It wants the whole hint right and not only the rule: id, file, line and both
// words are compared, for each of the three compilers the table holds.
TEST_CASE("each compiler's message gives its hint, with the file and the line")
{
    // All rows share one test case. A failed CHECK lets the loop go on to the next row, while a
    // failed REQUIRE leaves the case, so rows after it are not tried in that run. After mending
    // one row, run the case again to see the rest.
    for (const auto &row : rows) {
        // Captured values are printed only when a check below fails. Without them a failure would
        // show two unequal words and not say which of the many rows they belong to, since every
        // row goes through the same lines of code.
        CAPTURE(row.compiler);
        // The log is the surest way to tell rows apart in a failure: the same compiler, file and
        // id can occur more than once in the table, as with the two misspelt.cpp rows of g++,
        // which differ in their message and line.
        CAPTURE(row.log);
        // Holds the name of the program's file and not its text. The hint falls back on this name
        // when the log does not give the file, as for the linker's messages about a lacking main.
        const std::string source = std::string(row.file);
        // The call with two arguments, without the program's text. What comes back therefore rests
        // on the log: "'b' was not declared in this scope" with no guess from the compiler gives
        // undeclared, while "did you mean 'a'?" after aa gives misspelt with a as the second word.
        const auto hints = check::build_hints(row.log, source);
        // Has to be a REQUIRE, because the lines below read hints[0], which does not exist if the
        // list is empty. It also refuses a second hint: the g++ log for printf has an error, a
        // note about <cstdio> and a suggested line, and the three together must give a single
        // no_stdio.
        REQUIRE(hints.size() == 1);
        // Close messages must be told apart here. "expected ';' before 'return'" is
        // missing_semicolon and "expected '}' at end of input" is missing_brace; a format %f is
        // percent_f_for_double when the argument is double*, missing_ampersand when float* is
        // wanted and double is given, and percent_f_for_int when the argument is int.
        CHECK(hints[0].id == row.id);
        // For most rows the file is read from the start of the message. The no_main logs have only
        // the linker's own paths and objects in them, and the hint must still name no_main.cpp,
        // the name passed in, and none of those paths.
        CHECK(hints[0].file == row.file);
        // The line of the message, and 0 for the no_main rows. The mingw log of that rule does
        // contain a file with a line, crt0_c.c:18, but that is the runtime's source and not the
        // learner's, so 18 must not turn up in the hint.
        CHECK(hints[0].line == row.line);
        // The word exactly as the learner wrote it, with no quotes of either kind left on it. For
        // _getch the underscore has to stay, because getch without it is a name of its own with
        // its own rows.
        CHECK(hints[0].name == row.name);
        // Compared in every row, so a rule that fills in a second word where none is expected
        // fails as well. For _TCHAR the answer is int main(), a whole line's worth, since the cure
        // is a different head for the function and not another type.
        CHECK(hints[0].other == row.other);
    }
}

// Runs through form_rows with the source given as a third argument. The compilers often report
// such a mistake late or in several messages, and the rules are expected to bring this down to one
// hint at the place to be mended.
TEST_CASE("a mistake of the program's form gives one hint, from its own lines")
{
    // As above, one failed REQUIRE ends the walk through the table, and a failed CHECK does not.
    // The rows stand in threes by program, g++, clang++ and mingw, except for gets.cpp, which has
    // no mingw row.
    for (const auto &row : form_rows) {
        // Names the compiler on failure. The three rows of a program usually expect the same hint
        // from quite different messages, so knowing which compiler's log broke tells which wording
        // the rule missed.
        CAPTURE(row.compiler);
        // Printed with a failure so that the log can be read next to the hint. The source is not
        // captured here; it is found in programs under the file the log names.
        CAPTURE(row.log);
        const auto hints = check::build_hints(row.log, row.file, text_of(row.file));
        // One mistake often sets off several messages: for for_comma.cpp Clang reports a
        // redefinition of i, a lacking ';' and a lacking expression, and extra_brace.cpp gives
        // three errors or more. The learner should see one cause, so any hint made from a message
        // that merely follows from the first fails here, before hints[0] is read.
        REQUIRE(hints.size() == 1);
        // Which rule wins when more than one could answer. In the GCC log for gets.cpp the
        // compiler suggests getw, which has the form of a misspelt name, and the row wants
        // c_only_gets. For else_condition.cpp the message is about a lacking ';', and the row
        // wants else_condition.
        CHECK(hints[0].id == row.id);
        // The hint names the program's file, which here is also the name passed in, so this check
        // does not tell the two sources of the name apart. The case about a file outside the
        // hand-in does that.
        CHECK(hints[0].file == row.file);
        CHECK(hints[0].line == row.line);
        CHECK(hints[0].name == row.name);
        CHECK(hints[0].other == row.other);
        // Both languages are tried for each hint, since the sentences are separate texts and one
        // may be lacking or malformed while the other is right. The wording itself is checked in
        // other cases; here only what holds for any rule is asked.
        for (auto language : {check::Language::en, check::Language::cs}) {
            // The sentence is made from the hint alone: neither the log nor the source is passed
            // on. What the sentence needs to say must therefore already be in the five fields that
            // were compared above.
            const auto text = check::build_hint_text(hints[0], language);
            // find gives the position of the first match, so 0 means that the sentence begins with
            // the file's name. Found anywhere else it would give another number, and not found at
            // all npos, and both fail.
            CHECK(text.find(row.file) == 0);
            // A {2} left in the sentence means that a place meant for a word was never filled. It
            // would be shown to the learner as it stands, and it is easy to bring in when a
            // sentence is added or translated.
            CHECK(text.find("{2}") == std::string::npos);
        }
    }
}

// Guards against hints that are too eager. A wrong hint sends a beginner the wrong way, so a
// message that comes near a known rule without being it has to give nothing.
TEST_CASE("messages no rule knows give no hint")
{
    // Several of these are near misses of rows that do give a hint. cout is undeclared, like aa,
    // yet wants none; mylib.h is not found, like conio.h, but is not a header of Windows or of
    // Visual Studio; %d is given a long unsigned int and not a double. The last one is a line of
    // source quoted by GCC that contains the full text of a void main error, so a message must be
    // recognised from the start of its line and not found anywhere within it.
    for (const char *log : {
             "",
             "main.cpp: In function 'int main()':\n",
             "main.cpp:8:10: error: invalid conversion from 'const char*' to 'int' "
             "[-fpermissive]\n",
             "main.cpp:3:5: error: 'cout' was not declared in this scope\n",
             "main.cpp:1:10: fatal error: mylib.h: No such file or directory\n",
             "main.cpp:4:12: warning: unused variable 'x' [-Wunused-variable]\n",
             "main.cpp:5:14: warning: format '%d' expects argument of type 'int', but argument 2 "
             "has type 'long unsigned int' [-Wformat=]\n",
             // GCC quoting a line of the source, which may hold any text.
             "    5 |     // x.cpp:1:1: error: '::main' must return 'int'\n",
         }) {
        // Shows which of the logs gave a hint. It is needed because the check below only says
        // whether the list was empty, and the failing log cannot be told from that.
        CAPTURE(log);
        // The call without the source, as for rows. A CHECK is enough, as nothing is read from the
        // list afterwards, and the remaining logs are still tried when one of them fails.
        CHECK(check::build_hints(log, "main.cpp").empty());
    }
}

// Sets out how many hints are made and in what order. The log has one warning and five errors, and
// two of the errors belong to the same rule, so doubles, the rank of errors and the upper limit
// are all tried at once.
TEST_CASE("one hint a rule, errors before warnings, a few in all")
{
    // As g++ writes no_stdio.cpp with a misspelt variable and %f for a double.
    const char *log =
        "p.cpp:5:13: warning: format '%f' expects argument of type 'float*', but argument 2 has "
        "type 'double*' [-Wformat=]\n"
        "p.cpp:6:5: error: 'printf' was not declared in this scope\n"
        "p.cpp:7:5: error: 'puts' was not declared in this scope\n"
        "p.cpp:8:20: error: 'aa' was not declared in this scope; did you mean 'a'?\n"
        "p.cpp:9:1: error: '::main' must return 'int'\n"
        "p.cpp:10:5: error: expected ';' before 'return'\n";
    const auto hints = check::build_hints(log, "p.cpp");
    REQUIRE(hints.size() == 3);
    // First although a warning stands above it in the log: an error is what keeps the program from
    // being built, so it comes before any warning.
    CHECK(hints[0].id == "no_stdio");
    // Of two messages under one rule the earlier is kept, so the line is 6, of printf, and not 7,
    // of puts. One #include mends both, and a second hint would say the same again.
    CHECK(hints[0].line == 6);
    CHECK(hints[1].id == "misspelt");
    CHECK(hints[2].id == "void_main");
}

// The same mistakes in GCC's other output format. The expected values are not written a second
// time: each JSON log is paired with its text log in form_rows, both are read, and the two hints
// are compared with each other. That the text's hint is itself right is checked by the case over
// form_rows.
TEST_CASE("GCC's JSON gives the hints its text gives")
{
    // Goes through g++ and mingw entries alike. An entry whose partner is not found ends the case
    // at the REQUIRE below, so a JSON log cannot be added without its text row.
    for (const auto &json : json_logs) {
        // Needed together with the file to find the failing entry, because most of the logs occur
        // twice in the table, once for each of the two compilers.
        CAPTURE(json.compiler);
        // The JSON itself is not captured, since it is one very long line. The name is enough to
        // find it in the table, and the source in programs.
        CAPTURE(json.file);
        // Null marks "no row found yet" and is tested before use. A pointer is used and not a
        // copy, as a reference could not be left unset until the search is over.
        const Row *text = nullptr;
        // The reference matters: text keeps the address of row after the loop has ended. That
        // address is then of an element of form_rows, which lives for the whole run; were row a
        // copy, the pointer would be left hanging once the pass ended.
        for (const auto &row : form_rows) {
            // Both parts are needed. By file alone the search would also meet the clang++ row,
            // whose messages are worded differently, and GCC's JSON would be compared with Clang's
            // text. The std::string makes the comparison one of characters and not of addresses.
            if (std::string(row.compiler) == json.compiler && std::string(row.file) == json.file) {
                // The search does not stop at a match, so with two rows of the same compiler and
                // file the last would be taken. Keep the pair unique in form_rows, or the log
                // compared may not be the one intended.
                text = &row;
            }
        }
        // Stops before text is used two lines below. It fails when a file or compiler is misspelt
        // in either table, which would otherwise be a read through a null pointer and not a clear
        // message.
        REQUIRE(text != nullptr);
        // build_hints is not told that this log is JSON: the arguments have the same form as for
        // text, so it has to see that from the log itself. The source is the same for both calls,
        // which leaves the log's format as the only difference.
        const auto from_json = check::build_hints(json.log, json.file, text_of(json.file));
        // The name and the source are looked up through the row here and through the JSON entry
        // above. They are equal, as the row was chosen by that file, so both calls read the same
        // program.
        const auto from_text = check::build_hints(text->log, text->file, text_of(text->file));
        // More than one hint here would mean that a note or a following message was counted as an
        // error of its own. In if_semicolon.cpp a warning comes with a child and an error after
        // it, and all of it must end as one semicolon_after_if.
        REQUIRE(from_json.size() == 1);
        // Checked apart from the JSON's, so that a failure tells which of the two formats is read
        // wrongly. It also keeps from_text[0] below from being read in an empty list.
        REQUIRE(from_text.size() == 1);
        // The same rule from both formats. The words of a message are the same in each, but in
        // JSON the option stands in a field of its own: "-fpermissive" for void_pointer.cpp, where
        // the text has it in brackets at the end.
        CHECK(from_json[0].id == from_text[0].id);
        CHECK(from_json[0].line == from_text[0].line);
        // The quoted word has to come out the same from a JSON string as from a line of text. For
        // stray quotes or bytes left on it the two would differ here, even where the rule and the
        // line agree.
        CHECK(from_json[0].name == from_text[0].name);
        // The word that most often rests on a note. For twice.cpp it is "4": the text has that
        // line in a note below the error, and the JSON in the error's "children", so a reader that
        // skipped the children could lose it.
        CHECK(from_json[0].other == from_text[0].other);
    }
    // Text that only looks like JSON is read as text.
    CHECK(check::build_hints("[not json\n", "a.cpp").empty());
}

// Clang 14's lines with -fdiagnostics-parseable-fixits, a fix-it after its
// message: they must give the hints its plain text gives.
const JsonLog clang_fixit_logs[] = {
    {"clang++", "lone_word.cpp",
     "lone_word.cpp:5:6: error: expected ';' after "
     "expression\nfix-it:\"lone_word.cpp\":{5:6-5:6}:\";\"\nlone_word.cpp:5:5: warning: expression "
     "result unused [-Wunused-value]\n"},
    {"clang++", "else_condition.cpp",
     "else_condition.cpp:7:17: error: expected ';' after "
     "expression\nfix-it:\"else_condition.cpp\":{7:17-7:17}:\";\"\nelse_condition.cpp:7:13: "
     "warning: expression result unused [-Wunused-value]\n"},
};

// Clang can add lines that begin with fix-it: after a message. They are not messages and name the
// file in quotes, so this case checks that they neither become hints nor come between an error and
// the rule that should read it.
TEST_CASE("Clang's fix-its are read with its messages")
{
    // Only two programs, both with a lacking ';' as Clang's message and a warning after it. They
    // are ones where the source overrules that message: the hints wanted are lone_word and
    // else_condition and not missing_semicolon.
    for (const auto &fixits : clang_fixit_logs) {
        // The compiler is not captured, since both entries of this table are Clang's. The file
        // alone tells which log failed.
        CAPTURE(fixits.file);
        // Found again in form_rows as in the JSON case, so the plain log stays the single place
        // where the expected hint is written down. Null until a row matches.
        const Row *text = nullptr;
        // By reference for the same reason as above: the address of the element is kept beyond the
        // loop, and must be that of the table's own row.
        for (const auto &row : form_rows) {
            // The compiler is fixed here and not read from the entry, so a log put into this table
            // is compared with Clang's plain text whatever its own label says.
            if (std::string(row.compiler) == "clang++" && std::string(row.file) == fixits.file) {
                text = &row;
            }
        }
        // Without this a file that has no clang++ row, such as one misspelt in the table of
        // fix-its, would lead to a null pointer being read in the second call below.
        REQUIRE(text != nullptr);
        // Makes sure that the case tests what its name says. If the fix-it lines were dropped from
        // a log, it would be the plain text once more, both calls would agree, and the case would
        // pass without having tried anything.
        REQUIRE(std::string(fixits.log).find("fix-it:") != std::string::npos);
        const auto with = check::build_hints(fixits.log, fixits.file, text_of(fixits.file));
        // The plain log of the same program, which serves as the measure. Except for the fix-it
        // line its messages are the same, so any difference between the two hints comes from how
        // that line was read.
        const auto without = check::build_hints(text->log, text->file, text_of(text->file));
        // A fix-it line read as a message could add a second hint, or one that splits the log
        // could lose the first. Either is caught here, before with[0] is used.
        REQUIRE(with.size() == 1);
        // A failure here and not above points to the reading of plain text and to the row in
        // form_rows, not to the fix-its.
        REQUIRE(without.size() == 1);
        CHECK(with[0].id == without[0].id);
        // A fix-it carries a range of its own, as {7:17-7:17}. For these logs its line is that of
        // the error, so the check is that the range has not spoilt the position, not that one was
        // chosen over the other.
        CHECK(with[0].line == without[0].line);
        // For lone_word.cpp this is the word a, taken from the source and not from the message,
        // which does not quote it. The second word is not compared in this case.
        CHECK(with[0].name == without[0].name);
    }
}

// Concerns what is shown and not the hints: diagnostics_text must turn GCC's JSON back into the
// lines that GCC would have written as text. A learner then reads familiar messages whichever
// format was asked of the compiler. Logs cut short, odd bytes and lines that are no JSON follow
// further down in the same case.
TEST_CASE("GCC's JSON is shown as the lines of its text")
{
    // Each entry is compared with the text row of the same compiler and file. That such a row
    // exists is not asked again here; the case that compares the hints already stops when it is
    // lacking.
    for (const auto &json : json_logs) {
        // The failing check below prints two texts of several lines, and the logs of g++ and mingw
        // can read the same, so the compiler has to be named as well.
        CAPTURE(json.compiler);
        // Stays in force for the whole pass of the outer loop, so it is printed with the check
        // inside the inner loop too.
        CAPTURE(json.file);
        // Unlike the hint case this does its work inside the search, so there is no pointer to
        // keep and no stop at the first match. Two rows with the same key would both be compared.
        for (const auto &row : form_rows) {
            // The test is turned round: a row that differs in either part is skipped. De facto
            // this leaves out the clang++ rows, since json_logs holds only g++ and mingw.
            if (std::string(row.compiler) != json.compiler || std::string(row.file) != json.file) {
                // Without this the wanted text of some other program would be built and compared
                // with this JSON.
                continue;
            }
            // The text's messages, without "In function" and the like.
            std::string messages;
            // A std::string copy, because the loop needs find, size and substr, which the plain
            // pointer in the row does not offer.
            const std::string log = row.log;
            // Walks the log line by line; at is where the present line starts. The step is left
            // out of the head of the loop, as it depends on the end found inside. A log of no
            // characters would skip the body and leave messages as it was.
            for (std::size_t at = 0; at < log.size();) {
                // The next line break at or after the start of this line. The logs in the table
                // end with one, so the last line is found in the same way as the others.
                const auto end = log.find('\n', at);
                // The + 1 takes the line break along, so the lines can be joined again without
                // adding one and the result ends the way diagnostics_text ends its own lines.
                const std::string line = log.substr(at, end - at + 1);
                // The colon belongs to the mark: it keeps the file's name from matching the
                // beginning of a longer name, and puts the character to be looked at right behind
                // the mark.
                const std::string mark = std::string(row.file) + ":";
                // Keeps a line that starts with the file, a colon and a digit. "few.cpp:5:24:
                // error: ..." has a 5 there and stays, while "few.cpp: In function ..." has a
                // space and goes, because the JSON has no counterpart for it. rfind with 0 looks
                // only at the start of the line, and the size is tested before the character
                // behind the mark is read.
                if (line.rfind(mark, 0) == 0 && line.size() > mark.size() &&
                    line[mark.size()] >= '0' && line[mark.size()] <= '9') {
                    // For few.cpp two lines are gathered: the error at 5:24 and the note at 2:5.
                    // Both are messages of the JSON array as well, so notes are wanted along with
                    // errors and warnings.
                    messages += line;
                }
                // On to the character after the line break. If there is no further break, the
                // position jumps to the end and the loop stops; adding 1 to npos would give 0 and
                // start the log over again without end.
                at = end == std::string::npos ? log.size() : end + 1;
            }
            // The whole text must be equal, so file, line, caret column, kind, message, bracketed
            // option, order and line breaks are all checked at once. For twice.cpp the note comes
            // from the error's children and has to stand right after it, and for
            // open_condition.cpp the note about the ( follows the second error, at the very end.
            CHECK(check::diagnostics_text(json.log) == messages);
        }
    }
    // A log cut short at its limit: the messages before the cut.
    for (const auto &json : json_logs) {
        // Copied into a std::string for find and substr. The cuts below are new strings, so the
        // table's own log is left whole for the other cases.
        const std::string log = json.log;
        // The place where a later message of kind error begins: the } closes the object before it.
        // A note or a child does not match this pattern, so for few.cpp, whose second object is a
        // note, nothing is found.
        const auto second = log.find("}, {\"kind\": \"error\"");
        // Takes only g++ logs that have such a later error, and leaves the rest. With the table as
        // it stands these are open_paren.cpp, if_semicolon.cpp and open_condition.cpp. If they
        // were all removed, the loop would pass without trying a cut.
        if (std::string(json.compiler) != "g++" || second == std::string::npos) {
            // Skipping before the CAPTURE is deliberate in effect: the file is named only for logs
            // that really go through the checks below.
            continue;
        }
        // Tells which log was cut, as the check at the end compares only the two texts and the
        // position of the cut differs from log to log.
        CAPTURE(json.file);
        // Forty characters from the } reach just past "column-origin": 1, in the next object. The
        // cut thus falls inside a message that has already begun, with its object and the array
        // left open, so the whole is no longer valid JSON and only the part before can be used.
        const std::string cut = log.substr(0, second + 40);
        // The uncut log, read as a measure of length for the check that the cut takes something
        // away.
        const std::string whole = check::diagnostics_text(log);
        // What the cut log should give, made without a cut: the + 1 keeps the } that closes the
        // last whole message, and the added ] closes the array, so this is valid JSON with just
        // the messages before the later error. For open_condition.cpp that is an error and a
        // warning, not one message only.
        const std::string first = check::diagnostics_text(log.substr(0, second + 1) + "]");
        // Shows that something was really left out. Were the two equal, the check below could pass
        // for a reader that ignores cuts altogether.
        CHECK(first.size() < whole.size());
        // The message that was begun and not finished must vanish without a trace, and the ones
        // before it must come through whole. Showing the broken JSON itself, or nothing at all,
        // would both fail.
        CHECK(check::diagnostics_text(cut) == first);
    }
    // GCC 12 writes control characters and bytes of no UTF-8 (an #error of
    // the learner's, here ESC, BEL and Windows-1250's èø) into its
    // JSON raw: they are read, and shown as its text shows them.
    const std::string raw_json =
        "[{\"kind\": \"error\", \"column-origin\": 1, \"children\": [], \"escape-source\": false, "
        "\"locations\": [{\"finish\": {\"byte-column\": 6, \"display-column\": 6, \"line\": 2, "
        "\"file\": \"te2.cpp\", \"column\": 6}, \"caret\": {\"byte-column\": 2, "
        "\"display-column\": 2, \"line\": 2, \"file\": \"te2.cpp\", \"column\": 2}}], \"message\": "
        "\"#error \x1B"
        "[31mred\x07"
        " \xE8"
        "\xF8"
        " done\"}]\n";
    // Strict JSON allows no raw control characters inside a string, and its text must be UTF-8, so
    // an ordinary parser would refuse this log. The expected line keeps the bytes as they came:
    // ESC, BEL, E8 and F8 are neither dropped nor replaced. The position 2:2 is the caret's and
    // not the finish at column 6. Making such bytes harmless for a terminal is not the task of
    // this step; the feedback is tested for that further down.
    CHECK(check::diagnostics_text(raw_json) == "te2.cpp:2:2: error: #error \x1B"
                                               "[31mred\x07"
                                               " \xE8"
                                               "\xF8"
                                               " done\n");
    // Lines that are no JSON are kept as they are: the linker's.
    CHECK(check::diagnostics_text("ld: cannot find -lm\n[not json\n") ==
          "ld: cannot find -lm\n[not json\n");
}

// Errors do not merely come before warnings: as soon as there is an error, the warnings are left
// out even when there is room for them. The same warning is read twice, with an error after it and
// alone, to show that the error is what makes the difference.
TEST_CASE("where the program did not build, its warnings give no hint")
{
    // A single message under percent_f_for_double. It is kept in a variable of its own because the
    // last check needs it once more without the error.
    const char *warning = "p.cpp:5:13: warning: format '%f' expects argument of type 'float*', but "
                          "argument 2 has type 'double*' [-Wformat=]\n";
    // The warning stands first, as it would in a real log that goes down the file by line. The
    // hint must not go to it merely because it was met first.
    const std::string failed =
        std::string(warning) + "p.cpp:7:5: error: 'puts' was not declared in this scope\n";
    // Two rules match here, and two hints would be within the limit of three seen above. Only the
    // rule about errors can bring this down to one.
    const auto hints = check::build_hints(failed, "p.cpp");
    // Fails if the warning comes through as a second hint. It also makes the read of hints[0] on
    // the next line possible.
    REQUIRE(hints.size() == 1);
    CHECK(hints[0].id == "no_stdio");
    // The other half of the proof: alone, the warning does give a hint. Otherwise the checks above
    // would pass just as well if the rule for this warning did not work at all.
    REQUIRE(check::build_hints(warning, "p.cpp").size() == 1);
}

// A message can point into a header of the system, although the cause is in the learner's program.
// A hint that named the header would send the learner to a file that is not theirs.
TEST_CASE("a message in a file outside the hand-in is told of the program's file")
{
    // The log has a file and a line in it, and neither is that of the program passed as the second
    // argument. The text after them is a plain void main error, so the rule itself has no trouble
    // answering.
    const auto hints = check::build_hints(
        "/usr/include/x86_64-linux-gnu/bits/x.h:3:1: error: '::main' must return 'int'\n",
        "rect_area/main.cpp");
    // The hint is not thrown away because the file is foreign. What was recognised is still of
    // use, and only its place has to be changed.
    REQUIRE(hints.size() == 1);
    // The name as it was passed in, with its folder, not shortened to main.cpp and not the
    // header's path.
    CHECK(hints[0].file == "rect_area/main.cpp");
    // The 3 in the message counts lines of the header and would be wrong beside the program's
    // name. 0 says that no line is known, and the sentence then leaves the line out, as the next
    // case shows for no_main.
    CHECK(hints[0].line == 0);
}

// Builds hints by hand and looks at the sentences only, so a failure here is one of wording and
// not of reading logs. Three shapes are tried: with file and line, with a word filled in, and
// without a line.
TEST_CASE("a hint's words name the file and the line in each language")
{
    // The fields in their order: id, file, line, then the two words. The rows above have the same
    // order after compiler and log, so an expected hint can be copied from there.
    check::BuildHint hint{"missing_semicolon", "rect_area.cpp", 5, "", ""};
    // rfind with 0 can match only at the very start, which makes this a test of the beginning. The
    // rest of the sentence stays free, so the advice after these words can be reworded without
    // touching this case.
    CHECK(check::build_hint_text(hint, check::Language::en)
              .rfind("rect_area.cpp, line 5: a semicolon is missing", 0) == 0);
    // The same hint in Czech: the place comes first here too, with the word for line translated
    // and the number unchanged. The comparison is by bytes, so this source has to keep the
    // encoding in which the sentences themselves are written.
    CHECK(check::build_hint_text(hint, check::Language::cs)
              .rfind("rect_area.cpp, řádek 5: chybí středník", 0) == 0);
    // A rule whose sentence needs a word: printf goes into the fourth field. Which file and line
    // it has does not matter to the check that follows.
    check::BuildHint name{"no_stdio", "a.cpp", 4, "printf", ""};
    // find may match anywhere, as the place stands before these words. It shows that the word was
    // put into the sentence and not only stored in the hint.
    CHECK(check::build_hint_text(name, check::Language::cs).find("překladač nezná printf") !=
          std::string::npos);
    // A hint for the linker's message, with 0 for the line, just as the no_main rows expect it
    // from build_hints.
    check::BuildHint no_line{"no_main", "rect_area.cpp", 0, "", ""};
    CHECK(check::build_hint_text(no_line, check::Language::en)
              .rfind("rect_area.cpp: there is no function main", 0) == 0);
}

namespace {

using fixtures::not_ran;
using fixtures::ran;

// Makes a small finished case for the feedback test, enough to have something printed after the
// hints. Given failed it also adds the reason for the failure; for another verdict the findings
// stay as a new CaseOutcome has them.
check::CaseOutcome one_case(check::Verdict verdict)
{
    // Fields not set below keep the values a new CaseOutcome gives them, so this case says nothing
    // about output or time.
    check::CaseOutcome c;
    // The test looks for this name in the feedback, written as case "one_line", to find where the
    // cases begin. Change it in both places or the search finds nothing.
    c.name = "one_line";
    // Stored as given. The caller thus chooses between a program that failed, whose hints are
    // shown, and one that passed, whose hints are not.
    c.verdict = verdict;
    // Two numbers on a line, as the input of a program that reads with scanf, which fits the hint
    // about %f that the test attaches.
    c.input = "3 4\n";
    // Taken from the string itself, here 4 with the line break, so the two fields agree when the
    // input is changed. Set it after the input, or it would count the characters of whatever was
    // there before.
    c.input_bytes = c.input.size();
    // A failed case should say why it failed, so it gets one finding. A passed one must not have
    // it, as the two would contradict each other.
    if (verdict == check::Verdict::failed) {
        check::Finding status;
        // Chosen as the plainest kind of failure: it needs no expected output and no compared
        // text, only the number below.
        status.fact = check::Fact::status_not_zero;
        // The exit status that goes with the fact above. It has to differ from 0, or the finding
        // would contradict itself.
        status.number = 1;
        // Replaces the whole list, so the case has exactly this one finding.
        c.findings = {status};
    }
    // Returned by value, so each call gives a case of its own and the failed and the passed
    // program in the test share nothing.
    return c;
}

} // namespace

// Follows the hints into the two places where they are shown: the feedback for the learner and the
// JSON report. In the feedback it checks their position by comparing where pieces of text are
// found, and in the JSON the exact objects. The outcomes are made by hand, so no compiler and no
// program is run.
TEST_CASE("the hints come before the compiler's lines, and where a program ran, before its cases")
{
    // Used twice: first as the setting for the feedback of single programs, and later, with the
    // learner added, as the report that is turned into JSON.
    check::Report report;
    // Set for the feedback calls below, which take the report along with the program. The learners
    // are filled in only after those calls.
    report.target = "host";
    // A program that was handed in and did not build, with the compiler's line as its detail. The
    // hints are set by hand afterwards, and not made from this line, so the test can give them a
    // file name that the log does not have.
    auto broken = not_ran("rect_area", check::Handed::did_not_build,
                          "rect_area.cpp:5:5: error: expected ';' before 'return'\n");
    // A file's name is the hand-in's: any bytes, shown safe.
    broken.build_hints = {{"missing_semicolon", "rect\x1b[31m.cpp", 5, "", ""}};
    // The text for one program. It should hold both the hint and the compiler's own lines, since
    // the hint explains the error and does not replace it.
    const std::string feedback = check::program_feedback(broken, report);
    // The name was given with a real ESC byte and is looked for as the four characters \x1b,
    // written out. Shown raw, the byte and the [31m after it would be a command to a terminal to
    // change colour, and a file's name could so alter the look of the feedback.
    const auto hint = feedback.find("    hint: rect\\x1b[31m.cpp, line 5: a semicolon is missing.");
    // The head of the compiler's part and the start of its first line, in one piece, so the detail
    // must follow its heading directly and be indented by four spaces.
    const auto errors = feedback.find("rect_area: did not build. The compiler's first errors:\n"
                                      "    rect_area.cpp:5:5: error:");
    // Both positions must be real before they are compared. npos is the largest value there is, so
    // if the errors were not found at all, "hint < errors" would be true and the test would pass
    // wrongly.
    REQUIRE(hint != std::string::npos);
    // The other half of that guard; this is the one that matters for the comparison below, as a
    // lacking heading would count as standing behind everything.
    REQUIRE(errors != std::string::npos);
    // The plain sentence first and the compiler's wording after it, so a beginner meets the
    // explanation before the message it is about.
    CHECK(hint < errors);
    // Looks through the whole feedback, not only the hint's line, for a raw ESC. The search above
    // shows that the name is written out once; this shows that it is not also let through
    // somewhere else.
    CHECK(feedback.find('\x1b') == std::string::npos);

    // A program that was built and ran, but failed its case. Its hint comes from a warning, which
    // is worth showing here because a wrong format can be the reason for the wrong result.
    auto warned = ran("rect_area_input", {one_case(check::Verdict::failed)});
    // Replaces whatever hints the outcome had with this single one. The same list is given to the
    // passed program below, so only the verdict differs between the two.
    warned.build_hints = {{"percent_f_for_double", "rect_area_input.cpp", 10, "", ""}};
    // This time there are no compiler's errors to stand behind the hint; the order to be checked
    // is that of hint and case.
    const std::string failed = check::program_feedback(warned, report);
    // Only the beginning of the hint's sentence is looked for, enough to know that it is this
    // rule's, with its place and its indent of four spaces.
    const auto head = failed.find("    hint: rect_area_input.cpp, line 10: %f in scanf");
    // The first mention of the case by its name from one_case. find gives the first match, so the
    // hint has to stand before any talk of the case.
    const auto first_case = failed.find("case \"one_line\"");
    // As above, a position is only worth comparing when something was found; here it is also the
    // check that a program that did build has its hint shown at all.
    REQUIRE(head != std::string::npos);
    // If the case were not shown, npos would make the comparison below true for nothing.
    REQUIRE(first_case != std::string::npos);
    // The likely cause stands above the results, so the learner reads it before working through
    // the cases.
    CHECK(head < first_case);

    // A program that passed is told nothing of its warnings.
    auto passed = ran("rect_area_input", {one_case(check::Verdict::passed)});
    // The very list that was shown for the failed program. With other hints the silence checked on
    // the next line could have come from the list and not from the verdict.
    passed.build_hints = warned.build_hints;
    // Looks for words of the hint's sentence and not for "hint:", so the check is about this hint.
    // A warning that did not keep the program from passing would only worry a learner who has
    // nothing to mend.
    CHECK(check::program_feedback(passed, report).find("%f in scanf") == std::string::npos);

    // Collects the programs for the report. The JSON is made from the report as a whole, so the
    // hints can be reached there only through a learner and their programs.
    check::LearnerOutcome learner;
    // An invented name, which the checks below do not look at; they reach the learner by position.
    learner.name = "learner";
    // The order matters, as the checks read them by number: 0 is the program that did not build
    // and 1 the one that failed. They are copied, so the outcomes used above stay as they were.
    learner.programs = {broken, warned};
    // Set only now, after the feedback was made. The report then has one learner, who is found at
    // place 0 in the JSON.
    report.learners = {learner};
    // Parsed again and not compared as text, so spaces and the order of keys do not matter. parse
    // throws on malformed JSON, so this line also fails the case if the report cannot be read
    // back.
    const auto json = nlohmann::json::parse(check::report_json(report));
    // A reference into json, which has to live on as long as it is used. json is constant, so
    // reading a key that does not exist would not add it, and the keys have to be there.
    const auto &built = json["learners"][0]["programs"];
    CHECK(built[0]["build_hints"] ==
          nlohmann::json::parse(
              R"([{"id": "missing_semicolon", "file": "rect\u001b[31m.cpp", "line": 5}])"));
    // The second program, to show that hints from warnings are reported like those from errors,
    // each with its own program. The line is compared as a number: "10" in quotes would not be
    // equal.
    CHECK(built[1]["build_hints"] ==
          nlohmann::json::parse(
              R"([{"id": "percent_f_for_double", "file": "rect_area_input.cpp", "line": 10}])"));
}

// Checks whole Czech sentences, to the last full stop, where the earlier cases look only at
// beginnings. The hint is not written by hand but made from a log of the tables, so the right
// words also have to reach the right places in the sentence. Any change to a Czech text must be
// repeated here.
TEST_CASE("each rule's hint in Czech, as GCC's first message above gives it")
{
    // The rule, and its whole Czech sentence for the first GCC row of
    // rows or form_rows that gives it.
    struct Czech {
        // The rule to look for, in the spelling the tables use. An id that no g++ row has ends the
        // case at the REQUIRE after both searches.
        std::string id;
        std::string text;
    };
    // The loop below walks this list and not the tables, so a rule is covered here when it has an
    // entry. Entries may stand in any order, as each is looked up by its id. The values inside a
    // sentence come from the row: for void_return_value the 2 is the hint's line and the 4 its
    // first word, the line of the return.
    const std::vector<Czech> czech = {
        {"vs_header", "pch.cpp, řádek 1: pch.h je hlavičkový soubor projektu Visual Studia, ne "
                      "programu: vynechte #include \"pch.h\" a vložte jen <cstdio>."},
        {"windows_function", "getch.cpp, řádek 4: _getch patří jen k Windows, jinde neexistuje: "
                             "napište místo toho getchar()."},
        {"missing_brace", "brace.cpp, řádek 5: chybí zavírací složená závorka }: některá { výše "
                          "nemá svou }. Každá { potřebuje svou }, a to tam, kde její blok končí."},
        {"missing_brace_after",
         "block_brace.cpp, řádek 6: chybí zavírací složená závorka }. Podle odsazení blok, který "
         "začíná { na řádku 5, končí na tomto řádku, ale bez své }."},
        {"semicolon_after_if", "if_semicolon.cpp, řádek 5: středník hned za if (...) tam příkaz if "
                               "ukončí, a else níže pak nemá svoje if: ten středník smažte."},
        {"for_semicolons", "for_comma.cpp, řádek 4: v závorkách za for jsou tři části oddělené "
                           "dvěma středníky, jako for (i = 0; i < n; i++)."},
        {"comment_end", "comment.cpp, řádek 5: */ ukončuje komentář, ale žádné /* ho neotevřelo: "
                        "komentář začněte /*, nebo */ smažte."},
        {"empty_character", "empty_char.cpp, řádek 4: '' neobsahuje žádný znak: napište jeden mezi "
                            "apostrofy, třeba ' ' pro mezeru."},
        {"not_a_function",
         "not_function.cpp, řádek 5: a není funkce, takže a(...) ji nemůže zavolat: násobení se "
         "píše a * (...). Nebo proměnná jménem a zakrývá stejnojmennou funkci."},
        {"declared_twice", "twice.cpp, řádek 5: a je tu deklarovaná podruhé, poprvé na řádku 4: "
                           "ponechte jen jednu deklaraci. Chcete-li proměnnou použít, napište jen "
                           "její název bez typu před ním; pro novou proměnnou zvolte jiný název."},
        {"return_value", "no_return_value.cpp, řádek 4: tato funkce vrací hodnotu, takže její "
                         "return ji musí uvést, jako return 0; v main."},
        {"void_return_value",
         "void_value.cpp, řádek 2: funkce typu void nic nevrací, ale její return na řádku 4 "
         "hodnotu vrací: dejte funkci typ té hodnoty, třeba int, nebo napište jen return;."},
        {"split_operator",
         "split.cpp, řádek 5: > = se musí psát jako jedno znaménko, >=, bez mezery uvnitř."},
        {"extra_brace",
         "extra_brace.cpp, řádek 7: tato } uzavírá funkci, která začíná na řádku 2, ale pod ní "
         "ještě pokračuje její kód: mezi těmito řádky je jedna } navíc, nebo chybí {."},
        {"missing_paren",
         "open_paren.cpp, řádek 5: chybí zavírací závorka ): na tomto řádku je víc ( než )."},
        {"extra_paren", "extra_paren.cpp, řádek 5: na tomto řádku je víc ) než (: jedna ) je "
                        "navíc, nebo chybí (."},
        {"missing_operand", "no_value.cpp, řádek 5: před ) něco chybí: hodnota nebo název, jako v "
                            "printf(\"%d\", ), kde za čárkou nic není. Nebo tam ) nepatří."},
        {"missing_before", "no_comma.cpp, řádek 5: před 2 něco chybí, třeba čárka mezi dvěma "
                           "hodnotami nebo znaménko jako + či &&. Nebo tam 2 nepatří."},
        {"after_string",
         "after_string.cpp, řádek 5: a je napsané hned za zavírací uvozovkou: oddělte je čárkou, "
         "jako printf(\"%d\\n\", a), nebo a přesuňte dovnitř uvozovek."},
        {"outside_quotes", "slash_n.cpp, řádek 5: /n je napsané mimo uvozovky, kde nic neznamená: "
                           "patří dovnitř, jako printf(\"%d\\n\", a)."},
        {"else_without_if",
         "lone_else.cpp, řádek 8: toto else nemá těsně před sebou if: mezi if na řádku 5 a tímto "
         "else je víc než jeden příkaz nebo blok { } toho if. Středník hned za if (...), druhý "
         "příkaz bez { } kolem obou, nebo } na špatném místě?"},
        {"assign_for_compare", "compare.cpp, řádek 5: = ukládá hodnotu a takto v podmínce stát "
                               "nemůže: k porovnání napište ==."},
        {"not_a_variable", "assign.cpp, řádek 5: vlevo od = musí stát proměnná, do které se "
                           "hodnota uloží, jako v obsah = a * b;"},
        {"too_few_arguments",
         "few.cpp, řádek 5: int area(int, int) je volaná s menším počtem hodnot, než kolik jich "
         "bere: dejte jí hodnotu pro každý její parametr."},
        {"too_many_arguments",
         "many.cpp, řádek 5: int area(int, int) je volaná s větším počtem hodnot, než kolik jich "
         "bere: dejte jí hodnotu pro každý její parametr."},
        {"stray_character", "stray.cpp, řádek 4: znak \\ do programu mimo uvozovky nepatří: smažte "
                            "ho, nebo ho dejte dovnitř uvozovek."},
        {"missing_quote", "open_quote.cpp, řádek 4: text v uvozovkách není uzavřený: ukončete ho "
                          "znakem \" na stejném řádku."},
        {"no_header", "sqrt.cpp, řádek 4: překladač nezná sqrt, protože chybí #include <cmath>: "
                      "přidejte ho na začátek programu."},
        {"c_only_gets", "gets.cpp, řádek 5: gets už v C++ není (ani v dnešním C), protože může "
                        "zapisovat za konec pole: řádek načtěte pomocí fgets(s, sizeof s, stdin)."},
        {"no_stdio", "no_stdio.cpp, řádek 4: překladač nezná printf, protože chybí #include "
                     "<cstdio>: začněte jím program (nebo řádkem #include <stdio.h>)."},
        {"undeclared", "misspelt.cpp, řádek 6: překladač nezná b. Proměnnou deklarujte před jejím "
                       "prvním použitím, třeba double b;, a zkontrolujte, jak je napsaná."},
        {"missing_ampersand", "formats.cpp, řádek 7: scanf potřebuje vědět, kam číslo uložit: před "
                              "proměnnou napište &, jako scanf(\"%lf\", &a)."},
        {"percent_d_for_double", "formats.cpp, řádek 10: %d v printf vypisuje int, ale hodnota je "
                                 "double: double se vypisuje pomocí %f."},
    };
    // The two parts are taken out by name below and not in the head of the loop, because the
    // lambda further down has to capture one of them.
    for (const auto &row_of : czech) {
        // Named apart: Clang 14 lets no lambda capture a structured binding.
        const std::string &id = row_of.id;
        // Referred to and not copied, since the list outlives the loop. Only the id is needed by
        // the lambda; this one is used once the hint has been found.
        const std::string &text = row_of.text;
        // Names the rule in a failure. Without it a failing REQUIRE about the number of hints
        // would not tell which rule had no g++ row.
        CAPTURE(id);
        // New for every rule, and empty at first: that emptiness is the sign that no row has been
        // used yet, which the search tests before each row.
        std::vector<check::BuildHint> hints;
        // A lambda with auto for the table, because rows and form_rows are arrays of different
        // length and so of different types. It captures by reference, so that what it finds is
        // left in hints; the flag says whether the table's logs are to be read with a source.
        const auto first = [&](const auto &table, bool form) {
            // Goes from top to bottom, which makes the order of rows in the tables part of what is
            // tested. It runs on to the end even after a match, and the test in the next line then
            // turns the remaining rows away.
            for (const auto &row : table) {
                // Takes the first g++ row of the rule and no later one, as hints is no longer
                // empty after that. For no_stdio this picks the row with printf, so the later one
                // with vprintf does not change the sentence. The id on the right is a std::string,
                // so here the characters are compared without a conversion.
                if (hints.empty() && std::string(row.compiler) == "g++" && row.id == id) {
                    // Each log is read as in the case over its own table: with the source for
                    // form_rows, and without it for rows. A row of form_rows read without its
                    // source could give another hint, as the vague messages there need it.
                    hints = form ? check::build_hints(row.log, row.file, text_of(row.file))
                                 : check::build_hints(row.log, row.file);
                    // Stops at the row that gave no hint or too many. Left out, an empty result
                    // would let the search go on to the next row of the same rule and hide the
                    // failure.
                    REQUIRE(hints.size() == 1);
                }
            }
        };
        // The table read without sources comes first. What is found here stands, since the second
        // search does nothing once hints is filled.
        first(rows, false);
        // Reached with something still to do for rules that have no g++ row in the first table,
        // such as extra_brace or too_few_arguments. A rule present in both would be shown by its
        // row in the first.
        first(form_rows, true);
        // Not the same check as inside the lambda: that one runs only when a row was met. This one
        // fails when neither table had a g++ row for the id, as with a misspelt one, and keeps
        // hints[0] from being read in an empty list.
        REQUIRE(hints.size() == 1);
        // The row was chosen by the id it expects, and this asks whether build_hints really gave
        // that id. If it did not, the unequal sentences below have their cause in the rules and
        // not in the translation.
        CHECK(hints[0].id == id);
        // The sentence has to be equal in every byte, punctuation and quotes included. For
        // split.cpp both words are in it, > = as it was written and >= as it should be, so words
        // put in the wrong order would show here.
        CHECK(check::build_hint_text(hints[0], check::Language::cs) == text);
    }
}

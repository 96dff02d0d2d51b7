/*
 * Checks the shell commands that feed a case's input to a program. The first two tests compare
 * command text exactly: first shell by shell, then as command_for joins the lines and says what
 * they hold. The last, built only where _WIN32 is not defined, runs the POSIX lines for the
 * table's cases in sh against a script that copies its input, so the quoting is proven by bytes as
 * well as by text. Both helpers fill a case's input and its recipe from the same arguments,
 * because the two must agree.
 */
#include "base/config.hpp"
#include "report/command.hpp"
#include "table/case_table.hpp"

#include <doctest/doctest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

using check::Case;
using check::InputRecipe;
using check::Shell;

namespace {

// The same text goes into input and into recipe.before, so the recipe alone can rebuild the input;
// the recipe's kind stays at its default.
Case text_case(const std::string &input, check::Stdin state = check::Stdin::data)
{
    Case c;
    c.input = input;
    c.recipe.before = input;
    c.stdin_state = state;
    return c;
}

// Expands the recipe it stores: "0.", then "3" taken 1048576 times, then " 0." make an input of 2
// + 1048576 + 3 = 1048581 bytes.
Case repeat_case(const std::string &before, const std::string &unit, std::size_t times,
                 const std::string &after)
{
    Case c;
    c.recipe = {InputRecipe::Kind::repeat, before, unit, times, after};
    for (std::size_t i = 0; i < times; ++i) {
        c.input += unit;
    }
    c.input = before + c.input + after;
    return c;
}

} // namespace

TEST_CASE("each shell's command makes the case's input where the learner is")
{
    Case random;
    random.recipe.kind = InputRecipe::Kind::random;
    random.recipe.times = 65536;
    random.input = std::string(65536, 'r');
    struct Row {
        std::string what;
        Case c;
        std::string posix;
        std::string powershell;
        std::string cmd;
    };
    // An empty command means that the shell has none for the case. PowerShell ends what it pipes
    // with a line end of its own, so its column leaves out the input's last one: "3" and "3\n"
    // would read alike there. cmd's echo cannot leave the line end out, so the input "3" has no
    // cmd command.
    const std::vector<Row> rows = {
        {"one line", text_case("3 4\n"), "printf '3 4\\n' | ./p", "\"3 4\" | .\\p.exe",
         "echo 3 4| p.exe"},
        {"tabs and CR LF: PowerShell's own line end is the last", text_case("\t3\r\n\t4\r\n"),
         "printf '\\t3\\r\\n\\t4\\r\\n' | ./p", "\"`t3`r`n`t4\" | .\\p.exe", ""},
        {"no line end at all", text_case("3"), "printf '3' | ./p", "\"3\" | .\\p.exe", ""},
        {"a quote, a per cent sign, a backslash", text_case("it's 100% \\\n"),
         "printf 'it'\\''s 100%% \\\\\\n' | ./p", "\"it's 100% \\\" | .\\p.exe", ""},
        {"what PowerShell would expand", text_case("$a `b\" 4\n"), "printf '$a `b\" 4\\n' | ./p",
         "\"`$a ``b`\" 4\" | .\\p.exe", ""},
        {"a leading minus, not an option", text_case("-\n"), "printf '\\055\\n' | ./p",
         "\"-\" | .\\p.exe", "echo -| p.exe"},
        {"UTF-8 as octal escapes; PowerShell told to pass UTF-8", text_case("\xc4\x8d 4\n"),
         "printf '\\304\\215 4\\n' | ./p",
         "$OutputEncoding = [System.Text.UTF8Encoding]::new($false); \"\xc4\x8d 4\" | .\\p.exe",
         ""},
        {"NUL bytes: printf's octal, none for PowerShell", text_case(std::string("3\0 4\n", 5)),
         "printf '3\\000 4\\n' | ./p", "", ""},
        {"nothing", text_case(""), "./p < /dev/null", "cmd /c \".\\p.exe < NUL\"",
         "type NUL | p.exe"},
        {"input left open", text_case("", check::Stdin::open), "./p", ".\\p.exe", "p.exe"},
        {"a long fraction", repeat_case("0.", "3", 1048576, " 0."),
         "awk 'BEGIN { printf \"%s\", \"0.\"; for (i = 0; i < 1048576; i++) printf \"%s\", \"3\"; "
         "printf \"%s\", \" 0.\" }' | ./p",
         "\"0.\" + (\"3\" * 1048576) + \" 0.\" | .\\p.exe",
         "powershell -NoProfile -Command \"('0.' + (('3') * 1048576) + ' 0.') | .\\p.exe\""},
        {"empty lines, then the sides", repeat_case("", "\n", 100000, "3 4\n"),
         "awk 'BEGIN { for (i = 0; i < 100000; i++) printf \"%s\", \"\\n\"; printf \"%s\", \"3 "
         "4\\n\" }' | ./p",
         "(\"`n\" * 100000) + \"3 4\" | .\\p.exe",
         "powershell -NoProfile -Command \"((([string][char]10) * 100000) + '3 4') | .\\p.exe\""},
        {"a line of letters: its end is PowerShell's", repeat_case("", "x", 1048576, "\n"),
         "awk 'BEGIN { for (i = 0; i < 1048576; i++) printf \"%s\", \"x\"; printf \"%s\", \"\\n\" "
         "}' | ./p",
         "(\"x\" * 1048576) | .\\p.exe",
         "powershell -NoProfile -Command \"((('x') * 1048576)) | .\\p.exe\""},
        {"random bytes: none", random, "", "", ""},
        // cmd's echo ends each line with CR LF, which text mode reads as LF.
        {"two lines: echo each", text_case("3\n4\n"), "printf '3\\n4\\n' | ./p",
         "\"3`n4\" | .\\p.exe", "(echo 3& echo 4)| p.exe"},
        {"CR LF lines, an empty one among them", text_case("3\r\n\r\n4\r\n"),
         "printf '3\\r\\n\\r\\n4\\r\\n' | ./p", "\"3`r`n`r`n4\" | .\\p.exe",
         "(echo 3& echo.& echo 4)| p.exe"},
        {"what cmd would take for its own, escaped; a blank at the end kept",
         text_case("a&b|c<d>e^f(g) \n"), "printf 'a&b|c<d>e^f(g) \\n' | ./p",
         "\"a&b|c<d>e^f(g) \" | .\\p.exe", "echo a^&b^|c^<d^>e^^f^(g^) | p.exe"},
        {"echo's own word", text_case("off\n"), "printf 'off\\n' | ./p", "\"off\" | .\\p.exe", ""},
        {"a blank first, which echo would eat", text_case(" 3\n"), "printf ' 3\\n' | ./p",
         "\" 3\" | .\\p.exe", ""},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        CHECK(check::posix_command(row.c, "./p") == row.posix);
        CHECK(check::powershell_command(row.c, ".\\p.exe") == row.powershell);
        CHECK(check::cmd_command(row.c, "p.exe") == row.cmd);
    }
}

TEST_CASE("a program built for Windows gets cmd's line first, then a POSIX shell's")
{
    // The name "p" is given without a suffix; for Shell::windows both lines add .exe, and a line
    // feed parts them.
    const auto both = check::command_for(text_case("3 4\n"), "p", Shell::windows);
    CHECK(both.lines == "echo 3 4| p.exe\nprintf '3 4\\n' | ./p.exe");
    CHECK(check::command_for(text_case("3 4\n"), "p", Shell::posix).lines ==
          "printf '3 4\\n' | ./p");
    // The length 2 keeps the NUL, where the constructor without it would stop. cmd has no line for
    // such input, and no empty line may be left in its place.
    const auto nul = check::command_for(text_case(std::string("3\0", 2)), "p", Shell::windows);
    CHECK(nul.lines == "printf '3\\000' | ./p.exe");
    Case random;
    random.recipe.kind = InputRecipe::Kind::random;
    random.recipe.times = 65536;
    const auto none = check::command_for(random, "p", Shell::windows);
    CHECK(none.lines.empty());
    // This case's input is empty, so the 65,536 can only come from recipe.times. Its digits are
    // grouped as each language does it.
    CHECK(none.holds.en == "65,536 random bytes");
    CHECK(none.holds.cs == "65 536 náhodných bajtů");
}

#ifndef _WIN32
// Every POSIX command for the table's cases, run by /bin/sh with the
// program a cat: the bytes it reads must be the case's, and no command may
// name a file of the check.
TEST_CASE("the table's POSIX commands make each case's very bytes in sh")
{
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("check_command_test." + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const std::string name : {"type_sizes", "rect_area", "rect_area_input"}) {
        // Both names are needed: the POSIX line for Shell::posix starts ./name, the one for
        // Shell::windows ./name.exe.
        for (const auto &file : {name, name + ".exe"}) {
            // The temporary stream closes the file at the end of this statement, before sh has to
            // run it.
            std::ofstream(folder / file) << "#!/bin/sh\nexec cat\n";
            fs::permissions(folder / file, fs::perms::owner_all);
        }
    }
    check::Target target;
    target.reference_sizes = true;
    const auto table =
        check::load_case_table(CHECK_TABLE, check::Mode::project, target, check::Language::en);
    std::size_t run = 0;
    for (const auto &entry : table.cases) {
        const std::string &program = entry.first;
        const auto &cases = entry.second;
        for (const auto &c : cases) {
            // A command for input left open pipes nothing in, so cat would read the test's own
            // standard input and might never end.
            if (c.stdin_state != check::Stdin::data) {
                continue;
            }
            for (const Shell shell : {Shell::posix, Shell::windows}) {
                const auto lines = check::command_for(c, program, shell).lines;
                // Keeps the POSIX line alone. With one line only, find gives npos, and npos + 1
                // wraps to 0, so the whole text stays.
                const std::string command = lines.substr(lines.find('\n') + 1);
                CAPTURE(program + "." + c.name);
                CAPTURE(command);
                if (c.recipe.kind == InputRecipe::Kind::random) {
                    CHECK(command.empty());
                    continue;
                }
                CHECK(command.find(folder.string()) == std::string::npos);
                CHECK(command.find(".in") == std::string::npos);
                // The pipe binds tighter than &&, so the whole command runs inside the folder,
                // where ./name is found.
                FILE *pipe = ::popen(("cd '" + folder.string() + "' && " + command).c_str(), "r");
                REQUIRE(pipe != nullptr);
                std::string bytes;
                char buffer[65536];
                for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                    // Appended by length, because the input may hold NUL bytes.
                    bytes.append(buffer, got);
                }
                CHECK(::pclose(pipe) == 0);
                CHECK(bytes.size() == c.input.size());
                CHECK(bytes == c.input);
                ++run;
            }
        }
    }
    // Guards against loops that ran next to nothing: a case counts twice, once per shell, so this
    // asks for at least 31 cases.
    CHECK(run > 60);
    fs::remove_all(folder);
}
#endif

#include "command.hpp"

#include <doctest/doctest.h>

#include <string>
#include <vector>

using check::Case;
using check::command_for;
using check::Shell;

TEST_CASE("the command that shows a case types its input where it can")
{
    struct Row {
        std::string what;
        std::string input;
        check::Stdin state;
        Shell shell;
        std::string command;
    };
    const std::string file = "/work/in puts/p.in";
    const std::vector<Row> rows = {
        {"one line", "3 4\n", check::Stdin::data, Shell::posix, "printf '3 4\\n' | ./p"},
        {"tabs and CR", "\t3\r\n", check::Stdin::data, Shell::posix, "printf '\\t3\\r\\n' | ./p"},
        {"a quote is read from the file", "it's\n", check::Stdin::data, Shell::posix,
         "./p < '/work/in puts/p.in'"},
        {"a per cent sign too", "100%\n", check::Stdin::data, Shell::posix,
         "./p < '/work/in puts/p.in'"},
        {"bytes past ASCII too", "\xc4\x8dty\xc5\x99i\n", check::Stdin::data, Shell::posix,
         "./p < '/work/in puts/p.in'"},
        {"too long to type", std::string(100, '9') + "\n", check::Stdin::data, Shell::posix,
         "./p < '/work/in puts/p.in'"},
        {"nothing", "", check::Stdin::data, Shell::posix, "./p < /dev/null"},
        {"input left open", "", check::Stdin::open, Shell::posix, "./p"},
        {"cmd's echo", "3 4\n", check::Stdin::data, Shell::windows, "echo 3 4| .\\p.exe"},
        {"two lines need the file", "3\n4\n", check::Stdin::data, Shell::windows,
         "cmd /c \".\\p.exe < \"/work/in puts/p.in\"\""},
        {"what cmd would take for its own", "3 & 4\n", check::Stdin::data, Shell::windows,
         "cmd /c \".\\p.exe < \"/work/in puts/p.in\"\""},
        {"nothing on Windows", "", check::Stdin::data, Shell::windows, "cmd /c \".\\p.exe < NUL\""},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Case c;
        c.input = row.input;
        c.stdin_state = row.state;
        CHECK(command_for(c, "p", file, row.shell) == row.command);
    }
}

#include "command.hpp"

#include "files.hpp"

namespace check {
namespace {

// The input as printf's format in single quotes, where it has only what
// such a format shows plainly; empty otherwise.
std::string printf_format(const std::string &input)
{
    std::string format;
    for (const char c : input) {
        if (c == '\n') {
            format += "\\n";
        }
        else if (c == '\t') {
            format += "\\t";
        }
        else if (c == '\r') {
            format += "\\r";
        }
        else if (c < ' ' || c > '~' || c == '\'' || c == '\\' || c == '%') {
            return "";
        }
        else {
            format += c;
        }
    }
    return format;
}

// One line that cmd's and PowerShell's echo both pass on as it is.
bool echoes(const std::string &input)
{
    if (input.size() < 2 || input.back() != '\n') {
        return false;
    }
    for (std::size_t i = 0; i + 1 < input.size(); ++i) {
        const char c = input[i];
        if (c < ' ' || c > '~' || std::string("&|<>^%\"'`$()@;,{}").find(c) != std::string::npos) {
            return false;
        }
    }
    return input.front() != ' ' && input[input.size() - 2] != ' ';
}

std::string quoted(const std::string &text, Shell shell)
{
    if (shell == Shell::windows) {
        return "\"" + text + "\"";
    }
    std::string q = "'";
    for (const char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

} // namespace

std::string command_for(const Case &c, const std::string &program,
                        const std::filesystem::path &input_file, Shell shell)
{
    std::string run = shell == Shell::windows ? ".\\" + program + ".exe" : "./" + program;
    constexpr std::size_t longest = 80;
    if (c.stdin_state == Stdin::open) {
        return run;
    }
    if (c.input.empty()) {
        return shell == Shell::windows ? "cmd /c \"" + run + " < NUL\"" : run + " < /dev/null";
    }
    if (shell == Shell::posix && c.input.size() <= longest) {
        const auto format = printf_format(c.input);
        if (!format.empty()) {
            return "printf '" + format + "' | " + run;
        }
    }
    if (shell == Shell::windows && c.input.size() <= longest && echoes(c.input)) {
        return "echo " + c.input.substr(0, c.input.size() - 1) + "| " + run;
    }
    if (shell == Shell::windows) {
        return "cmd /c \"" + run + " < " + quoted(text_of(input_file), shell) + "\"";
    }
    return run + " < " + quoted(text_of(input_file), shell);
}

} // namespace check

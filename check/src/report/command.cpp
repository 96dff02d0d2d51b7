#include "report/command.hpp"

#include "base/messages.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace check {
namespace {

std::string octal(unsigned char byte)
{
    char text[8];
    (void)std::snprintf(text, sizeof text, "\\%03o", static_cast<unsigned>(byte));
    return text;
}

// A text in single quotes for a POSIX shell.
std::string single_quoted(const std::string &text)
{
    std::string q = "'";
    for (const char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// The input as printf's format: printable ASCII as it is, the rest as
// escapes, a leading '-' too, which printf would take for an option.
std::string printf_format(const std::string &input)
{
    std::string format;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c == '\n') {
            format += "\\n";
        }
        else if (c == '\t') {
            format += "\\t";
        }
        else if (c == '\r') {
            format += "\\r";
        }
        else if (c == '\\') {
            format += "\\\\";
        }
        else if (c == '%') {
            format += "%%";
        }
        else if (c < ' ' || c > '~' || (i == 0 && c == '-')) {
            format += octal(c);
        }
        else {
            format += static_cast<char>(c);
        }
    }
    return format;
}

// A string literal of awk; empty for a text that holds a NUL, which awk's
// strings need not keep.
std::string awk_string(const std::string &text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) {
            return "";
        }
        if (c == '\n') {
            out += "\\n";
        }
        else if (c == '\t') {
            out += "\\t";
        }
        else if (c == '\r') {
            out += "\\r";
        }
        else if (c == '\\' || c == '"') {
            out += std::string("\\") + static_cast<char>(c);
        }
        else if (c < ' ' || c > '~') {
            out += octal(c);
        }
        else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A string in PowerShell's double quotes; empty for one that holds a
// control character other than tab and the line ends, which it has no
// faithful way to pass to a program.
std::string powershell_string(const std::string &text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "`n";
        }
        else if (c == '\t') {
            out += "`t";
        }
        else if (c == '\r') {
            out += "`r";
        }
        else if (c == '`' || c == '"' || c == '$') {
            out += std::string("`") + static_cast<char>(c);
        }
        else if (c < ' ' || c == 0x7F) {
            return "";
        }
        else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool past_ascii(const std::string &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// PowerShell ends what it pipes to a program with CR LF: one line end the
// text has at its end is left to it.
std::string without_line_end(std::string text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
    }
    return text;
}

// A text as echo writes it in cmd, its & | < > ^ ( ) escaped with ^; empty
// for one cmd cannot say so: a %, which it may expand, a quote, which
// turns its escapes off, a control character other than tab, a letter past
// ASCII (cmd passes it on in the console's code page), a line that starts
// with a blank or is one of echo's own words (on, off, /?).
std::string echo_line(std::string_view line)
{
    if (line.empty()) {
        return "echo.";
    }
    std::string lower;
    for (const char c : line) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (line.front() == ' ' || line.front() == '\t' || lower == "on" || lower == "off" ||
        lower.rfind("/?", 0) == 0) {
        return "";
    }
    std::string out = "echo ";
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '"' || (c < ' ' && c != '\t') || c > '~') {
            return "";
        }
        if (std::string_view("&|<>^()").find(ch) != std::string_view::npos) {
            out += '^';
        }
        out += ch;
    }
    return out;
}

// A text as a string of PowerShell's in single quotes, which keep all but
// the quote itself; its line ends and tabs as [char] joined to it. Empty
// for one with another control character, a letter past ASCII or a double
// quote, which cmd's quotes around the whole would not keep.
std::string powershell_quoted(const std::string &text)
{
    std::string out;
    std::string part;
    const auto close = [&] {
        if (!part.empty()) {
            out += (out.empty() ? "" : " + ") + ("'" + part + "'");
            part.clear();
        }
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r' || c == '\t') {
            close();
            out += (out.empty() ? "[string][char]" : " + [char]") + std::to_string(c);
        }
        else if (c < ' ' || c > '~' || c == '"' || c == '%') {
            return "";
        }
        else {
            part += c == '\'' ? std::string("''") : std::string(1, ch);
        }
    }
    close();
    return out.empty() ? "''" : out;
}

// A Windows shell's line for a case whose input is not data: the program
// at the console as it is, or none where neither cmd nor PowerShell can
// close the input or give a folder.
std::optional<std::string> windows_without_data(const Case &c, const std::string &run)
{
    switch (c.stdin_state) {
    case Stdin::open:
        return run;
    case Stdin::closed:
    case Stdin::folder:
        return "";
    case Stdin::data:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string cmd_command(const Case &c, const std::string &run)
{
    if (const auto given = windows_without_data(c, run)) {
        return *given;
    }
    const InputRecipe &r = c.recipe;
    switch (r.kind) {
    case InputRecipe::Kind::random:
        return "";
    case InputRecipe::Kind::text:
        break;
    case InputRecipe::Kind::repeat: {
        // Too long for cmd's line: PowerShell, which every Windows has,
        // repeats the unit; the line end at its end is the one it adds.
        const std::string before = powershell_quoted(r.before);
        const std::string unit = powershell_quoted(r.unit);
        const std::string after = powershell_quoted(without_line_end(r.after));
        if (before.empty() || unit.empty() || after.empty()) {
            return "";
        }
        std::string text = "(" + unit + ") * " + std::to_string(r.times);
        text = "(" + (r.before.empty() ? "" : before + " + ") + "(" + text + ")" +
               (without_line_end(r.after).empty() ? "" : " + " + after) + ")";
        return "powershell -NoProfile -Command \"" + text + " | .\\" + run + "\"";
    }
    }
    if (c.input.empty()) {
        return "type NUL | " + run;
    }
    // Each line by echo, which ends it with CR LF: the program's text mode
    // reads that as the LF (or CR LF) of the case.
    if (c.input.back() != '\n') {
        return "";
    }
    std::vector<std::string> echoes;
    std::string_view rest = c.input;
    while (!rest.empty()) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(line.size() + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        echoes.push_back(echo_line(line));
        if (echoes.back().empty()) {
            return "";
        }
    }
    if (echoes.size() == 1) {
        return echoes.front() + "| " + run;
    }
    std::string group = "(";
    for (std::size_t i = 0; i < echoes.size(); ++i) {
        group += (i == 0 ? "" : "& ") + echoes[i];
    }
    return group + ")| " + run;
}

std::string posix_command(const Case &c, const std::string &run)
{
    switch (c.stdin_state) {
    case Stdin::open:
        return run;
    case Stdin::closed:
        return run + " <&-";
    case Stdin::folder:
        return run + " < .";
    case Stdin::data:
        break;
    }
    const InputRecipe &r = c.recipe;
    switch (r.kind) {
    case InputRecipe::Kind::random:
        return "";
    case InputRecipe::Kind::text:
        if (c.input.empty()) {
            return run + " < /dev/null";
        }
        return "printf " + single_quoted(printf_format(c.input)) + " | " + run;
    case InputRecipe::Kind::repeat:
        break;
    }
    // awk alone, so that it needs no tool past POSIX's, and bounded by the
    // count.
    const std::string unit = awk_string(r.unit);
    const std::string before = awk_string(r.before);
    const std::string after = awk_string(r.after);
    if (unit.empty() || before.empty() || after.empty()) {
        return "";
    }
    std::string program = "BEGIN { ";
    if (!r.before.empty()) {
        program += "printf \"%s\", " + before + "; ";
    }
    program += "for (i = 0; i < " + std::to_string(r.times) + "; i++) printf \"%s\", " + unit;
    if (!r.after.empty()) {
        program += "; printf \"%s\", " + after;
    }
    program += " }";
    return "awk " + single_quoted(program) + " | " + run;
}

std::string powershell_command(const Case &c, const std::string &run)
{
    if (const auto given = windows_without_data(c, run)) {
        return *given;
    }
    const InputRecipe &r = c.recipe;
    std::string text;
    bool wide = false;
    switch (r.kind) {
    case InputRecipe::Kind::random:
        return "";
    case InputRecipe::Kind::text: {
        if (c.input.empty()) {
            return "cmd /c \"" + run + " < NUL\"";
        }
        text = powershell_string(without_line_end(c.input));
        wide = past_ascii(c.input);
        break;
    }
    case InputRecipe::Kind::repeat: {
        // The unit repeated by PowerShell's string times a count; the end
        // of line at its end left to the pipe, as for a text.
        const bool after_empty = without_line_end(r.after).empty();
        const std::string unit = powershell_string(r.unit);
        const std::string before = powershell_string(r.before);
        const std::string after = powershell_string(without_line_end(r.after));
        if (unit.empty() || before.empty() || after.empty()) {
            return "";
        }
        if (!r.before.empty()) {
            text += before + " + ";
        }
        text += "(" + unit + " * " + std::to_string(r.times) + ")";
        if (!after_empty) {
            text += " + " + after;
        }
        wide = past_ascii(r.before + r.unit + r.after);
        break;
    }
    }
    if (text.empty()) {
        return "";
    }
    // Windows PowerShell passes text on as ASCII unless told otherwise.
    const std::string encoding =
        wide ? "$OutputEncoding = [System.Text.UTF8Encoding]::new($false); " : "";
    return encoding + text + " | " + run;
}

CaseCommand command_for(const Case &c, const std::string &program, Shell shell)
{
    CaseCommand made;
    std::string lines;
    if (shell == Shell::windows) {
        const std::string own = cmd_command(c, program + ".exe");
        const std::string posix = posix_command(c, "./" + program + ".exe");
        lines = own;
        if (!posix.empty()) {
            lines += (lines.empty() ? "" : "\n") + posix;
        }
    }
    else {
        lines = posix_command(c, "./" + program);
    }
    made.lines = lines;
    if (lines.empty() && c.recipe.kind == InputRecipe::Kind::random) {
        const auto holds = [&](Language language) {
            return say(language, texts::random_input, c.recipe.times,
                       {number(language, c.recipe.times)});
        };
        made.holds = {holds(Language::en), holds(Language::cs)};
    }
    return made;
}

} // namespace check

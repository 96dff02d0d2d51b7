/*
 * Turns the log of a compile into at most three hints, each with the id of a rule, a place in the
 * source and the names the message quotes. The log is taken line by line: source quotes are
 * dropped, long lines cut, quotes made plain, and what parses becomes a Diagnostic that gathers
 * the notes after it. Each Diagnostic is then put to the table of rules from the top, and the
 * first rule that answers ends the search. The rules look at one message alone and keep no state,
 * so their order in the table decides which of two that would both hold is heard.
 */
#include "build/diagnostic_rules.hpp"

#include "base/messages.hpp"
#include "base/text.hpp"

#include <algorithm>
#include <optional>

namespace check {
namespace {

// One message: "file:line:column: kind: message", with the notes after it.
struct Diagnostic {
    // Empty for a linker message, whose line then stays 0: build_hints() puts the source's name in
    // its place.
    std::string file;
    int line = 0;
    std::string kind; // "error", "fatal error", "warning", "note"; "link" for the linker's
    std::string message;
    std::vector<std::string> notes;
};

// GCC quotes with ‘ and ’ in a UTF-8 locale, with ' in another.
std::string plain_quotes(std::string_view line)
{
    std::string out;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Each curly quote is three bytes: two are skipped here and the third by the loop. Near
        // the end compare() sees fewer than three bytes and simply finds no match.
        if (line.compare(at, 3, "\xE2\x80\x98") == 0 || line.compare(at, 3, "\xE2\x80\x99") == 0) {
            out += '\'';
            at += 2;
        }
        else {
            out += line[at];
        }
    }
    return out;
}

bool all_digits(std::string_view text)
{
    // An empty text is no number, so "a.cpp:" followed by nothing is not read as a line number.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the place backwards from the kind: "main.cpp:8:10: error: x" leaves "main.cpp:8:10", from
// which 10 and then 8 are taken, and the file is what remains. Lines of another form give nothing.
std::optional<Diagnostic> parse(std::string_view line)
{
    for (const char *kind : {"fatal error", "error", "warning", "note"}) {
        // The colon before the kind keeps ": error: " from matching inside ": fatal error: ", so
        // each line is found under its own kind.
        const std::string mark = std::string(": ") + kind + ": ";
        const auto at = line.find(mark);
        if (at == std::string_view::npos) {
            continue;
        }
        // "file:line:column" or "file:line" before it.
        std::string_view where = line.substr(0, at);
        std::vector<std::string_view> numbers;
        // Two numbers at most, taken from the right: in "C:/a.cpp:5:3" the drive's colon stays in
        // the file name, as what follows it is not all digits.
        while (numbers.size() < 2) {
            const auto colon = where.rfind(':');
            if (colon == std::string_view::npos || !all_digits(where.substr(colon + 1))) {
                break;
            }
            numbers.push_back(where.substr(colon + 1));
            where = where.substr(0, colon);
        }
        // A message with no line number, such as "collect2: error: ld returned 1 exit status",
        // points at no source and is passed over.
        if (numbers.empty() || where.empty()) {
            continue;
        }
        Diagnostic d;
        d.file = std::string(where);
        // The last number taken is the line, whether or not a column stood after it. Seven digits
        // at most keep std::stoi within int, where a longer number could make it throw.
        const auto line_number = numbers.back().substr(0, 7);
        d.line = std::stoi(std::string(line_number));
        d.kind = kind;
        d.message = std::string(line.substr(at + mark.size()));
        return d;
    }
    // The linker's line is kept from "undefined" on, without the object and function named before
    // it, so that no_main() can compare from the start.
    if (line.find("undefined reference to `") != std::string_view::npos) {
        Diagnostic d;
        d.kind = "link";
        d.message = std::string(line.substr(line.find("undefined reference to `")));
        return d;
    }
    return std::nullopt;
}

// GCC's quote of a source line, "    5 |     printf(...)": the learner's
// text, no message.
bool is_source_quote(std::string_view line)
{
    const auto bar = line.find('|');
    // The plus sign covers the lines of GCC's suggested insertions. Without this test a quoted
    // source line such as 5 | puts("a:1: error: x") would itself parse as an error.
    return bar != std::string_view::npos &&
           line.substr(0, bar).find_first_not_of(" 0123456789+") == std::string_view::npos;
}

std::vector<Diagnostic> diagnostics(std::string_view log)
{
    std::vector<Diagnostic> found;
    for (std::string_view raw : split_lines(log)) {
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) {
            raw.remove_suffix(1);
        }
        if (is_source_quote(raw)) {
            continue;
        }
        // Cut before anything is searched, as one line can be huge. The cut counts characters, so
        // it splits no curly quote; a quoted name that runs past it has no closing quote and is
        // not found by quoted().
        auto d = parse(plain_quotes(cut_to(raw, 400)));
        if (!d) {
            continue;
        }
        if (d->kind == "note") {
            // A note belongs to the latest message before it; one with no message before it is
            // dropped.
            if (!found.empty()) {
                found.back().notes.push_back(d->message);
            }
            continue;
        }
        found.push_back(std::move(*d));
    }
    return found;
}

// The text between the first quotes after `after` in a message, if any.
std::optional<std::string> quoted(std::string_view message, std::size_t after = 0)
{
    const auto open = message.find('\'', after);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const auto close = message.find('\'', open + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(message.substr(open + 1, close - open - 1));
}

// Searching backwards from position 0 can match at the start alone, so the rest of the text is not
// scanned.
bool starts(std::string_view text, std::string_view start) { return text.rfind(start, 0) == 0; }

bool has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The header a "not found" names: GCC's "pch.h: No such file or
// directory", Clang's "'pch.h' file not found".
std::optional<std::string> missing_header(const Diagnostic &d)
{
    const std::string_view m = d.message;
    const auto gcc = m.find(": No such file or directory");
    // GCC puts the header's name first and unquoted, so all before the mark is the name, folders
    // included. Clang's form is quoted and is accepted under any kind.
    if (gcc != std::string_view::npos && d.kind == "fatal error") {
        return std::string(m.substr(0, gcc));
    }
    if (has(m, "' file not found")) {
        return quoted(m);
    }
    return std::nullopt;
}

// The name GCC says "was not declared" or "has not been declared", Clang
// "use of undeclared identifier" or "unknown type name"; with the name it
// guesses was meant, where it guesses one.
struct Undeclared {
    std::string name;
    // Empty where the compiler guesses nothing; misspelt() then gives no answer.
    std::string meant;
};

std::optional<Undeclared> undeclared(const Diagnostic &d)
{
    const std::string_view m = d.message;
    std::optional<std::string> name;
    if (has(m, "' was not declared in this scope") || has(m, "' has not been declared") ||
        starts(m, "use of undeclared identifier '") || starts(m, "unknown type name '")) {
        name = quoted(m);
    }
    if (!name) {
        return std::nullopt;
    }
    Undeclared u{*name, ""};
    const auto guess = m.find("did you mean '");
    if (guess != std::string_view::npos) {
        // The search starts at the guess, past the first name: "'prinft' was not declared in this
        // scope; did you mean 'printf'?" gives prinft and printf.
        u.meant = quoted(m, guess).value_or("");
    }
    return u;
}

// A format warning's two types: GCC's "format '%f' expects argument of
// type 'float*', but argument 2 has type 'double*'", Clang's "format
// specifies type 'float *' but the argument has type 'double *'", each
// without spaces.
struct FormatTypes {
    std::string expects;
    std::string has;
};

std::string without_spaces(std::string text)
{
    // Lets the rules compare types with ==, however the compiler spaces them. A type of several
    // words is joined too: "long double" arrives as "longdouble", and a rule must name it so.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::optional<FormatTypes> format_types(const Diagnostic &d)
{
    const std::string_view m = d.message;
    std::size_t expects = std::string_view::npos;
    std::size_t has_type = std::string_view::npos;
    if (starts(m, "format '")) {
        expects = m.find("expects argument of type '");
        // Searched from the expected type on, so that the two types are taken in the order GCC
        // writes them.
        has_type = m.find("has type '", expects == std::string_view::npos ? 0 : expects);
    }
    else if (starts(m, "format specifies type '")) {
        expects = 0;
        has_type = m.find("the argument has type '");
    }
    if (expects == std::string_view::npos || has_type == std::string_view::npos) {
        return std::nullopt;
    }
    // Seven bytes on is still short of the expected type's opening quote in both forms: just past
    // "expects" in GCC's, at "specifies" in Clang's. Where GCC adds an "aka" type, the first name,
    // as written in the source, is the one taken.
    auto e = quoted(m, expects + 7);
    auto h = quoted(m, has_type);
    if (!e || !h) {
        return std::nullopt;
    }
    return FormatTypes{without_spaces(*e), without_spaces(*h)};
}

// The linker's "link" is no error here, so the rules that ask this leave such messages to
// no_main().
bool is_error(const Diagnostic &d) { return d.kind == "error" || d.kind == "fatal error"; }

// What a rule found: the name the compiler quotes and the other name.
struct Found {
    // Both may be empty where the rule's id says it all. An empty Found is still an answer;
    // std::nullopt alone passes the message to the next rule.
    std::string name;
    std::string other;
};

using Test = std::optional<Found> (*)(const Diagnostic &);

bool one_of(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A header Visual Studio puts in a project of its own: not the program's.
std::optional<Found> vs_header(const Diagnostic &d)
{
    auto header = missing_header(d);
    if (!header) {
        return std::nullopt;
    }
    std::string lower = *header;
    // File names on Windows ignore case, so "StdAfx.h" has to match "stdafx.h". The hint keeps the
    // spelling of the source.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (!one_of(lower, {"pch.h", "stdafx.h", "framework.h", "targetver.h", "resource.h"})) {
        return std::nullopt;
    }
    return Found{*header, ""};
}

std::optional<Found> windows_header(const Diagnostic &d)
{
    auto header = missing_header(d);
    // Compared with case, hence both spellings of windows.h.
    if (!header || !one_of(*header, {"conio.h", "windows.h", "Windows.h", "tchar.h", "io.h",
                                     "dos.h", "process.h", "winbase.h"})) {
        return std::nullopt;
    }
    return Found{*header, ""};
}

// The Windows-only names a first program meets, with their portable forms.
std::optional<Found> windows_function(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u) {
        return std::nullopt;
    }
    struct Portable {
        std::string_view name, instead;
    };
    static constexpr Portable table[] = {
        {"_getch", "getchar()"},  {"getch", "getchar()"},   {"_getche", "getchar()"},
        {"getche", "getchar()"},  {"scanf_s", "scanf"},     {"printf_s", "printf"},
        {"_tprintf", "printf"},   {"_tscanf", "scanf"},     {"gets_s", "scanf"},
        {"_tmain", "int main()"}, {"_TCHAR", "int main()"}, {"TCHAR", "int main()"},
        {"wmain", "int main()"},
    };
    for (const auto &p : table) {
        // The portable form given is the table's, whatever name the compiler guesses.
        if (u->name == p.name) {
            return Found{u->name, std::string(p.instead)};
        }
    }
    return std::nullopt;
}

// Calls of the Windows API a first program meets, which have no portable
// form and which the exercise needs none of.
std::optional<Found> windows_api(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u ||
        !one_of(u->name, {"Sleep",
                          "Beep",
                          "GetStdHandle",
                          "SetConsoleTextAttribute",
                          "SetConsoleTitle",
                          "SetConsoleTitleA",
                          "SetConsoleTitleW",
                          "GetAsyncKeyState",
                          "GetKeyState",
                          "MessageBox",
                          "MessageBoxA",
                          "MessageBoxW",
                          "GetTickCount",
                          "ZeroMemory",
                          "STD_OUTPUT_HANDLE",
                          "HANDLE",
                          "DWORD",
                          "WORD",
                          "LPSTR",
                          "LPCSTR",
                          "WCHAR"})) {
        return std::nullopt;
    }
    return Found{u->name, ""};
}

std::optional<Found> void_main(const Diagnostic &d)
{
    if (is_error(d) &&
        (d.message == "'::main' must return 'int'" || d.message == "'main' must return 'int'")) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> missing_semicolon(const Diagnostic &d)
{
    // Only the start is compared: "expected ';' before 'return'" holds, "expected ')' before ';'
    // token" does not.
    if (is_error(d) &&
        (starts(d.message, "expected ';'") || starts(d.message, "expected ',' or ';'"))) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> missing_brace(const Diagnostic &d)
{
    // The whole message has to match, so "expected '}' before 'else'" is not taken for a missing
    // brace at the end.
    if (is_error(d) &&
        (d.message == "expected '}' at end of input" || d.message == "expected '}'")) {
        return Found{};
    }
    return std::nullopt;
}

// A name of <cstdio> used without it: known by name, or by GCC's note.
std::optional<Found> no_stdio(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u) {
        return std::nullopt;
    }
    bool in_stdio = one_of(u->name, {"printf", "scanf", "puts", "putchar", "getchar", "fflush",
                                     "fprintf", "fputs", "fgets", "stdout", "stdin", "stderr",
                                     "sprintf", "snprintf", "sscanf", "EOF", "perror"});
    // The notes widen the list to names it lacks, such as fopen. Their quotes are plain by now, as
    // diagnostics() changed them before parsing.
    for (const auto &note : d.notes) {
        in_stdio = in_stdio || (has(note, "'" + u->name + "' is defined in header '<cstdio>'") ||
                                has(note, "'" + u->name + "' is defined in header '<stdio.h>'"));
    }
    if (!in_stdio) {
        return std::nullopt;
    }
    return Found{u->name, ""};
}

std::optional<Found> misspelt(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u || u->meant.empty()) {
        return std::nullopt;
    }
    return Found{u->name, u->meant};
}

std::optional<Found> undeclared_name(const Diagnostic &d)
{
    // With a guess, as in "did you mean 'std::cout'", misspelt() has already answered; without
    // one, these names get no hint.
    auto u = undeclared(d);
    // A name of the C++ streams is no variable to declare.
    if (!is_error(d) || !u || one_of(u->name, {"cout", "cin", "cerr", "endl", "string"})) {
        return std::nullopt;
    }
    return Found{u->name, ""};
}

// The linker's: no main; on mingw, no main makes the start look for WinMain.
std::optional<Found> no_main(const Diagnostic &d)
{
    // main is compared with its closing quote, so `mainloop()' does not pass. WinMain is compared
    // by its start, as 32-bit mingw adds a suffix such as @16.
    if (d.kind == "link" && (d.message == "undefined reference to `main'" ||
                             starts(d.message, "undefined reference to `WinMain") ||
                             starts(d.message, "undefined reference to `wWinMain"))) {
        return Found{};
    }
    return std::nullopt;
}

bool is_pointer(const std::string &type) { return !type.empty() && type.back() == '*'; }

bool is_floating(std::string_view type) { return type == "double" || type == "float"; }

std::optional<Found> percent_f_for_double(const Diagnostic &d)
{
    // The format rules do not ask for the kind, so they hold as well where warnings are made
    // errors. The star tells scanf from printf: scanf("%f", &d) with a double d expects "float*"
    // and has "double*".
    auto t = format_types(d);
    if (t && t->expects == "float*" && t->has == "double*") {
        return Found{};
    }
    return std::nullopt;
}

// scanf given the value where it takes where to store it.
std::optional<Found> missing_ampersand(const Diagnostic &d)
{
    auto t = format_types(d);
    // For scanf("%d", n) with an int n, the expected type is "int*" and the given one "int".
    if (t && is_pointer(t->expects) && !is_pointer(t->has) &&
        (is_floating(t->has) || t->has == "int")) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> percent_d_for_double(const Diagnostic &d)
{
    auto t = format_types(d);
    if (t && t->expects == "int" && is_floating(t->has)) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> percent_f_for_int(const Diagnostic &d)
{
    auto t = format_types(d);
    if (t && t->expects == "double" && t->has == "int") {
        return Found{};
    }
    return std::nullopt;
}

// Tried in order on each message; the first that holds gives its hint.
struct Rule {
    std::string_view id;
    Test test;
};

// The order matters: the Windows names and <cstdio> come before misspelt, or a compiler's guess at
// a similar name would win, and misspelt before undeclared, which takes nearly any name.
constexpr Rule rules[] = {
    {"vs_header", vs_header},
    {"windows_header", windows_header},
    {"windows_function", windows_function},
    {"windows_api", windows_api},
    {"void_main", void_main},
    {"missing_semicolon", missing_semicolon},
    {"missing_brace", missing_brace},
    {"no_stdio", no_stdio},
    {"misspelt", misspelt},
    {"undeclared", undeclared_name},
    {"no_main", no_main},
    {"percent_f_for_double", percent_f_for_double},
    {"missing_ampersand", missing_ampersand},
    {"percent_d_for_double", percent_d_for_double},
    {"percent_f_for_int", percent_f_for_int},
};

// A file the compiler names in the hand-in: given from its folder, not a
// system header's path.
bool in_handin(std::string_view file)
{
    // Refuses "/usr/include/stdio.h", "../x.h" and "C:/x.h", and the empty name of a linker
    // message; "src/main.cpp" passes.
    return !file.empty() && file.front() != '/' && !has(file, "..") &&
           !(file.size() > 1 && file[1] == ':');
}

} // namespace

std::vector<BuildHint> build_hints(std::string_view log, std::string_view source)
{
    constexpr std::size_t most = 3;
    constexpr std::size_t longest_name = 60; // characters
    std::vector<BuildHint> errors;
    std::vector<BuildHint> warnings;
    auto taken = [&](std::string_view id) {
        // Looks in both lists, so a rule gives one hint for the whole log, at the first message it
        // answers.
        const auto same = [&](const BuildHint &h) { return h.id == id; };
        return std::any_of(errors.begin(), errors.end(), same) ||
               std::any_of(warnings.begin(), warnings.end(), same);
    };
    for (const auto &d : diagnostics(log)) {
        for (const auto &rule : rules) {
            auto found = rule.test(d);
            if (!found) {
                continue;
            }
            if (!taken(rule.id)) {
                BuildHint hint;
                hint.id = std::string(rule.id);
                const bool here = in_handin(d.file);
                hint.file = here ? d.file : std::string(source);
                hint.line = here ? d.line : 0;
                hint.name = cut_to(found->name, longest_name);
                hint.other = cut_to(found->other, longest_name);
                (d.kind == "warning" ? warnings : errors).push_back(std::move(hint));
            }
            // Also reached when the rule's hint was already given. Going on instead would let a
            // second undeclared printf fall through to misspelt or undeclared.
            break;
        }
    }
    // Errors go first, the linker's among them, so the cut drops warnings before errors: two
    // errors and two warnings leave both errors and the first warning.
    errors.insert(errors.end(), warnings.begin(), warnings.end());
    // Without this test resize() would fill a shorter list up to three with blank hints.
    if (errors.size() > most) {
        errors.resize(most);
    }
    return errors;
}

} // namespace check

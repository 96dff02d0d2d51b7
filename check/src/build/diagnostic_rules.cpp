#include "build/diagnostic_rules.hpp"

#include "base/messages.hpp"
#include "base/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace check {
namespace {

// One message: "file:line:column: kind: message", with the notes after it.
struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string kind; // "error", "fatal error", "warning", "note"; "link" for the linker's
    std::string message;
    std::vector<std::string> notes;
    int note_line = 0;                              // the first note's line, 0 for none
    const std::vector<std::string> *code = nullptr; // the source's code_lines, where it is of it
    std::string_view quote; // its line the message names, empty where unknown
    // The compiler's first fix-it: its line (0 for none) and what it writes.
    int fixit_line = 0;
    std::string fixit;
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

std::optional<Diagnostic> parse(std::string_view line)
{
    for (const char *kind : {"fatal error", "error", "warning", "note"}) {
        const std::string mark = std::string(": ") + kind + ": ";
        const auto at = line.find(mark);
        if (at == std::string_view::npos) {
            continue;
        }
        // "file:line:column" or "file:line" before it.
        std::string_view where = line.substr(0, at);
        std::vector<std::string_view> numbers;
        while (numbers.size() < 2) {
            const auto colon = where.rfind(':');
            if (colon == std::string_view::npos || !all_digits(where.substr(colon + 1))) {
                break;
            }
            numbers.push_back(where.substr(colon + 1));
            where = where.substr(0, colon);
        }
        if (numbers.empty() || where.empty()) {
            continue;
        }
        Diagnostic d;
        d.file = std::string(where);
        const auto line_number = numbers.back().substr(0, 7);
        d.line = std::stoi(std::string(line_number));
        if (numbers.size() == 2) {
            d.column = std::stoi(std::string(numbers.front().substr(0, 7)));
        }
        d.kind = kind;
        d.message = std::string(line.substr(at + mark.size()));
        return d;
    }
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

// GCC 12 writes a message's bytes into its JSON as they are: control
// characters and what is no UTF-8 (the learner's #error, a text in
// Windows-1250), which no JSON reader takes. Those become escapes: a
// control character its own, a byte of no UTF-8 one of the private code
// points U+F780 to U+F7FF, which restored() turns back into the byte.
std::string json_safe(std::string_view line)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const auto c = static_cast<unsigned char>(line[at]);
        std::size_t length = c < 0x80U            ? 1
                             : (c >> 5U) == 0x6U  ? 2
                             : (c >> 4U) == 0xEU  ? 3
                             : (c >> 3U) == 0x1EU ? 4
                                                  : 0;
        for (std::size_t i = 1; i < length; ++i) {
            if (at + i >= line.size() ||
                (static_cast<unsigned char>(line[at + i]) & 0xC0U) != 0x80U) {
                length = 0;
            }
        }
        if (c < 0x20U) {
            out += "\\u00";
            out += hex[c >> 4U];
            out += hex[c & 0xFU];
        }
        else if (length == 0) {
            out += "\\uF7";
            out += hex[c >> 4U];
            out += hex[c & 0xFU];
            length = 1;
        }
        else {
            out.append(line.substr(at, length));
        }
        at += length;
    }
    return out;
}

// A text read from json_safe()'s line, with its bytes of no UTF-8 back.
std::string restored(const std::string &text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        const auto second = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
        if (c == 0xEFU && (second == 0x9EU || second == 0x9FU)) {
            const auto third = static_cast<unsigned char>(text[at + 2]);
            out += static_cast<char>(((second & 0x3U) << 6U) | (third & 0x3FU));
            at += 2;
        }
        else {
            out += text[at];
        }
    }
    return out;
}

// A line of GCC's JSON, an array of its messages; where the log was cut
// short at its limit, the messages before the cut. Anything else: null.
nlohmann::json json_array(std::string_view raw)
{
    if (raw.empty() || raw.front() != '[') {
        return nullptr;
    }
    const std::string safe = json_safe(raw);
    const std::string_view line = safe;
    auto all = nlohmann::json::parse(line, nullptr, false);
    if (all.is_array() || line.rfind("[{\"kind\": ", 0) != 0) {
        return all.is_array() ? all : nlohmann::json(nullptr);
    }
    // Each message begins so; the last whole one ends before a beginning.
    constexpr int tries = 20;
    const std::string_view next = "}, {\"kind\": ";
    auto at = line.rfind(next);
    for (int i = 0; i < tries && at != std::string_view::npos && at > 0; ++i) {
        all = nlohmann::json::parse(std::string(line.substr(0, at + 1)) + "]", nullptr, false);
        if (all.is_array()) {
            return all;
        }
        at = line.rfind(next, at - 1);
    }
    return nullptr;
}

// GCC's -fdiagnostics-format=json: one line, an array of messages, each
// with its kind, message, caret and notes ("children"). Notes of their own
// belong to the message before them.
bool json_diagnostics(std::string_view line, std::vector<Diagnostic> &found)
{
    const auto all = json_array(line);
    if (!all.is_array()) {
        return false;
    }
    auto read = [](const nlohmann::json &item) {
        Diagnostic d;
        d.kind = item.value("kind", "");
        d.message = plain_quotes(cut_to(restored(item.value("message", "")), 400));
        const auto locations = item.find("locations");
        if (locations != item.end() && locations->is_array() && !locations->empty() &&
            locations->front().contains("caret")) {
            const auto &caret = locations->front()["caret"];
            d.file = restored(caret.value("file", ""));
            d.line = caret.value("line", 0);
            d.column = caret.value("byte-column", caret.value("column", 0));
        }
        return d;
    };
    for (const auto &item : all) {
        if (!item.is_object()) {
            continue;
        }
        Diagnostic d = read(item);
        const auto fixits = item.find("fixits");
        if (fixits != item.end() && fixits->is_array() && !fixits->empty() &&
            fixits->front().is_object() && fixits->front().contains("start")) {
            const auto &start = fixits->front()["start"];
            d.fixit_line = start.is_object() ? start.value("line", 0) : 0;
            d.fixit = cut_to(fixits->front().value("string", ""), 40);
        }
        if (d.kind == "note") {
            if (!found.empty()) {
                found.back().note_line =
                    found.back().notes.empty() ? d.line : found.back().note_line;
                found.back().notes.push_back(d.message);
            }
            continue;
        }
        // GCC groups an error it gave while a warning was told under the
        // warning: a message of its own, after it.
        std::vector<Diagnostic> grouped;
        const auto children = item.find("children");
        if (children != item.end() && children->is_array()) {
            for (const auto &child : *children) {
                if (!child.is_object()) {
                    continue;
                }
                Diagnostic note = read(child);
                if (note.kind != "note") {
                    grouped.push_back(std::move(note));
                }
                else if (!grouped.empty()) {
                    grouped.back().note_line =
                        grouped.back().notes.empty() ? note.line : grouped.back().note_line;
                    grouped.back().notes.push_back(note.message);
                }
                else {
                    d.note_line = d.notes.empty() ? note.line : d.note_line;
                    d.notes.push_back(note.message);
                }
            }
        }
        found.push_back(std::move(d));
        found.insert(found.end(), grouped.begin(), grouped.end());
    }
    return true;
}

std::vector<Diagnostic> diagnostics(std::string_view log)
{
    std::vector<Diagnostic> found;
    for (std::string_view raw : split_lines(log)) {
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) {
            raw.remove_suffix(1);
        }
        if (json_diagnostics(raw, found)) {
            continue;
        }
        // Clang's -fdiagnostics-parseable-fixits: fix-it:"a.cpp":{8:10-8:10}:";"
        if (raw.rfind("fix-it:\"", 0) == 0 && !found.empty() && found.back().fixit_line == 0) {
            const auto brace = raw.find(":{");
            const auto text = raw.find("}:\"");
            if (brace != std::string_view::npos && text != std::string_view::npos) {
                constexpr int decimal = 10;
                found.back().fixit_line = static_cast<int>(
                    std::strtol(std::string(raw.substr(brace + 2, 7)).c_str(), nullptr, decimal));
                std::string_view written = raw.substr(text + 3);
                written = written.substr(0, written.rfind('"'));
                found.back().fixit = cut_to(written, 40);
            }
            continue;
        }
        if (is_source_quote(raw)) {
            continue;
        }
        auto d = parse(plain_quotes(cut_to(raw, 400)));
        if (!d) {
            continue;
        }
        if (d->kind == "note") {
            if (!found.empty()) {
                if (found.back().notes.empty()) {
                    found.back().note_line = d->line;
                }
                found.back().notes.push_back(d->message);
            }
            continue;
        }
        found.push_back(std::move(*d));
    }
    return found;
}

// The text between the first quotes after `after` in a message, if any.
std::optional<std::string> quoted_text(std::string_view message, std::size_t after = 0)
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
    if (gcc != std::string_view::npos && d.kind == "fatal error") {
        return std::string(m.substr(0, gcc));
    }
    if (has(m, "' file not found")) {
        return quoted_text(m);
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
        name = quoted_text(m);
    }
    if (!name) {
        return std::nullopt;
    }
    Undeclared u{*name, ""};
    const auto guess = m.find("did you mean '");
    if (guess != std::string_view::npos) {
        u.meant = quoted_text(m, guess).value_or("");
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
        has_type = m.find("has type '", expects == std::string_view::npos ? 0 : expects);
    }
    else if (starts(m, "format specifies type '")) {
        expects = 0;
        has_type = m.find("the argument has type '");
    }
    if (expects == std::string_view::npos || has_type == std::string_view::npos) {
        return std::nullopt;
    }
    auto e = quoted_text(m, expects + 7);
    auto h = quoted_text(m, has_type);
    if (!e || !h) {
        return std::nullopt;
    }
    return FormatTypes{without_spaces(*e), without_spaces(*h)};
}

// The line with what is inside quotes and after // made blanks, the quotes
// kept: what the compiler reads as code.
std::string code_of(std::string_view line)
{
    std::string out(line);
    char open = 0;
    for (std::size_t at = 0; at < out.size(); ++at) {
        const char c = out[at];
        if (open != 0) {
            if (c == '\\' && at + 1 < out.size()) {
                out[at] = ' ';
                out[++at] = ' ';
            }
            else if (c == open) {
                open = 0;
            }
            else {
                out[at] = ' ';
            }
        }
        else if (c == '"' || c == '\'') {
            open = c;
        }
        else if (c == '/' && at + 1 < out.size() && out[at + 1] == '/') {
            out.resize(at);
            break;
        }
    }
    return out;
}

int paren_balance(std::string_view line)
{
    const std::string code = code_of(line);
    return static_cast<int>(std::count(code.begin(), code.end(), '(')) -
           static_cast<int>(std::count(code.begin(), code.end(), ')'));
}

bool is_word_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// The token that starts at a message's column (from 1) of its line.
std::string token_at(std::string_view line, int column)
{
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) {
        return "";
    }
    auto start = static_cast<std::size_t>(column - 1);
    // GCC's column may be the space before the token.
    while (start + 1 < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    if (line[start] == '"') {
        const auto close = line.find('"', start + 1);
        return std::string(
            line.substr(start, close == std::string_view::npos ? 1 : close - start + 1));
    }
    auto end = start;
    while (end < line.size() && is_word_char(line[end])) {
        ++end;
    }
    return std::string(line.substr(start, std::max<std::size_t>(end - start, 1)));
}

bool has_word(std::string_view code, std::string_view word)
{
    for (auto at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
        const bool before = at == 0 || !is_word_char(code[at - 1]);
        const bool after = at + word.size() >= code.size() || !is_word_char(code[at + word.size()]);
        if (before && after) {
            return true;
        }
    }
    return false;
}

// The source's lines as code: comments gone, the insides of quotes blank.
std::vector<std::string> code_lines(std::string_view text)
{
    std::vector<std::string> lines;
    bool comment = false; // in /* */, across lines
    for (std::string_view raw : split_lines(text)) {
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) {
            raw.remove_suffix(1);
        }
        std::string line;
        std::string_view rest = raw;
        while (!rest.empty()) {
            if (comment) {
                const auto close = rest.find("*/");
                line.append(close == std::string_view::npos ? rest.size() : close + 2, ' ');
                rest =
                    close == std::string_view::npos ? std::string_view{} : rest.substr(close + 2);
                comment = close == std::string_view::npos;
                continue;
            }
            const auto open = rest.find("/*");
            const std::string code = code_of(rest.substr(0, open));
            line += code;
            if (open == std::string_view::npos || code.size() < open) {
                break; // the line ends, or a // came first
            }
            line.append(2, ' ');
            rest = rest.substr(open + 2);
            comment = true;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The depth of { } at the start of each line.
std::vector<int> depths(const std::vector<std::string> &code)
{
    std::vector<int> at_start;
    int depth = 0;
    for (const auto &line : code) {
        at_start.push_back(depth);
        for (char c : line) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            depth = std::max(depth, 0);
        }
    }
    at_start.push_back(depth);
    return at_start;
}

// Whether a line (from 1) of the code starts with a }.
bool starts_with_brace(const std::vector<std::string> &code, int line)
{
    const std::string &text = code[static_cast<std::size_t>(line - 1)];
    const auto first = text.find_first_not_of(" \t");
    return first != std::string::npos && text[first] == '}';
}

// The line that begins the function around a line (from 1): the one
// whose { opens it, or the line before a { alone; 0 where unknown.
int function_line(const std::vector<std::string> &code, int line)
{
    const auto depth = depths(code);
    for (int at = std::min<int>(line, static_cast<int>(code.size())); at >= 1; --at) {
        const auto i = static_cast<std::size_t>(at - 1);
        if (depth[i] == 0 && depth[i + 1] > 0) {
            const auto first = code[i].find_first_not_of(" \t");
            return first != std::string::npos && code[i][first] == '{' && at > 1 ? at - 1 : at;
        }
    }
    return 0;
}

// The last line before `before` (from 1) on which a } closes a function,
// the braces back to none open; 0 for none.
int last_closing_line(const std::vector<std::string> &code, int before)
{
    const auto depth = depths(code);
    for (int line = std::min<int>(before - 1, static_cast<int>(code.size())); line >= 1; --line) {
        const auto at = static_cast<std::size_t>(line);
        if (depth[at - 1] > 0 && depth[at] == 0) {
            return line;
        }
    }
    return 0;
}

std::size_t indent_of(std::string_view line)
{
    std::size_t width = 0;
    for (char c : line) {
        if (c == ' ') {
            ++width;
        }
        else if (c == '\t') {
            width += 4;
        }
        else {
            break;
        }
    }
    return width;
}

bool blank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Where the one missing } belongs, by the indentation: a block whose lines
// are indented, then a line indented as little as its opening's before its
// } came. The last line of that block, and the line that opened it; none
// unless exactly one block ends so and that closes all.
std::optional<std::pair<int, int>> unclosed_by_indentation(const std::vector<std::string> &code)
{
    struct Open {
        int line;
        std::size_t indent;   // of the line with the {
        std::size_t body = 0; // of its first line after, 0 for none yet
    };
    std::vector<Open> open;
    std::optional<std::pair<int, int>> found;
    int last = 0; // the last line with code
    bool tabs = false;
    bool spaces = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const std::string &line = code[i];
        if (blank(line)) {
            continue;
        }
        const auto indent = indent_of(line);
        const bool closes = line[line.find_first_not_of(" \t")] == '}';
        tabs = tabs || line.front() == '\t';
        spaces = spaces || line.front() == ' ';
        if (!closes && !open.empty() && open.back().body == 0 &&
            open.back().line != static_cast<int>(i) + 1) {
            // Indentation says nothing where a block's lines are not
            // indented, or where tabs and spaces of unknown widths both indent.
            if (indent <= open.back().indent || (tabs && spaces)) {
                return std::nullopt;
            }
            open.back().body = indent;
        }
        if (!closes && !open.empty() && open.back().body > indent && indent <= open.back().indent) {
            if (found) {
                return std::nullopt;
            }
            found = std::pair<int, int>{last, open.back().line};
            open.pop_back();
        }
        for (char c : line) {
            if (c == '{') {
                open.push_back({static_cast<int>(i) + 1, indent});
            }
            else if (c == '}' && !open.empty()) {
                open.pop_back();
            }
        }
        last = static_cast<int>(i) + 1;
    }
    if (!open.empty() || (tabs && spaces)) {
        return std::nullopt;
    }
    return found;
}

// The linker's "link" is no error here, so the rules that ask this leave such messages to
// no_main().
bool is_error(const Diagnostic &d) { return d.kind == "error" || d.kind == "fatal error"; }

// What a rule found: the name the compiler quotes and the other name.
struct Found {
    std::string name;
    std::string other;
    int line = 0; // where the hint is of another line than the message's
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

// GCC's "expected ';' before 'X'" and "expected ')' before X", Clang's
// "expected ')'": the token it names, quoted or at the column.
std::optional<std::string> expected_before(const Diagnostic &d, std::string_view what)
{
    const std::string_view m = d.message;
    if (!starts(m, what)) {
        return std::nullopt;
    }
    const auto before = m.find(" before ", what.size());
    if (before != std::string_view::npos) {
        auto q = quoted_text(m, before);
        if (q && has(m.substr(before), "'")) {
            return *q;
        }
    }
    return token_at(d.quote, d.column);
}

// A line whose ( and ) do not pair: where the compiler expects anything,
// that is the mistake it shows.
// Whether the message's line starts a statement, so that its ( and ) are
// all of the statement's: the line before it ends one, or there is none.
bool starts_statement(const Diagnostic &d)
{
    if (d.code == nullptr) {
        return true;
    }
    for (int line = d.line - 1; line >= 1; --line) {
        std::string code = (*d.code)[static_cast<std::size_t>(line - 1)];
        while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
            code.pop_back();
        }
        if (code.empty()) {
            continue;
        }
        const char last = code.back();
        return last == ';' || last == '{' || last == '}' ||
               code[code.find_first_not_of(" \t")] == '#';
    }
    return true;
}

std::optional<Found> missing_paren(const Diagnostic &d)
{
    if (is_error(d) && starts(d.message, "expected ") && paren_balance(d.quote) > 0 &&
        starts_statement(d)) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> extra_paren(const Diagnostic &d)
{
    if (is_error(d) && starts(d.message, "expected ") && paren_balance(d.quote) < 0 &&
        starts_statement(d)) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> missing_semicolon(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string_view m = d.message;
    // Before a text in quotes (Clang names no token: the one at its
    // column), a semicolon is seldom what is missing.
    if (m == "expected ';' after expression" && token_at(d.quote, d.column).rfind('"', 0) == 0) {
        return std::nullopt;
    }
    // Clang's after a declarator at the top: a function's header gone
    // wrong far more often than a ; missing.
    if ((starts(m, "expected ';' after") &&
         !starts(m, "expected ';' after top level declarator")) ||
        starts(m, "expected ';' at end of declaration")) {
        return Found{};
    }
    if (!starts(m, "expected ';' before") && !starts(m, "expected ',' or ';' before")) {
        return std::nullopt;
    }
    // Before a text in quotes or a ), a semicolon is seldom what is missing.
    if (has(m, "string constant") || has(m, "before ')'") || has(m, "before '{'")) {
        return std::nullopt;
    }
    return Found{};
}

// Something is missing before the token; the compiler cannot tell what.
std::optional<Found> missing_before(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    for (std::string_view what : {"expected ')'", "expected ']'", "expected ','",
                                  "expected ';' before", "expected ',' or ';' before"}) {
        auto token = expected_before(d, what);
        if (token && !token->empty()) {
            // Clang's note of the ( or [ left open on a line above: the
            // next line's first token is where it saw it still open.
            const bool above = !d.notes.empty() && starts(d.notes.front(), "to match this '") &&
                               d.note_line > 0 && d.note_line < d.line;
            return Found{*token, "", above ? d.note_line : 0};
        }
    }
    return std::nullopt;
}

// A value missing: "printf("%d", )", "x = ;".
std::optional<Found> missing_operand(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    auto token = expected_before(d, "expected primary-expression");
    if (!token) {
        token = d.message == "expected expression"
                    ? std::optional<std::string>(token_at(d.quote, d.column))
                    : std::nullopt;
    }
    if (!token || token->empty() || *token == "else") {
        return std::nullopt;
    }
    return Found{*token, ""};
}

// Clang's "expected expression" at an else is the if's missing statement
// where the line before ends with its condition.
bool after_condition(const Diagnostic &d)
{
    if (d.code == nullptr) {
        return false;
    }
    for (int line = d.line - 1; line >= 1; --line) {
        std::string code = (*d.code)[static_cast<std::size_t>(line - 1)];
        while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
            code.pop_back();
        }
        if (!blank(code)) {
            return code.back() == ')' && has_word(code, "if");
        }
    }
    return false;
}

bool is_lone_else(const Diagnostic &d)
{
    return is_error(d) && (d.message == "'else' without a previous 'if'" ||
                           (d.message == "expected expression" &&
                            token_at(d.quote, d.column) == "else" && !after_condition(d)));
}

// The if an else without one belongs to: the nearest above it in its
// function at its own depth of { }, else the nearest at any; 0 for none.
int if_before(const std::vector<std::string> &code, int line)
{
    const auto depth = depths(code);
    const auto at = static_cast<std::size_t>(line);
    if (at > code.size()) {
        return 0;
    }
    const int start = function_line(code, line);
    int nearest = 0;
    for (int above = line - 1; above >= std::max(start, 1); --above) {
        if (!has_word(code[static_cast<std::size_t>(above - 1)], "if")) {
            continue;
        }
        if (depth[static_cast<std::size_t>(above - 1)] == depth[at - 1]) {
            return above;
        }
        nearest = nearest == 0 ? above : nearest;
    }
    return nearest;
}

// The mistake lies between the if and this else; where no if comes
// before it, the else is one too many.
std::optional<Found> else_without_if(const Diagnostic &d)
{
    if (!is_lone_else(d)) {
        return std::nullopt;
    }
    const int above = d.code == nullptr ? 0 : if_before(*d.code, d.line);
    if (above == 0) {
        return std::nullopt;
    }
    return Found{std::to_string(above), ""};
}

std::optional<Found> else_alone(const Diagnostic &d)
{
    if (is_lone_else(d) && d.code != nullptr && if_before(*d.code, d.line) == 0) {
        return Found{};
    }
    return std::nullopt;
}

// Text right after a text in quotes: "%d\n"n, which C++ reads as a suffix.
std::optional<Found> after_string(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string_view m = d.message;
    if (starts(m, "unable to find string literal operator 'operator\"\"")) {
        const auto start =
            std::string_view("unable to find string literal operator 'operator\"\"").size();
        const auto end = m.find('\'', start);
        return Found{std::string(m.substr(start, end - start)), ""};
    }
    if (starts(
            m,
            "invalid suffix on literal; C++11 requires a space between literal and identifier")) {
        auto name = token_at(d.quote, d.column);
        if (!name.empty()) {
            return Found{name, ""};
        }
    }
    return std::nullopt;
}

std::optional<Found> stray_character(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string_view m = d.message;
    if (starts(m, "stray '") && has(m, "' in program")) {
        return Found{quoted_text(m).value_or(""), ""};
    }
    const std::string_view extended = "extended character ";
    if (starts(m, extended) && has(m, " is not valid in an identifier")) {
        return Found{
            std::string(m.substr(extended.size(), m.find(' ', extended.size()) - extended.size())),
            ""};
    }
    // Clang says nothing of a \ outside quotes but what follows from it.
    std::string code = code_of(d.quote);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
        code.pop_back();
    }
    const auto backslash = code.find('\\');
    if (backslash != std::string::npos && backslash + 1 < code.size()) {
        return Found{"\\", ""};
    }
    if (starts(m, "unexpected character <U+") ||
        starts(m, "non-ASCII characters are not allowed outside of literals and identifiers")) {
        return Found{token_at(d.quote, d.column), ""};
    }
    return std::nullopt;
}

std::optional<Found> missing_quote(const Diagnostic &d)
{
    if ((starts(d.message, "missing terminating \"") ||
         starts(d.message, "missing terminating '\"'"))) {
        return Found{};
    }
    return std::nullopt;
}

bool is_floating(std::string_view type) { return type == "double" || type == "float"; }

// The types and the operator of "invalid operands": GCC's "of types 'double'
// and 'int' to binary 'operator^'", Clang's "to binary expression ('double'
// and 'int')", whose operator is the token at its column.
struct Operands {
    std::string left, right, op;
};

std::optional<Operands> invalid_operands(const Diagnostic &d)
{
    const std::string_view m = d.message;
    if (!is_error(d)) {
        return std::nullopt;
    }
    if (starts(m, "invalid operands of types '")) {
        auto left = quoted_text(m);
        const auto and_at = m.find("' and '");
        auto right = and_at == std::string_view::npos ? std::nullopt : quoted_text(m, and_at + 6);
        const auto op_at = m.find("'operator");
        if (!left || !right || op_at == std::string_view::npos) {
            return std::nullopt;
        }
        const auto end = m.find('\'', op_at + 1);
        return Operands{*left, *right, std::string(m.substr(op_at + 9, end - op_at - 9))};
    }
    if (starts(m, "invalid operands to binary expression ('")) {
        auto left = quoted_text(m);
        const auto and_at = m.find("' and '");
        auto right = and_at == std::string_view::npos ? std::nullopt : quoted_text(m, and_at + 6);
        if (!left || !right) {
            return std::nullopt;
        }
        return Operands{*left, *right, token_at(code_of(d.quote), d.column).substr(0, 1)};
    }
    return std::nullopt;
}

// a ^ 2 for a power: ^ is exclusive or, which a double does not have.
std::optional<Found> power_operator(const Diagnostic &d)
{
    auto o = invalid_operands(d);
    if (o && o->op == "^" && (is_floating(o->left) || is_floating(o->right))) {
        return Found{};
    }
    return std::nullopt;
}

// scanf("%d" &a): without a comma, & takes the text in quotes as its left side.
std::optional<Found> comma_before_ampersand(const Diagnostic &d)
{
    auto o = invalid_operands(d);
    if (o && o->op == "&" && starts(without_spaces(o->left), "constchar[")) {
        return Found{};
    }
    return std::nullopt;
}

// "lvalue required": in a condition, = for ==; elsewhere a left side that
// holds nothing.
bool not_assignable(const Diagnostic &d)
{
    return is_error(d) && (d.message == "lvalue required as left operand of assignment" ||
                           d.message == "expression is not assignable");
}

std::optional<Found> assign_for_compare(const Diagnostic &d)
{
    const std::string code = code_of(d.quote);
    if (not_assignable(d) && (has_word(code, "if") || has_word(code, "while"))) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> not_a_variable(const Diagnostic &d)
{
    if (not_assignable(d)) {
        return Found{};
    }
    return std::nullopt;
}

std::optional<Found> argument_count(const Diagnostic &d, std::string_view few_or_many)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string gcc = "too " + std::string(few_or_many) + " arguments to function '";
    if (starts(d.message, gcc)) {
        return Found{quoted_text(d.message, gcc.size() - 1).value_or(""), ""};
    }
    if (starts(d.message, "too " + std::string(few_or_many) + " arguments to function call")) {
        return Found{token_at(d.quote, d.column), ""};
    }
    // Clang's "no matching function", with a note of how many it takes.
    if (starts(d.message, "no matching function for call to '") && d.notes.size() == 1) {
        const std::string &note = d.notes.front();
        const auto requires_at = note.find("requires ");
        const auto but = note.find(", but ");
        if (requires_at == std::string::npos || but == std::string::npos) {
            return std::nullopt;
        }
        constexpr int decimal = 10;
        const auto takes = std::strtol(note.c_str() + requires_at + 9, nullptr, decimal);
        const auto given = std::strtol(note.c_str() + but + 6, nullptr, decimal);
        if ((few_or_many == "few" && given < takes) || (few_or_many == "many" && given > takes)) {
            return Found{quoted_text(d.message).value_or(""), ""};
        }
    }
    return std::nullopt;
}

std::optional<Found> too_few_arguments(const Diagnostic &d) { return argument_count(d, "few"); }

std::optional<Found> too_many_arguments(const Diagnostic &d) { return argument_count(d, "many"); }

// A } that closes a function before its end: what follows stands outside
// every function. The hint names that }'s line, by the source's nesting.
std::optional<Found> extra_brace(const Diagnostic &d)
{
    if (!is_error(d) ||
        !(starts(d.message, "expected unqualified-id") ||
          starts(d.message, "expected declaration before '}'") ||
          starts(d.message, "expected constructor, destructor, or type conversion") ||
          d.message == "C++ requires a type specifier for all declarations" ||
          starts(d.message, "extraneous closing brace"))) {
        return std::nullopt;
    }
    if (d.code == nullptr) {
        return std::nullopt;
    }
    const auto depth = depths(*d.code);
    const auto at = static_cast<std::size_t>(d.line);
    const int closing = last_closing_line(*d.code, d.line);
    if (at > d.code->size() || depth[at - 1] != 0 || closing == 0 ||
        starts_with_brace(*d.code, d.line)) {
        return std::nullopt;
    }
    // Which } is too many, or where a { is missing, the braces cannot
    // tell: somewhere in the function that } closes.
    return Found{std::to_string(function_line(*d.code, closing)), "", closing};
}

// A } outside every function: it closes nothing, so one } is too many
// here or above it, or a { is missing in the function before it.
std::optional<Found> brace_closes_nothing(const Diagnostic &d)
{
    if (!is_error(d) || d.code == nullptr ||
        !(starts(d.message, "expected declaration before '}'") ||
          starts(d.message, "extraneous closing brace"))) {
        return std::nullopt;
    }
    const auto depth = depths(*d.code);
    const auto at = static_cast<std::size_t>(d.line);
    if (at > d.code->size() || depth[at - 1] != 0 || !starts_with_brace(*d.code, d.line)) {
        return std::nullopt;
    }
    const int closing = last_closing_line(*d.code, d.line);
    if (closing == 0) {
        return std::nullopt;
    }
    return Found{std::to_string(function_line(*d.code, closing)), ""};
}

// The one } missing where the indentation says its block ends.
std::optional<Found> missing_brace_after(const Diagnostic &d)
{
    if (!is_error(d) || d.code == nullptr ||
        !(d.message == "expected '}' at end of input" || d.message == "expected '}'")) {
        return std::nullopt;
    }
    auto where = unclosed_by_indentation(*d.code);
    if (!where) {
        return std::nullopt;
    }
    return Found{std::to_string(where->second), "", where->first};
}

// "else without if" where an if a few lines above ends in its own ;.
std::optional<Found> semicolon_after_if(const Diagnostic &d)
{
    if (!is_error(d) || d.code == nullptr ||
        !(d.message == "'else' without a previous 'if'" ||
          (d.message == "expected expression" && token_at(d.quote, d.column) == "else"))) {
        return std::nullopt;
    }
    for (int line = d.line - 1; line >= 1 && line >= d.line - 12; --line) {
        std::string code = (*d.code)[static_cast<std::size_t>(line - 1)];
        while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
            code.pop_back();
        }
        const auto at = code.find("if");
        if (code.empty() || code.back() != ';' || at == std::string::npos ||
            !has_word(code, "if")) {
            continue;
        }
        // if (...); with nothing between the condition's ) and the ;.
        std::string rest = code.substr(at + 2);
        rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
        if (!rest.empty() && rest.front() == '(' && rest.size() >= 3 &&
            rest[rest.size() - 2] == ')' && paren_balance(rest.substr(0, rest.size() - 1)) == 0) {
            return Found{"", "", line};
        }
    }
    return std::nullopt;
}

// else with a condition, else (a > b): else if was meant.
std::optional<Found> else_condition(const Diagnostic &d)
{
    if (!is_error(d) ||
        !(starts(d.message, "expected ';' before") || starts(d.message, "expected ';' after"))) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    const auto first = code.find_first_not_of(" \t}");
    if (first == std::string::npos || code.compare(first, 4, "else") != 0) {
        return std::nullopt;
    }
    const auto open = code.find_first_not_of(" \t", first + 4);
    if (open == std::string::npos || code[open] != '(') {
        return std::nullopt;
    }
    return Found{};
}

// if (a < b) || (b < c): the condition's ( ) close before an operator
// that was meant to be part of it.
std::optional<Found> condition_closed(const Diagnostic &d)
{
    if (!is_error(d) || !starts(d.message, "expected") || d.column < 1) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    for (const char *word : {"if", "while"}) {
        const auto at = code.find(word);
        if (at == std::string::npos || !has_word(code, word) ||
            code.find_first_not_of(" \t}") != at) {
            continue;
        }
        const auto open = code.find_first_not_of(' ', at + std::string_view(word).size());
        if (open == std::string::npos || code[open] != '(') {
            continue;
        }
        int depth = 0;
        std::size_t close = open;
        for (; close < code.size(); ++close) {
            depth += code[close] == '(' ? 1 : code[close] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        const auto next = code.find_first_not_of(' ', close + 1);
        if (close >= code.size() || next == std::string::npos ||
            next > static_cast<std::size_t>(d.column - 1)) {
            continue;
        }
        for (std::string_view op : {"||", "&&", "==", "!=", "<=", ">=", "<", ">"}) {
            if (code.compare(next, op.size(), op) == 0) {
                return Found{word, std::string(op)};
            }
        }
    }
    return std::nullopt;
}

// A name alone where GCC wants a ;: a name alone does nothing, so a ; is
// no fix; what was meant, the compiler cannot tell.
std::optional<Found> lone_word(const Diagnostic &d)
{
    // GCC's before a name, where a statement of its own follows; Clang's
    // names no token.
    const auto next = quoted_text(d.message, std::string_view("expected ';' before").size());
    const bool gcc = starts(d.message, "expected ';' before") && next && !next->empty() &&
                     std::all_of(next->begin(), next->end(), is_word_char);
    const std::string line = code_of(d.quote);
    const bool clang = d.message == "expected ';' after expression" &&
                       blank(line.substr(std::min(
                           static_cast<std::size_t>(std::max(d.column - 1, 0)), line.size())));
    if (!is_error(d) || !(gcc || clang) || !starts_statement(d)) {
        return std::nullopt;
    }
    std::string code =
        code_of(d.quote).substr(0, static_cast<std::size_t>(std::max(d.column - 1, 0)));
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
        code.pop_back();
    }
    const auto first = code.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string word = code.substr(first);
    const bool name =
        std::all_of(word.begin(), word.end(), [](char c) { return is_word_char(c) && c != '.'; }) &&
        !(word[0] >= '0' && word[0] <= '9');
    if (!name || one_of(word, {"return", "break", "continue", "do", "else", "int", "char", "float",
                               "double", "long", "short", "unsigned", "void"})) {
        return std::nullopt;
    }
    return Found{word, ""};
}

// if a > b: the condition without its ( ). GCC says "expected '(' before
// 'a'", with a fix-it of (, Clang "expected '(' after 'if'".
std::optional<Found> condition_parens(const Diagnostic &d)
{
    if (!is_error(d) || d.column < 1 ||
        !(starts(d.message, "expected '(' before") || starts(d.message, "expected '(' after '"))) {
        return std::nullopt;
    }
    std::string code = code_of(d.quote).substr(
        0, std::min(static_cast<std::size_t>(d.column - 1), d.quote.size()));
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) {
        code.pop_back();
    }
    for (const char *word : {"if", "while", "switch"}) {
        const std::string_view w = word;
        if (code.size() >= w.size() && code.compare(code.size() - w.size(), w.size(), w) == 0 &&
            (code.size() == w.size() || !is_word_char(code[code.size() - w.size() - 1]))) {
            return Found{word, ""};
        }
    }
    return std::nullopt;
}

// A for whose parentheses do not hold its two ;.
std::optional<Found> for_semicolons(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    const auto at = code.find("for");
    if (at == std::string::npos || !has_word(code, "for")) {
        return std::nullopt;
    }
    const auto open = code.find('(', at);
    if (open == std::string::npos || code.find_first_not_of(' ', at + 3) != open) {
        return std::nullopt;
    }
    int depth = 0;
    int semicolons = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
        semicolons += code[i] == ';' && depth == 1 ? 1 : 0;
        if (depth == 0) {
            break;
        }
    }
    if (semicolons == 2) {
        return std::nullopt;
    }
    return Found{};
}

// A */ that no /* opened, which C++ reads as * and /.
std::optional<Found> comment_end(const Diagnostic &d)
{
    if (!is_error(d) || !starts(d.message, "expected")) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    std::string joined = code;
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    if (!has(joined, "*/") || has(code, "/*") ||
        (d.code != nullptr && !has((*d.code)[static_cast<std::size_t>(d.line - 1)], "*"))) {
        return std::nullopt;
    }
    return Found{};
}

// An operator of two characters written apart: "= =", "! =", "= >".
std::optional<Found> split_operator(const Diagnostic &d)
{
    if (!is_error(d) || !starts(d.message, "expected")) {
        return std::nullopt;
    }
    struct Split {
        char first, second;
        std::string_view meant;
    };
    static constexpr Split splits[] = {{'=', '=', "=="}, {'!', '=', "!="}, {'<', '=', "<="},
                                       {'>', '=', ">="}, {'=', '<', "<="}, {'=', '>', ">="}};
    const std::string code = code_of(d.quote);
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const auto &split : splits) {
            if (code[at] != split.first ||
                (at > 0 && std::string_view("=!<>").find(code[at - 1]) != std::string_view::npos)) {
                continue;
            }
            const auto next = code.find_first_not_of(' ', at + 1);
            if (next == std::string::npos || next == at + 1 || code[next] != split.second ||
                (next + 1 < code.size() && code[next + 1] == '=')) {
                continue;
            }
            return Found{code.substr(at, next - at + 1), std::string(split.meant)};
        }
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

// A { that no } closes: which one, the braces cannot tell, only that it
// is in the function still open at the end.
std::optional<Found> missing_brace_in(const Diagnostic &d)
{
    if (!missing_brace(d) || d.code == nullptr) {
        return std::nullopt;
    }
    const int start = function_line(*d.code, d.line);
    if (start < 1 || start >= d.line) {
        return std::nullopt;
    }
    return Found{std::to_string(start), ""};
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

// A variable written as a call: a(b + 1), where a * (b + 1) was meant.
std::optional<Found> not_a_function(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    if (has(d.message, "' cannot be used as a function")) {
        return Found{quoted_text(d.message).value_or(""), ""};
    }
    if (starts(d.message, "called object type '") && has(d.message, "is not a function")) {
        // Clang's column is the (: the name is just before it.
        const std::string code = code_of(d.quote);
        auto end = static_cast<std::size_t>(std::max(d.column - 1, 0));
        end = std::min(end, code.size());
        while (end > 0 && code[end - 1] == ' ') {
            --end;
        }
        auto start = end;
        while (start > 0 && is_word_char(code[start - 1])) {
            --start;
        }
        if (start < end) {
            return Found{code.substr(start, end - start), ""};
        }
    }
    return std::nullopt;
}

// A name declared twice in the same block.
std::optional<Found> declared_twice(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string_view m = d.message;
    if (starts(m, "redeclaration of '") || starts(m, "redefinition of '") ||
        starts(m, "conflicting declaration '")) {
        auto name = quoted_text(m).value_or("");
        // GCC quotes the declaration, "int x": its last word is the name.
        const auto space = name.find_last_of(" *&");
        return Found{space == std::string::npos ? name : name.substr(space + 1),
                     d.note_line > 0 ? std::to_string(d.note_line) : ""};
    }
    return std::nullopt;
}

std::optional<Found> empty_character(const Diagnostic &d)
{
    if (d.message == "empty character constant" ||
        d.message == "empty character constant [-Winvalid-pp-token]") {
        return Found{};
    }
    return std::nullopt;
}

// return without a value where the function returns one, or with one in a
// void function.
std::optional<Found> return_value(const Diagnostic &d)
{
    if (is_error(d) &&
        (starts(d.message, "return-statement with no value") ||
         (starts(d.message, "non-void function '") && has(d.message, "should return a value")))) {
        return Found{"", "return 0;"};
    }
    return std::nullopt;
}

std::optional<Found> void_return_value(const Diagnostic &d)
{
    if (!is_error(d) ||
        !(starts(d.message, "return-statement with a value, in function returning 'void'") ||
          (starts(d.message, "void function '") && has(d.message, "should not return a value")))) {
        return std::nullopt;
    }
    const int header = d.code == nullptr ? 0 : function_line(*d.code, d.line);
    return Found{std::to_string(d.line), "", header};
}

// A function of the C library used without its header: known by GCC's
// note, or by name.
std::optional<Found> no_header(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u) {
        return std::nullopt;
    }
    for (const auto &note : d.notes) {
        const std::string mark = "'" + u->name + "' is defined in header '";
        const auto at = note.find(mark);
        if (at != std::string::npos) {
            return Found{u->name, quoted_text(note, at + mark.size() - 1).value_or("")};
        }
    }
    struct Header {
        std::string_view name, header;
    };
    static constexpr Header table[] = {
        {"sqrt", "<cmath>"},      {"pow", "<cmath>"},      {"fabs", "<cmath>"},
        {"floor", "<cmath>"},     {"ceil", "<cmath>"},     {"strlen", "<cstring>"},
        {"strcpy", "<cstring>"},  {"strcmp", "<cstring>"}, {"strcat", "<cstring>"},
        {"malloc", "<cstdlib>"},  {"free", "<cstdlib>"},   {"exit", "<cstdlib>"},
        {"atoi", "<cstdlib>"},    {"abs", "<cstdlib>"},    {"INT_MAX", "<climits>"},
        {"INT_MIN", "<climits>"}, {"isdigit", "<cctype>"}, {"isalpha", "<cctype>"},
        {"toupper", "<cctype>"},  {"tolower", "<cctype>"},
    };
    for (const auto &h : table) {
        if (u->name == h.name) {
            return Found{u->name, std::string(h.header)};
        }
    }
    return std::nullopt;
}

// int a = 0; b = 0;: the ; ends the declaration, so b is not declared.
std::optional<Found> declaration_cut(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u || d.column < 1) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    auto before = std::min(static_cast<std::size_t>(d.column - 1), code.size());
    if (code.compare(before, u->name.size(), u->name) != 0) {
        return std::nullopt;
    }
    while (before > 0 && (code[before - 1] == ' ' || code[before - 1] == '\t')) {
        --before;
    }
    if (before == 0 || code[before - 1] != ';') {
        return std::nullopt;
    }
    const auto previous = code.rfind(';', before - 1 == 0 ? 0 : before - 2);
    const auto start = previous == std::string::npos || previous >= before - 1 ? 0 : previous + 1;
    const std::string statement = code.substr(start, before - 1 - start);
    const auto word = statement.find_first_not_of(" \t{");
    if (word == std::string::npos || statement.find('(') != std::string::npos) {
        return std::nullopt;
    }
    for (const char *type : {"int", "float", "double", "char", "long", "short", "unsigned"}) {
        if (statement.compare(word, std::string_view(type).size(), type) == 0 &&
            has_word(statement, type)) {
            return Found{u->name, ""};
        }
    }
    return std::nullopt;
}

// How many parameters the declaration on a line (from 1) gives a
// function; -1 where the line does not declare it so.
int parameters(const std::vector<std::string> &code, int line, std::string_view name)
{
    if (line < 1 || static_cast<std::size_t>(line) > code.size()) {
        return -1;
    }
    const std::string &text = code[static_cast<std::size_t>(line - 1)];
    std::size_t at = 0;
    for (at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const auto after = text.find_first_not_of(' ', at + name.size());
        if ((at == 0 || !is_word_char(text[at - 1])) && after != std::string::npos &&
            text[after] == '(') {
            at = after;
            break;
        }
    }
    if (at == std::string::npos) {
        return -1;
    }
    int depth = 0;
    int commas = 0;
    std::string inside;
    for (auto i = at; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0) {
            inside.erase(std::remove(inside.begin(), inside.end(), ' '), inside.end());
            return inside.empty() || inside == "void" ? 0 : commas + 1;
        }
        commas += depth == 1 && text[i] == ',' ? 1 : 0;
        if (i > at) {
            inside += text[i];
        }
    }
    return -1;
}

// A call that does not fit the declaration before it, where the function
// is defined further on with other parameters: C takes the definition's,
// C++ sees two functions and the declaration is wrong.
std::optional<Found> declaration_differs(const Diagnostic &d)
{
    if (d.code == nullptr || d.note_line < 1 || d.note_line == d.line) {
        return std::nullopt;
    }
    auto count = too_few_arguments(d);
    count = count ? count : too_many_arguments(d);
    if (!count) {
        return std::nullopt;
    }
    // GCC quotes the function's declaration, "int area(int)": its name.
    std::string name = count->name;
    name.resize(std::min(name.find('('), name.size()));
    const auto space = name.find_last_of(" *&");
    name = space == std::string::npos ? name : name.substr(space + 1);
    const auto &code = *d.code;
    const auto note = static_cast<std::size_t>(d.note_line);
    std::string declared = note <= code.size() ? code[note - 1] : "";
    while (!declared.empty() && (declared.back() == ' ' || declared.back() == '\t')) {
        declared.pop_back();
    }
    const int takes = parameters(code, d.note_line, name);
    if (name.empty() || declared.empty() || declared.back() != ';' || takes < 0) {
        return std::nullopt;
    }
    const auto depth = depths(code);
    for (int line = d.note_line + 1; line <= static_cast<int>(code.size()); ++line) {
        const auto i = static_cast<std::size_t>(line - 1);
        const int defined = parameters(code, line, name);
        if (depth[i] == 0 && defined >= 0 && defined != takes &&
            code[i].find(';') == std::string::npos) {
            return Found{name, std::to_string(line), d.note_line};
        }
    }
    return std::nullopt;
}

// A function called before its declaration, defined further on: C
// declares it by the call, C++ does not.
std::optional<Found> c_only_declaration(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u || d.code == nullptr) {
        return std::nullopt;
    }
    const auto &code = *d.code;
    const auto depth = depths(code);
    for (int line = d.line + 1; line <= static_cast<int>(code.size()); ++line) {
        if (depth[static_cast<std::size_t>(line - 1)] == 0 &&
            parameters(code, line, u->name) >= 0) {
            return Found{u->name, std::to_string(line)};
        }
    }
    return std::nullopt;
}

// malloc's void * given to a pointer of a type: C converts it, C++ does not.
std::optional<Found> c_only_void_pointer(const Diagnostic &d)
{
    if (!is_error(d)) {
        return std::nullopt;
    }
    const std::string_view m = d.message;
    std::optional<std::string> type;
    if (starts(m, "invalid conversion from 'void*' to '")) {
        type = quoted_text(m, std::string_view("invalid conversion from 'void*' to").size());
    }
    else if ((starts(m, "cannot initialize a variable of type '") || starts(m, "assigning to '")) &&
             (has(m, "with an rvalue of type 'void *'") ||
              has(m, "from incompatible type 'void *'"))) {
        type = quoted_text(m);
    }
    if (!type || type->empty() || type->back() != '*') {
        return std::nullopt;
    }
    return Found{without_spaces(*type), ""};
}

// gets, which C++ has no more.
std::optional<Found> c_only_gets(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (is_error(d) && u && u->name == "gets") {
        return Found{};
    }
    return std::nullopt;
}

// "\n" or "%d" written after the quotes, as printf("x="/n): GCC then
// does not know n or d.
std::optional<Found> outside_quotes(const Diagnostic &d)
{
    auto u = undeclared(d);
    if (!is_error(d) || !u || (u->name != "n" && u->name != "d" && u->name != "f")) {
        return std::nullopt;
    }
    const std::string code = code_of(d.quote);
    for (const char *written : {"/n", "\\n", "%d", "%f", "/t", "\\t"}) {
        if (written[1] == u->name[0] && has(code, written)) {
            return Found{std::string(written), ""};
        }
    }
    return std::nullopt;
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
    bool form = false; // of the program's form: what the compiler says after it follows from it
};

constexpr Rule rules[] = {
    {"vs_header", vs_header},
    {"windows_header", windows_header},
    {"windows_function", windows_function},
    {"windows_api", windows_api},
    {"void_main", void_main},
    {"stray_character", stray_character, true},
    {"missing_quote", missing_quote, true},
    {"after_string", after_string, true},
    {"semicolon_after_if", semicolon_after_if, true},
    {"else_condition", else_condition, true},
    {"condition_parens", condition_parens, true},
    {"condition_closed", condition_closed, true},
    {"else_without_if", else_without_if, true},
    {"else_alone", else_alone, true},
    {"split_operator", split_operator, true},
    {"comment_end", comment_end, true},
    {"missing_paren", missing_paren, true},
    {"extra_paren", extra_paren, true},
    {"for_semicolons", for_semicolons, true},
    {"lone_word", lone_word, true},
    {"missing_semicolon", missing_semicolon, true},
    {"missing_operand", missing_operand, true},
    {"missing_before", missing_before, true},
    {"brace_closes_nothing", brace_closes_nothing, true},
    {"extra_brace", extra_brace, true},
    {"missing_brace_after", missing_brace_after, true},
    {"missing_brace_in", missing_brace_in, true},
    {"missing_brace", missing_brace, true},
    {"empty_character", empty_character, true},
    {"declared_twice", declared_twice},
    {"not_a_function", not_a_function},
    {"return_value", return_value},
    {"void_return_value", void_return_value},
    {"assign_for_compare", assign_for_compare},
    {"not_a_variable", not_a_variable},
    {"c_only_void_pointer", c_only_void_pointer},
    {"power_operator", power_operator},
    {"comma_before_ampersand", comma_before_ampersand},
    {"declaration_differs", declaration_differs},
    {"too_few_arguments", too_few_arguments},
    {"too_many_arguments", too_many_arguments},
    {"no_stdio", no_stdio},
    {"c_only_gets", c_only_gets},
    {"c_only_declaration", c_only_declaration},
    {"no_header", no_header},
    {"outside_quotes", outside_quotes},
    {"declaration_cut", declaration_cut},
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

// GCC's JSON places a message in a macro's expansion where the macro is
// used; its text, as the mistake is, in the #define: a caret on a name the
// source defines moves there.
void at_definition(Diagnostic &d, const std::vector<std::string_view> &lines)
{
    const std::string name = token_at(d.quote, d.column);
    if (name.empty() || !std::all_of(name.begin(), name.end(), is_word_char)) {
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const auto hash = line.find_first_not_of(" \t");
        if (hash == std::string_view::npos || line[hash] != '#') {
            continue;
        }
        const auto word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string_view::npos || line.compare(word, 6, "define") != 0) {
            continue;
        }
        const auto defined = line.find_first_not_of(" \t", word + 6);
        if (defined == std::string_view::npos || line.compare(defined, name.size(), name) != 0 ||
            (defined + name.size() < line.size() && is_word_char(line[defined + name.size()]))) {
            continue;
        }
        const auto body = line.find_first_not_of(" \t", defined + name.size());
        d.line = static_cast<int>(i) + 1;
        d.quote = line;
        d.column = body == std::string_view::npos ? 0 : static_cast<int>(body) + 1;
        return;
    }
}

// One message of GCC's JSON as its text gives it, with its notes.
void message_text(const nlohmann::json &item, std::string &out)
{
    if (!item.is_object()) {
        return;
    }
    const auto locations = item.find("locations");
    if (locations != item.end() && locations->is_array() && !locations->empty() &&
        locations->front().is_object() && locations->front().contains("caret")) {
        const auto &caret = locations->front()["caret"];
        if (caret.is_object()) {
            out += restored(caret.value("file", "")) + ":" +
                   std::to_string(caret.value("line", 0)) + ":" +
                   std::to_string(caret.value("column", 0)) + ": ";
        }
    }
    out += item.value("kind", "") + ": " + restored(item.value("message", ""));
    // The option that governs it, as the text ends its line with it.
    const std::string option = item.value("option", "");
    out += option.empty() ? "\n" : " [" + option + "]\n";
    const auto children = item.find("children");
    if (children != item.end() && children->is_array()) {
        for (const auto &child : *children) {
            message_text(child, out);
        }
    }
}

} // namespace

std::string diagnostics_text(std::string_view log)
{
    std::string out;
    for (std::string_view line : split_lines(log)) {
        std::string_view bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) {
            bare.remove_suffix(1);
        }
        const auto all = json_array(bare);
        if (!all.is_array()) {
            out += line;
            continue;
        }
        for (const auto &item : all) {
            message_text(item, out);
        }
    }
    return out;
}

std::vector<BuildHint> build_hints(std::string_view log, std::string_view source,
                                   std::string_view text)
{
    constexpr std::size_t most = 3;
    constexpr std::size_t longest_name = 60; // characters
    std::vector<std::string_view> lines = split_lines(text);
    for (auto &line : lines) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
    }
    const std::vector<std::string> code = code_lines(text);
    auto found_diagnostics = diagnostics(log);
    // Where it did not build, its warnings wait until it does.
    const bool failed = std::any_of(found_diagnostics.begin(), found_diagnostics.end(), is_error);
    std::vector<BuildHint> hints;
    auto taken = [&](std::string_view id) {
        return std::any_of(hints.begin(), hints.end(),
                           [&](const BuildHint &h) { return h.id == id; });
    };
    for (auto &d : found_diagnostics) {
        // Clang's warnings of an open quote or an empty '' are the first
        // of what follows.
        if (failed && !is_error(d) && !starts(d.message, "missing terminating") &&
            d.message != "empty character constant [-Winvalid-pp-token]") {
            continue;
        }
        bool form = false;
        const bool here = in_handin(d.file);
        if (here && d.file == source && d.line >= 1 &&
            static_cast<std::size_t>(d.line) <= lines.size()) {
            d.quote = lines[static_cast<std::size_t>(d.line - 1)];
            d.code = &code;
            at_definition(d, lines);
        }
        for (const auto &rule : rules) {
            auto found = rule.test(d);
            if (!found) {
                continue;
            }
            // A name told of once is not told again by another rule.
            const bool told = !found->name.empty() && !all_digits(found->name) &&
                              std::any_of(hints.begin(), hints.end(), [&](const BuildHint &h) {
                                  return h.name == found->name;
                              });
            if (!taken(rule.id) && !told) {
                BuildHint hint;
                hint.id = std::string(rule.id);
                hint.file = here ? d.file : std::string(source);
                hint.line = here ? d.line : 0;
                hint.line = here && found->line > 0 ? found->line : hint.line;
                // Where the compiler says where the missing token goes, its
                // line is the hint's.
                if (here && found->line == 0 && d.fixit_line > 0 && !d.fixit.empty() &&
                    one_of(rule.id, {"missing_semicolon", "missing_paren", "missing_before"})) {
                    hint.line = d.fixit_line;
                }
                hint.name = cut_to(found->name, longest_name);
                hint.other = cut_to(found->other, longest_name);
                hints.push_back(std::move(hint));
            }
            form = rule.form;
            break;
        }
        // After a mistake of the program's form the compiler reads the rest
        // out of step: what it says next follows from that one.
        if (form || (is_error(d) && starts(d.message, "expected"))) {
            break;
        }
    }
    if (hints.size() > most) {
        hints.resize(most);
    }
    return hints;
}

} // namespace check

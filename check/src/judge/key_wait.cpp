#include "judge/key_wait.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace check {
namespace {

bool is_word_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The code alone: comments, string and character literals and the
// preprocessor's lines left out, and every space, so that "cin . get ( )"
// reads "cin.get()". A word stays apart from the next by a space.
std::string code_of(std::string_view source)
{
    std::string code;
    std::size_t at = 0;
    bool line_start = true;
    const auto skip_to = [&](std::string_view end) {
        const std::size_t found = source.find(end, at);
        at = found == std::string_view::npos ? source.size() : found + end.size();
    };
    while (at < source.size()) {
        const char c = source[at];
        if (source.compare(at, 2, "//") == 0 || (line_start && c == '#')) {
            skip_to("\n");
            line_start = true;
            continue;
        }
        if (source.compare(at, 2, "/*") == 0) {
            at += 2;
            skip_to("*/");
            continue;
        }
        if (c == '"' || c == '\'') {
            for (++at; at < source.size() && source[at] != c && source[at] != '\n'; ++at) {
                at += source[at] == '\\' ? 1U : 0U;
            }
            ++at;
            code += '"';
            line_start = false;
            continue;
        }
        ++at;
        if (c == '\n') {
            line_start = true;
        }
        else if (c != ' ' && c != '\t' && c != '\r') {
            line_start = false;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!code.empty() && is_word_char(code.back()) && at < source.size() &&
                is_word_char(source[at])) {
                code += ' ';
            }
            continue;
        }
        code += c;
    }
    return code;
}

// Where the call `name(` starts as a whole word, the last time; npos for
// none. "cin.get(" may follow "std::" or a space.
std::size_t last_call(const std::string &code, std::string_view name)
{
    const std::string call = std::string(name) + "(";
    for (std::size_t at = code.rfind(call); at != std::string::npos;
         at = at == 0 ? std::string::npos : code.rfind(call, at - 1)) {
        if (at == 0 || !is_word_char(code[at - 1])) {
            return at;
        }
    }
    return std::string::npos;
}

// What writes or reads: after a key wait, the program does more than end.
constexpr std::array<std::string_view, 14> io_words = {
    "printf", "puts",   "putchar", "cout",  "cerr", "scanf", "cin",
    "fputs",  "fwrite", "getline", "fgets", "gets", "fread", "system"};

bool does_io(const std::string &code, std::size_t from)
{
    return std::any_of(io_words.begin(), io_words.end(), [&](std::string_view word) {
        for (std::size_t at = code.find(word, from); at != std::string::npos;
             at = code.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if ((at == 0 || !is_word_char(code[at - 1])) &&
                (end >= code.size() || !is_word_char(code[end]))) {
                return true;
            }
        }
        return false;
    });
}

} // namespace

bool waits_for_key_at_end(std::string_view source)
{
    const std::string code = code_of(source);
    std::size_t last = std::string::npos;
    std::size_t end = 0;
    for (const std::string_view name : {"getchar", "getch", "_getch", "cin.get"}) {
        const std::size_t at = last_call(code, name);
        if (at != std::string::npos && (last == std::string::npos || at > last)) {
            last = at;
            end = at + name.size() + 1;
        }
    }
    return last != std::string::npos && !does_io(code, end);
}

} // namespace check

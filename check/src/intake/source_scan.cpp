// A cheap scanner of a C++ source as text: its code without comments and
// literals, the files it includes in quotes, whether it defines main; and
// of a program's sources, those compiled together.
#include "intake/source_scan.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "intake/intake.hpp"

#include <cctype>
#include <fstream>
#include <string>

namespace check {
namespace fs = std::filesystem;
namespace {

// Decides which of a program's sources are compiled together by working on their text alone. Each
// source is read once; its raw text gives the names it includes, and a copy stripped of comments
// and literals is searched for a definition of main. Sources that another one includes drop out
// first, and the rest are split by whether they define main. The stripping must come before the
// search, since a main inside a comment or a string would otherwise count.
bool word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The source without its comments, and its string and character literals
// emptied: what is left is code.
std::string code_of(std::string_view source)
{
    std::string code;
    code.reserve(source.size());
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < source.size() ? source[k] : '\0'; };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && at(i + 1) == '/') {
            while (i < source.size() && source[i] != '\n') {
                ++i;
            }
        }
        else if (c == '/' && at(i + 1) == '*') {
            const auto end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 2;
            code += ' ';
        }
        else if (c == 'R' && at(i + 1) == '"' && (i == 0 || !word_character(source[i - 1]))) {
            // A raw literal: R"delimiter( ... )delimiter".
            const auto open = source.find('(', i + 2);
            if (open == std::string_view::npos) {
                break;
            }
            // The delimiter belongs to the closing mark: for R"x(a)b)x" the mark is )x", so the
            // parenthesis after a does not end the literal.
            const std::string close = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const auto end = source.find(close, open + 1);
            i = end == std::string_view::npos ? source.size() : end + close.size();
            code += "\"\"";
        }
        else if (c == '"' ||
                 (c == '\'' &&
                  (i == 0 || std::isxdigit(static_cast<unsigned char>(source[i - 1])) == 0))) {
            // A digit before ' is a separator, 1'000.
            ++i;
            // A literal left open ends with its line, so one stray quote cannot swallow the code
            // below it.
            while (i < source.size() && source[i] != c && source[i] != '\n') {
                // A backslash takes the next character with it, so \" does not end the string.
                // This may step past the end of the source, which the loop's bound allows for.
                i += source[i] == '\\' ? 2U : 1U;
            }
            ++i;
            code += c;
            code += c;
        }
        else {
            code += c;
            ++i;
        }
    }
    return code;
}

std::size_t skip_space(const std::string &code, std::size_t i)
{
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) {
        ++i;
    }
    return i;
}

std::string word_at(const std::string &code, std::size_t i)
{
    std::size_t end = i;
    while (end < code.size() && word_character(code[end])) {
        ++end;
    }
    return code.substr(i, end - i);
}

// The files a source includes in quotes, as written.
std::vector<std::string> quoted_includes(std::string_view source)
{
    std::vector<std::string> names;
    // Takes the raw source, not what code_of returns, because there the quoted names are already
    // emptied.
    for (std::string_view line : split_lines(source)) {
        std::size_t i = 0;
        const auto blank = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
                ++i;
            }
        };
        blank();
        if (i == line.size() || line[i] != '#') {
            continue;
        }
        ++i;
        blank();
        // Spaces are allowed on both sides of the #, so "  # include" is found too.
        if (line.substr(i, 7) != "include") {
            continue;
        }
        i += 7;
        blank();
        if (i < line.size() && line[i] == '"') {
            const auto end = line.find('"', i + 1);
            if (end != std::string_view::npos) {
                names.emplace_back(line.substr(i + 1, end - i - 1));
            }
        }
    }
    return names;
}

std::string read_source(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(largest_source), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read: a short file leaves no zero bytes behind, and one that cannot
    // be opened gives an empty text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

bool defines_main(std::string_view source)
{
    const std::string code = code_of(source);
    for (auto at = code.find("main"); at != std::string::npos; at = code.find("main", at + 4)) {
        // Only the whole word counts: "domain" and "main_loop" are passed over.
        if ((at > 0 && word_character(code[at - 1])) ||
            (at + 4 < code.size() && word_character(code[at + 4]))) {
            continue;
        }
        // A type's word before it: int, void, auto.
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])) != 0) {
            --before;
        }
        // With no word right before it, as in "= main(" or "::main(", this is a use and not a
        // definition.
        if (before == 0 || !word_character(code[before - 1])) {
            continue;
        }
        std::size_t start = before;
        while (start > 0 && word_character(code[start - 1])) {
            --start;
        }
        const std::string type = code.substr(start, before - start);
        // These words may stand before a call, as in "return main(argc, argv);", and are no type.
        if (type == "return" || type == "else" || type == "case") {
            continue;
        }
        std::size_t i = skip_space(code, at + 4);
        if (i == code.size() || code[i] != '(') {
            continue;
        }
        int depth = 0;
        // Counts nesting, so that a parameter with parentheses of its own does not end the list
        // early. The first character is the opening one, so depth is 1 before it can return to 0.
        for (; i < code.size(); ++i) {
            depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        i = skip_space(code, i + 1);
        // Its body, or what may come before it.
        const std::string next = word_at(code, i);
        // A mere declaration, "int main();", has a semicolon here and does not count.
        if (i < code.size() && (code[i] == '{' || code.compare(i, 2, "->") == 0 || next == "try" ||
                                next == "noexcept" || next == "throw")) {
            return true;
        }
    }
    return false;
}

ChosenSources choose_sources(const std::vector<fs::path> &sources)
{
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (const auto &file : sources) {
        texts.push_back(read_source(file));
    }
    // texts, included and sources share one index, so none of them may be reordered on its own.
    std::vector<bool> included(sources.size(), false);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const auto &name : quoted_includes(texts[i])) {
            // A name is taken from the folder of the file that includes it: "../lib/util.cpp" in
            // src/main.cpp becomes lib/util.cpp. Paths are compared as text, without asking the
            // disk.
            const fs::path path = (sources[i].parent_path() / path_of(name)).lexically_normal();
            for (std::size_t j = 0; j < sources.size(); ++j) {
                // A source that includes itself is not dropped for that.
                included[j] = included[j] || (j != i && sources[j].lexically_normal() == path);
            }
        }
    }
    ChosenSources chosen;
    std::vector<fs::path> rest;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // An included source is left out before its main is looked for, so that main never counts
        // towards a conflict.
        if (included[i]) {
            continue;
        }
        (defines_main(texts[i]) ? chosen.mains : rest).push_back(sources[i]);
    }
    // Here compiled stays empty, and the caller has to look at mains first.
    if (chosen.mains.size() >= 2) {
        return chosen;
    }
    chosen.compiled = chosen.mains;
    chosen.compiled.insert(chosen.compiled.end(), rest.begin(), rest.end());
    // Emptied so that a filled mains means only one thing, that two or more sources define main.
    chosen.mains.clear();
    if (chosen.compiled.empty()) {
        chosen.compiled = sources; // each includes another: the compiler says what it makes of it
    }
    return chosen;
}

} // namespace check

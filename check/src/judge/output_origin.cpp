/*
 * Tells which call in a program's source can have written a given line of its output.
 * read_output_calls has a Lexer cut the source into tokens and a Reader turn calls such as printf
 * or a cout chain into pieces: text, newlines and patterns for values. origin_of matches the line
 * against each call's pieces and names a place only where no second place fits too. Whatever may
 * write in a way the pieces cannot express sets `unknown` in the shared OutputCalls, after which
 * no line gets an origin; so the sources are read before a line is asked about.
 */
#include "judge/output_origin.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>

namespace check {
namespace {

constexpr std::size_t none = std::string_view::npos;

// Past this, a line is matched to no call: the match is quadratic in it.
constexpr std::size_t longest_matched_line = 4096;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Every byte above 127 counts as a letter, so a name holding UTF-8 characters stays one token.
bool name_start(char c)
{
    return is_letter(c) || c == '_' || (static_cast<unsigned char>(c) & 0x80U) != 0;
}

bool name_char(char c) { return name_start(c) || is_digit(c); }

// Gives -1 for anything but a hex digit, which the loops in unescaped() use as the end of an
// escape.
int hex_value(char c)
{
    if (is_digit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes a code point in one to four bytes, the lead byte telling the length: 0x20AC takes the
// three-byte branch and gives E2 82 AC.
void append_utf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    }
    else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6U));
        out += static_cast<char>(0x80 | (code & 0x3FU));
    }
    else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12U));
        out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
        out += static_cast<char>(0x80 | (code & 0x3FU));
    }
    else {
        out += static_cast<char>(0xF0 | ((code >> 18U) & 0x07U));
        out += static_cast<char>(0x80 | ((code >> 12U) & 0x3FU));
        out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
        out += static_cast<char>(0x80 | (code & 0x3FU));
    }
}

// The value of a literal's body (between its quotes), its escapes as C
// reads them into a narrow string.
std::string unescaped(std::string_view body)
{
    std::string out;
    for (std::size_t at = 0; at < body.size();) {
        const char c = body[at++];
        // A backslash that is the body's last byte has nothing to escape and is kept as it is; the
        // test also keeps the next read within the body.
        if (c != '\\' || at == body.size()) {
            out += c;
            continue;
        }
        const char e = body[at++];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x': {
            unsigned value = 0;
            // A hex escape has no fixed length: it runs on as long as hex digits follow, and its
            // low byte is kept.
            while (at < body.size() && hex_value(body[at]) >= 0) {
                value = (value << 4U) | static_cast<unsigned>(hex_value(body[at++]));
            }
            out += static_cast<char>(value & 0xFFU);
            break;
        }
        case 'u':
        case 'U': {
            const std::size_t digits = e == 'u' ? 4 : 8;
            std::uint32_t code = 0;
            std::size_t taken = 0;
            while (taken < digits && at < body.size() && hex_value(body[at]) >= 0) {
                code = (code << 4U) | static_cast<std::uint32_t>(hex_value(body[at++]));
                ++taken;
            }
            append_utf8(out, code);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                // An octal escape has one to three digits: for \101 the value goes 1, 8, 65, which
                // is 'A'. With \0 alone, the result is a zero byte, which std::string holds like
                // any other.
                auto value = static_cast<unsigned>(e - '0');
                for (int more = 0;
                     more < 2 && at < body.size() && body[at] >= '0' && body[at] <= '7'; ++more) {
                    value = value * 8 + static_cast<unsigned>(body[at++] - '0');
                }
                out += static_cast<char>(value & 0xFFU);
            }
            else {
                out += e; // \\ \" \' \? and any other
            }
        }
    }
    return out;
}

// One token of the source. For a literal, `text` is the value the program would write and `raw`
// the spelling between the quotes; `directive` and `starts` let the Reader find where a
// preprocessor line begins and ends after the newlines are gone.
struct Token {
    enum class Kind { name, string, character, number, punct };
    Kind kind = Kind::punct;
    std::string text; // a string's or a character's value; else as written
    int line = 0;
    bool directive = false; // on a preprocessor line
    bool starts = false;    // the "#" a preprocessor line starts with
    std::string raw;        // a string's body as written, for #include "..."
};

// The source as tokens, comments dropped, each with its line; false where a
// literal or a comment is left open.
class Lexer {
  public:
    explicit Lexer(std::string_view source)
    {
        // A byte order mark would otherwise be read as the start of a name, since its bytes are
        // above 127, and a "#" behind it would no longer be first on its line.
        if (source.substr(0, 3) == "\xEF\xBB\xBF") {
            source.remove_prefix(3);
        }
        // A backslash at a line's end joins the next line to it.
        text_.reserve(source.size());
        for (std::size_t at = 0; at < source.size(); ++at) {
            if (source[at] == '\\') {
                std::size_t next = at + 1;
                if (next < source.size() && source[next] == '\r') {
                    ++next;
                }
                if (next < source.size() && source[next] == '\n') {
                    // The place is kept as an offset in the joined text, so that line_at can still
                    // count the line end that is removed here.
                    joined_.push_back(text_.size());
                    at = next;
                    continue;
                }
            }
            text_ += source[at];
        }
    }

    // Walks the joined text once, from at_ on; a Lexer is thus good for one call. On false, `out`
    // holds the tokens read up to the open literal or comment.
    bool tokens(std::vector<Token> &out)
    {
        const std::string_view s = text_;
        bool line_start = true;
        bool directive = false;
        while (at_ < s.size()) {
            const char c = s[at_];
            // Only a line end that survived the joining ends a directive, so a macro continued
            // with backslashes is one directive to its last line.
            if (c == '\n') {
                line_start = true;
                directive = false;
                ++at_;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
                continue;
            }
            if (c == '/' && at_ + 1 < s.size() && s[at_ + 1] == '/') {
                const std::size_t eol = s.find('\n', at_);
                // Stops on the line end and does not pass it: the loop must still see it to start
                // a new line and to end a directive.
                at_ = eol == none ? s.size() : eol;
                continue;
            }
            if (c == '/' && at_ + 1 < s.size() && s[at_ + 1] == '*') {
                const std::size_t end = s.find("*/", at_ + 2);
                if (end == none) {
                    return false;
                }
                at_ = end + 2;
                continue;
            }
            Token t;
            // Taken before at_ moves, so a token that spans lines, such as a raw string, has the
            // line it starts on.
            t.line = line_at(at_);
            // A "#" counts as a directive only as the first token of its line; spaces and comments
            // before it leave line_start set.
            if (c == '#' && line_start) {
                directive = true;
                t.starts = true;
            }
            line_start = false;
            t.directive = directive;
            if (name_start(c)) {
                const std::size_t start = at_;
                while (at_ < s.size() && name_char(s[at_])) {
                    ++at_;
                }
                const std::string_view name = s.substr(start, at_ - start);
                // An encoding prefix belongs to the literal only where the quote follows it
                // directly. Read as a name of its own, the L of L"text" would keep the argument
                // from being made of string literals alone.
                const bool prefix = name == "u8" || name == "u" || name == "U" || name == "L";
                const bool raw_prefix =
                    name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR";
                if (at_ < s.size() && s[at_] == '"' && (prefix || raw_prefix)) {
                    if (!(raw_prefix ? raw_string(t) : quoted(t, '"'))) {
                        return false;
                    }
                }
                else if (at_ < s.size() && s[at_] == '\'' && prefix) {
                    if (!quoted(t, '\'')) {
                        return false;
                    }
                }
                else {
                    t.kind = Token::Kind::name;
                    t.text = name;
                }
            }
            else if (is_digit(c) || (c == '.' && at_ + 1 < s.size() && is_digit(s[at_ + 1]))) {
                number(t);
            }
            else if (c == '"' || c == '\'') {
                if (!quoted(t, c)) {
                    return false;
                }
            }
            else {
                t.kind = Token::Kind::punct;
                const std::string_view two = s.substr(at_, 2);
                // Only the pairs the Reader asks for are joined: \"::\" for std, \"<<\" for a
                // chain, \"->\" for a member. Other operators come as single characters, so >> is
                // two tokens.
                const bool pair = two == "::" || two == "<<" || two == "->";
                t.text = s.substr(at_, pair ? 2 : 1);
                at_ += t.text.size();
            }
            out.push_back(std::move(t));
        }
        return true;
    }

  private:
    // The line of a place in the joined text: its line ends before it, and
    // those a backslash joined.
    int line_at(std::size_t place)
    {
        // Counting goes on from where the last call stopped, which keeps the whole source linear;
        // the places asked for must therefore never go back.
        for (; counted_ < place; ++counted_) {
            if (text_[counted_] == '\n') {
                ++line_;
            }
        }
        while (next_join_ < joined_.size() && joined_[next_join_] <= place) {
            ++line_;
            ++next_join_;
        }
        return line_;
    }

    // "..." or '...', at_ on its opening quote.
    bool quoted(Token &t, char quote)
    {
        const std::string_view s = text_;
        std::size_t end = at_ + 1;
        while (end < s.size() && s[end] != quote) {
            if (s[end] == '\n') {
                return false;
            }
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // literal. This step may jump past the end of the text, which the test after the loop
            // catches.
            end += s[end] == '\\' ? std::size_t{2} : std::size_t{1};
        }
        if (end >= s.size()) {
            return false;
        }
        t.kind = quote == '"' ? Token::Kind::string : Token::Kind::character;
        // The raw form is kept beside the value because the name in an #include has no escapes: a
        // backslash in it is a plain character.
        t.raw = s.substr(at_ + 1, end - at_ - 1);
        t.text = unescaped(t.raw);
        at_ = end + 1;
        return true;
    }

    // R"delimiter( ... )delimiter", at_ on its opening quote.
    bool raw_string(Token &t)
    {
        const std::string_view s = text_;
        const std::size_t open = s.find('(', at_ + 1);
        constexpr std::size_t longest_delimiter = 16;
        // A delimiter has at most 16 characters in C++; a "(" further away is not this literal's.
        if (open == none || open - at_ - 1 > longest_delimiter) {
            return false;
        }
        // Only the full closing sequence ends the literal: for R"x(a)"b)x" it is )x", so the )" in
        // the middle stays text.
        const std::string close = ")" + std::string(s.substr(at_ + 1, open - at_ - 1)) + "\"";
        const std::size_t end = s.find(close, open + 1);
        if (end == none) {
            return false;
        }
        t.kind = Token::Kind::string;
        t.text = s.substr(open + 1, end - open - 1);
        t.raw = t.text;
        at_ = end + close.size();
        return true;
    }

    // A number as the preprocessor reads one: 1'000, 0x1F, 2.5e-3f.
    void number(Token &t)
    {
        const std::string_view s = text_;
        const std::size_t start = at_;
        while (at_ < s.size()) {
            const char c = s[at_];
            // A sign belongs to the number only right after an exponent letter: 2.5e-3 is one
            // token, 2-3 is three.
            const bool exponent_sign = (c == '+' || c == '-') && at_ > start &&
                                       std::string_view("eEpP").find(s[at_ - 1]) != none;
            // A quote between digits is a separator. Were it not taken here, the one in 1'000
            // would open a character literal.
            if (c == '\'' && at_ + 1 < s.size() && name_char(s[at_ + 1])) {
                at_ += 2;
            }
            else if (exponent_sign || name_char(c) || c == '.') {
                ++at_;
            }
            else {
                break;
            }
        }
        t.kind = Token::Kind::number;
        t.text = s.substr(start, at_ - start);
    }

    std::string text_;
    std::vector<std::size_t> joined_; // where a backslash joined two lines
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    std::size_t next_join_ = 0;
    int line_ = 1;
};

using Kind = OutputPiece::Kind;

// Cuts the text at its line ends and joins neighbouring characters into one text piece, also with
// text added earlier. No text piece is ever made empty and none holds a line end; can_write relies
// on both.
void add_text(std::vector<OutputPiece> &pieces, std::string_view text)
{
    for (const char c : text) {
        if (c == '\n') {
            pieces.push_back({Kind::newline, "", 0});
        }
        else if (!pieces.empty() && pieces.back().kind == Kind::text) {
            pieces.back().text += c;
        }
        else {
            pieces.push_back({Kind::text, std::string(1, c), 0});
        }
    }
}

void add(std::vector<OutputPiece> &pieces, Kind kind, int decimals = 0)
{
    pieces.push_back({kind, "", decimals});
}

// The pattern of one of printf's conversions, as it writes its value.
void add_conversion(std::vector<OutputPiece> &pieces, char conversion, int precision,
                    bool alternate)
{
    switch (conversion) {
    case 'd':
    case 'i':
        add(pieces, Kind::whole);
        break;
    case 'u':
        add(pieces, Kind::digits);
        break;
    case 'f':
    case 'F':
        // With "#" the point is written even without decimals, and with ".*" the number of
        // decimals is not in the source, so both take the looser pattern. Otherwise a missing
        // precision means printf's six decimals.
        if (alternate || precision == -2) {
            add(pieces, Kind::number);
        }
        else {
            add(pieces, Kind::fixed, precision < 0 ? 6 : precision);
        }
        break;
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
    case 'x':
    case 'X':
    case 'o':
    case 'p':
        add(pieces, Kind::number);
        break;
    case 'c':
        add(pieces, Kind::one);
        break;
    // %n stores a count and writes nothing, so it leaves no piece.
    case 'n':
        break;
    default:
        add(pieces, Kind::any); // %s, and what printf may do anything with
    }
}

// printf's format as pieces: its text, and a pattern for each conversion.
std::vector<OutputPiece> format_pieces(std::string_view format)
{
    // For "Sum: %5.2f\\n" the pieces are the text "Sum: ", a pad, a fixed number with 2 decimals,
    // a pad and a newline.
    std::vector<OutputPiece> pieces;
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t percent = format.find('%', at);
        add_text(pieces, format.substr(at, percent == none ? none : percent - at));
        if (percent == none) {
            break;
        }
        at = percent + 1;
        if (at < format.size() && format[at] == '%') {
            add_text(pieces, "%");
            ++at;
            continue;
        }
        bool alternate = false;
        // Only "#" changes which pattern is chosen. The sign and the zeros that other flags add
        // are taken by the number patterns themselves.
        while (at < format.size() && std::string_view("-+ #0").find(format[at]) != none) {
            alternate = alternate || format[at] == '#';
            ++at;
        }
        bool width = false;
        while (at < format.size() && (is_digit(format[at]) || format[at] == '*')) {
            width = true;
            ++at;
        }
        int precision = -1; // none; -2: given by an argument
        if (at < format.size() && format[at] == '.') {
            ++at;
            // A point without digits means a precision of 0, so "%.f" is read like "%.0f".
            precision = 0;
            if (at < format.size() && format[at] == '*') {
                precision = -2;
                ++at;
            }
            while (at < format.size() && is_digit(format[at])) {
                // The cap keeps a long row of digits from overflowing the int.
                precision = std::min(precision * 10 + (format[at] - '0'), 1000);
                ++at;
            }
        }
        // Skips the length modifiers. The digits are in the list for forms such as I64 and w32,
        // whose number comes before the conversion.
        while (at < format.size() &&
               std::string_view("hlLzjtqIw0123456789").find(format[at]) != none) {
            ++at;
        }
        // A format that ends within a conversion gives '\\0' here, which add_conversion turns into
        // a piece that matches anything.
        const char conversion = at < format.size() ? format[at++] : '\0';
        // The width's value is not kept: a pad takes any number of spaces, also none. One goes on
        // each side, so the same pieces serve right and left alignment.
        if (width) {
            add(pieces, Kind::pad);
        }
        add_conversion(pieces, conversion, precision, alternate);
        if (width) {
            add(pieces, Kind::pad);
        }
    }
    return pieces;
}

// The names that write to standard output, or may, in ways read below.
const std::set<std::string_view> &writers()
{
    // A name listed here but without a text position in writer_of, such as fwrite or vprintf,
    // makes the origin unknown when it is used. A new writer can thus be added here alone, at the
    // price of that.
    static const std::set<std::string_view> names{
        "printf",   "printf_s", "puts",   "fputs",  "fprintf", "fprintf_s", "putchar",  "putc",
        "fputc",    "cout",     "wcout",  "fwrite", "write",   "vprintf",   "vfprintf", "wprintf",
        "_cprintf", "cprintf",  "system", "_putch", "putch",   "_write"};
    return names;
}

// cout's manipulators, which write nothing of their own.
bool is_manipulator(std::string_view name)
{
    // A manipulator missing here is taken for a value, which makes the chain match more lines, not
    // fewer.
    static const std::set<std::string_view> names{
        "fixed",       "scientific", "defaultfloat", "hexfloat",     "left",      "right",
        "internal",    "showpoint",  "noshowpoint",  "showpos",      "noshowpos", "boolalpha",
        "noboolalpha", "hex",        "dec",          "oct",          "uppercase", "nouppercase",
        "showbase",    "noshowbase", "unitbuf",      "nounitbuf",    "flush",     "setprecision",
        "setfill",     "setbase",    "setiosflags",  "resetiosflags"};
    return names.count(name) > 0;
}

using Tokens = std::vector<Token>;
using Span = std::pair<std::size_t, std::size_t>; // tokens [first, second)

bool opens(const Token &t)
{
    return t.kind == Token::Kind::punct && (t.text == "(" || t.text == "[" || t.text == "{");
}

bool closes(const Token &t)
{
    return t.kind == Token::Kind::punct && (t.text == ")" || t.text == "]" || t.text == "}");
}

bool is(const Token &t, std::string_view punct)
{
    return t.kind == Token::Kind::punct && t.text == punct;
}

// Without a leading "std ::".
Span unqualified(const Tokens &tokens, Span span)
{
    // Three tokens are needed for std, :: and a name, so a span that is not empty never becomes
    // empty here.
    if (span.second - span.first >= 3 && tokens[span.first].kind == Token::Kind::name &&
        tokens[span.first].text == "std" && is(tokens[span.first + 1], "::")) {
        span.first += 2;
    }
    return span;
}

// The text of an argument made only of string literals, side by side.
bool literal_text(const Tokens &tokens, Span span, std::string &text)
{
    if (span.first == span.second) {
        return false;
    }
    text.clear();
    // Neighbouring literals are joined as C joins them: "a" "b" gives "ab". A macro between them,
    // as in "%" PRId64, makes this fail, since its text is not known here.
    for (std::size_t i = span.first; i < span.second; ++i) {
        if (tokens[i].kind != Token::Kind::string) {
            return false;
        }
        text += tokens[i].text;
    }
    return true;
}

// A call's arguments, split at its commas; false where it has no closing
// parenthesis. `at` is on its opening one, and ends past the closing one.
bool arguments(const Tokens &tokens, std::size_t &at, std::vector<Span> &args)
{
    // The depth counts (, [ and { alike and is 1 within the call's own parentheses, so only commas
    // there split. f("a,b", g(x, y), z) has three arguments: the first comma is in a string token,
    // the second one level deeper.
    int depth = 0;
    std::size_t start = at + 1;
    for (std::size_t i = at; i < tokens.size(); ++i) {
        if (opens(tokens[i])) {
            ++depth;
        }
        else if (closes(tokens[i])) {
            if (--depth == 0) {
                // A call with nothing between its parentheses has no arguments, not one empty one.
                // After a comma, an empty last argument does count.
                if (i > start || !args.empty()) {
                    args.emplace_back(start, i);
                }
                at = i + 1;
                return true;
            }
        }
        else if (depth == 1 && is(tokens[i], ",")) {
            args.emplace_back(start, i);
            start = i + 1;
        }
    }
    return false;
}

bool names(const Tokens &tokens, Span span, std::string_view name)
{
    span = unqualified(tokens, span);
    return span.second - span.first == 1 && tokens[span.first].kind == Token::Kind::name &&
           tokens[span.first].text == name;
}

// What a cout << chain writes, its items from `at` (past "cout") to the
// end of its statement.
std::vector<OutputPiece> chain_pieces(const Tokens &tokens, std::size_t &at)
{
    // Works in two passes: first the chain is split at its << into items, then each item becomes
    // pieces.
    std::vector<OutputPiece> pieces;
    std::vector<Span> items;
    int depth = 0;
    std::size_t start = at;
    std::size_t i = at;
    for (; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (opens(t)) {
            ++depth;
        }
        else if (closes(t)) {
            // A closing bracket that the chain did not open belongs to what surrounds it, as in if
            // (cout << x), and ends the chain.
            if (--depth < 0) {
                break;
            }
        }
        else if (depth == 0 && (is(t, ";") || is(t, ",") || is(t, ":") || is(t, "?"))) {
            // These end the chain only outside brackets; after a comma, the next cout is then read
            // as a call of its own. The \"<<\" of f(a << b) is likewise part of its item.
            break;
        }
        else if (depth == 0 && is(t, "<<")) {
            if (i > start) {
                items.emplace_back(start, i);
            }
            start = i + 1;
        }
    }
    if (i > start) {
        items.emplace_back(start, i);
    }
    // Left on the token that ended the chain, where the Reader goes on.
    at = i;
    for (const auto &item : items) {
        const Span bare = unqualified(tokens, item);
        const Token &first = tokens[bare.first];
        std::string text;
        // A character, or a whole number, is written as it is written here.
        const bool as_written = bare.second - bare.first == 1 &&
                                (first.kind == Token::Kind::character ||
                                 (first.kind == Token::Kind::number &&
                                  std::all_of(first.text.begin(), first.text.end(), is_digit)));
        // An item is told by its first token, so setprecision(2) counts as a manipulator with its
        // argument and all.
        const bool name = first.kind == Token::Kind::name;
        if (literal_text(tokens, item, text)) {
            add_text(pieces, text);
        }
        else if (as_written) {
            add_text(pieces, first.text);
        }
        else if (names(tokens, item, "endl")) {
            add(pieces, Kind::newline);
        }
        else if (name && first.text == "setw") {
            // The width is not kept; as in a printf format, the pad stands for any number of
            // spaces.
            add(pieces, Kind::pad);
        }
        else if (!name || !is_manipulator(first.text)) {
            add(pieces, Kind::any); // a value: anything within the line
        }
    }
    return pieces;
}

// Where printf's format, fputs' text and the stream are among the arguments.
struct Writer {
    int text;   // the argument that is the text or format; -1: none to read
    int stream; // the argument that must be stdout; -1: none
    bool format;
    bool newline;
};

// The argument positions are counted from 0. A name not listed gets -1 for its text, which the
// Reader takes as a call it cannot read. puts differs from fputs in the line end it adds.
Writer writer_of(std::string_view name)
{
    if (name == "printf" || name == "printf_s") {
        return {0, -1, true, false};
    }
    if (name == "fprintf" || name == "fprintf_s") {
        return {1, 0, true, false};
    }
    if (name == "puts") {
        return {0, -1, false, true};
    }
    if (name == "fputs") {
        return {0, 1, false, false};
    }
    if (name == "putchar") {
        return {0, -1, false, false};
    }
    if (name == "putc" || name == "fputc") {
        return {0, 1, false, false};
    }
    return {-1, -1, false, false};
}

// A system() command that writes nothing a line is matched to: cmd's
// pause has its own hint, cls clears the console.
bool quiet_command(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text == "pause" || text == "cls" || text == "clear";
}

// Walks one source's tokens, adding its calls and includes to the caller's lists. It holds
// references only, so the tokens and the file's name must outlive it.
class Reader {
  public:
    Reader(const Tokens &tokens, const std::string &file, OutputCalls &into,
           std::vector<std::string> &includes)
        : t_(tokens), file_(file), into_(into), includes_(includes)
    {
    }

    void read()
    {
        // Each step returns the place to go on from, past at least one token, so the walk ends.
        for (std::size_t at = 0; at < t_.size();) {
            if (t_[at].directive) {
                at = directive(at);
            }
            else {
                at = code(at);
            }
        }
    }

  private:
    // A preprocessor line: its includes noted; a macro that writes makes
    // every line's origin unknown.
    std::size_t directive(std::size_t at)
    {
        std::size_t end = at + 1;
        // The next "#" that starts a line ends this directive too: two directives in a row have no
        // other token between them.
        while (end < t_.size() && t_[end].directive && !t_[end].starts) {
            ++end;
        }
        if (at + 2 < end && t_[at + 1].kind == Token::Kind::name) {
            const std::string &word = t_[at + 1].text;
            if (word == "include" && t_[at + 2].kind == Token::Kind::string) {
                // Only the quoted form is noted. The name in <...> comes as separate tokens, not
                // as a string.
                includes_.push_back(t_[at + 2].raw);
            }
            if (word == "define") {
                // The search starts behind the macro's name. Where such a macro is used, the
                // source shows only its name, so the lines it writes could be laid to no call.
                for (std::size_t i = at + 3; i < end; ++i) {
                    if (t_[i].kind == Token::Kind::name && writers().count(t_[i].text) > 0) {
                        into_.unknown = true;
                    }
                }
            }
        }
        return end;
    }

    void call(std::size_t at, std::vector<OutputPiece> pieces)
    {
        into_.calls.push_back({file_, t_[at].line, t_[at].text, std::move(pieces)});
    }

    // A call within another's arguments writes too, and is not read as one
    // (which would take as long again for each level it is nested).
    void writers_within(std::size_t from, std::size_t to)
    {
        // The caller passes the tokens inside the call. For printf("%d", printf("x")) the outer
        // call is recorded, but the inner one makes the origin unknown, as it writes to the same
        // output.
        for (std::size_t i = from; i < to; ++i) {
            if (t_[i].kind == Token::Kind::name && writers().count(t_[i].text) > 0) {
                into_.unknown = true;
            }
        }
    }

    // A call whose text only the run knows: any line may be its.
    void anything(std::size_t /*at*/) { into_.unknown = true; }

    // cout, at `at`: a chain of <<, or a member called.
    std::size_t cout_at(std::size_t at)
    {
        const std::size_t next = at + 1;
        const bool more = next < t_.size() && !t_[next].directive;
        if (more && is(t_[next], "<<")) {
            // Starts past the first <<. chain_pieces moves `end` to the chain's end, which then
            // bounds the search for nested writers.
            std::size_t end = next + 1;
            call(at, chain_pieces(t_, end));
            writers_within(next + 1, end);
            return end;
        }
        // cout.precision(2) writes nothing, cout.put('x') and
        // cout.write() do; cout passed on, anything.
        if (more && is(t_[next], ".") && next + 1 < t_.size() &&
            t_[next + 1].kind == Token::Kind::name && t_[next + 1].text != "put" &&
            t_[next + 1].text != "write") {
            // Goes on past the member's name, so writers among its arguments are still seen.
            return next + 2;
        }
        anything(at);
        return next;
    }

    std::size_t code(std::size_t at)
    {
        const Token &t = t_[at];
        // A writer's name after "." or "->" is a member of something else, as in file.write(...),
        // and is stepped over. Moving one token at a time means that calls inside other calls and
        // blocks are reached.
        if (t.kind != Token::Kind::name || writers().count(t.text) == 0 ||
            (at > 0 && (is(t_[at - 1], ".") || is(t_[at - 1], "->")))) {
            return at + 1;
        }
        const std::size_t next = at + 1;
        const bool more = next < t_.size() && !t_[next].directive;
        if (t.text == "cout") {
            return cout_at(at);
        }
        if (!more || !is(t_[next], "(")) {
            anything(at); // a writer named, not called: where it goes is not known
            return next;
        }
        std::size_t end = next;
        std::vector<Span> args;
        if (!arguments(t_, end, args)) {
            // Without a closing parenthesis the arguments cannot be told, nor where the next call
            // starts, so the rest of this source is not read.
            into_.unknown = true;
            return t_.size();
        }
        writers_within(next + 1, end);
        const Writer w = writer_of(t.text);
        std::string text;
        if (t.text == "system") {
            // Only one literal and known command may pass without a trace; what another command
            // writes appears in no source.
            if (args.size() != 1 || !literal_text(t_, args[0], text) || !quiet_command(text)) {
                anything(at);
            }
            return end;
        }
        // The stream decides first: stderr drops the call whatever its text is, stdout lets it be
        // read, and a stream held in a variable may be either.
        if (w.stream >= 0 && static_cast<std::size_t>(w.stream) < args.size()) {
            const Span stream = args[static_cast<std::size_t>(w.stream)];
            if (names(t_, stream, "stderr")) {
                return end; // not standard output
            }
            if (!names(t_, stream, "stdout")) {
                anything(at);
                return end;
            }
        }
        // Writers without a known text position end here, as do calls with too few arguments.
        if (w.text < 0 || static_cast<std::size_t>(w.text) >= args.size()) {
            anything(at);
            return end;
        }
        const Span arg = args[static_cast<std::size_t>(w.text)];
        std::vector<OutputPiece> pieces;
        if (t.text == "putchar" || t.text == "putc" || t.text == "fputc") {
            // Only a character literal tells what is written: putchar('x') can be read, putchar(c)
            // cannot.
            if (arg.second - arg.first != 1 || t_[arg.first].kind != Token::Kind::character) {
                anything(at);
                return end;
            }
            add_text(pieces, t_[arg.first].text);
        }
        else if (!literal_text(t_, arg, text)) {
            anything(at); // a format built at run time, or by a macro
            return end;
        }
        else {
            // A "%" means a conversion only to the printf family; for puts and fputs it is plain
            // text.
            pieces = w.format ? format_pieces(text) : std::vector<OutputPiece>{};
            if (!w.format) {
                add_text(pieces, text);
            }
            if (w.newline) {
                add(pieces, Kind::newline);
            }
        }
        call(at, std::move(pieces));
        return end;
    }

    const Tokens &t_;
    const std::string &file_;
    OutputCalls &into_;
    std::vector<std::string> &includes_;
};

// Where a number with so many decimals, from past its sign, may end.
void fixed_ends(int decimals, std::string_view line, std::size_t from,
                std::vector<std::size_t> &ends)
{
    const std::size_t n = line.size();
    const auto digits_from = [&](std::size_t start) {
        while (start < n && is_digit(line[start])) {
            ++start;
        }
        return start;
    };
    const std::size_t whole_end = digits_from(from);
    // For 2 decimals and the line "3.14159", the digits before the point end at 1 and the piece
    // ends at 4, after "3.14". The digits left over are for the next piece, as printf("%.2f%d")
    // writes them with nothing between.
    if (whole_end > from) {
        const auto wanted = static_cast<std::size_t>(decimals);
        if (wanted == 0) {
            ends.push_back(whole_end);
        }
        else if (whole_end < n && line[whole_end] == '.' &&
                 digits_from(whole_end + 1) - (whole_end + 1) >= wanted) {
            ends.push_back(whole_end + 1 + wanted);
        }
    }
    // inf, nan, -nan(ind), 1.#INF00: any word with a letter in it.
    bool letter = false;
    // Each end from the first letter on is offered, since text may follow the word directly: "nan"
    // gives 1, 2 and 3. Without a letter nothing is added, so a plain number must have its
    // decimals.
    for (std::size_t end = from; end < n; ++end) {
        const char c = line[end];
        if (!(is_letter(c) || is_digit(c) || c == '#' || c == '.' || c == '(' || c == ')')) {
            break;
        }
        letter = letter || is_letter(c);
        if (letter) {
            ends.push_back(end + 1);
        }
    }
}

// Where a piece taken at `at` of the line may end, each once.
void piece_ends(const OutputPiece &p, std::string_view line, std::size_t at,
                std::vector<std::size_t> &ends)
{
    // The caller uses one vector for all pieces, so it is cleared first. Leaving it empty means
    // that the piece does not fit here.
    ends.clear();
    const std::size_t n = line.size();
    const auto digits_from = [&](std::size_t from) {
        std::size_t end = from;
        while (end < n && is_digit(line[end])) {
            ++end;
        }
        return end;
    };
    const auto signed_from = [&](std::size_t from) {
        return from < n && (line[from] == '-' || line[from] == '+') ? from + 1 : from;
    };
    switch (p.kind) {
    case Kind::text:
        if (line.substr(at, p.text.size()) == p.text) {
            ends.push_back(at + p.text.size());
        }
        break;
    case Kind::whole:
    case Kind::digits: {
        const std::size_t from = p.kind == Kind::whole ? signed_from(at) : at;
        // Each length of the run of digits is offered: "123" may end at 1, 2 or 3, so that "%d%d"
        // can share it. With no digit the loop adds nothing, also after a lone sign.
        for (std::size_t end = from + 1; end <= digits_from(from); ++end) {
            ends.push_back(end);
        }
        break;
    }
    case Kind::fixed:
        fixed_ends(p.decimals, line, signed_from(at), ends);
        break;
    case Kind::number:
        // A loose pattern for %g, %x, %p and their like: one or more characters that a number, inf
        // or nan may hold, with each length offered.
        for (std::size_t end = at; end < n; ++end) {
            const char c = line[end];
            if (!(is_letter(c) || is_digit(c) || std::string_view("#.()+-").find(c) != none)) {
                break;
            }
            ends.push_back(end + 1);
        }
        break;
    // One byte, not one character: a UTF-8 character of two bytes needs two %c.
    case Kind::one:
        if (at < n) {
            ends.push_back(at + 1);
        }
        break;
    case Kind::pad:
    case Kind::any: // taken a byte at a time by writes()
    case Kind::newline:
        break;
    }
}

// not_known is kept apart from no: a call that could not be tested may still be the line's writer,
// so origin_of must not pass over it.
enum class Can { no, yes, not_known };

// Whether the pieces write the line whole (`whole`), or a start of it of
// one byte or more; not known where that takes too long to tell.
Can writes(const std::vector<OutputPiece> &pieces, std::string_view line, bool whole)
{
    constexpr std::size_t most_steps = std::size_t{1} << 20U;
    // seen[i][at]: the pieces from i were tried at `at` already.
    const std::size_t width = line.size() + 1;
    // One flag for each pair of piece and place, with a row and a column more for "all pieces
    // done" and "end of the line". No pair is worked on twice, so many `any` pieces in a row do
    // not make the search grow exponentially.
    std::vector<char> seen((pieces.size() + 1) * width, 0);
    // The pairs still to try: piece i at byte `at`. For "Sum: " and a whole number on "Sum: 12",
    // {0, 0} leads to {1, 5}, then to {2, 6} and {2, 7}; the last is the line's end, so a whole
    // match holds.
    std::vector<std::pair<std::size_t, std::size_t>> todo{{0, 0}};
    std::vector<std::size_t> ends;
    for (std::size_t steps = 0; !todo.empty(); ++steps) {
        // About a million steps; giving up says not_known, never no.
        if (steps > most_steps) {
            return Can::not_known;
        }
        const auto [i, at] = todo.back();
        todo.pop_back();
        if (seen[i * width + at] != 0) {
            continue;
        }
        seen[i * width + at] = 1;
        if (i == pieces.size()) {
            // For a start, one byte must be taken: pieces that can match nothing, such as a lone
            // %s, would otherwise hold without having written any of the line.
            if (whole ? at == line.size() : at > 0) {
                return Can::yes;
            }
            continue;
        }
        const Kind kind = pieces[i].kind;
        if (kind == Kind::any || kind == Kind::pad) {
            // Done here, or one byte more of it.
            todo.emplace_back(i + 1, at);
            // A pad grows over spaces only, `any` over every byte. Both may also take none.
            if (at < line.size() && (kind == Kind::any || line[at] == ' ')) {
                todo.emplace_back(i, at + 1);
            }
            continue;
        }
        piece_ends(pieces[i], line, at, ends);
        for (const std::size_t end : ends) {
            todo.emplace_back(i + 1, end);
        }
    }
    return Can::no;
}

// Whether the call can have written the start of the line: a line of its
// own whole, or the start of one it leaves open.
Can can_write(const OutputCall &call, std::string_view line, bool ended)
{
    // Yes where any of its lines can; else not known where one may.
    Can can = Can::no;
    // Keeps the best answer so far: a later no does not erase a not_known, and a yes ends the
    // search.
    const auto tried = [&](Can found) {
        if (found != Can::no) {
            can = found;
        }
        return found == Can::yes;
    };
    std::vector<OutputPiece> segment;
    // Each newline closes a segment. printf("a\\nb") can write the whole of an ended line "a", or
    // the start of a line such as "bc".
    for (const auto &p : call.pieces) {
        if (p.kind != Kind::newline) {
            segment.push_back(p);
            continue;
        }
        // "\r\n" written where the line end is "\n".
        if (!segment.empty() && segment.back().kind == Kind::text &&
            segment.back().text.back() == '\r') {
            // Changes only the segment's copy. origin_of takes the '\\r' off the line as well, so
            // both sides lose it. The text may become empty here, which then matches without
            // taking a byte.
            segment.back().text.pop_back();
        }
        // A segment closed by a newline must fill the line whole, and only a line that was ended
        // can come from it. An empty segment matches an empty line, as from cout << endl.
        if (ended && tried(writes(segment, line, true))) {
            return Can::yes;
        }
        segment.clear();
    }
    // What follows the last newline leaves the line open, so other calls may have written the rest
    // of it; a matching start is enough.
    if (!segment.empty() && tried(writes(segment, line, false))) {
        return Can::yes;
    }
    return can;
}

} // namespace

// Adds to `into` and `includes` without clearing them, so several files of a program can be read
// into the same lists. A set `unknown` is never taken back.
void read_output_calls(std::string_view source, const std::string &file, OutputCalls &into,
                       std::vector<std::string> &includes)
{
    Lexer lexer(source);
    Tokens tokens;
    if (!lexer.tokens(tokens)) {
        // Tokens read before the open literal or comment are not used: a list of calls with some
        // left out could name the wrong one.
        into.unknown = true;
        return;
    }
    Reader(tokens, file, into, includes).read();
}

Source origin_of(const OutputCalls &calls, std::string_view line, bool ended)
{
    // One writer that could not be read is enough to give no answer, since it may have written
    // this very line.
    if (calls.unknown || line.size() > longest_matched_line) {
        return {};
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const OutputCall *found = nullptr;
    for (const auto &call : calls.calls) {
        const Can can = can_write(call, line, ended);
        // Ends the search even if another call fitted already, as this one might fit too.
        if (can == Can::not_known) {
            return {};
        }
        if (can == Can::no) {
            continue;
        }
        // Two calls on one line are one place.
        if (found != nullptr && std::tie(found->file, found->line, found->call) !=
                                    std::tie(call.file, call.line, call.call)) {
            // A second place that fits makes the origin ambiguous, and then none is given: of two
            // calls printf("%d\\n", x) on different lines, neither is named.
            return {};
        }
        found = &call;
    }
    return found == nullptr ? Source{} : Source{found->file, found->line, found->call};
}

} // namespace check

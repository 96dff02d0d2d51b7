#include "judge/hint_rules.hpp"

#include "base/hint_ids.hpp"
#include "base/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace check {
namespace {

constexpr std::size_t none = std::string_view::npos;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text with its line number (from 1) replaced by another line.
std::string with_line(std::string_view text, std::size_t number, std::string_view line)
{
    std::string result;
    result.reserve(text.size() + line.size());
    const auto lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result.append(i + 1 == number ? line : lines[i]);
    }
    return result;
}

// Each number's full stop and decimals dropped: where decimals_needed,
// only a full stop with decimals after it, as "([0-9])\.[0-9]+" -> "\1"
// does; otherwise any, as "([0-9])(\.[0-9]*)?" -> "\1" does.
std::string without_decimals(std::string_view line, bool decimals_needed)
{
    std::string out;
    const std::size_t after_stop = decimals_needed ? 2 : 1;
    for (std::size_t at = 0; at < line.size();) {
        out += line[at];
        if (is_digit(line[at]) && at + after_stop < line.size() && line[at + 1] == '.' &&
            (!decimals_needed || is_digit(line[at + 2]))) {
            at += 2;
            while (at < line.size() && is_digit(line[at])) {
                ++at;
            }
        }
        else {
            ++at;
        }
    }
    return out;
}

// Each comma between two digits a full stop, left to right, a digit used
// once: "1,2,3" becomes "1.2,3", as "([0-9]),([0-9])" -> "\1.\2" does.
std::string commas_as_stops(std::string_view line)
{
    std::string out(line);
    for (std::size_t at = 0; at + 2 < out.size();) {
        if (is_digit(out[at]) && out[at + 1] == ',' && is_digit(out[at + 2])) {
            out[at + 1] = '.';
            at += 3;
        }
        else {
            ++at;
        }
    }
    return out;
}

// A line cut where its first two numbers are.
struct Sides {
    std::string_view before, first, between, second, after;
};

// A hole stands for a number as well: a side the case leaves open.
bool not_number_start(char c) { return !is_digit(c) && c != '-' && c != hole; }

bool number_char(char c) { return is_digit(c) || c == '.'; }

// Where the number "-?[0-9][0-9.]*" starts at `at` ends, or `at` if none
// starts there.
std::size_t number_end(std::string_view line, std::size_t at)
{
    if (at < line.size() && line[at] == hole) {
        return at + 1;
    }
    std::size_t digit = at;
    if (digit < line.size() && line[digit] == '-') {
        ++digit;
    }
    if (digit >= line.size() || !is_digit(line[digit])) {
        return at;
    }
    std::size_t end = digit + 1;
    while (end < line.size() && number_char(line[end])) {
        ++end;
    }
    return end;
}

// The line as "^([^0-9-]*)(N)([^0-9-]+)(N)(.*)$" with N "-?[0-9][0-9.]*"
// cuts it, backtracking as a regular expression would: the first number may
// give up its tail so that a full stop in it parts the two.
bool find_sides(std::string_view line, Sides &sides)
{
    std::size_t start = 0;
    while (start < line.size() && not_number_start(line[start])) {
        ++start;
    }
    const std::size_t longest = number_end(line, start);
    if (longest == start) {
        return false;
    }
    const std::size_t shortest = line[start] == '-' && longest > start + 1 ? start + 2 : start + 1;
    for (std::size_t end = longest; end >= shortest; --end) {
        std::size_t second = end;
        while (second < line.size() && not_number_start(line[second])) {
            ++second;
        }
        const std::size_t second_end = number_end(line, second);
        if (second == end || second_end == second) {
            continue;
        }
        sides.before = line.substr(0, start);
        sides.first = line.substr(start, end - start);
        sides.between = line.substr(end, second - end);
        sides.second = line.substr(second, second_end - second);
        sides.after = line.substr(second_end);
        return true;
    }
    return false;
}

bool has_decimals(std::string_view line)
{
    for (std::size_t at = line.find('.'); at != none; at = line.find('.', at + 1)) {
        if (at > 0 && is_digit(line[at - 1]) && at + 1 < line.size() && is_digit(line[at + 1])) {
            return true;
        }
    }
    return false;
}

bool past_ascii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
}

// What a rule looks at: the expected text that agrees the longest, what
// was received, and the first line that differs in each.
struct Seen {
    const Expected &expected;
    std::string_view closest;
    std::string_view received;
    std::size_t line;
    std::vector<std::string_view> e;
    std::vector<std::string_view> r;
    std::string_view e_line;
    std::string_view r_line;
};

// Each test returns the id of its hint where its shape holds, and nothing
// where not. An exercise's rule returns any id: the exercise names its own.
using Test = std::string (*)(const Seen &);

struct Rule {
    std::string_view shape; // a table's hint names it where it is in hint_shapes
    bool exercise;          // tried only where the exercise has a hint of this shape
    Test test;
    // The check's own ids it returns (hint_ids.hpp); none for one whose id
    // is the table's.
    std::array<std::string_view, 2> ids{};
};

std::string known_output(const Seen &s)
{
    for (const auto &alternative : s.expected.wrong) {
        if (text_matches(alternative.text, s.received)) {
            return alternative.hint;
        }
    }
    return "";
}

// Where cmd's pause wrote what it shows as it waits for a key: from its
// start past its last word, its dots and the spaces after them, and with
// or without its line end. On Windows it may come before the program's
// buffered output. Its Czech is in the console's code page: "klávesy" is
// found by its ASCII end, and its ellipsis is three dots, UTF-8's three
// bytes, 1250's 0x85 or, in 852 and 437, which have none, a ?.
struct PauseText {
    std::size_t start = none;
    std::size_t end = none;      // past the dots and spaces
    std::size_t line_end = none; // past its line end too, where it has one
};

PauseText find_pause_text(std::string_view text)
{
    PauseText p;
    for (const std::string_view mark : {"Press any key", "Pokra"}) {
        p.start = std::min(p.start, text.find(mark));
    }
    if (p.start == none) {
        return p;
    }
    std::size_t end = none;
    for (const std::string_view last : {"continue", "vesy"}) {
        const std::size_t at = text.find(last, p.start);
        if (at != none) {
            end = std::min(end, at + last.size());
        }
    }
    const std::size_t eol = text.find('\n', p.start);
    if (end == none || (eol != none && end > eol)) {
        return {};
    }
    // Its dots, with the spaces between and after them.
    const std::string_view ellipsis = "\xe2\x80\xa6";
    bool dots = false;
    while (end < text.size()) {
        if (text.substr(end, ellipsis.size()) == ellipsis) {
            end += ellipsis.size();
            dots = true;
        }
        else if (text[end] == '.' || text[end] == '\x85' || text[end] == '?') {
            ++end;
            dots = true;
        }
        else if (text[end] == ' ') {
            ++end;
        }
        else {
            break;
        }
    }
    if (!dots) {
        return {};
    }
    p.end = end;
    if (end < text.size() && text[end] == '\r') {
        ++end;
    }
    p.line_end = end < text.size() && text[end] == '\n' ? end + 1 : p.end;
    return p;
}

// What was expected, with cmd's pause prompt anywhere in it: after the
// output, or before it, on Windows where the program's output was still in
// its buffer; in English, or in Czech in a code page of its own.
std::string pause_shown(const Seen &s)
{
    const PauseText p = find_pause_text(s.received);
    if (p.start == none || !shows_pause_prompt(s.received.substr(p.start))) {
        return "";
    }
    const std::string head(s.received.substr(0, p.start));
    for (const std::size_t end : {p.line_end, p.end}) {
        const std::string rest = head + std::string(s.received.substr(end));
        if (std::any_of(s.expected.texts.begin(), s.expected.texts.end(),
                        [&](const std::string &e) { return text_matches(e, rest); })) {
            return std::string(hint_id::pause);
        }
    }
    return "";
}

// The line end missing: after the prompt, printf used as if it were puts,
// with or without spaces before where the line end belongs. Any of the
// expected texts: where the line that differs is the first, the closest is
// only the first of them.
std::string no_line_end(const Seen &s)
{
    if (s.e_line.empty() || s.e_line.back() != '\n') {
        return "";
    }
    std::string bare(s.e_line.substr(0, s.e_line.size() - 1));
    if (!bare.empty() && bare.back() == '\r') {
        bare.pop_back();
    }
    if (s.r_line.substr(0, bare.size()) == bare) {
        const std::size_t spaces = s.r_line.find_first_not_of(" \t", bare.size());
        bare = s.r_line.substr(0, spaces == none ? s.r_line.size() : spaces);
    }
    const auto without_end = [&](const std::string &text) {
        const auto lines = split_lines(text);
        return s.line <= lines.size() && lines[s.line - 1] == s.e_line &&
               text_matches(with_line(text, s.line, bare), s.received);
    };
    if (std::none_of(s.expected.texts.begin(), s.expected.texts.end(), without_end) &&
        !text_matches(with_line(s.closest, s.line, bare), s.received)) {
        return "";
    }
    return std::string(static_cast<int>(s.line) == s.expected.prompt_line
                           ? hint_id::prompt_no_line_end
                           : hint_id::no_line_end);
}

// One tab of the line: a space instead, or not there.
std::string tab(const Seen &s)
{
    for (std::size_t at = s.e_line.find('\t'); at != none; at = s.e_line.find('\t', at + 1)) {
        const std::string head(s.e_line.substr(0, at));
        const std::string_view tail = s.e_line.substr(at + 1);
        if (text_matches(head + " " + std::string(tail), s.r_line)) {
            return std::string(hint_id::space_for_tab);
        }
        if (text_matches(head + std::string(tail), s.r_line)) {
            return std::string(hint_id::tab_too_few);
        }
    }
    return "";
}

// The first two numbers the other way round. Before the decimals, as
// swapped numbers may also look like other decimals alone (0.01 a 0.00 for
// 0.00 a 0.01).
std::string swapped_numbers(const Seen &s)
{
    Sides sides;
    if (!find_sides(s.e_line, sides) || sides.first == sides.second) {
        return "";
    }
    const std::string swapped = std::string(sides.before) + std::string(sides.second) +
                                std::string(sides.between) + std::string(sides.first) +
                                std::string(sides.after);
    return text_matches(with_line(s.closest, s.line, swapped), s.received) ? "swapped" : "";
}

// The number a whole token is, or NaN where it is none; "nan" and "inf"
// as printf writes them are numbers too. Locale-free.
double number_of(std::string_view token)
{
    if (!token.empty() && token.front() == '-') {
        return -number_of(token.substr(1));
    }
    if (token == "nan" || token == "inf") {
        return token == "inf" ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size()
               ? value
               : std::numeric_limits<double>::quiet_NaN();
}

// The count line before the line is 2: both sides were read.
bool both_read(const Seen &s)
{
    if (s.line < 2) {
        return false;
    }
    std::string_view count = s.e[s.line - 2];
    while (!count.empty() && (count.back() == '\n' || count.back() == '\r')) {
        count.remove_suffix(1);
    }
    return count.size() >= 2 && count.substr(count.size() - 2) == " 2";
}

// The expected line's sides, both numbers other than 0.
bool nonzero_sides(const Sides &sides)
{
    const double a = number_of(sides.first);
    const double b = number_of(sides.second);
    return std::isfinite(a) && std::isfinite(b) && a != 0 && b != 0;
}

// b, a double, read with %f as if a float: where b was 0 before, scanf
// writes the float's bits into its low half, a tiny number printed 0.00,
// and the area a times it 0.000 or -0.000. Where b was not set the double
// holds anything: no hint there.
std::string b_read_as_float(const Seen &s)
{
    Sides sides;
    if (!both_read(s) || !find_sides(s.e_line, sides) || !nonzero_sides(sides)) {
        return "";
    }
    const std::size_t area = sides.after.find_first_of("-0123456789");
    const std::size_t eol = sides.after.find_first_of("\r\n");
    if (area == none || eol == none || eol < area) {
        return "";
    }
    const std::string head = std::string(sides.before) + std::string(sides.first) +
                             std::string(sides.between) + "0.00" +
                             std::string(sides.after.substr(0, area));
    for (const char *product : {"0.000", "-0.000"}) {
        const std::string line = head + product + std::string(sides.after.substr(eol));
        if (text_matches(with_line(s.closest, s.line, line), s.received)) {
            return "b_read_as_float";
        }
    }
    return "";
}

// Sides of int variables: read with %d and printed with %d, the sides and
// the area whole numbers where decimals are expected; or printed with
// %.2f, as the hint on decimals alone would have it, 0.00 or an absurd
// number each, while the input's sides were not 0. Only where both were
// read for the latter, and the rest of the output right.
std::string int_sides(const Seen &s)
{
    if (!has_decimals(s.e_line)) {
        return "";
    }
    if (!has_decimals(s.r_line) &&
        text_matches(with_line(s.closest, s.line, without_decimals(s.e_line, true)), s.received)) {
        return "int_sides";
    }
    Sides sides;
    if (!both_read(s) || !find_sides(s.e_line, sides) || !nonzero_sides(sides) ||
        !text_matches(with_line(s.closest, s.line, s.r_line), s.received) ||
        s.r_line.substr(0, sides.before.size()) != sides.before) {
        return "";
    }
    // The received sides where the expected line has its own.
    std::string_view rest = s.r_line.substr(sides.before.size());
    const std::size_t between = rest.find(sides.between);
    if (between == none) {
        return "";
    }
    const std::string_view first = rest.substr(0, between);
    rest.remove_prefix(between + sides.between.size());
    const std::string_view second = rest.substr(0, rest.find_first_of(" \t\r\n"));
    const auto wrong = [](std::string_view side) {
        const double v = number_of(side);
        constexpr double absurd = 1e15;
        return side.find('.') != none ? v == 0 || !(std::fabs(v) < absurd)
                                      : std::isinf(v) || std::isnan(v);
    };
    return !first.empty() && !second.empty() && wrong(first) && wrong(second) ? "int_sides" : "";
}

// The same numbers with other decimals.
std::string other_decimals(const Seen &s)
{
    return has_decimals(s.e_line) &&
                   text_matches(without_decimals(s.e_line, true), without_decimals(s.r_line, false))
               ? "decimals"
               : "";
}

// A decimal comma in place of the full stop.
std::string decimal_comma(const Seen &s)
{
    if (!has_decimals(s.e_line)) {
        return "";
    }
    const std::string stops = commas_as_stops(s.r_line);
    return stops != s.r_line && text_matches(s.e_line, stops) ? std::string(hint_id::decimal_comma)
                                                              : "";
}

// The prompt left out, the rest right: a program that writes it only to a
// console.
std::string prompt_left_out(const Seen &s)
{
    if (static_cast<int>(s.line) != s.expected.prompt_line) {
        return "";
    }
    // Any of the expected texts: the closest is only the first of them
    // where their first line is the one that differs.
    const auto without_prompt = [&](std::string_view text) {
        const auto lines = split_lines(text);
        std::string rest;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 != s.line) {
                rest += lines[i];
            }
        }
        return text_matches(rest, s.received);
    };
    return without_prompt(s.closest) ||
                   std::any_of(s.expected.texts.begin(), s.expected.texts.end(),
                               [&](const std::string &text) { return without_prompt(text); })
               ? std::string(hint_id::prompt_only_on_terminal)
               : "";
}

// A text of the exercise's own in plain ASCII, to show how it is written:
// its prompt where that is one, else the expected line.
std::string plain_example(const Seen &s)
{
    std::vector<std::string_view> tried;
    const auto prompt = static_cast<std::size_t>(std::max(0, s.expected.prompt_line));
    if (prompt > 0 && prompt <= s.e.size()) {
        tried.push_back(s.e[prompt - 1]);
    }
    tried.push_back(s.e_line);
    for (std::string_view line : tried) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty() && !past_ascii(line) && line.find(hole) == none) {
            return std::string(line);
        }
    }
    return "";
}

// Letters past plain ASCII where the expected line has none, and a text
// of the exercise's to quote.
std::string letters_past_ascii(const Seen &s)
{
    return past_ascii(s.r_line) && !past_ascii(s.e_line) && !plain_example(s).empty()
               ? std::string(hint_id::past_ascii)
               : "";
}

// In order: the first whose shape holds gives the hint, the more specific
// shapes first.
constexpr Rule rules[] = {
    {hint_shape::known_output, false, known_output},
    {"pause_shown", false, pause_shown, {hint_id::pause}},
    {"no_line_end", false, no_line_end, {hint_id::no_line_end, hint_id::prompt_no_line_end}},
    {"tab", false, tab, {hint_id::space_for_tab, hint_id::tab_too_few}},
    {hint_shape::swapped_numbers, true, swapped_numbers},
    // Before the sides' types: "3,00" is no number to them, and would look
    // absurd.
    {"decimal_comma", false, decimal_comma, {hint_id::decimal_comma}},
    {hint_shape::b_read_as_float, true, b_read_as_float},
    {hint_shape::int_sides, true, int_sides},
    {hint_shape::other_decimals, true, other_decimals},
    {"prompt_left_out", false, prompt_left_out, {hint_id::prompt_only_on_terminal}},
    {"past_ascii", false, letters_past_ascii, {hint_id::past_ascii}},
};

// Each shape a table may name has its rule, which an exercise's hint
// (known_output: the table's wrong outputs) selects; each id a rule returns
// is the catalogue's.
constexpr bool rules_agree()
{
    for (const std::string_view shape : hint_shapes) {
        bool found = false;
        for (const Rule &rule : rules) {
            found = found ||
                    (rule.shape == shape && (rule.exercise || shape == hint_shape::known_output));
        }
        if (!found) {
            return false;
        }
    }
    for (const Rule &rule : rules) {
        if (rule.exercise && !known_hint_shape(rule.shape)) {
            return false;
        }
        for (const auto &id : rule.ids) {
            if (!id.empty() && !known_hint_id(id)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(rules_agree(), "the rules, the shapes and the hints' ids of hint_ids.hpp agree");

} // namespace

Hint hint_for(const Expected &expected, std::string_view closest, std::string_view received,
              const TextDifference &where)
{
    const auto line = static_cast<std::size_t>(where.line);
    Seen s{expected, closest, received, line, split_lines(closest), split_lines(received), {}, {}};
    s.e_line = line <= s.e.size() ? s.e[line - 1] : std::string_view();
    s.r_line = line <= s.r.size() ? s.r[line - 1] : std::string_view();
    for (const Rule &rule : rules) {
        std::string id;
        if (rule.exercise) {
            const auto own =
                std::find_if(expected.exercise_hints.begin(), expected.exercise_hints.end(),
                             [&](const ExerciseHint &hint) { return hint.shape == rule.shape; });
            if (own == expected.exercise_hints.end() || rule.test(s).empty()) {
                continue;
            }
            id = own->id;
        }
        else {
            id = rule.test(s);
            if (!id.empty() && rule.shape != hint_shape::known_output &&
                std::find(rule.ids.begin(), rule.ids.end(), id) == rule.ids.end()) {
                throw std::logic_error("the hint rule " + std::string(rule.shape) +
                                       " gave an id it does not list: " + id);
            }
        }
        if (!id.empty()) {
            return {id, where.line, id == hint_id::past_ascii ? plain_example(s) : ""};
        }
    }
    return {};
}

std::vector<std::string_view> rule_hint_ids()
{
    std::vector<std::string_view> ids;
    for (const Rule &rule : rules) {
        for (const auto &id : rule.ids) {
            if (!id.empty()) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

} // namespace check

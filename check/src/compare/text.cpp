#include "text.hpp"

#include "hints.hpp"
#include "messages.hpp"

#include <algorithm>

#include <cstddef>

namespace check {

namespace {

constexpr std::size_t none = std::string_view::npos;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

unsigned char byte_at(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

bool is_continuation(std::string_view text, std::size_t at, unsigned char low = 0x80,
                     unsigned char high = 0xbf)
{
    if (at >= text.size()) {
        return false;
    }
    const unsigned char c = byte_at(text, at);
    return c >= low && c <= high;
}

// One character as the check counts them: a UTF-8 sequence, or else one
// byte.
std::size_t character_length(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_length(text, at);
    return length == 0 ? 1 : length;
}

// The text as visible() shows it; where hole_words are given, each hole
// shows as them, else 0x1f is a byte like any other control byte, as it is
// in a program's output.
std::string shown(std::string_view text, const std::string &hole_words = "")
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '\\') {
            out += "\\\\";
        }
        else if (c == '\t') {
            out += "\\t";
        }
        else if (c == '\r') {
            out += "\\r";
        }
        else if (c == '\n') {
            out += "\\n";
        }
        else if (c == hole && !hole_words.empty()) {
            out += hole_words;
        }
        else {
            at += append_safe(out, text, at);
            continue;
        }
        ++at;
    }
    return out;
}

bool starts_with(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// How many bytes a and b share at their start, a cut at its first hole and
// the share cut back to a whole character of a.
std::size_t common_prefix(std::string_view a, std::string_view b)
{
    a = a.substr(0, a.find(hole));
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) {
        ++same;
    }
    std::size_t whole = 0;
    while (whole < same) {
        const std::size_t next = whole + character_length(a, whole);
        if (next > same) {
            break;
        }
        whole = next;
    }
    return whole;
}

std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += character_length(text, at)) {
        ++count;
    }
    return count;
}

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

bool not_number_start(char c) { return !is_digit(c) && c != '-'; }

bool number_char(char c) { return is_digit(c) || c == '.'; }

// Where the number "-?[0-9][0-9.]*" starts at `at` ends, or `at` if none
// starts there.
std::size_t number_end(std::string_view line, std::size_t at)
{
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
    const std::size_t shortest = line[start] == '-' ? start + 2 : start + 1;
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

std::string tab_hint(std::string_view expected_line, std::string_view received_line,
                     const std::string &where, Language language)
{
    for (std::size_t at = expected_line.find('\t'); at != none;
         at = expected_line.find('\t', at + 1)) {
        const std::string head(expected_line.substr(0, at));
        const std::string_view tail = expected_line.substr(at + 1);
        if (text_matches(head + " " + std::string(tail), received_line)) {
            return say(language, hints::space_for_tab, {where});
        }
        if (text_matches(head + std::string(tail), received_line)) {
            return say(language, hints::tab_too_few, {where});
        }
    }
    return "";
}

void list_lines(std::string &report, const std::vector<std::string_view> &lines,
                const std::string &hole_words, Language language)
{
    if (lines.empty()) {
        report += "  " + say(language, texts::nothing) + "\n";
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        report += "  " + std::to_string(i + 1) + " | " + shown(lines[i], hole_words) + "\n";
    }
}

} // namespace

std::size_t utf8_length(std::string_view text, std::size_t at)
{
    const unsigned char c = byte_at(text, at);
    if (c < 0x80) {
        return 1;
    }
    if (c >= 0xc2 && c <= 0xdf) {
        return is_continuation(text, at + 1) ? 2 : 0;
    }
    if (c >= 0xe0 && c <= 0xef) {
        const unsigned char low = c == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = c == 0xed ? 0x9f : 0xbf;
        return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        const unsigned char low = c == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xf4 ? 0x8f : 0xbf;
        return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) &&
                       is_continuation(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

void append_byte_escape(std::string &out, unsigned char c)
{
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4U];
    out += digits[c & 0xfU];
}

Char decode(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_length(text, at);
    if (length == 0) {
        return {};
    }
    // What the lead byte holds of the code point, by the sequence's length.
    constexpr std::uint32_t lead_bits[] = {0, 0x7FU, 0x1FU, 0x0FU, 0x07U};
    std::uint32_t code = byte_at(text, at) & lead_bits[length];
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6U) | (byte_at(text, at + i) & 0x3FU);
    }
    return {code, length};
}

bool is_control(std::uint32_t code)
{
    return code < 0x20U || (code >= 0x7FU && code <= 0x9FU) || code == 0x61CU || code == 0x200EU ||
           code == 0x200FU || (code >= 0x202AU && code <= 0x202EU) ||
           (code >= 0x2066U && code <= 0x2069U);
}

std::size_t append_safe(std::string &out, std::string_view text, std::size_t at)
{
    const Char c = decode(text, at);
    if (c.length == 0) {
        append_byte_escape(out, byte_at(text, at));
        return 1;
    }
    if (is_control(c.code)) {
        for (std::size_t i = 0; i < c.length; ++i) {
            append_byte_escape(out, byte_at(text, at + i));
        }
    }
    else {
        out.append(text.substr(at, c.length));
    }
    return c.length;
}

std::string terminal_safe(std::string_view text, std::string_view keep)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (keep.find(text[at]) != none && byte_at(text, at) < 0x80) {
            out += text[at];
            ++at;
        }
        else {
            at += append_safe(out, text, at);
        }
    }
    return out;
}

std::string cut_to(std::string_view text, std::size_t most)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < most; ++count) {
        end += character_length(text, end);
    }
    if (end == text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(0, end)) + "\xe2\x80\xa6"; // U+2026
}

std::size_t shown_width(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string visible(std::string_view text) { return shown(text); }

bool shows_pause_prompt(std::string_view text)
{
    return text.find("Press any key") != none || starts_with(text, "Pokra") ||
           text.find("libovoln") != none;
}

std::string visible_expected(std::string_view text, Language language)
{
    return shown(text, say(language, texts::any_text));
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == none ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

bool text_matches(std::string_view expected, std::string_view received)
{
    std::size_t piece_start = expected.find(hole);
    if (piece_start == none) {
        return expected == received;
    }
    if (!starts_with(received, expected.substr(0, piece_start))) {
        return false;
    }
    // Each hole takes as little as lets the piece after it follow. That is
    // never worse than more: a piece without a line end found earlier
    // leaves the next hole all the text a later one would, and a piece with
    // one can only be where the hole's line ends.
    std::size_t at = piece_start;
    std::size_t line_end = none;
    while (true) {
        ++piece_start;
        const std::size_t next_hole = expected.find(hole, piece_start);
        const std::string_view piece =
            expected.substr(piece_start, next_hole == none ? none : next_hole - piece_start);
        if (line_end == none || line_end < at) {
            line_end = received.find_first_of("\r\n", at);
            if (line_end == none) {
                line_end = received.size();
            }
        }
        if (next_hole == none) {
            // The last piece ends the text.
            if (received.size() - at < piece.size()) {
                return false;
            }
            const std::size_t from = received.size() - piece.size();
            return from <= line_end && ends_with(received, piece);
        }
        const std::size_t found = received.substr(at, line_end - at + piece.size()).find(piece);
        if (found == none) {
            return false;
        }
        at += found + piece.size();
        piece_start = next_hole;
    }
}

namespace {

// How many lines from the start the two texts agree on.
std::size_t lines_alike(std::string_view expected, std::string_view received)
{
    const auto e = split_lines(expected);
    const auto r = split_lines(received);
    std::size_t alike = 0;
    while (alike < e.size() && alike < r.size() && text_matches(e[alike], r[alike])) {
        ++alike;
    }
    return alike;
}

} // namespace

const std::string &closest_expected(const std::vector<std::string> &expected,
                                    std::string_view received)
{
    std::size_t best = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t alike = lines_alike(expected[i], received);
        if (alike > most) {
            most = alike;
            best = i;
        }
    }
    return expected.at(best);
}

Difference describe_difference(std::string_view expected, std::string_view received,
                               const std::vector<std::string> &line_names, int prompt_line,
                               const std::vector<Alternative> &alternatives, Language language,
                               std::string_view shown_expected)
{
    const auto e = split_lines(expected);
    const auto r = split_lines(received);
    // What is shown of the expected text: its patterns, where they have
    // the same lines.
    auto shown_lines = split_lines(shown_expected);
    if (shown_lines.size() != e.size()) {
        shown_lines = e;
    }

    Difference difference;
    std::string &report = difference.report;
    const std::string expected_label = say(language, texts::expected_label);
    const std::string received_label = say(language, texts::received_label);
    report += expected_label + ":\n";
    const std::string any_text = say(language, texts::any_text);
    list_lines(report, shown_lines, any_text, language);
    report += received_label + ":\n";
    list_lines(report, r, "", language);

    // The first line that differs, and where in it.
    const std::size_t most = e.size() > r.size() ? e.size() : r.size();
    std::size_t line = 0;
    for (std::size_t i = 1; i <= most && line == 0; ++i) {
        const std::string_view e_i = i <= e.size() ? e[i - 1] : std::string_view();
        const std::string_view r_i = i <= r.size() ? r[i - 1] : std::string_view();
        if (!text_matches(e_i, r_i)) {
            line = i;
        }
    }
    if (line == 0) {
        return difference;
    }
    difference.line = static_cast<int>(line);
    const std::string_view e_line = line <= e.size() ? e[line - 1] : std::string_view();
    const std::string_view r_line = line <= r.size() ? r[line - 1] : std::string_view();
    // The line as shown, and where it parts: at a choice, or before.
    const std::string_view shown_line =
        line <= shown_lines.size() ? shown_lines[line - 1] : std::string_view();
    const std::string_view before = e_line.substr(
        0, std::min(common_prefix(e_line, r_line), common_prefix(shown_line, r_line)));
    const std::string marker(shown_width(shown(before)), ' ');
    const std::size_t column = characters(before) + 1;

    std::string name;
    if (line <= line_names.size() && !line_names[line - 1].empty()) {
        name = ", " + line_names[line - 1];
    }
    const std::string no_line = say(language, texts::no_line);
    const std::string shown_e = shown_line.empty() ? no_line : shown(shown_line, any_text);
    const std::string shown_r = r_line.empty() ? no_line : shown(r_line);
    // The two labels padded alike, so that the lines start in one column.
    const std::size_t label_width =
        std::max(shown_width(expected_label), shown_width(received_label)) + 2;
    const auto labelled = [&](const std::string &label, const std::string &text) {
        return "  " + label + std::string(label_width - shown_width(label), ' ') + text + "\n";
    };
    report +=
        say(language, texts::line_column, {std::to_string(line), name, std::to_string(column)}) +
        "\n" + labelled(expected_label, shown_e) + labelled(received_label, shown_r) +
        std::string(2 + label_width, ' ') + marker + "^\n";

    // Hints: each only where changing the one thing it names makes the texts
    // agree.
    std::string &hint = difference.hint;
    const std::string where = say(language, texts::where_line, {std::to_string(line), name});
    for (const auto &alternative : alternatives) {
        if (text_matches(alternative.text, received)) {
            hint = alternative.hint;
            break;
        }
    }

    if (hint.empty() && r.size() > e.size()) {
        // All that was expected, then what cmd's pause writes as it waits
        // for a key: in English, or in Czech in a code page of its own.
        std::string head;
        for (std::size_t i = 0; i < e.size(); ++i) {
            head += r[i];
        }
        if (text_matches(expected, head) && shows_pause_prompt(received.substr(head.size()))) {
            hint = say(language, hints::pause);
        }
    }

    if (hint.empty() && ends_with(e_line, "\n")) {
        // The line end missing: after the prompt, printf was used as if it
        // were puts.
        std::string_view bare = e_line.substr(0, e_line.size() - 1);
        if (ends_with(bare, "\r")) {
            bare.remove_suffix(1);
        }
        if (text_matches(with_line(expected, line, bare), received)) {
            hint =
                say(language,
                    difference.line == prompt_line ? hints::prompt_no_line_end : hints::no_line_end,
                    {where});
        }
    }

    if (hint.empty()) {
        // One tab of the line: a space instead, or not there.
        hint = tab_hint(e_line, r_line, where, language);
    }

    // The first two numbers, the sides, the other way round: before the
    // decimals, as swapped sides may also look like other decimals alone
    // (0.01 a 0.00 for 0.00 a 0.01).
    Sides sides;
    if (hint.empty() && find_sides(e_line, sides) && sides.first != sides.second) {
        const std::string swapped = std::string(sides.before) + std::string(sides.second) +
                                    std::string(sides.between) + std::string(sides.first) +
                                    std::string(sides.after);
        if (text_matches(with_line(expected, line, swapped), received)) {
            hint = say(language, hints::sides_swapped, {where});
        }
    }

    bool has_decimals = false;
    for (std::size_t at = e_line.find('.'); at != none; at = e_line.find('.', at + 1)) {
        if (at > 0 && is_digit(e_line[at - 1]) && at + 1 < e_line.size() &&
            is_digit(e_line[at + 1])) {
            has_decimals = true;
            break;
        }
    }
    if (hint.empty() && has_decimals) {
        // The same numbers with other decimals.
        if (text_matches(without_decimals(e_line, true), without_decimals(r_line, false))) {
            hint = say(language, hints::wrong_decimals, {where});
        }
        // A decimal comma in place of the full stop.
        const std::string stops = commas_as_stops(r_line);
        if (hint.empty() && stops != r_line && text_matches(e_line, stops)) {
            hint = say(language, hints::decimal_comma, {where});
        }
    }

    if (hint.empty() && difference.line == prompt_line) {
        // The prompt left out, the rest right: a program that writes it only
        // to a console.
        std::string without_prompt;
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (i + 1 != line) {
                without_prompt += e[i];
            }
        }
        if (text_matches(without_prompt, received)) {
            hint = say(language, hints::prompt_only_on_terminal);
        }
    }

    // Letters past plain ASCII where the expected line has none.
    const auto past_ascii = [](std::string_view text) {
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
    };
    if (hint.empty() && past_ascii(r_line) && !past_ascii(e_line)) {
        hint = say(language, hints::past_ascii, {std::to_string(line)});
    }

    if (!hint.empty()) {
        report += say(language, texts::hint_label) + hint + "\n";
    }
    return difference;
}

} // namespace check

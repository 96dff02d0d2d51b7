/*
 * Finds the first line and column where a program's output parts from what was expected, and can
 * then trim that output to a byte budget. compare_output picks the closest expected text, locates
 * the difference against it and asks for a hint only where a line differs. keep_received works on
 * the result of locate_difference: it needs the line and column set there, and rewrites the
 * received lines in place. Budgets and cuts are counted in bytes but columns in characters, so the
 * helpers step through text by whole characters.
 */
#include "judge/difference.hpp"

#include "base/text.hpp"
#include "judge/hint_rules.hpp"

#include <algorithm>

namespace check {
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

// How many bytes a and b share at their start, a cut at its first `stop`
// and the share cut back to a whole character of a.
std::size_t common_prefix(std::string_view a, std::string_view b, char stop)
{
    a = a.substr(0, a.find(stop));
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) {
        ++same;
    }
    // Where two different characters of two bytes share their first byte, same is 1 and next is 2,
    // so whole stays 0 and the column points at that character, not into it.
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

// Copies the lines, as the views may point into a caller's text or into locate_difference's local
// pattern.
std::vector<std::string> owned(const std::vector<std::string_view> &lines)
{
    return {lines.begin(), lines.end()};
}

// How many bytes the text's first `count` characters take.
std::size_t bytes_of_characters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) {
        at += character_length(text, at);
    }
    return at;
}

} // namespace

std::string_view text_start(std::string_view text, std::size_t most)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + character_length(text, at);
        if (next > most) {
            break;
        }
        at = next;
    }
    return text.substr(0, at);
}

void keep_received(TextDifference &where, std::size_t most)
{
    auto &lines = where.received;
    const std::size_t must =
        where.line > 0 ? std::min(static_cast<std::size_t>(where.line), lines.size()) : 0;
    std::vector<std::size_t> kept;
    std::size_t left = most;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // What a line leaves unused passes to the next ones: of 90 bytes for three lines the first
        // may take 30, and if it takes 10, the second may take 80 / 2 = 40.
        std::size_t room = i < must ? left / (must - i) : left;
        if (i + 1 == must) {
            // The column lies within the expected line, which the table
            // bounds: no program can make this long.
            const auto column = static_cast<std::size_t>(std::max(where.column, 1));
            room = std::max(room, bytes_of_characters(lines[i], column - 1 + kept_past_caret));
        }
        // Lines up to the differing one are kept even with no room, if only as empty ones, so that
        // where.line still counts to the right line.
        if (i >= must && room == 0) {
            break;
        }
        kept.push_back(text_start(lines[i], room).size());
        // The differing line may take more than is left, and an unsigned subtraction would wrap
        // round.
        left -= std::min(left, kept.back());
        if (i >= must && kept.back() < lines[i].size()) {
            break;
        }
    }
    where.received_cut.clear();
    bool cut = false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        where.received_cut.push_back(lines[i].size() - kept[i]);
        cut = cut || kept[i] < lines[i].size();
        lines[i].resize(kept[i]);
    }
    lines.resize(kept.size());
    lines.shrink_to_fit();
    if (!cut) {
        where.received_cut.clear();
    }
}

std::string pattern_of(std::string_view text)
{
    std::string pattern;
    pattern.reserve(text.size());
    for (const char c : text) {
        if (c == hole) {
            pattern += "{any}";
        }
        else {
            pattern += c;
        }
    }
    return pattern;
}

const std::string &closest_expected(const std::vector<std::string> &expected,
                                    std::string_view received)
{
    std::size_t best = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t alike = lines_alike(expected[i], received);
        // A tie keeps the earlier text, and where none agrees on even one line the first is taken.
        if (alike > most) {
            most = alike;
            best = i;
        }
    }
    return expected.at(best);
}

TextDifference locate_difference(std::string_view expected, std::string_view pattern,
                                 std::string_view received)
{
    const auto e = split_lines(expected);
    const auto r = split_lines(received);
    auto p = split_lines(pattern);
    const std::string own_pattern = pattern_of(expected);
    // A pattern with another number of lines can't be paired line by line. The views in p then
    // point into own_pattern, which therefore has to outlive this block.
    if (p.size() != e.size()) {
        p = split_lines(own_pattern);
    }
    TextDifference where;
    where.expected = owned(p);
    where.received = owned(r);

    // The first line that differs, and where in it: at a choice or a hole,
    // or before.
    const std::size_t most = std::max(e.size(), r.size());
    for (std::size_t i = 1; i <= most; ++i) {
        const std::string_view e_i = i <= e.size() ? e[i - 1] : std::string_view();
        const std::string_view r_i = i <= r.size() ? r[i - 1] : std::string_view();
        if (!text_matches(e_i, r_i)) {
            const std::string_view p_i = i <= p.size() ? p[i - 1] : std::string_view();
            // The smaller share wins, so the column never lies past the start of a choice: for "a
            // = 12" with pattern "a = {any}" and "a = 15" received, the shares are 5 and 4, and
            // the column is 5.
            const std::size_t before =
                std::min(common_prefix(e_i, r_i, hole), common_prefix(p_i, r_i, '{'));
            where.line = static_cast<int>(i);
            where.column = static_cast<int>(characters(e_i.substr(0, before)) + 1);
            break;
        }
    }
    return where;
}

OutputDifference compare_output(const Expected &expected, std::string_view received)
{
    const std::string &closest = closest_expected(expected.texts, received);
    OutputDifference difference;
    difference.where = locate_difference(closest, expected.pattern, received);
    if (difference.where.line > 0) {
        difference.hint = hint_for(expected, closest, received, difference.where);
    }
    return difference;
}

} // namespace check

#include "report/details.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"
#include "model/verdicts.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>

namespace check {
namespace {

// A line of the listings as far as a console shows it at a glance: its
// first characters, the rest as "...", cut before an escape, not in one.
constexpr std::size_t glance_width = 150;

std::string glance(const std::string &shown)
{
    constexpr std::size_t widest = glance_width;
    if (shown_width(shown) <= widest) {
        return shown;
    }
    std::size_t cut = 0;
    for (std::size_t n = 0; n < widest && cut < shown.size(); ++n) {
        cut += character_length(shown, cut);
    }
    const auto escape = shown.rfind('\\', cut);
    if (escape != std::string::npos && cut - escape < 4) {
        cut = escape;
    }
    return shown.substr(0, cut) + "...";
}

// What a program wrote, a line each; where only its start was kept, how
// much more there was.
std::string indented_lines(std::string_view text, std::uint64_t bytes, Language language)
{
    std::string shown;
    for (const auto line : split_lines(text)) {
        shown += "    " + glance(visible(line)) + "\n";
    }
    if (bytes > text.size()) {
        shown += "    " + say(language, texts::bytes_more, bytes - text.size()) + "\n";
    }
    return shown.empty() ? "    " + say(language, texts::nothing) + "\n" : shown;
}

// A signal by its number, followed by its name and meaning for the four listed here; another stays
// a bare number. The cases use the constants of the platform this is built on, so the number must
// come from the same one.
std::string signal_in_words(std::int64_t number, Language language)
{
    std::string words = std::to_string(number);
    const auto with = [&](const char *name, const Words &meaning) {
        return words + " (" + name + ", " + say(language, meaning) + ")";
    };
    switch (number) {
    case SIGILL:
        return with("SIGILL", texts::signal_ill);
    case SIGABRT:
        return with("SIGABRT", texts::signal_abrt);
    case SIGFPE:
        return with("SIGFPE", texts::signal_fpe);
    case SIGSEGV:
        return with("SIGSEGV", texts::signal_segv);
    default:
        return words;
    }
}

// The code as eight hexadecimal digits. The cast keeps the low 32 bits, so a code stored as
// negative reads like its unsigned twin: -1073741819 gives 0xC0000005. That takes ten characters
// and the closing zero, well within the buffer.
std::string exception_code(std::int64_t code)
{
    char text[16];
    (void)std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

// For findings whose number is a count or a size: a negative one would turn into a huge value
// here.
std::uint64_t count_of(const Finding &f) { return static_cast<std::uint64_t>(f.number); }

// The one line a finding is said in, but the output's difference.
std::string finding_line(const Finding &f, Language language)
{
    const FactRow &row = row_of(f.fact);
    if (row.counted != nullptr) {
        return say(language, *row.counted, count_of(f));
    }
    const Words &line = *row.line;
    switch (row.carries) {
    case Carries::text:
        // wine's words come from the program's standard error, which the
        // program may have written itself.
        return say(language, line, {terminal_safe(f.text)});
    case Carries::library:
        // The name is the program's own import table's.
        return f.text.empty() ? say(language, texts::library_missing_unnamed)
                              : say(language, line, {terminal_safe(f.text)});
    case Carries::flood:
        return say(
            language, line,
            {size_in_words(count_of(f), language),
             say(language, f.text == "stdout" ? texts::standard_output : texts::standard_error)});
    case Carries::seconds:
        return say(language, line, {seconds_in_words(f.seconds, language)});
    case Carries::signal:
        return say(language, line, {signal_in_words(f.number, language)});
    case Carries::code:
        return say(language, line, {exception_code(f.number)});
    case Carries::status:
        return say(language, line, {std::to_string(f.number)});
    case Carries::bytes:
        return say(language, line, {size_in_words(count_of(f), language)});
    case Carries::expected:
    case Carries::stderr_differs:
        return say(language, line, {shown_pattern(f.expected, language)});
    case Carries::count:
    case Carries::nothing:
    case Carries::stderr_received:
    case Carries::difference:
        break;
    }
    return say(language, line);
}

void list_lines(std::string &report, const std::vector<std::string> &lines, bool patterns,
                Language language)
{
    if (lines.empty()) {
        report += "  " + say(language, texts::nothing) + "\n";
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        report += "  " + std::to_string(i + 1) + " | " +
                  glance(patterns ? shown_pattern(lines[i], language) : visible(lines[i])) + "\n";
    }
}

// The lines a program wrote, as far as they were kept: a line cut short
// says how much more it had, and the last how much more followed it.
void list_received(std::string &report, const TextDifference &where, Language language)
{
    if (where.received.empty() && where.received_bytes == 0) {
        report += "  " + say(language, texts::nothing) + "\n";
        return;
    }
    std::uint64_t listed = 0;
    for (std::size_t i = 0; i < where.received.size(); ++i) {
        const std::uint64_t cut = i < where.received_cut.size() ? where.received_cut[i] : 0;
        listed += where.received[i].size() + cut;
        // A line too long to take in at a glance is cut as one that was
        // kept only in part: how many bytes more it had.
        const std::string_view line = where.received[i];
        std::size_t kept = 0;
        for (std::size_t width = 0; kept < line.size();) {
            const std::size_t next = character_length(line, kept);
            width += shown_width(visible(line.substr(kept, next)));
            if (width > glance_width) {
                break;
            }
            kept += next;
        }
        const std::uint64_t more = cut + (line.size() - kept);
        report += "  " + std::to_string(i + 1) + " | " + visible(line.substr(0, kept)) +
                  (more > 0 ? say(language, texts::bytes_more, more) : "") + "\n";
    }
    if (where.received_bytes > listed) {
        report += "  " + say(language, texts::bytes_more, where.received_bytes - listed) + "\n";
    }
}

// The first `count` characters of a text, each a UTF-8 sequence or a byte.
std::string_view first_characters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) {
        at += character_length(text, at);
    }
    // A text with fewer characters than asked for comes back whole, and substr limits a length
    // that runs past the end.
    return text.substr(0, at);
}

// ", the area line" for a line with a name; nothing for one without.
std::string line_name(int line, const ProgramWords &words, Language language)
{
    const auto index = static_cast<std::size_t>(line);
    // Lines count from one, so zero and negative numbers are turned away before the index is used.
    // The result begins with ", " to follow a line number directly; instructor_case_text cuts off
    // exactly those two characters, so the two must change together.
    if (line < 1 || index > words.lines.size()) {
        return "";
    }
    const std::string name = say(language, words.lines[index - 1]);
    return name.empty() ? "" : ", " + name;
}

} // namespace

std::string size_in_words(std::uint64_t bytes, Language language)
{
    if (bytes >= (1U << 20U) && bytes % (1U << 20U) == 0) {
        return number(language, bytes >> 20U) + " MiB";
    }
    if (bytes >= (1U << 10U) && bytes % (1U << 10U) == 0) {
        return number(language, bytes >> 10U) + " KiB";
    }
    return say(language, texts::bytes, bytes);
}

std::string seconds_in_words(double seconds, Language language)
{
    std::ostringstream text;
    // The classic locale gives a plain point and no digit grouping whatever the program's global
    // locale, so decimal starts from one known form.
    text.imbue(std::locale::classic());
    text << seconds;
    return decimal(language, text.str()) + " s";
}

std::string shown_input(std::string_view input, std::uint64_t bytes, Language language)
{
    // The full length decides, not the kept text: an input of which nothing was kept still gets
    // its length below.
    if (bytes == 0) {
        return say(language, texts::no_input);
    }
    if (input.size() >= bytes) {
        return visible(input);
    }
    return visible(input) + say(language, texts::bytes_in_all, bytes);
}

std::string shown_pattern(std::string_view pattern, Language language)
{
    std::string out;
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        // Without an opening brace, close takes over npos from open, so the one test below covers
        // both a missing and an unclosed brace. The rest of the pattern is then shown literally.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out += visible(pattern);
            break;
        }
        out += visible(pattern.substr(0, open));
        const std::string_view inside = pattern.substr(open + 1, close - open - 1);
        if (inside == "any") {
            out += say(language, texts::any_text);
        }
        else {
            // The last choice is split off because the sentence joins it differently: "-1|0|1|2"
            // gives "-1|0|1" and "2", and the first part then becomes "-1, 0, 1".
            const std::size_t last = inside.rfind('|');
            std::string all_but_last(inside.substr(0, last));
            // "-1|0|1" as "-1, 0".
            for (std::size_t at = all_but_last.find('|'); at != std::string::npos;
                 at = all_but_last.find('|', at)) {
                all_but_last.replace(at, 1, ", ");
            }
            out += say(language, texts::choice_of,
                       {visible(all_but_last), visible(inside.substr(last + 1))});
        }
        // Drops the part just shown with its closing brace, so each round shortens the pattern and
        // the loop ends.
        pattern.remove_prefix(close + 1);
    }
    return out;
}

std::string hint_text(const Hint &hint, const ProgramWords &words, Language language,
                      const Source &source)
{
    if (hint.id.empty()) {
        return "";
    }
    const std::string where =
        say(language, texts::where_line,
            {std::to_string(hint.line), line_name(hint.line, words, language)});
    const std::string line = std::to_string(hint.line);
    const std::string quoted = visible(hint.text);
    // The hints about a format say where it is, where a printf of the
    // learner's wrote the line.
    const bool at = source.line > 0 && hint.line > 0 &&
                    (source.call == "printf" || source.call == "printf_s" ||
                     source.call == "fprintf" || source.call == "fprintf_s");
    const std::string at_line = std::to_string(source.line);
    const auto put = [&](const auto &text) {
        return say(language, text, {where, line, quoted, at_line, source.call});
    };
    const auto own_at = words.hints_at.find(hint.id);
    if (at && own_at != words.hints_at.end()) {
        return put(own_at->second);
    }
    const auto own = words.hints.find(hint.id);
    if (own != words.hints.end()) {
        return put(own->second);
    }
    const Words *catalogue_at = at ? hint_words_at(hint.id) : nullptr;
    const Words *catalogue = catalogue_at != nullptr ? catalogue_at : hint_words(hint.id);
    return catalogue == nullptr ? "" : put(*catalogue);
}

std::string written_by_text(const Source &source, int line, Language language)
{
    if (source.line <= 0) {
        return "";
    }
    return say(language, texts::written_by,
               {std::to_string(line), source.call, std::to_string(source.line),
                shown_path(shown_name(source.file))});
}

std::string advice_text(std::string_view id, Language language)
{
    const Words *words = advice_words(id);
    // An unknown id is shown as it is, unlike in hint_text, where an unknown hint is left out.
    return words == nullptr ? std::string(id) : say(language, *words);
}

std::string difference_text(const TextDifference &where, const Hint &hint,
                            const ProgramWords &words, Language language, const Source &source)
{
    std::string report;
    const std::string expected_label = say(language, texts::expected_label);
    const std::string received_label = say(language, texts::received_label);
    report += expected_label + ":\n";
    list_lines(report, where.expected, true, language);
    report += received_label + ":\n";
    list_received(report, where, language);
    if (where.line == 0) {
        return report;
    }
    const auto line = static_cast<std::size_t>(where.line);
    const std::string_view e_line =
        line <= where.expected.size() ? where.expected[line - 1] : std::string_view();
    const std::string_view r_line =
        line <= where.received.size() ? where.received[line - 1] : std::string_view();
    // The caret under the first character that differs: what comes before
    // it is the same in both, and holds no choice.
    const std::string before =
        visible(first_characters(e_line, static_cast<std::size_t>(where.column - 1)));
    const std::string marker(shown_width(before), ' ');
    const std::string no_line = say(language, texts::no_line);
    const std::string shown_e = e_line.empty() ? no_line : shown_pattern(e_line, language);
    // Of the received line only a little past the caret: the list above
    // shows it as far as it was kept.
    const std::string_view r_near = first_characters(
        r_line, static_cast<std::size_t>(std::max(where.column, 1) - 1) + kept_past_caret);
    const bool r_cut = r_near.size() < r_line.size() ||
                       (line <= where.received_cut.size() && where.received_cut[line - 1] > 0);
    const std::string shown_r =
        r_line.empty() && !r_cut ? no_line : visible(r_near) + (r_cut ? "..." : "");
    // The two labels padded alike, so that the lines start in one column.
    const std::size_t label_width =
        std::max(shown_width(expected_label), shown_width(received_label)) + 2;
    const auto labelled = [&](const std::string &label, const std::string &text) {
        return "  " + label + std::string(label_width - shown_width(label), ' ') + text + "\n";
    };
    report += say(language, texts::line_column,
                  {std::to_string(line), line_name(where.line, words, language),
                   std::to_string(where.column)}) +
              "\n" + labelled(expected_label, shown_e) + labelled(received_label, shown_r) +
              std::string(2 + label_width, ' ') + marker + "^";
    // Where the learner's source wrote the line: beside the caret, where
    // that leaves the line short enough, else under it.
    constexpr std::size_t beside_caret = 80;
    const std::string written_by = written_by_text(source, where.line, language);
    if (!written_by.empty()) {
        report += (marker.size() <= beside_caret ? "  " : "\n") + written_by;
    }
    report += "\n";
    const std::string hint_words = hint_text(hint, words, language, source);
    if (!hint_words.empty()) {
        report += say(language, texts::hint_label) + hint_words + "\n";
    }
    return report;
}

std::string case_title(const CaseOutcome &outcome, Language language)
{
    const std::string title = say(language, outcome.title);
    // Made safe after the choice, so that the name is covered as well as the title.
    return terminal_safe(title.empty() ? outcome.name : title);
}

const Words &verdict_words(Verdict verdict) { return *row_of(verdict).feedback; }

const Words &cell_words(Verdict verdict) { return *row_of(verdict).cell; }

std::string instructor_case_text(const CaseOutcome &outcome, const ProgramWords & /*words*/,
                                 Language language)
{
    // Its name and its verdict, passed or failed: nothing of how.
    return say(language, texts::instructor_case,
               {case_title(outcome, language), say(language, cell_words(outcome.verdict))});
}

std::string case_details(const CaseOutcome &outcome, const ProgramWords &words, Language language)
{
    std::string details;
    // A hint of how it ended or of standard error goes after the output's
    // difference; memcheck's report after all.
    Hint last_hint;
    std::string memcheck;
    for (const auto &f : outcome.findings) {
        if (f.fact == Fact::memcheck_report) {
            memcheck += finding_line(f, language) + "\n" + f.text;
            continue;
        }
        details += finding_line(f, language) + "\n";
        if (f.fact == Fact::stderr_differs || f.fact == Fact::stderr_not_empty) {
            details += indented_lines(f.received, f.received_bytes, language);
        }
        if (f.fact == Fact::stdout_differs) {
            details += difference_text(f.difference, f.hint, words, language, f.source);
        }
        else if (!f.hint.id.empty()) {
            last_hint = f.hint;
        }
    }
    const std::string hint = hint_text(last_hint, words, language);
    if (!hint.empty()) {
        details += say(language, texts::hint_label) + hint + "\n";
    }
    return details + memcheck;
}

std::string build_hint_text(const BuildHint &hint, Language language)
{
    const Words *words = build_hint_words(hint.id);
    if (words == nullptr) {
        return hint.id;
    }
    // Without a line number the place is the file alone.
    const std::string place = hint.line > 0 ? say(language, compile_hints::place_line,
                                                  {hint.file, std::to_string(hint.line)})
                                            : hint.file;
    // The names go in unescaped; build_hints_text in the feedback applies terminal_safe to the
    // result, and another caller that prints to a terminal must do the same.
    return say(language, *words, {place, hint.name, hint.other});
}

} // namespace check

#include "report/report.hpp"

#include "base/messages.hpp"
#include "model/verdicts.hpp"
#include "report/details.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace check {
namespace {

enum class Place { content, attribute };

// How XML writes the character where it is markup or layout; nullptr where
// not. In attributes tab, CR and LF are references so that attribute
// normalisation keeps them; CR is a reference in content too, or a parser
// would read it as LF.
const char *xml_written(std::uint32_t code, Place place)
{
    const bool in_attribute = place == Place::attribute;
    switch (code) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;";
    case '\t':
        return in_attribute ? "&#9;" : "\t";
    case '\n':
        return in_attribute ? "&#10;" : "\n";
    default:
        return nullptr;
    }
}

// Text fit for XML 1.0: markup and layout as xml_written() has them, what
// XML may not hold (U+FFFE, U+FFFF) as \xNN, and the rest as
// terminal_safe() has it.
std::string xml_text(std::string_view text, Place place)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Char c = decode(text, at);
        const char *written = c.length == 0 ? nullptr : xml_written(c.code, place);
        if (written != nullptr) {
            out += written;
            at += c.length;
        }
        else if (c.code == 0xFFFEU || c.code == 0xFFFFU) {
            for (const char byte : text.substr(at, c.length)) {
                append_byte_escape(out, static_cast<unsigned char>(byte));
            }
            at += c.length;
        }
        else {
            at += append_safe(out, text, at);
        }
    }
    return out;
}

std::string attribute(std::string_view text) { return xml_text(text, Place::attribute); }

std::string content(std::string_view text) { return xml_text(text, Place::content); }

// The failed cases, the exercise's before those of robustness, each in the
// table's order: what a learner reads first is about the exercise.
std::vector<const CaseOutcome *> failed_cases(const ProgramOutcome &program)
{
    std::vector<const CaseOutcome *> failed;
    for (const bool robustness : {false, true}) {
        for (const auto &c : program.cases) {
            if (is_failure(c.verdict) && c.robustness == robustness) {
                failed.push_back(&c);
            }
        }
    }
    return failed;
}

bool has_hint(const CaseOutcome &c)
{
    return std::any_of(c.findings.begin(), c.findings.end(),
                       [](const Finding &f) { return !f.hint.id.empty(); });
}

// The failed cases but the instructor's, in groups that fail alike, in
// the order the feedback shows them: the exercise's groups before those of
// robustness, and of each, those whose first case has a hint first, as a
// hint names the cause.
std::vector<std::vector<const CaseOutcome *>>
alike_groups(const std::vector<const CaseOutcome *> &failed)
{
    std::vector<std::vector<const CaseOutcome *>> alike;
    for (const auto *c : failed) {
        if (c->instructor) {
            continue;
        }
        auto same = std::find_if(alike.begin(), alike.end(), [&](const auto &group) {
            return alike_key(*group.front()) == alike_key(*c);
        });
        if (same == alike.end()) {
            alike.push_back({c});
        }
        else {
            same->push_back(c);
        }
    }
    const auto rank = [](const auto &group) {
        return (group.front()->robustness ? 2 : 0) + (has_hint(*group.front()) ? 0 : 1);
    };
    std::stable_sort(alike.begin(), alike.end(),
                     [&](const auto &x, const auto &y) { return rank(x) < rank(y); });
    return alike;
}

// The case the cell names: the one the feedback shows first; nullptr where
// none failed.
const CaseOutcome *first_failed(const ProgramOutcome &program)
{
    const auto failed = failed_cases(program);
    if (failed.empty()) {
        return nullptr;
    }
    const auto groups = alike_groups(failed);
    return groups.empty() ? failed.front() : groups.front().front();
}

// Each line of the text behind the spaces; empty lines stay empty, so that
// no line ends in a space.
std::string indented(std::string_view text, std::size_t spaces)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto line = text.substr(at, end - at);
        if (!line.empty()) {
            out.append(spaces, ' ');
            out += line;
        }
        out += '\n';
        at = end + 1;
    }
    return out;
}

// The text on one line: its lines joined by spaces, none at its end.
std::string one_line(std::string_view text)
{
    std::string out(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// A time in whole milliseconds, as the XML writes it.
std::uint64_t millis_of(double seconds)
{
    if (!(seconds > 0)) {
        seconds = 0; // NaN too
    }
    seconds = std::min(seconds, 1e12);
    return static_cast<std::uint64_t>(std::llround(seconds * 1000));
}

// Locale-free: integer arithmetic never writes a decimal comma.
std::string seconds_text(std::uint64_t millis)
{
    const std::string fraction = std::to_string(millis % 1000);
    return std::to_string(millis / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction;
}

// A limit in bytes as the sentences give it: "1 MiB".
std::string size_text(std::uint64_t bytes, Language language)
{
    constexpr std::uint64_t mib = std::uint64_t{1} << 20U;
    if (bytes >= mib && bytes % mib == 0) {
        return std::to_string(bytes / mib) + " MiB";
    }
    return say(language, texts::bytes, bytes);
}

// Why a file was not taken, named as the hand-in names it.
std::string refusal_text(const Refused &refused, Language language)
{
    const std::string file = shown_name(refused.file);
    switch (refused.why) {
    case Refusal::link_outside:
        return say(language, texts::refused_link_outside, {file});
    case Refusal::broken_link:
        return say(language, texts::refused_broken_link, {file});
    case Refusal::link_to_folder:
        return say(language, texts::refused_link_to_folder, {file});
    case Refusal::hard_link:
        return say(language, texts::refused_hard_link, {file});
    case Refusal::not_a_file:
        return say(language, texts::refused_not_a_file, {file});
    case Refusal::too_large:
        return say(language, texts::refused_too_large, {file, size_text(refused.most, language)});
    case Refusal::unreadable:
        return say(language, texts::refused_unreadable, {file});
    case Refusal::too_deep:
        return say(language, texts::refused_too_deep, refused.most, {file});
    case Refusal::too_many:
        return say(language, texts::refused_too_many, refused.most, {file});
    }
    return say(language, texts::refused_unreadable, {file});
}

// The hand-in's other files not taken, a line each; past a few, a count.
std::string refused_lines(const LearnerOutcome &learner, Language language)
{
    constexpr std::size_t named = 10;
    std::string out;
    for (std::size_t i = 0; i < learner.refused.size() && i < named; ++i) {
        out += refusal_text(learner.refused[i], language) + "\n";
    }
    if (learner.refused.size() > named) {
        out += say(language, texts::refused_more, learner.refused.size() - named) + "\n";
    }
    return out;
}

} // namespace

std::vector<std::string> table_programs(const Report &report)
{
    if (report.learners.empty()) {
        return {"type_sizes", "rect_area", "rect_area_input"};
    }
    std::vector<std::string> names;
    for (const auto &p : report.learners.front().programs) {
        names.push_back(p.program);
    }
    return names;
}

// A program the first learner has and this one lacks is not handed in.
const ProgramOutcome &program_of(const LearnerOutcome &learner, const std::string &name)
{
    static const ProgramOutcome none;
    for (const auto &p : learner.programs) {
        if (p.program == name) {
            return p;
        }
    }
    return none;
}

const ProgramWords &words_of(const Report &report, const std::string &program)
{
    static const ProgramWords none;
    const auto found = report.words.find(program);
    return found == report.words.end() ? none : found->second;
}

std::string shown_name(std::string_view raw) { return terminal_safe(raw); }

namespace {

// The worst outranks a count: a program that hangs once shows only that.
// Of the exercise's cases where any failed: a robustness case's comes after.
Verdict worst(std::vector<const CaseOutcome *> failed)
{
    if (!failed.empty() && !failed.front()->robustness) {
        failed.erase(std::remove_if(failed.begin(), failed.end(),
                                    [](const CaseOutcome *c) { return c->robustness; }),
                     failed.end());
    }
    Verdict verdict = Verdict::failed;
    for (const CaseOutcome *c : failed) {
        const int rank = row_of(c->verdict).rank;
        if (rank > 0 && rank < row_of(verdict).rank) {
            verdict = c->verdict;
        }
    }
    return verdict;
}

} // namespace

std::string program_verdict(const ProgramOutcome &program)
{
    if (program.handed != Handed::ran) {
        return row_of(program.handed).name;
    }
    const auto failed = failed_cases(program);
    return verdict_name(failed.empty() ? Verdict::passed : worst(failed));
}

std::string cell(const ProgramOutcome &program, std::string_view target, Language language)
{
    if (program.handed != Handed::ran) {
        return say(language, *row_of(program.handed).cell, {target});
    }
    const auto failed = failed_cases(program);
    if (failed.empty()) {
        return say(language,
                   program.advice.empty() ? texts::cell_passed : texts::cell_passed_advice);
    }
    const Verdict verdict = worst(failed);
    if (verdict != Verdict::failed) {
        return say(language, cell_words(verdict));
    }
    return say(language, texts::cell_failed,
               {std::to_string(failed.size()), std::to_string(program.cases.size()),
                case_title(*first_failed(program), language)});
}

std::string first_failed_case(const ProgramOutcome &program)
{
    const CaseOutcome *first = first_failed(program);
    return first == nullptr ? "" : first->name;
}

bool passed(const ProgramOutcome &program)
{
    switch (program.handed) {
    case Handed::not_handed_in:
        return true;
    case Handed::did_not_build:
    case Handed::not_a_program:
    case Handed::refused:
        return false;
    case Handed::ran:
        break;
    }
    return failed_cases(program).empty();
}

std::string summary_table(const Report &report)
{
    const auto programs = table_programs(report);
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back();
    const std::string heading = say(report.language, texts::learner_heading);
    rows.back().push_back(heading);
    for (const auto &p : programs) {
        rows.back().push_back(shown_name(p));
    }
    for (const auto &learner : report.learners) {
        rows.emplace_back();
        rows.back().push_back(shown_name(learner.name));
        for (const auto &p : programs) {
            rows.back().push_back(
                shown_name(cell(program_of(learner, p), report.target, report.language)));
        }
    }

    std::vector<std::size_t> widths(programs.size() + 1, 0);
    widths[0] = shown_width(heading);
    for (const auto &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], shown_width(row[i]));
        }
    }

    std::vector<std::string> rule;
    rule.reserve(widths.size());
    for (const auto w : widths) {
        rule.emplace_back(w, '-');
    }
    rows.insert(rows.begin() + 1, rule);

    std::string table;
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                line += "  ";
            }
            line += row[i];
            line.append(widths[i] - shown_width(row[i]), ' ');
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        table += line + "\n";
    }
    for (const auto &folder : report.skipped) {
        table += say(report.language,
                     folder.why == Skip::hidden ? texts::skipped_hidden : texts::skipped_link,
                     {shown_name(folder.name)}) +
                 "\n";
    }
    return table;
}

// How many cases a list names before it says how many more there were:
// a learner with one mistake reads a screenful.
constexpr std::size_t named_cases = 5;

// An input as a list of cases shows it: its first characters.
std::string cut_short(const std::string &input)
{
    constexpr std::size_t longest = 24;
    if (input.size() <= longest) {
        return input;
    }
    // Cut before an escape or a character, not inside one.
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    const auto escape = input.rfind('\\', cut);
    if (escape != std::string::npos && cut - escape < 4) {
        cut = escape;
    }
    return input.substr(0, cut) + "...";
}

// A few of the cases named, then how many more there were: "a, b and 3
// more".
std::string named_few(const std::vector<std::string> &names, Language language)
{
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < named_cases; ++i) {
        out += (i > 0 ? ", " : "") + names[i];
    }
    if (names.size() > named_cases) {
        out += " " + say(language, texts::more_cases, names.size() - named_cases);
    }
    return out;
}

// What the compiler's messages say of a program, a hint a line.
std::string build_hints_text(const ProgramOutcome &p, Language language)
{
    std::string out;
    for (const auto &hint : p.build_hints) {
        out += say(language, texts::hint_label) + terminal_safe(build_hint_text(hint, language)) +
               "\n";
    }
    return out;
}

namespace {

// The cases not judged, a line each: what they hold and why.
std::string not_judged_lines(const ProgramOutcome &program, Language language)
{
    std::string out;
    for (const auto &c : program.cases) {
        if (c.verdict == Verdict::not_judged && !c.instructor) {
            out += say(language, texts::not_judged_case,
                       {case_title(c, language),
                        cut_short(shown_input(c.input, c.input_bytes, language)),
                        say(language, texts::bytes, c.input_bytes)}) +
                   "\n";
        }
    }
    return out;
}

// What a folder held, in a few names: "rect_area/ held Source.c and notes.txt".
std::string held_text(const Held &held, Language language)
{
    std::vector<std::string> names;
    for (const auto &name : held.names) {
        names.push_back(shown_name(name));
    }
    if (held.more > 0) {
        names.push_back(say(language, texts::held_more, held.more));
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0                  ? ""
                 : i + 1 == names.size() ? say(language, texts::and_last)
                                         : ", ") +
                names[i];
    }
    const std::string folder = shown_name(held.folder);
    if (held.folder.empty()) {
        return names.empty() ? say(language, texts::handin_held_nothing)
                             : say(language, texts::handin_held, {list});
    }
    return names.empty() ? say(language, texts::folder_held_nothing, {folder})
                         : say(language, texts::folder_held, {folder, list});
}

} // namespace

std::string program_feedback(const ProgramOutcome &p, const Report &report)
{
    // Each difference once: the first case that shows it in full, the
    // others that show it only by name and input; three differences so, the
    // rest by name.
    constexpr std::size_t shown_differences = 3;
    // A compiler's lines keep their ends and tabs.
    constexpr std::string_view layout = "\t\n";
    const Language language = report.language;
    std::string out;
    if (p.handed == Handed::not_handed_in && p.held) {
        out += say(language, texts::not_found_held,
                   {p.program, held_text(*p.held, language),
                    say(language, texts::layouts_expected, {p.program})}) +
               "\n";
    }
    if (p.handed == Handed::refused) {
        out += p.program + ": " + cell(p, report.target, language) + ": " +
               refusal_text(p.refused, language) + "\n";
    }
    else if (p.handed == Handed::not_a_program ||
             (p.handed == Handed::did_not_build && p.not_compiled)) {
        // Not the compiler's words but the check's: why it never ran one.
        out += p.program + ": " + cell(p, report.target, language) + ": " +
               one_line(terminal_safe(p.build_errors, layout)) + "\n";
    }
    else if (p.handed == Handed::did_not_build) {
        if (!p.build_hints.empty()) {
            out += say(language, compile_hints::explained, {p.program}) + "\n" +
                   indented(build_hints_text(p, language), 4);
        }
        out += say(language, texts::first_errors, {p.program}) + "\n" +
               indented(terminal_safe(p.build_errors, layout), 4);
    }
    else if (p.handed == Handed::ran) {
        const auto failed = failed_cases(p);
        if (!failed.empty()) {
            out += p.program + ": " + cell(p, report.target, language) + "\n";
            // Where a program fails, its compiler's warnings may say why.
            out += indented(build_hints_text(p, language), 4);
        }
        const ProgramWords &words = words_of(report, p.program);
        const auto alike = alike_groups(failed);
        std::string instructor;
        for (const auto *c : failed) {
            // The instructor's cases by name and verdict alone.
            if (c->instructor) {
                instructor += instructor_case_text(*c, words, language) + "\n";
            }
        }
        std::vector<std::string> rest;
        for (std::size_t g = 0; g < alike.size(); ++g) {
            const auto &group = alike[g];
            if (g >= shown_differences) {
                for (const auto *c : group) {
                    rest.push_back(case_title(*c, language));
                }
                continue;
            }
            const CaseOutcome &first = *group.front();
            out += say(language, texts::case_input,
                       {case_title(first, language),
                        shown_input(first.input, first.input_bytes, language)}) +
                   "\n" + indented(case_details(first, words, language), 4);
            // The learner's own shell first, then a POSIX shell's.
            const auto commands = split_lines(first.command);
            for (std::size_t i = 0; i < commands.size(); ++i) {
                out += say(language, i == 0 ? texts::see_it_yourself : texts::see_it_in_sh,
                           {one_line(commands[i])}) +
                       "\n";
            }
            if (commands.empty() && !say(language, first.input_holds).empty()) {
                out += say(language, texts::input_holds, {say(language, first.input_holds)}) + "\n";
            }
            if (group.size() > 1) {
                out += say(language, texts::same_difference, group.size() - 1) + "\n";
                for (std::size_t i = 1; i < group.size() && i <= named_cases; ++i) {
                    out +=
                        "    " + case_title(*group[i], language) + " (" +
                        cut_short(shown_input(group[i]->input, group[i]->input_bytes, language)) +
                        ")\n";
                }
                if (group.size() - 1 > named_cases) {
                    out += "    " +
                           say(language, texts::more_cases, group.size() - 1 - named_cases) + "\n";
                }
            }
        }
        if (!rest.empty()) {
            out += say(language, texts::also_failed, {named_few(rest, language)}) + "\n";
        }
        out += instructor;
        out += not_judged_lines(p, language);
    }
    return out;
}

std::string refused_feedback(const LearnerOutcome &learner, Language language)
{
    return refused_lines(learner, language);
}

std::string advice_feedback(const LearnerOutcome &learner, Language language)
{
    std::string out;
    // Advice once for the learner, with the programs it holds for.
    std::vector<std::pair<std::string, std::string>> advice;
    for (const auto &p : learner.programs) {
        for (const auto &id : p.advice) {
            const std::string text = advice_text(id, language);
            auto same = std::find_if(advice.begin(), advice.end(),
                                     [&](const auto &a) { return a.second == text; });
            if (same == advice.end()) {
                advice.emplace_back(p.program, text);
            }
            else {
                same->first += ", " + p.program;
            }
        }
    }
    for (const auto &[programs, text] : advice) {
        out += say(language, texts::advice_for, {programs, text}) + "\n";
    }
    return out;
}

std::string program_advice(const ProgramOutcome &program, Language language)
{
    LearnerOutcome alone;
    alone.programs.push_back(program);
    return advice_feedback(alone, language);
}

std::string feedback(const Report &report)
{
    std::string out;
    for (const auto &learner : report.learners) {
        // What was not taken first: it may be why a program did not build.
        std::string about = refused_feedback(learner, report.language);
        for (const auto &p : learner.programs) {
            about += program_feedback(p, report);
        }
        about += advice_feedback(learner, report.language);
        if (!about.empty()) {
            out += "\n== " + shown_name(learner.name) + " ==\n" + about;
        }
    }
    return out;
}

std::string junit_xml(const Report &report)
{
    const Language language = report.language;
    // A suite's time is the sum of its cases' times as they are written,
    // each rounded to the millisecond, and the file's the sum of its
    // suites': a reader who adds up the cases gets the very figure. The
    // instructor's cases, written without one, add nothing.
    std::uint64_t all_millis = 0;
    std::string xml;
    for (const auto &learner : report.learners) {
        const std::string learner_name = attribute(learner.name);
        std::string cases;
        int tests = 0;
        int failures = 0;
        int skipped = 0;
        std::uint64_t suite_millis = 0;
        // An instructor's case has no time: how long a program takes on
        // it is a value that program chose, and could tell its input in.
        const auto open = [&](const std::string &name, double seconds, bool timed = true) {
            ++tests;
            cases += "    <testcase classname=\"" + learner_name + "\" name=\"" + attribute(name);
            if (timed) {
                const std::uint64_t millis = millis_of(seconds);
                suite_millis += millis;
                cases += "\" time=\"" + seconds_text(millis);
            }
            cases += "\">";
        };
        for (const auto &p : learner.programs) {
            switch (p.handed) {
            case Handed::not_handed_in:
                open(p.program, 0);
                ++skipped;
                cases += "<skipped message=\"" +
                         attribute(say(language, texts::cell_not_handed_in)) + "\"/></testcase>\n";
                continue;
            case Handed::did_not_build:
                open(p.program + ".build", 0);
                ++failures;
                cases += "<failure message=\"" +
                         attribute(say(language, texts::cell_did_not_build)) + "\">" +
                         content(p.build_errors) + "</failure></testcase>\n";
                continue;
            case Handed::not_a_program:
                open(p.program, 0);
                ++failures;
                cases += "<failure message=\"" + attribute(cell(p, report.target, language)) +
                         "\">" + content(p.build_errors) + "</failure></testcase>\n";
                continue;
            case Handed::refused:
                open(p.program, 0);
                ++failures;
                cases += "<failure message=\"" + attribute(cell(p, report.target, language)) +
                         "\">" + content(refusal_text(p.refused, language)) +
                         "</failure></testcase>\n";
                continue;
            case Handed::ran:
                break;
            }
            // The advice goes with the program's first case.
            std::string advice;
            for (const auto &a : p.advice) {
                advice += (advice.empty() ? "" : "\n") + say(language, texts::advice_label) +
                          advice_text(a, language);
            }
            std::string system_out =
                advice.empty() ? "" : "<system-out>" + content(advice) + "</system-out>";
            for (const auto &c : p.cases) {
                open(p.program + "." + c.name, c.seconds, !c.instructor);
                if (is_failure(c.verdict) && c.instructor) {
                    ++failures;
                    cases +=
                        "<failure message=\"" + attribute(say(language, verdict_words(c.verdict))) +
                        "\">" +
                        content(instructor_case_text(c, words_of(report, p.program), language)) +
                        "</failure>";
                }
                else if (is_failure(c.verdict)) {
                    ++failures;
                    cases += "<failure message=\"" +
                             attribute(say(language, verdict_words(c.verdict))) + "\">" +
                             content(say(language, texts::input_label) +
                                     shown_input(c.input, c.input_bytes, language) + "\n" +
                                     case_details(c, words_of(report, p.program), language)) +
                             "</failure>";
                }
                else if (c.verdict == Verdict::not_judged) {
                    ++skipped;
                    cases += "<skipped message=\"" +
                             attribute(say(language, texts::verdict_not_judged)) + "\"/>";
                }
                else if (c.verdict == Verdict::not_run) {
                    ++skipped;
                    cases += "<skipped message=\"" + attribute(say(language, texts::not_run_why)) +
                             "\"/>";
                }
                cases += system_out + "</testcase>\n";
                system_out.clear();
            }
        }
        xml += "  <testsuite name=\"";
        xml += learner_name;
        xml += "\" tests=\"" + std::to_string(tests);
        xml += "\" failures=\"" + std::to_string(failures);
        xml += R"(" errors="0" skipped=")" + std::to_string(skipped);
        xml += "\" time=\"" + seconds_text(suite_millis) + "\">\n";
        all_millis += suite_millis;
        xml += cases;
        if (!learner.refused.empty()) {
            // The files not taken are the learner's, not a program's.
            xml +=
                "    <system-out>" + content(refused_lines(learner, language)) + "</system-out>\n";
        }
        xml += "  </testsuite>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" +
           attribute(say(language, texts::suites_name)) + "\" time=\"" + seconds_text(all_millis) +
           "\">\n" + xml + "</testsuites>\n";
}

} // namespace check

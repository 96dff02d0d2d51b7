#include "report/feedback.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"
#include "report/details.hpp"
#include "report/words.hpp"

#include <algorithm>

namespace check {
namespace {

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

// The check's own sentences on lines of at most 200 characters, broken
// where a phrase ends (wrapped). The program's own output is listed cut
// short, not here.
std::string fitted(std::string_view text)
{
    constexpr std::size_t widest = 200;
    return wrapped(text, widest);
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

// Whether an input is text one could type: valid UTF-8 with no control
// character but tab and the line ends.
bool typable(std::string_view input)
{
    for (std::size_t at = 0; at < input.size();) {
        const Char c = decode(input, at);
        if (c.length == 0 ||
            (is_control(c.code) && c.code != '\t' && c.code != '\r' && c.code != '\n')) {
            return false;
        }
        at += c.length;
    }
    return true;
}

// A case's input as the feedback names it: as it is where one could type
// it, else by what it holds ("65 536 random bytes") or its size.
std::string input_named(const CaseOutcome &c, Language language, bool cut)
{
    if (!typable(c.input)) {
        const std::string holds = say(language, c.input_holds);
        return holds.empty() ? say(language, texts::bytes, c.input_bytes) : holds;
    }
    const std::string shown = shown_input(c.input, c.input_bytes, language);
    return cut ? cut_short(shown) : shown;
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

// The cases not judged, a line each: what they hold and why.
std::string not_judged_lines(const ProgramOutcome &program, Language language)
{
    std::string out;
    for (const auto &c : program.cases) {
        if (c.verdict == Verdict::not_judged && !c.instructor) {
            out += say(language,
                       program.own_scanf ? texts::not_judged_own_scanf : texts::not_judged_case,
                       {case_title(c, language), input_named(c, language, true),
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
        names.push_back(shown_path(shown_name(name)));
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
    const std::string folder = shown_path(shown_name(held.folder) + "/");
    if (held.folder.empty()) {
        return names.empty() ? say(language, texts::handin_held_nothing)
                             : say(language, texts::handin_held, {list});
    }
    return names.empty() ? say(language, texts::folder_held_nothing, {folder})
                         : say(language, texts::folder_held, {folder, list});
}

// A group of cases that fail alike: its first case in full, with how to
// see it oneself, then the others by name and input.
std::string group_text(const std::vector<const CaseOutcome *> &group, const ProgramWords &words,
                       Language language)
{
    std::string out;
    const CaseOutcome &first = *group.front();
    out += say(language, texts::case_input,
               {case_title(first, language), input_named(first, language, false)}) +
           "\n" + fitted(indented(case_details(first, words, language), 4));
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
            // "(none)" in brackets of its own would read "((none))".
            const bool empty = group[i]->input_bytes == 0;
            out += "    " + case_title(*group[i], language) + " (" +
                   (empty ? say(language, texts::listed_no_input)
                          : input_named(*group[i], language, true)) +
                   ")\n";
        }
        if (group.size() - 1 > named_cases) {
            out += "    " + say(language, texts::more_cases, group.size() - 1 - named_cases) + "\n";
        }
    }
    return out;
}

// What the feedback says of a program that ran: its failed cases.
std::string ran_feedback(const ProgramOutcome &p, const Report &report)
{
    // Each difference once: the first case that shows it in full, the
    // others that show it only by name and input; three differences so, the
    // rest by name.
    constexpr std::size_t shown_differences = 3;
    const Language language = report.language;
    std::string out;
    const auto failed = failed_cases(p);
    const ProgramWords &words = words_of(report, p.program);
    // The runtime only where its sizes are what was printed wrong.
    const bool sizes_differ =
        words.prints_sizes && std::any_of(failed.begin(), failed.end(), [](const auto *c) {
            return std::any_of(c->findings.begin(), c->findings.end(),
                               [](const Finding &f) { return f.fact == Fact::stdout_differs; });
        });
    if (!failed.empty()) {
        out += p.program + ": " + cell(p, report.shown_target(), language) + "\n";
        if (!p.runtime.first.empty() && sizes_differ) {
            out += "    " +
                   say(language, texts::runtime_sizes, {p.runtime.first, p.runtime.second}) + "\n";
        }
        // Where a program fails, its compiler's warnings may say why.
        out += indented(build_hints_text(p, language), 4);
    }
    const auto alike = alike_groups(failed);
    std::string instructor;
    for (const auto *c : failed) {
        // The instructor's cases by name and verdict alone.
        if (c->instructor) {
            instructor += instructor_case_text(*c, words, language) + "\n";
        }
    }
    // Where the first difference has a hint, it names the mistake: a later
    // one without a hint of its own is most likely the same mistake seen
    // on another case, named with the rest, so that one mistake reads on
    // one screen.
    const auto hinted_group = [](const std::vector<const CaseOutcome *> &group) {
        const auto &findings = group.front()->findings;
        return std::any_of(findings.begin(), findings.end(),
                           [](const Finding &f) { return !f.hint.id.empty(); });
    };
    const bool first_hinted = !alike.empty() && hinted_group(alike.front());
    std::vector<std::string> rest;
    for (std::size_t g = 0; g < alike.size(); ++g) {
        const auto &group = alike[g];
        if (g >= shown_differences || (g > 0 && first_hinted && !hinted_group(group))) {
            for (const auto *c : group) {
                rest.push_back(case_title(*c, language));
            }
            continue;
        }
        out += group_text(group, words, language);
    }
    if (!rest.empty()) {
        out += say(language, texts::also_failed, {named_few(rest, language)}) + "\n";
    }
    out += instructor;
    out += not_judged_lines(p, language);
    return out;
}

// Whether a failed case of the program has the hint of this id.
bool hinted(const ProgramOutcome &p, std::string_view id)
{
    return std::any_of(p.cases.begin(), p.cases.end(), [&](const CaseOutcome &c) {
        return is_failure(c.verdict) &&
               std::any_of(c.findings.begin(), c.findings.end(),
                           [&](const Finding &f) { return f.hint.id == id; });
    });
}

} // namespace

std::string program_feedback(const ProgramOutcome &p, const Report &report)
{
    // A compiler's lines keep their ends and tabs.
    constexpr std::string_view layout = "\t\n";
    const Language language = report.language;
    std::string out;
    if (p.handed == Handed::not_handed_in && p.held) {
        out += say(language, texts::not_found_held,
                   {p.program, held_text(*p.held, language),
                    say(language, texts::layouts_expected,
                        {p.program, shown_path(p.program + "/")})}) +
               "\n";
    }
    if (p.handed == Handed::refused) {
        out += p.program + ": " + cell(p, report.shown_target(), language) + ": " +
               refusal_text(p.refused, language) + "\n";
    }
    else if (p.handed == Handed::not_a_program || p.handed == Handed::no_compiler ||
             (p.handed == Handed::did_not_build && p.not_compiled)) {
        // Not the compiler's words but the check's: why it never ran one.
        out += p.program + ": " + cell(p, report.shown_target(), language) + ": " +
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
        out += ran_feedback(p, report);
    }
    return out;
}

std::string advice_feedback(const LearnerOutcome &learner, Language language)
{
    std::string out;
    // Advice once for the learner, with the programs it holds for.
    std::vector<std::pair<std::string, std::string>> advice;
    for (const auto &p : learner.programs) {
        for (const auto &id : p.advice) {
            // What a failed case's hint says already is not said again.
            if (hinted(p, id)) {
                continue;
            }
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
        out += fitted(say(language, texts::advice_for, {programs, text}) + "\n");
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

} // namespace check

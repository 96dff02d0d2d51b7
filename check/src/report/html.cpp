/*
 * Builds the class page as one string, section by section. class_report_html writes the head and
 * the introduction, then appends what grid, mistakes and how_it_ran return; these share no state
 * and read only the report. Text from the report or the message catalogue passes through
 * html_escaped once on its way in, by itself or by way of html_text or name_html. In the grid each
 * cell shows a verdict, and opens_to folds the longer feedback behind it. common_mistakes counts
 * learners for each hint, and mistakes turns that list into a table.
 */
#include "report/html.hpp"

#include "base/messages.hpp"
#include "report/details.hpp"
#include "report/feedback.hpp"
#include "report/score.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace check {
namespace {

// The page's only style. Where a colour would not show, the words say it.
constexpr const char *style = R"(:root{color-scheme:light}
body{font-family:system-ui,sans-serif;line-height:1.4;margin:1rem;color:#111;background:#fff}
h1{font-size:1.5rem;margin:0 0 .25rem}
h2{font-size:1.2rem;margin:1.5rem 0 .25rem}
.grid{overflow-x:auto}
table{border-collapse:collapse}
th,td{border:1px solid #888;padding:.3rem .5rem;text-align:left;vertical-align:top}
thead th{background:#eee}
tbody th,tfoot th{position:sticky;left:0;z-index:1;background:#fff;font-weight:normal;
min-width:6rem;max-width:14rem;overflow-wrap:anywhere}
tfoot th,tfoot td{font-weight:bold}
td.v{background:#ffe3bf;color:#4a2700}
td.v-passed{background:#d3edd9;color:#0b3d17}
td.v-failed,td.v-did_not_build,td.v-no_compiler{background:#f8d3d6;color:#5c0b12}
td.v-not_handed_in{background:#e8e8e8;color:#333}
td.number{text-align:right;white-space:nowrap}
summary{cursor:pointer}
pre{white-space:pre-wrap;overflow-wrap:anywhere;font-size:.8rem;min-width:16rem;max-width:40rem;
margin:.3rem 0 0}
@media (max-width:600px){body{margin:.5rem}th,td{padding:.25rem .35rem}pre{min-width:12rem}}
@media print{body{margin:0}.grid{overflow:visible}tbody th,tfoot th{position:static}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}tr{break-inside:avoid}}
)";

// A text from a learner, or drawn from one, as visible text fit for HTML;
// the control bytes of `keep` stay as layout.
std::string html_text(std::string_view text, std::string_view keep = {})
{
    // Escaping comes last, so that whatever terminal_safe writes in place of a byte is escaped
    // too.
    return html_escaped(terminal_safe(text, keep));
}

std::string name_html(std::string_view name) { return html_escaped(shown_name(name)); }

// Compares the verdict's name, the same word that picks the cell's colour class, so the footer's
// count agrees with the cells shown as passed.
bool passed_all(const ProgramOutcome &program) { return program_verdict(program) == "passed"; }

// Words and a place to open them: a <details> where there is more to say.
std::string opens_to(const std::string &words_html, const std::string &more)
{
    // `words_html` goes in as it stands, so the caller must have escaped it; `more` is raw text
    // and is escaped here. Passing escaped text as `more` would show the references themselves.
    // With nothing more to say the words stand alone, with nothing to click.
    if (more.empty()) {
        return words_html;
    }
    // Tabs and newlines are kept because a pre element shows them as layout; the other calls of
    // html_text in this page keep no control bytes.
    return "<details><summary>" + words_html + "</summary><pre>" + html_text(more, "\t\n") +
           "</pre></details>";
}

// One row a learner: the name, a cell for each program, then the points. The header, the rows and
// the footer must have the same number of cells, so all three follow `programs` and the rows'
// points_cells must match points_headings in number and order.
std::string grid(const Report &report)
{
    const Language language = report.language;
    const auto programs = table_programs(report);
    const auto points_columns = points_headings(report);
    std::string out = "<div class=\"grid\"><table>\n<thead><tr><th scope=\"col\">" +
                      html_escaped(say(language, texts::learner_heading)) + "</th>";
    for (const auto &p : programs) {
        out += "<th scope=\"col\">" + name_html(p) + "</th>";
    }
    for (const auto &heading : points_columns) {
        out += "<th scope=\"col\">" + html_escaped(heading) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    // One counter a column, under the same index as `programs`. They fill while the rows are
    // written, so the footer can only come after the rows.
    std::vector<std::size_t> passes(programs.size(), 0);
    for (const auto &learner : report.learners) {
        out += "<tr><th scope=\"row\">" +
               opens_to(name_html(learner.name), refused_feedback(learner, language)) + "</th>";
        for (std::size_t i = 0; i < programs.size(); ++i) {
            // Looked up by the column's name, not by position, so that a cell belongs to its
            // heading whatever the order of the learner's programs.
            const ProgramOutcome &p = program_of(learner, programs[i]);
            passes[i] += passed_all(p) ? 1U : 0U;
            // A verdict of "failed" gives the classes "v v-failed". The style's rules for the two
            // weigh the same, so the later one wins: td.v has to stay before the td.v-... rules,
            // and a verdict without a rule of its own keeps the colour of td.v.
            out += "<td class=\"v v-" + html_escaped(program_verdict(p)) + "\">" +
                   opens_to(html_text(cell(p, report.shown_target(), language)),
                            program_feedback(p, report) + program_advice(p, language)) +
                   "</td>";
        }
        for (const auto &points : points_cells(learner, report)) {
            out += "<td class=\"number\">" + html_escaped(points) + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n<tfoot><tr><th scope=\"row\">" +
           html_escaped(say(language, texts::html_passed_row)) + "</th>";
    // The total is every learner in the report, also those who did not hand the program in: 18
    // passes among 20 learners read as 18 of 20.
    const std::string all = std::to_string(report.learners.size());
    for (const auto count : passes) {
        out += "<td class=\"number\">" +
               html_escaped(say(language, texts::html_of, {std::to_string(count), all})) + "</td>";
    }
    // Points have no total in the footer; the empty cells keep its row as wide as the others.
    for (std::size_t i = 0; i < points_columns.size(); ++i) {
        out += "<td></td>";
    }
    return out + "</tr></tfoot>\n</table></div>\n";
}

std::string mistakes(const Report &report)
{
    const Language language = report.language;
    std::string out = "<h2>" + html_escaped(say(language, texts::html_mistakes_heading)) +
                      "</h2>\n<p>" + html_escaped(say(language, texts::html_mistakes_help)) +
                      "</p>\n";
    const auto found = common_mistakes(report);
    // With no mistakes a sentence stands in place of the table, under the same heading.
    if (found.empty()) {
        return out + "<p>" + html_escaped(say(language, texts::html_no_mistakes)) + "</p>\n";
    }
    out += "<table class=\"mistakes\">\n<thead><tr><th scope=\"col\">" +
           html_escaped(say(language, texts::html_mistakes_learners)) + "</th><th scope=\"col\">" +
           html_escaped(say(language, texts::html_mistakes_hint)) + "</th></tr></thead>\n<tbody>\n";
    for (const auto &mistake : found) {
        out += "<tr><td class=\"number\">" + std::to_string(mistake.learners) + "</td><td>" +
               html_text(mistake.text) + "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// How the programs were confined, then the notes and the skipped folders together in one list.
std::string how_it_ran(const Report &report)
{
    std::string out = "<h2>" + html_escaped(say(report.language, texts::html_notes_heading)) +
                      "</h2>\n<p>" + html_text(report.confinement) + "</p>\n";
    std::string items;
    for (const auto &note : report.notes) {
        items += "<li>" + html_text(note) + "</li>\n";
    }
    // The name is made showable before it goes into the sentence, and the sentence is escaped as a
    // whole. Using name_html here would escape the name twice.
    for (const auto &folder : report.skipped) {
        items += "<li>" +
                 html_escaped(
                     say(report.language,
                         folder.why == Skip::hidden ? texts::skipped_hidden : texts::skipped_link,
                         {shown_name(folder.name)})) +
                 "</li>\n";
    }
    // The list is left out when it would have no items.
    return items.empty() ? out : out + "<ul>\n" + items + "</ul>\n";
}

} // namespace

// Goes byte by byte, which leaves UTF-8 whole: the five characters are ASCII and never occur
// inside a longer sequence. A second pass would escape the ampersands of the first, so a text must
// go through once only.
std::string html_escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// `order` keeps the keys as they first occur, `by_key` the text and the count of each, since a map
// alone would lose the order of occurrence.
std::vector<CommonMistake> common_mistakes(const Report &report)
{
    // A hint of the exercise's own is its program's; the catalogue's are
    // the same whichever program gave them.
    std::vector<std::string> order;
    std::map<std::string, CommonMistake> by_key;
    for (const auto &learner : report.learners) {
        // The keys this learner is already counted for, over all their programs: a catalogue hint
        // found in three cases of two programs adds 1, not 3.
        std::vector<std::string> had;
        for (const auto &p : learner.programs) {
            const ProgramWords &words = words_of(report, p.program);
            for (const auto &c : p.cases) {
                if (c.instructor) {
                    continue;
                }
                for (const auto &f : c.findings) {
                    const Hint &hint = f.hint;
                    if (hint.id.empty()) {
                        continue;
                    }
                    const bool own = words.hints.count(hint.id) != 0;
                    // The program's name in the key keeps two exercises' own hints apart when
                    // their ids are the same. For program "a" and id "h" the key is "a", a newline
                    // and "h"; a catalogue hint is just "h".
                    const std::string key = own ? p.program + "\n" + hint.id : hint.id;
                    if (std::find(had.begin(), had.end(), key) != had.end()) {
                        continue;
                    }
                    const auto known = by_key.find(key);
                    if (known == by_key.end()) {
                        std::string text = hint_text(hint, words, report.language);
                        if (text.empty()) {
                            // Skipped before anything is stored, so that no mistake without a text
                            // reaches the table.
                            continue; // an id with no words
                        }
                        order.push_back(key);
                        // Starts at 0 because the increment below counts this learner as well.
                        by_key[key] = CommonMistake{std::move(text), 0};
                    }
                    ++by_key[key].learners;
                    had.push_back(key);
                }
            }
        }
    }
    std::vector<CommonMistake> found;
    found.reserve(order.size());
    for (const auto &key : order) {
        found.push_back(by_key[key]);
    }
    // Stable, so that equal counts stay as they first occurred: 2, 5, 2 becomes 5, then the first
    // 2, then the other.
    std::stable_sort(
        found.begin(), found.end(),
        [](const CommonMistake &a, const CommonMistake &b) { return a.learners > b.learners; });
    return found;
}

std::string class_report_html(const Report &report)
{
    const Language language = report.language;
    // Escaped once here and used twice, in the head and as the page's heading.
    const std::string title = html_escaped(say(language, texts::html_title));
    std::string out = "<!DOCTYPE html>\n<html lang=\"";
    out += language == Language::cs ? "cs" : "en";
    out += "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           title + "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n<h1>" + title +
           "</h1>\n<p>" +
           html_text(say(language, texts::html_learners, report.learners.size(),
                         {report.shown_target()})) +
           "</p>\n<h2>" + html_escaped(say(language, texts::html_grid_heading)) + "</h2>\n<p>" +
           html_escaped(say(language, texts::html_grid_help)) + "</p>\n";
    out += grid(report);
    out += mistakes(report);
    out += how_it_ran(report);
    return out + "</body>\n</html>\n";
}

} // namespace check

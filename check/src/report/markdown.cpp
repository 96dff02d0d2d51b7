#include "report/markdown.hpp"

#include "base/messages.hpp"
#include "base/text.hpp"
#include "report/feedback.hpp"
#include "report/score.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cctype>

namespace check {
namespace {

// What starts or ends markup anywhere in a line: escapes, code, emphasis,
// links, strikethrough, math, headings' closing marks and table cells.
constexpr std::string_view inline_markup = "\\`*_[]~$#|";
// What starts a block only at a line's start.
constexpr std::string_view leading_markup = "+-=>";

std::string row(const std::vector<std::string> &cells)
{
    std::string line = "|";
    for (const auto &c : cells) {
        line += " " + c + " |";
    }
    return line + "\n";
}

} // namespace

std::string markdown_inline(std::string_view text)
{
    const std::string shown = shown_name(text);
    std::string out;
    out.reserve(shown.size());
    // "1. " or "1) " starts a list: the mark after the digits is escaped.
    std::size_t digits = 0;
    while (digits < shown.size() && std::isdigit(static_cast<unsigned char>(shown[digits])) != 0) {
        ++digits;
    }
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const char c = shown[at];
        if (c == '<') {
            out += "&lt;";
        }
        else if (c == '>') {
            out += "&gt;";
        }
        else if (c == '&') {
            out += "&amp;";
        }
        else if (c == '@') {
            // GitHub makes "@name" a mention after the Markdown is read, so
            // that "\@" is no escape: a zero-width space between the two
            // shows the @ as it is, and breaks an e-mail's autolink too.
            out += "@&#8203;";
        }
        else if (inline_markup.find(c) != std::string_view::npos ||
                 (at == 0 && leading_markup.find(c) != std::string_view::npos) ||
                 (at == digits && digits > 0 && (c == '.' || c == ')'))) {
            out += '\\';
            out += c;
        }
        else {
            out += c;
        }
    }
    return out;
}

std::string markdown_code_block(std::string_view text)
{
    std::string body = terminal_safe(text, "\t\n");
    if (!body.empty() && body.back() != '\n') {
        body += '\n';
    }
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : body) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    return fence + "text\n" + body + fence + "\n";
}

std::string report_markdown(const Report &report)
{
    const Language language = report.language;
    const auto programs = table_programs(report);
    std::string out = "## " + say(language, texts::markdown_title) + "\n\n";

    std::vector<std::string> heading{say(language, texts::learner_heading)};
    for (const auto &p : programs) {
        heading.push_back(markdown_inline(p));
    }
    for (const auto &points : points_headings(report)) {
        heading.push_back(markdown_inline(points));
    }
    out += row(heading);
    out += row(std::vector<std::string>(heading.size(), "---"));
    for (const auto &learner : report.learners) {
        std::vector<std::string> cells{markdown_inline(learner.name)};
        for (const auto &p : programs) {
            cells.push_back(
                markdown_inline(cell(program_of(learner, p), report.shown_target(), language)));
        }
        for (const auto &points : points_cells(learner, report)) {
            cells.push_back(markdown_inline(points));
        }
        out += row(cells);
    }
    if (!report.skipped.empty()) {
        out += "\n";
        for (const auto &folder : report.skipped) {
            out += "- " +
                   markdown_inline(
                       say(language,
                           folder.why == Skip::hidden ? texts::skipped_hidden : texts::skipped_link,
                           {shown_name(folder.name)})) +
                   "\n";
        }
    }

    std::string said;
    for (const auto &learner : report.learners) {
        // What was not taken first: it may be why a program did not build.
        std::string about = refused_feedback(learner, language);
        for (const auto &p : learner.programs) {
            about += program_feedback(p, report);
        }
        about += advice_feedback(learner, language);
        if (!about.empty()) {
            said += "\n### " + markdown_inline(learner.name) + "\n\n" + markdown_code_block(about);
        }
    }
    if (!said.empty()) {
        out += "\n## " + say(language, texts::markdown_feedback) + "\n" + said;
    }
    return out;
}

} // namespace check

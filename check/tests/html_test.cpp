/*
 * Builds class reports in memory, has check::class_report_html turn them into a page, and searches
 * the resulting string for what a reader should find. Small builders make cases and findings,
 * which the fixtures wrap into programs and learners. On the way back, rows_of cuts a table into
 * cells to be compared by position, while check_markup scans the whole page for tags, attributes
 * or references that are not on its lists. The tests share no state, since each fills a Report of
 * its own, though some change theirs and render it again. common_mistakes is also called directly,
 * so its counts are checked both before and after rendering.
 */
#include "base/text.hpp"
#include "outcomes.hpp"
#include "report/html.hpp"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::not_ran;
using fixtures::ran;

using check::CaseOutcome;
using check::Fact;
using check::Finding;
using check::Handed;
using check::LearnerOutcome;
using check::ProgramOutcome;
using check::Report;
using check::Verdict;

// Verdict and findings are taken as given and not held against each other: a failed case may come
// without a finding, which is enough where a test looks only at verdicts and counts.
CaseOutcome case_of(std::string name, Verdict verdict, std::vector<Finding> findings = {})
{
    CaseOutcome c;
    c.name = std::move(name);
    c.verdict = verdict;
    c.input = "3 4\n";
    // Kept equal to the length of the input above, 4 bytes for "3 4\n"; change the two together.
    c.input_bytes = c.input.size();
    c.findings = std::move(findings);
    return c;
}

// A finding whose mistake has the hint `id`, about `line`, quoting `text`.
Finding hinted(std::string id, int line = 0, std::string text = "",
               Fact fact = Fact::stdout_differs)
{
    Finding f;
    f.fact = fact;
    f.hint = {std::move(id), line, std::move(text)};
    // Only a difference of stdout needs two texts to compare. For another fact the difference
    // stays empty, and the caller fills in what that fact needs, as the hostile names test does
    // with received.
    if (fact == Fact::stdout_differs) {
        f.difference.expected = {"a\n", "b\n"};
        f.difference.received = {"a\n", "b"};
        // The lists differ in the second line, where "b" lacks its newline. Column 2 is the place
        // just after the b, counted from 1, so the position agrees with the texts.
        f.difference.line = 2;
        f.difference.column = 2;
    }
    return f;
}

// The text after the first `from` and before the next `to`, without either. A missing marker ends
// the test case here, before npos can enter the arithmetic below. With several matches the first
// one wins, so a caller after a later table has to cut the page first.
std::string between(const std::string &text, const std::string &from, const std::string &to)
{
    const auto start = text.find(from);
    REQUIRE(start != std::string::npos);
    // The search starts behind `from`, so an end marker earlier in the text is not taken for this
    // one.
    const auto end = text.find(to, start + from.size());
    REQUIRE(end != std::string::npos);
    return text.substr(start + from.size(), end - start - from.size());
}

// The rows of a part of a table, <tbody> or <tfoot>: each cell's opening
// tag with what it holds.
std::vector<std::vector<std::string>> rows_of(const std::string &html, const std::string &part)
{
    // The tags are matched literally, so a part or a row written with an attribute would not be
    // found. For <tbody><tr><td>1</td></tr></tbody> the result is one row with the one cell
    // "<td>1": the opening tag stays, for its class and scope to be compared, and the closing tag
    // goes.
    const std::string section = between(html, "<" + part + ">", "</" + part + ">");
    std::vector<std::vector<std::string>> rows;
    for (auto at = section.find("<tr>"); at != std::string::npos;
         at = section.find("<tr>", at + 1)) {
        // The 4 is the length of "<tr>", taken off at the front and again from the length, which
        // is counted from `at`.
        const std::string row = section.substr(at + 4, section.find("</tr>", at) - at - 4);
        rows.emplace_back();
        for (std::size_t cell = row.find("<t"); cell != std::string::npos;
             cell = row.find("<t", cell + 1)) {
            // A row may mix both kinds, as a learner's row does with its name in a th and its
            // verdicts in td, so the closing tag is chosen for each cell.
            const bool header = row.compare(cell, 3, "<th") == 0;
            const std::string close = header ? "</th>" : "</td>";
            const auto end = row.find(close, cell);
            rows.back().push_back(row.substr(cell, end - cell));
            // Going on from the closing tag keeps what is inside the cell from being searched for
            // more cells.
            cell = end;
        }
    }
    return rows;
}

std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    // Moves on by one character and not by the length of the part, so overlapping matches count
    // too: "aa" is in "aaa" twice.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Whether every tag of the page is one the renderer writes, with the
// attributes it writes, and every & a reference it writes: what a name or an
// output could slip in would be neither.
void check_markup(const std::string &html)
{
    const std::set<std::string> tags = {"!DOCTYPE", "html",    "head",  "meta", "title", "style",
                                        "body",     "h1",      "h2",    "p",    "div",   "table",
                                        "thead",    "tbody",   "tfoot", "tr",   "th",    "td",
                                        "details",  "summary", "pre",   "ul",   "li"};
    const std::set<std::string> attributes = {"lang",    "charset", "name",
                                              "content", "class",   "scope"};
    const auto style_start = html.find("<style>");
    const auto style_end = html.find("</style>");
    REQUIRE(style_start != std::string::npos);
    // Every < outside the style has to open a listed tag, so one left unescaped in a name or an
    // output fails either for want of a > or by its tag name. The style's own two tags are still
    // checked, as the comparisons below leave out both ends.
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (at > style_start && at < style_end) {
            continue; // the style has no < of its own, but leave it be
        }
        const auto end = html.find('>', at);
        REQUIRE(end != std::string::npos);
        std::string tag = html.substr(at + 1, end - at - 1);
        // A closing tag is checked as its opening one: "/td" becomes "td" and needs no entry of
        // its own in the list.
        if (!tag.empty() && tag[0] == '/') {
            tag.erase(0, 1);
        }
        const auto space = tag.find(' ');
        const std::string name = tag.substr(0, space);
        CAPTURE(tag);
        CHECK(tags.count(name) == 1);
        // Attributes: name="value", the value with no " in it.
        for (auto a = space; a != std::string::npos && a < tag.size();) {
            // `a` stands on the space before an attribute. In th scope="row" it is 2 and the =" is
            // at 8, so the name is the 5 characters from 3, "scope". The closing quote at 13 is
            // the last character, so the loop ends; otherwise `a` moves to the character after the
            // quote, the next space.
            const auto equals = tag.find("=\"", a);
            // The doctype has a bare word after its space and no value in quotes, so it would fail
            // the REQUIRE below.
            if (name == "!DOCTYPE") {
                break;
            }
            REQUIRE(equals != std::string::npos);
            CHECK(attributes.count(tag.substr(a + 1, equals - a - 1)) == 1);
            const auto quote = tag.find('"', equals + 2);
            REQUIRE(quote != std::string::npos);
            a = quote + 1 < tag.size() ? quote + 1 : std::string::npos;
        }
    }
    // Unlike the scan for tags, this one covers the style as well. Six characters are enough for
    // the longest reference allowed, &quot;, and near the end of the page substr gives fewer
    // without failing.
    for (std::size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1)) {
        const std::string rest = html.substr(at, 6);
        CAPTURE(rest);
        CHECK((rest.rfind("&amp;", 0) == 0 || rest.rfind("&lt;", 0) == 0 ||
               rest.rfind("&gt;", 0) == 0 || rest.rfind("&quot;", 0) == 0 ||
               rest.rfind("&#39;", 0) == 0));
    }
}

bool valid_utf8(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto length = check::utf8_length(text, at);
        // A length of 0 marks bytes that are not UTF-8. It has to end the loop, since adding it
        // would leave `at` where it is for good.
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

TEST_CASE("html_escaped writes the five characters of markup as references")
{
    CHECK(check::html_escaped("a&b<c>d\"e'f") == "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    // Text that already looks like a reference is escaped once more, so the reader sees the
    // characters that were in the input.
    CHECK(check::html_escaped("&amp;") == "&amp;amp;");
    // Bytes beyond ASCII go through unchanged; the page is UTF-8 and needs no references for them.
    CHECK(check::html_escaped("Nov\xc3\xa1k") == "Nov\xc3\xa1k");
}

TEST_CASE("class_report_html escapes hostile names and outputs, and keeps the page valid UTF-8")
{
    struct Row {
        std::string raw;
        std::string shown; // as the page has it
    };
    // Markup becomes references, while bad bytes and control characters become a visible \x and
    // two digits; valid UTF-8 stays. The literal with \xfe is split because the b of "bytes" is a
    // hex digit and would be read as part of the escape.
    const std::vector<Row> rows = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"amp&ersand", "amp&amp;ersand"},
        {"quote\"d'single", "quote&quot;d&#39;single"},
        {"bad\xff\xfe"
         "bytes",
         "bad\\xff\\xfebytes"},
        {"tab\there", "tab\\x09here"},
        {"line\nend", "line\\x0aend"},
        {"esc\x1b[31m", "esc\\x1b[31m"},
        {"Nov\xc3\xa1k Ji\xc5\x99\xc3\xad", "Nov\xc3\xa1k Ji\xc5\x99\xc3\xad"},
    };
    Report report;
    report.target = "host";
    report.confinement = "Ran <confined>.";
    report.skipped = {{"<hidden>", check::Skip::hidden}};
    // Every hostile name gets a learner of its own, and each of these also carries markup in a
    // hint's quote, in received output, in a compiler's message and in a refused file's name, so
    // the places are tested together on one page.
    for (const auto &row : rows) {
        LearnerOutcome learner;
        learner.name = row.raw;
        learner.programs = {
            ran("rect_area", {case_of("one_line", Verdict::failed,
                                      {hinted("wrote_to_stderr", 0, "<img src=x onerror=alert(1)>",
                                              Fact::stderr_not_empty)})}),
            not_ran("rect_area_input", Handed::did_not_build,
                    "a.cpp:1: error: '<iostream>' & \"x\""),
        };
        learner.programs[0].cases[0].findings[0].received = "<b>bold</b>\n";
        learner.refused = {{"<evil>.cpp", check::Refusal::hard_link, 0}};
        report.learners.push_back(learner);
    }
    const std::string html = check::class_report_html(report);
    CHECK(valid_utf8(html));
    check_markup(html);
    for (const auto &row : rows) {
        CAPTURE(row.raw);
        // Searched for with the start of its row, so the name is counted as a row's heading and
        // not wherever else the page may show it. Exactly one also rules out a learner listed
        // twice.
        CHECK(occurrences(html, "<tr><th scope=\"row\"><details><summary>" + row.shown +
                                    "</summary>") == 1);
    }
    CHECK(html.find("<script") == std::string::npos);
    CHECK(html.find("<img") == std::string::npos);
    CHECK(html.find("<b>") == std::string::npos);
    // The absence of raw tags would hold on a page that simply dropped the text, so the escaped
    // forms have to be there as well.
    CHECK(html.find("&lt;img src=x onerror=alert(1)&gt;") != std::string::npos);
    CHECK(html.find("&#39;&lt;iostream&gt;&#39; &amp; &quot;x&quot;") != std::string::npos);
    CHECK(html.find("&lt;evil&gt;.cpp") != std::string::npos);
    CHECK(html.find("Ran &lt;confined&gt;.") != std::string::npos);
    CHECK(html.find("skipped &lt;hidden&gt;: a hidden folder") != std::string::npos);
}

TEST_CASE("class_report_html has a row a learner, a column a program, a cell its verdict")
{
    const auto p = Verdict::passed;
    const auto f = Verdict::failed;
    Report report;
    report.target = "host";
    report.learners = {
        {"novak",
         {ran("type_sizes", {case_of("sizes", p)}),
          ran("rect_area", {case_of("one_line", f), case_of("two", p)}),
          not_ran("rect_area_input", Handed::not_handed_in)}},
        {"svoboda",
         {ran("type_sizes", {case_of("sizes", Verdict::crashed)}),
          not_ran("rect_area", Handed::did_not_build, "rect_area.cpp:3: error: x"),
          ran("rect_area_input", {case_of("one_line", p)}, {"prompt_not_flushed"})}},
        {"dvorak",
         {ran("type_sizes", {case_of("sizes", p)}),
          ran("rect_area", {case_of("one_line", p), case_of("two", p)}),
          ran("rect_area_input", {case_of("one_line", Verdict::timed_out)})}},
        // Lacks what the first learner has: not handed in.
        {"cerny", {ran("type_sizes", {case_of("sizes", p)})}},
    };
    // The report's four learners differ in how many programs they have; the columns expected below
    // are the three programs of the first, in that order.
    const std::string html = check::class_report_html(report);
    check_markup(html);
    const auto head = rows_of(html, "thead");
    REQUIRE(head.size() == 1);
    CHECK(head[0] == std::vector<std::string>{
                         "<th scope=\"col\">learner", "<th scope=\"col\">type_sizes",
                         "<th scope=\"col\">rect_area", "<th scope=\"col\">rect_area_input"});
    const auto body = rows_of(html, "tbody");
    REQUIRE(body.size() == report.learners.size());
    struct Row {
        std::size_t learner;
        std::size_t column;
        std::string cell; // exactly, or its start where it opens to feedback
    };
    const std::vector<Row> rows = {
        {0, 0, "<th scope=\"row\">novak"},
        {0, 1, "<td class=\"v v-passed\">passed"},
        {0, 2,
         "<td class=\"v v-failed\"><details><summary>failed 1 of 2 cases: one_line</summary><pre>"},
        {0, 3, "<td class=\"v v-not_handed_in\">not handed in"},
        {1, 0, "<th scope=\"row\">svoboda"},
        {1, 1, "<td class=\"v v-crashed\"><details><summary>crashed</summary><pre>"},
        {1, 2, "<td class=\"v v-did_not_build\"><details><summary>did not build</summary><pre>"},
        {1, 3, "<td class=\"v v-passed\"><details><summary>passed, advice</summary><pre>"},
        {2, 3, "<td class=\"v v-timed_out\"><details><summary>timed out</summary><pre>"},
        {3, 0, "<th scope=\"row\">cerny"},
        {3, 2, "<td class=\"v v-not_handed_in\">not handed in"},
        {3, 3, "<td class=\"v v-not_handed_in\">not handed in"},
    };
    // A row without <details> names the whole cell. One with it names only the start, as the
    // feedback's wording is not this table's concern.
    for (const auto &row : rows) {
        CAPTURE(row.cell);
        REQUIRE(body[row.learner].size() == 4);
        const std::string &cell = body[row.learner][row.column];
        if (row.cell.find("<details>") == std::string::npos) {
            CHECK(cell == row.cell);
        }
        else {
            CHECK(cell.rfind(row.cell, 0) == 0);
            // Longer than the expected start and the closing tags together, so at least one
            // character of feedback stands inside the pre.
            CHECK(cell.size() > row.cell.size() + std::string("</pre></details>").size());
        }
    }
    // The feedback is the program's, its advice with it.
    CHECK(body[1][2].find("rect_area.cpp:3: error: x") != std::string::npos);
    CHECK(body[1][3].find("rect_area_input, advice: The prompt was not there yet") !=
          std::string::npos);

    // How many passed each program, of all learners: not handed in is no pass.
    const auto foot = rows_of(html, "tfoot");
    REQUIRE(foot.size() == 1);
    // type_sizes was passed by all but svoboda, who crashed, hence 3 of 4. rect_area was passed by
    // dvorak alone, and rect_area_input by svoboda alone, whose advice does not take the pass
    // away. cerny counts among the 4 even where nothing was handed in.
    CHECK(foot[0] ==
          std::vector<std::string>{"<th scope=\"row\">passed", "<td class=\"number\">3 of 4",
                                   "<td class=\"number\">1 of 4", "<td class=\"number\">1 of 4"});
    // No points column unless points were asked for.
    CHECK(html.find(">points<") == std::string::npos);
}

TEST_CASE("class_report_html gives each learner's points where points or partial are asked for")
{
    const auto p = Verdict::passed;
    const auto f = Verdict::failed;
    Report report;
    report.target = "host";
    report.partial = true;
    report.points = {{"rect_area", 2}};
    report.learners = {
        {"novak",
         {ran("type_sizes", {case_of("sizes", p)}),
          ran("rect_area", {case_of("a", f), case_of("b", p), case_of("c", p), case_of("d", p)}),
          not_ran("rect_area_input", Handed::not_handed_in)}},
    };
    const std::string html = check::class_report_html(report);
    CHECK(rows_of(html, "thead")[0].back() == "<th scope=\"col\">points");
    // rect_area is worth 2 and the other two programs, given no points here, 1 each, which makes
    // 4. type_sizes passed and gives 1, rect_area passed 3 of its 4 cases and gives 2 * 3/4 = 1.5,
    // and the program not handed in gives 0.
    CHECK(rows_of(html, "tbody")[0].back() == "<td class=\"number\">2.5 of 4");
    // Only the language changes, so the same sum has to come out with a decimal comma and the
    // Czech preposition.
    report.language = check::Language::cs;
    CHECK(rows_of(check::class_report_html(report), "tbody")[0].back() ==
          "<td class=\"number\">2,5 ze 4");
}

TEST_CASE("common_mistakes counts each hint once a learner, most common first")
{
    const auto f = Verdict::failed;
    // Takes the case by value and marks the copy, so it can wrap case_of inside the lists below.
    auto instructor = [](CaseOutcome c) {
        c.instructor = true;
        return c;
    };
    Report report;
    report.target = "host";
    // The exercise's own hint "swap" in two programs, in words of its own
    // in each: two mistakes.
    report.words["rect_area"].hints["swap"] = {"sides swapped in rect_area", "strany prohozeny"};
    report.words["rect_area_input"].hints["swap"] = {"sides swapped when read",
                                                     "strany prohozeny při čtení"};
    report.learners = {
        // no_line_end twice, in two programs: once for the learner.
        {"a",
         {ran("type_sizes", {case_of("x", f, {hinted("no_line_end", 2)})}),
          ran("rect_area",
              {case_of("one", f, {hinted("no_line_end", 3), hinted("exit_status", 0, "3")}),
               case_of("two", f, {hinted("swap")})})}},
        {"b",
         {ran("type_sizes", {case_of("x", f, {hinted("no_line_end", 1)})}),
          ran("rect_area", {case_of("one", f, {hinted("exit_status", 0, "1")})}),
          ran("rect_area_input", {case_of("one", f, {hinted("swap")})})}},
        {"c",
         {ran("type_sizes", {case_of("x", f, {hinted("no_line_end", 2)})}),
          // An instructor's case tells only its name and verdict: not counted.
          ran("rect_area_input", {instructor(case_of("hidden", f, {hinted("decimal_comma", 1)}))}),
          // An id without words is no mistake to show.
          ran("rect_area", {case_of("one", f, {hinted("no_such_hint")})})}},
    };
    const auto found = check::common_mistakes(report);
    struct Row {
        std::string starts;
        std::size_t learners;
    };
    // Grouping goes by the hint and not by its finished text: exit_status was met with 3 and with
    // 1, yet makes one mistake of 2 learners, worded as first met. The two swaps show the other
    // side: the same id, but words that belong to different exercises, so they stay apart.
    const std::vector<Row> rows = {
        {"Line 2 has no end of line", 3}, // the first occurrence's line
        {"main ended with status 3", 2},
        {"sides swapped in rect_area", 1},
        {"sides swapped when read", 1},
    };
    // The exact size is what shows that the instructor's case and the id without words were left
    // out, and it keeps the indexes below in range.
    REQUIRE(found.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CAPTURE(found[i].text);
        CHECK(found[i].text.rfind(rows[i].starts, 0) == 0);
        CHECK(found[i].learners == rows[i].learners);
    }
    const std::string html = check::class_report_html(report);
    // The results table comes first and has a tbody too, and rows_of takes the first it finds, so
    // the page is cut at the mistakes table.
    const auto mistakes = rows_of(html.substr(html.find("class=\"mistakes\"")), "tbody");
    REQUIRE(mistakes.size() == rows.size());
    CHECK(mistakes[0][0] == "<td class=\"number\">3");
    CHECK(mistakes[0][1].rfind("<td>Line 2 has no end of line", 0) == 0);
    CHECK(mistakes[1][0] == "<td class=\"number\">2");
    // Looked for in the whole page and not just this table, since an instructor's case should not
    // give its hint away in the learner's feedback either.
    CHECK(html.find("decimal comma") == std::string::npos);

    // The exercises' own words stay in the report; with no learners left there is nothing to
    // count, and the page says so in a sentence.
    report.learners.clear();
    CHECK(check::common_mistakes(report).empty());
    CHECK(check::class_report_html(report).find("No learner made a mistake that has a hint.") !=
          std::string::npos);
}

TEST_CASE("class_report_html speaks the report's language, lang attribute and words")
{
    struct Row {
        check::Language language;
        std::string lang;
        std::vector<std::string> words;
    };
    // Both rows describe the same report of one learner, so the count has to be in the singular.
    // The Czech words include two forms of passing, the verdict's prošel and prošlo, the latter
    // looked for with the tag brackets around it.
    const std::vector<Row> rows = {
        {check::Language::en,
         "<html lang=\"en\">",
         {"<title>Class report</title>", "passed", "not handed in", "1 learner,"}},
        {check::Language::cs,
         "<html lang=\"cs\">",
         {"<title>Zpráva o třídě</title>", "prošel", "neodevzdán", "1 student,", ">prošlo<"}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.lang);
        Report report;
        report.language = row.language;
        report.target = "host";
        report.learners = {{"novak",
                            {ran("type_sizes", {case_of("sizes", Verdict::passed)}),
                             not_ran("rect_area", Handed::not_handed_in)}}};
        const std::string html = check::class_report_html(report);
        // rfind from position 0 matches only at the start, so nothing may come before the doctype,
        // and the html tag with its lang has to be the whole second line.
        CHECK(html.rfind("<!DOCTYPE html>\n" + row.lang + "\n", 0) == 0);
        CHECK(html.find("<meta name=\"viewport\" content=\"width=device-width, "
                        "initial-scale=1\">") != std::string::npos);
        CHECK(html.find("@media print") != std::string::npos);
        for (const auto &word : row.words) {
            CAPTURE(word);
            CHECK(html.find(word) != std::string::npos);
        }
    }
}

/*
 * Checks how a report becomes Markdown, from the escaping of one piece of text up to the whole
 * page. The helpers build outcomes and read Markdown back: cells_of splits a table row as a
 * renderer would, and longest_leading_fence looks for lines that could end a code block. Names and
 * program output are treated as hostile, so the tests ask both for exact text and for properties
 * that must hold whatever the text is. The later tests rely on the two kinds of escaping, inline
 * for cells and headings and fenced for feedback, which the first two pin down.
 */
#include "outcomes.hpp"
#include "report/markdown.hpp"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

using fixtures::lines_of;

using check::CaseOutcome;
using check::Handed;
using check::LearnerOutcome;
using check::ProgramOutcome;
using check::Report;
using check::Verdict;

// Sets just what the table and feedback need here; a test that wants more, such as build_errors,
// fills it in afterwards.
ProgramOutcome program(std::string name, Handed handed, std::vector<CaseOutcome> cases = {})
{
    ProgramOutcome p;
    p.program = std::move(name);
    p.handed = handed;
    p.cases = std::move(cases);
    return p;
}

// The verdict is left at its default, and the tests below count on that default being a pass.
CaseOutcome passed_case(std::string name)
{
    CaseOutcome c;
    c.name = std::move(name);
    return c;
}

// A case that failed as it wrote the text to standard error.
CaseOutcome failed_writing(std::string name, std::string written)
{
    CaseOutcome c;
    c.name = std::move(name);
    c.verdict = Verdict::failed;
    // The input has no part in the failure, but the feedback quotes it, its line end shown as \n.
    c.input = "3 4\n";
    c.input_bytes = c.input.size();
    check::Finding f;
    f.fact = check::Fact::stderr_not_empty;
    f.received = std::move(written);
    c.findings = {f};
    return c;
}

// The cells of a table's row: split at each | that no backslash escapes.
std::vector<std::string> cells_of(const std::string &line)
{
    // A backslash stays in the cell, as do the spaces around the text. In a\|b the bar is escaped
    // and does not split; in a\\|b the second backslash is itself escaped, so the bar does.
    std::vector<std::string> cells;
    std::string cell;
    bool escaped = false;
    for (const char c : line) {
        if (c == '|' && !escaped) {
            cells.push_back(cell);
            cell.clear();
        }
        else {
            cell += c;
        }
        // Set after the character is handled, as it speaks of the next one. A backslash that was
        // escaped escapes nothing, which is why the old value is part of it.
        escaped = c == '\\' && !escaped;
    }
    cells.push_back(cell);
    // What lies before the first | and after the last.
    cells.erase(cells.begin());
    // The line must hold at least one bar that splits. Without one there is a single piece, the
    // erase takes it, and pop_back on an empty vector is undefined.
    cells.pop_back();
    return cells;
}

// The longest run of backticks that starts a line: what could close a fence.
std::size_t longest_leading_fence(const std::string &text)
{
    std::size_t longest = 0;
    for (const auto &line : lines_of(text)) {
        std::size_t run = 0;
        // Counts from the first column, so a run in the middle of a line gives 0.
        while (run < line.size() && line[run] == '`') {
            ++run;
        }
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// Each row is compared exactly and then tested for what a table needs: no raw angle bracket or
// line break, and a single cell.
TEST_CASE("markdown_inline escapes markup, HTML and line breaks in a learner's text")
{
    struct Row {
        std::string raw;
        std::string shown;
    };
    // A newline becomes \x0a with its backslash doubled, so that the rendered page shows one. Some
    // signs are escaped by place: "-" at the start would open a list, but in a-b it is left alone.
    // After "@" comes a zero-width space, which looks the same but breaks up a mention. "&" is
    // replaced as well, or a raw "&lt;" would be shown as "<".
    const std::vector<Row> rows = {
        {"Nov\xc3\xa1k", "Nov\xc3\xa1k"},
        {"a|b", "a\\|b"},
        {"ends in \\", "ends in \\\\"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"A & <B>", "A &amp; &lt;B&gt;"},
        {"&lt;", "&amp;lt;"},
        {"two\nlines\r\n", "two\\\\x0alines\\\\x0d\\\\x0a"},
        {"tab\there", "tab\\\\x09here"},
        {"bad\xff\xfe", "bad\\\\xff\\\\xfe"},
        {"esc \x1b[31mred", "esc \\\\x1b\\[31mred"},
        {"`code` and ``more``", "\\`code\\` and \\`\\`more\\`\\`"},
        {"*bold* _it_ ~~gone~~", "\\*bold\\* \\_it\\_ \\~\\~gone\\~\\~"},
        {"[x](javascript:alert(1))", "\\[x\\](javascript:alert(1))"},
        {"![i](http://x/i.png)", "!\\[i\\](http://x/i.png)"},
        {"$x^2$", "\\$x^2\\$"},
        {"# title #", "\\# title \\#"},
        {"- item", "\\- item"},
        {"+ item", "\\+ item"},
        {"> quote", "&gt; quote"},
        {"= rule", "\\= rule"},
        {"1. first", "1\\. first"},
        {"12) twelfth", "12\\) twelfth"},
        {"a-b+c=d 1.5", "a-b+c=d 1.5"},
        {"@novak", "@&#8203;novak"},
        {"ask @org/team, mail a@b.cz", "ask @&#8203;org/team, mail a@&#8203;b.cz"},
        {"@@", "@&#8203;@&#8203;"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.raw);
        const auto shown = check::markdown_inline(row.raw);
        CHECK(shown == row.shown);
        CHECK(shown.find_first_of("<>\n\r") == std::string::npos);
        // An unescaped a|b would give 2 cells. A lone backslash at the end would escape the
        // closing bar, and the count would be 0.
        CHECK(cells_of("|" + shown + "|").size() == 1);
    }
}

// The fence is one longer than the longest run in the text, wherever it stands, and at least
// three: seven backticks in mid-line give a fence of eight.
TEST_CASE("markdown_code_block fences the text with more backticks than it holds")
{
    struct Row {
        std::string text;
        std::string block;
    };
    // Inside a block Markdown escapes would be shown literally, so HTML is left as it is. Bytes
    // that are no text are spelled out, tabs and line ends stay, and a missing last line end is
    // added so that the fence gets a line of its own.
    const std::vector<Row> rows = {
        {"plain\n", "```text\nplain\n```\n"},
        {"no line end", "```text\nno line end\n```\n"},
        {"``` closes a short fence\n", "````text\n``` closes a short fence\n````\n"},
        {"in ``````` the middle\n", "````````text\nin ``````` the middle\n````````\n"},
        {"<script>alert(1)</script>\n", "```text\n<script>alert(1)</script>\n```\n"},
        {"bad \xff, esc \x1b[2J, tab\tkept\n",
         "```text\nbad \\xff, esc \\x1b[2J, tab\tkept\n```\n"},
        {"CR\r\n", "```text\nCR\\x0d\n```\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        const auto block = check::markdown_code_block(row.text);
        CHECK(block == row.block);
        // Only the last line closes it: no line within is as long a fence.
        const auto fence = block.substr(0, block.find("text\n"));
        // Cuts out the text between the fences: 5 skips "text\n", and 6 is that plus the newline
        // that ends the block. For "plain\n" the block has 18 characters, and 18 - 6 - 6 leaves
        // the 6 of the text.
        const auto body = block.substr(fence.size() + 5, block.size() - 2 * fence.size() - 6);
        CHECK(longest_leading_fence(body) < fence.size());
    }
}

TEST_CASE("report_markdown: a heading, the table, the skipped folders and the feedback")
{
    Report report;
    report.target = "host";
    const auto sizes = program("type_sizes", Handed::ran, {passed_case("sizes")});
    // dvorak lacks two of the programs, so the row must be filled with "not handed in". Feedback
    // is due to novak and svoboda alone: a passed program adds nothing, nor does novak's missing
    // one, for which no Held is set.
    report.learners = {
        {"novak",
         {sizes, program("rect_area", Handed::ran, {failed_writing("one_line", "oops\n")}),
          program("rect_area_input", Handed::not_handed_in)}},
        {"svoboda",
         {sizes, program("rect_area", Handed::ran, {passed_case("one_line")}),
          program("rect_area_input", Handed::did_not_build)}},
        {"dvorak", {sizes}},
    };
    report.learners[1].programs[2].build_errors = "rect_area_input.cpp:1:1: error: x\n";
    report.skipped = {{".git", check::Skip::hidden}};
    // Compared whole, so blank lines and order count too. The same name is type\_sizes in the
    // table and bare inside a fence.
    CHECK(check::report_markdown(report) ==
          "## Learner check\n"
          "\n"
          "| learner | type\\_sizes | rect\\_area | rect\\_area\\_input |\n"
          "| --- | --- | --- | --- |\n"
          "| novak | passed | failed 1 of 1 case: one\\_line | not handed in |\n"
          "| svoboda | passed | passed | did not build |\n"
          "| dvorak | passed | not handed in | not handed in |\n"
          "\n"
          "- skipped .git: a hidden folder\n"
          "\n"
          "## Feedback\n"
          "\n"
          "### novak\n"
          "\n"
          "```text\n"
          "rect_area: failed 1 of 1 case: one_line\n"
          "  case \"one_line\", input: 3 4\\n\n"
          "    standard error: expected nothing, got:\n"
          "        oops\\n\n"
          "```\n"
          "\n"
          "### svoboda\n"
          "\n"
          "```text\n"
          "rect_area_input: did not build. The compiler's first errors:\n"
          "    rect_area_input.cpp:1:1: error: x\n"
          "```\n");

    // Nobody with anything to say: the table alone.
    report.learners.erase(report.learners.begin(), report.learners.begin() + 2);
    report.skipped.clear();
    // The columns come from the learners still in the report: with dvorak alone, type_sizes is the
    // single one. The list of skipped folders and the feedback heading vanish along with their
    // contents.
    CHECK(check::report_markdown(report) == "## Learner check\n"
                                            "\n"
                                            "| learner | type\\_sizes |\n"
                                            "| --- | --- |\n"
                                            "| dvorak | passed |\n");
}

// Reads the page line by line, in or out of a code block, since different rules hold in each.
TEST_CASE("report_markdown keeps hostile names in their cells and hostile output in its block")
{
    // Each name aims at some part of the page, such as cells, HTML, line breaks, fences, headings,
    // lists, links or mentions. The last is plain text in UTF-8 and must not be damaged.
    const std::vector<std::string> names = {"a|b",
                                            "ends in \\",
                                            "<script>alert(1)</script>",
                                            "two\nlines",
                                            "bad\xff\xfe",
                                            "```",
                                            "# heading",
                                            "1. list",
                                            "[x](http://x)",
                                            "@novak a@b.cz",
                                            "Nov\xc3\xa1k Ji\xc5\x99\xc3\xad"};
    // Starts with four backticks, which would close a fence of three.
    const std::string written = "````\n<img src=x onerror=alert(1)>\n</code></pre>\n\xff\x1b[31m\n";
    Report report;
    report.target = "host";
    for (const auto &name : names) {
        report.learners.push_back(
            {name,
             {program("type_sizes", Handed::ran, {passed_case("sizes")}),
              program("rect_area", Handed::ran, {failed_writing("one_line", written)}),
              program("rect_area_input", Handed::not_handed_in)}});
    }
    const auto markdown = check::report_markdown(report);
    const auto lines = lines_of(markdown);

    // A row a learner, each of four cells, and nothing raw of HTML outside
    // the code blocks.
    std::size_t rows = 0;
    std::size_t blocks = 0;
    // Empty while outside a block; inside, the exact run of backticks that must close it.
    std::string fence;
    for (const auto &line : lines) {
        if (fence.empty() && line.rfind("```", 0) == 0) {
            // Drops the word text after the backticks, since the closing line has none.
            fence = line.substr(0, line.find_first_not_of('`'));
            ++blocks;
            continue;
        }
        if (!fence.empty()) {
            if (line == fence) {
                fence.clear();
            }
            else {
                // Inside, nothing reaches as long a fence.
                CHECK(line.rfind(fence, 0) != 0);
            }
            continue;
        }
        CAPTURE(line);
        CHECK(line.find_first_of("<>") == std::string::npos);
        // No mention: each @ with a zero-width space after it.
        for (auto at = line.find('@'); at != std::string::npos; at = line.find('@', at + 1)) {
            // The 8 characters are "@" and the entity. Near the end of a line compare takes what
            // is left, which is then unequal and fails the check.
            CHECK(line.compare(at, 8, "@&#8203;") == 0);
        }
        // Four cells are the learner and three programs. The heading and the line of dashes start
        // with "| " too, hence the 2 added to the count of names below.
        if (line.rfind("| ", 0) == 0) {
            CHECK(cells_of(line).size() == 4);
            ++rows;
        }
    }
    // A fence still open here would have hidden the rest of the page from the checks above.
    CHECK(fence.empty());
    CHECK(rows == names.size() + 2);
    CHECK(blocks == names.size());
    // The learner's output is in each block, shown as text.
    std::size_t shown = 0;
    // Looks for a backslash and an n after the tag, so it matches output whose line end was
    // spelled out, not a raw copy.
    for (auto at = markdown.find("<img src=x onerror=alert(1)>\\n"); at != std::string::npos;
         at = markdown.find("<img src=x onerror=alert(1)>\\n", at + 1)) {
        ++shown;
    }
    CHECK(shown == names.size());
    CHECK(markdown.find("\\xff\\x1b[31m") != std::string::npos);
    CHECK(markdown.find('\x1b') == std::string::npos);
    CHECK(markdown.find('\xff') == std::string::npos);
    CHECK(markdown.find("| a\\|b | passed |") != std::string::npos);
    // Headings take the same escaping as cells, which the loop above cannot tell from a cell's.
    CHECK(markdown.find("### &lt;script&gt;alert(1)&lt;/script&gt;\n") != std::string::npos);
    CHECK(markdown.find("| two\\\\x0alines |") != std::string::npos);
    CHECK(markdown.find("### @&#8203;novak a@&#8203;b.cz\n") != std::string::npos);
    CHECK(markdown.find("| @&#8203;novak a@&#8203;b.cz | passed |") != std::string::npos);
}

// Text of the report's own is translated, while the names of learners, programs and cases stay as
// they are.
TEST_CASE("report_markdown speaks the report's language")
{
    Report report;
    report.language = check::Language::cs;
    report.target = "host";
    report.learners = {
        {"Nov\xc3\xa1k",
         {program("type_sizes", Handed::ran, {passed_case("sizes")}),
          program("rect_area", Handed::ran, {failed_writing("one_line", "x\n")})}},
    };
    report.skipped = {{"novak2", check::Skip::link_to_folder}};
    const auto markdown = check::report_markdown(report);
    CHECK(markdown.rfind(
              "## Kontrola studentských programů\n\n| student | type\\_sizes | rect\\_area |\n",
              0) == 0);
    // The name went in as bytes and is written here as a letter, so the two match when string
    // literals are encoded as UTF-8.
    CHECK(markdown.find("| Novák | prošel | neprošel 1 z 1 případu: one\\_line |\n") !=
          std::string::npos);
    CHECK(markdown.find("- vynechán novak2: je to odkaz na složku\n") != std::string::npos);
    // One search across the headings and the fence proves their order and that the feedback within
    // is in Czech as well.
    CHECK(markdown.find(
              "\n## Zpětná vazba\n\n### Novák\n\n```text\nrect_area: neprošel 1 z 1 případu") !=
          std::string::npos);
}

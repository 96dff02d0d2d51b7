/*
 * Builds reports by hand and compares what the writers make of them, as a summary table, feedback,
 * JUnit XML, JSON, Markdown and CSV, with the text expected. Small helpers turn verdicts and facts
 * into cases, the fixtures turn cases into programs, and programs make up a learner in a Report.
 * The outcomes are given as data, so a test states exactly which verdicts, findings and times a
 * writer sees. Language, points and target are fields of the report, so many tests render one
 * report, change a field and render it again. Each test has a report of its own; the global locale
 * is the one thing changed for the whole process, and the test that sets it puts it back.
 */
#include "outcomes.hpp"
#include "report/csv.hpp"
#include "report/feedback.hpp"
#include "report/json.hpp"
#include "report/junit.hpp"
#include "report/markdown.hpp"
#include "report/score.hpp"
#include "report/summary.hpp"
#include "report/words.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace {

using fixtures::lines_of;
using fixtures::not_ran;
using fixtures::ran;

using check::CaseOutcome;
using check::Handed;
using check::LearnerOutcome;
using check::ProgramOutcome;
using check::Refusal;
using check::Report;
using check::Verdict;

// A case with what was found, as facts; its input as the program read it.
CaseOutcome case_of(std::string name, Verdict verdict, std::string input = "",
                    std::vector<check::Finding> findings = {}, double seconds = 0)
{
    CaseOutcome c;
    c.name = std::move(name);
    c.verdict = verdict;
    // The length is taken before the input is moved from, as the moved-from string no longer has a
    // size to rely on. Tests of inputs kept only in part set input_bytes to the full length
    // afterwards, and the difference between the two is what the writers report as cut.
    c.input_bytes = input.size();
    c.input = std::move(input);
    c.findings = std::move(findings);
    c.seconds = seconds;
    return c;
}

// What number means depends on the fact: the exit status for status_not_zero, the signal's number
// for signal, the limit in bytes for flooded. Facts that need none, such as ended_sandbox, leave
// it 0.
check::Finding fact(check::Fact what, std::int64_t number = 0)
{
    check::Finding f;
    f.fact = what;
    f.number = number;
    return f;
}

// "exit status: expected 0, got N"
std::vector<check::Finding> status(std::int64_t number)
{
    // A list of one, ready to hand to case_of. Two cases given the same status have the same
    // difference, so the feedback puts them in one group, while status(1) and status(2) make two.
    return {fact(check::Fact::status_not_zero, number)};
}

// "It did not end within N s and was stopped."
check::Finding did_not_end(double seconds)
{
    // The limit the program ran into, not how long the case took: the case has seconds of its own,
    // which go into the XML's time.
    check::Finding f = fact(check::Fact::did_not_end);
    f.seconds = seconds;
    return f;
}

// "It wrote more than N to standard output and was stopped there."
check::Finding flooded(std::int64_t bytes)
{
    // The number is the limit, which the writers word by size: 1U << 20U is told as 1 MiB. The
    // text names the stream, here turned into "standard output".
    check::Finding f = fact(check::Fact::flooded, bytes);
    f.text = "stdout";
    return f;
}

// "It crashed with the signal N."
std::vector<check::Finding> signal(std::int64_t number)
{
    return {fact(check::Fact::signal, number)};
}

// The program itself has no outcome because one of its files was not taken. A refused file that
// belongs to no program goes into the learner's own refused list instead, where it fails nothing.
ProgramOutcome refused(std::string program, check::Refused file)
{
    ProgramOutcome p = not_ran(std::move(program), Handed::refused);
    p.refused = std::move(file);
    return p;
}

// Counts overlapping places too, since the search goes on one character after the last hit: "aa"
// is found twice in "aaa". The tests look for whole names and sentences, where this makes no
// difference.
std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Names a file system may hand over: markup, separators, bytes that are not
// UTF-8, diacritics, a long one.
std::vector<std::string> hostile_names()
{
    // One hundred characters in 200 bytes, so a column measured in bytes would come out twice as
    // wide as one measured in characters.
    std::string long_name;
    for (int i = 0; i < 100; ++i) {
        long_name += "\xc5\x99"; // ř
    }
    // The order matters: the XML test lists the escaped forms in the same order and takes the long
    // name from here by its index, 6. The name with bad bytes is split in two literals because a
    // hex escape runs on over every hex digit, and the b of "bytes" is one.
    return {"semi;colon",
            "back\\slash",
            "amp&ersand",
            "less<than>",
            "quote\"d'single",
            "bad\xff\xfe"
            "bytes",
            long_name,
            "Nov\xc3\xa1k Ji\xc5\x99\xc3\xad",
            "with space",
            "tab\there"};
}

Report hostile_report()
{
    // One learner for each hostile name, each with the same three programs: one passed, one
    // failed, one not handed in. The tests rely on that shape: the first cell of each row reads
    // "passed", and each learner has exactly three testcases in the XML.
    Report report;
    report.target = "host";
    for (const auto &name : hostile_names()) {
        LearnerOutcome learner;
        learner.name = name;
        learner.programs = {
            ran("type_sizes", {case_of("sizes", Verdict::passed)}),
            ran("rect_area", {case_of("one_line", Verdict::failed, "3 4", status(1))}),
            not_ran("rect_area_input", Handed::not_handed_in)};
        report.learners.push_back(learner);
    }
    return report;
}

// The value of each attribute named so, in order.
std::vector<std::string> attribute_values(const std::string &xml, const std::string &attribute)
{
    std::vector<std::string> values;
    // The space before the name keeps "name" from matching the end of "classname". The value ends
    // at the next quote, which works because a quote inside a value is written as &quot;. Values
    // come back still escaped, as they stand in the file.
    const std::string mark = " " + attribute + "=\"";
    for (auto at = xml.find(mark); at != std::string::npos; at = xml.find(mark, at + 1)) {
        const auto start = at + mark.size();
        values.push_back(xml.substr(start, xml.find('"', start) - start));
    }
    return values;
}

// Whether the text holds raw what a terminal acts on, found by its bytes:
// C0 but tab and LF, DEL, C1 (C2 80 to C2 9F), U+061C (D8 9C), U+200E and
// U+200F (E2 80 8E, 8F), U+202A to U+202E (E2 80 AA to AE), U+2066 to
// U+2069 (E2 81 A6 to A9).
bool holds_raw_control(const std::string &text)
{
    // Past the end it gives 0, which is no part of a sequence looked for, so a lead byte at the
    // very end is compared without reading outside the text. The cast to unsigned char keeps bytes
    // from 0x80 up from turning negative.
    const auto byte = [&](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0U;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned c = byte(at);
        const unsigned next = byte(at + 1);
        const unsigned third = byte(at + 2);
        // Tells by plain byte comparison, without calling the code under test, so that a mistake
        // there cannot hide itself here. In valid UTF-8 the lead bytes C2, D8 and E2 cannot stand
        // inside another character, so there is no hit halfway through a letter: ř is C5 99 and
        // passes.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f ||
            (c == 0xc2 && next >= 0x80 && next <= 0x9f) || (c == 0xd8 && next == 0x9c) ||
            (c == 0xe2 && next == 0x80 &&
             (third == 0x8e || third == 0x8f || (third >= 0xaa && third <= 0xae))) ||
            (c == 0xe2 && next == 0x81 && third >= 0xa6 && third <= 0xa9)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_CASE("shown_name keeps valid UTF-8 and shows other bytes as \\xNN")
{
    struct Row {
        std::string raw;
        std::string shown;
    };
    // The decoder has to be strict, not just look at lead bytes. C0 AF and E0 80 AF are overlong
    // forms of a slash, ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000, past
    // the last code point. A broken sequence is shown byte by byte and reading resumes right after
    // it: in E2 82 z the z stays a z. A backslash in a name is kept single.
    const std::vector<Row> rows = {
        {"novak", "novak"},
        {"Nov\xc3\xa1k Ji\xc5\x99\xc3\xad", "Nov\xc3\xa1k Ji\xc5\x99\xc3\xad"},
        {"\xf0\x9f\x98\x80 smile", "\xf0\x9f\x98\x80 smile"},
        {"a;b\\c&d<e>\"f'", "a;b\\c&d<e>\"f'"},
        {"a\xff\xfe", "a\\xff\\xfe"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there", "tab\\x09here"},
        {"line\n\r", "line\\x0a\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"\x1b[31m", "\\x1b[31m"},
        {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"\xf0\x80\x80\xaf", "\\xf0\\x80\\x80\\xaf"},
        {"\xed\xa0\x80 surrogate", "\\xed\\xa0\\x80 surrogate"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xe2\x82z", "\\xe2\\x82z"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\x80 lone", "\\x80 lone"},
        {"\xc3\xa1\xc3", "\xc3\xa1\\xc3"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.shown);
        CHECK(check::shown_name(row.raw) == row.shown);
    }
}

TEST_CASE("shown_width counts code points, not bytes")
{
    struct Row {
        std::string text;
        std::size_t width;
    };
    // The Czech name has 13 bytes and 10 code points. The last row is text that has already been
    // made visible: its backslash, x and two digits are four characters, so the width must be
    // taken after shown_name, not before.
    const std::vector<Row> rows = {
        {"", 0},
        {"learner", 7},
        {"Nov\xc3\xa1k Ji\xc5\x99\xc3\xad", 10},
        {"\xf0\x9f\x98\x80", 1},
        {"\xe2\x82\xac 5", 3},
        {"\\xff", 4},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(check::shown_width(row.text) == row.width);
    }
}

TEST_CASE("cell and passed say what became of a program")
{
    struct Row {
        std::string what;
        ProgramOutcome program;
        std::string cell;
        bool passed;
    };
    const auto p = Verdict::passed;
    const auto f = Verdict::failed;
    // Two rules meet here. A program not handed in, or one with no cases, counts as passed, while
    // one that could not be built or taken does not. Among the cases the worst verdict names the
    // cell whatever their order: timed out before flooded, flooded before crashed, crashed before
    // failed, and too many files before crashed too.
    const std::vector<Row> rows = {
        {"not handed in", not_ran("rect_area", Handed::not_handed_in), "not handed in", true},
        {"did not build", not_ran("rect_area", Handed::did_not_build, "error"), "did not build",
         false},
        {"nothing to build with", not_ran("rect_area", Handed::no_compiler, "no compiler"),
         "not built: no compiler", false},
        {"not a program", not_ran("rect_area", Handed::not_a_program, "an ELF file"),
         "not a program for windows-x86", false},
        {"its file refused", refused("rect_area", {"rect_area.cpp", Refusal::hard_link}),
         "file refused", false},
        {"all passed", ran("rect_area", {case_of("a", p), case_of("b", p)}), "passed", true},
        {"no cases", ran("rect_area", {}), "passed", true},
        {"passed with advice", ran("rect_area", {case_of("a", p)}, {"flush"}), "passed, advice",
         true},
        {"not run is no failure",
         ran("rect_area", {case_of("a", p), case_of("b", Verdict::not_run)}), "passed", true},
        {"count skips passed and not run",
         ran("rect_area",
             {case_of("a", p), case_of("b", f), case_of("c", Verdict::not_run), case_of("d", f)}),
         "failed 2 of 4 cases: b", false},
        {"failed with advice", ran("rect_area", {case_of("a", f)}, {"flush"}),
         "failed 1 of 1 case: a", false},
        {"crashed outranks failed",
         ran("rect_area", {case_of("a", f), case_of("b", Verdict::crashed)}), "crashed", false},
        {"flooded outranks crashed",
         ran("rect_area", {case_of("a", Verdict::crashed), case_of("b", Verdict::flooded)}),
         "printed too much", false},
        {"timed out outranks flooded, whichever comes first",
         ran("rect_area", {case_of("a", Verdict::flooded), case_of("b", Verdict::timed_out)}),
         "timed out", false},
        {"too many files outranks crashed",
         ran("rect_area", {case_of("a", Verdict::crashed), case_of("b", Verdict::files)}),
         "opened too many files", false},
        {"timed out outranks crashed",
         ran("rect_area", {case_of("a", Verdict::timed_out), case_of("b", Verdict::crashed)}),
         "timed out", false},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // The target is worded into just one of these cells, "not a program for windows-x86";
        // advice shows in the cell of a program that passed but not of one that failed.
        CHECK(check::cell(row.program, "windows-x86", check::Language::en) == row.cell);
        CHECK(check::passed(row.program) == row.passed);
    }
}

TEST_CASE("summary_table aligns columns two spaces apart")
{
    Report report;
    report.target = "host";
    // The widest entry of each column sets its width, heading included: 18 for the long name, 26
    // for "failed 1 of 2 cases: wrong", but 15 for the last column, where the heading is the
    // widest. Cells in the last column are not padded, so no row ends in spaces.
    report.learners = {
        {"novak",
         {ran("type_sizes", {case_of("sizes", Verdict::passed)}),
          ran("rect_area", {case_of("wrong", Verdict::failed), case_of("ok", Verdict::passed)}),
          not_ran("rect_area_input", Handed::not_handed_in)}},
        {"a_very_long_name_x",
         {ran("type_sizes", {case_of("sizes", Verdict::crashed)}),
          not_ran("rect_area", Handed::did_not_build),
          ran("rect_area_input", {case_of("one_line", Verdict::passed)}, {"flush"})}},
    };
    CHECK(check::summary_table(report) ==
          "learner             type_sizes  rect_area                   rect_area_input\n"
          "------------------  ----------  --------------------------  ---------------\n"
          "novak               passed      failed 1 of 2 cases: wrong  not handed in\n"
          "a_very_long_name_x  crashed     did not build               passed, advice\n");
}

TEST_CASE("summary_table takes its columns from the table, else from the first learner")
{
    struct Row {
        std::string what;
        std::string target;
        std::vector<std::string> programs; // the table's
        std::vector<LearnerOutcome> learners;
        std::string table;
    };
    // The report's own program list wins, also over the order a learner has; without it the first
    // learner gives the columns. Cells are then looked up by the program's name, not by position:
    // "bo" has type_sizes first in its list, yet it lands in the second column, and the program it
    // lacks reads "not handed in".
    const std::vector<Row> rows = {
        {"no learners: the table's programs",
         "host",
         {"prevod", "tabulka"},
         {},
         "learner  prevod  tabulka\n"
         "-------  ------  -------\n"},
        {"the table's order; a program a learner lacks is not handed in",
         "host",
         {"type_sizes", "rect_area"},
         {{"li", {ran("rect_area", {case_of("a", Verdict::passed)})}}},
         "learner  type_sizes     rect_area\n"
         "-------  -------------  ---------\n"
         "li       not handed in  passed\n"},
        {"the first learner's order; a program missing later is not handed in",
         "host",
         {},
         {{"li",
           {ran("rect_area", {case_of("a", Verdict::passed)}),
            not_ran("type_sizes", Handed::not_handed_in)}},
          {"bo", {not_ran("type_sizes", Handed::did_not_build)}}},
         "learner  rect_area      type_sizes\n"
         "-------  -------------  -------------\n"
         "li       passed         not handed in\n"
         "bo       not handed in  did not build\n"},
        {"the target in a cell wider than its heading",
         "wine",
         {},
         {{"li", {not_ran("rect_area", Handed::not_a_program, "why")}}},
         "learner  rect_area\n"
         "-------  ----------------------\n"
         "li       not a program for wine\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = row.target;
        report.programs = row.programs;
        report.learners = row.learners;
        CHECK(check::summary_table(report) == row.table);
    }
}

TEST_CASE("summary_table shows hostile names once each, aligned by characters")
{
    const auto report = hostile_report();
    const auto table = check::summary_table(report);
    const auto lines = lines_of(table);
    // The heading and the line of dashes, then one row a learner; a line end let through in a name
    // would make more.
    REQUIRE(lines.size() == report.learners.size() + 2);
    CHECK(table.back() == '\n');

    const auto heading_at = lines[0].find("type_sizes");
    REQUIRE(heading_at != std::string::npos);
    // Measured in characters, as the table is laid out. The longest name has 100 of them and two
    // spaces follow, so the second column cannot start earlier than 102.
    const auto column = check::shown_width(lines[0].substr(0, heading_at));
    CHECK(column >= 100 + 2);

    for (std::size_t i = 0; i < report.learners.size(); ++i) {
        const auto shown = check::shown_name(report.learners[i].name);
        CAPTURE(shown);
        CHECK(occurrences(table, shown) == 1);
        const auto &line = lines[i + 2];
        REQUIRE(line.compare(0, shown.size(), shown) == 0);
        // Starts after the whole shown name, since a name such as "with space" has a space of its
        // own. The spaces after it are skipped to the first cell, and the width up to there must
        // equal the heading's for each learner.
        auto at = shown.size();
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        CHECK(check::shown_width(line.substr(0, at)) == column);
        CHECK(line.compare(at, 6, "passed") == 0);
        CHECK(line.back() != ' ');
    }
    CHECK(table.find('\xff') == std::string::npos);
    CHECK(table.find('\t') == std::string::npos);
    CHECK(table.find("bad\\xff\\xfebytes") != std::string::npos);
    CHECK(table.find("tab\\x09here") != std::string::npos);
}

TEST_CASE("feedback shows builds, three failed cases in full and the advice")
{
    Report report;
    report.target = "host";
    const auto f = Verdict::failed;
    // The first learner has neither failure nor advice and so does not appear. For the second, p1
    // and n1 count in the 7 cases but not among the 5 failures. The cases c1, c2 and c3 differ in
    // what was found and use up the three places shown in full, so c4 and c5 are left to the line
    // of names.
    report.learners = {
        {"ok", {ran("type_sizes", {case_of("sizes", Verdict::passed)})}},
        {"Nov\xc3\xa1k Ji\xc5\x99\xc3\xad",
         {not_ran("type_sizes", Handed::did_not_build,
                  "main.cpp:3:1: error: expected ';'\n\n  3 | int x\n"),
          not_ran("rect_area", Handed::not_a_program, "an ELF file for another machine\n"),
          ran("rect_area_input",
              {case_of("p1", Verdict::passed), case_of("c1", f, "3 4\n", status(1)),
               case_of("c2", f, "1", signal(11)), case_of("n1", Verdict::not_run),
               case_of("c3", f, "x", {fact(check::Fact::ended_sandbox)}), case_of("c4", f),
               case_of("c5", f)},
              {"flush the prompt", "print a first"})}},
    };
    // The compiler's text is indented by four spaces and keeps its own indentation, and its blank
    // line stays empty. The reason for not being a program loses its line end instead, as it goes
    // on the same line. Each piece of advice has a line of its own, after the cases.
    CHECK(check::feedback(report) ==
          "\n== Nov\xc3\xa1k Ji\xc5\x99\xc3\xad ==\n"
          "type_sizes: did not build. The compiler's first errors:\n"
          "    main.cpp:3:1: error: expected ';'\n"
          "\n"
          "      3 | int x\n"
          "rect_area: not a program for host: an ELF file for "
          "another machine\n"
          "rect_area_input: failed 5 of 7 cases: c1\n"
          "  case \"c1\", input: 3 4\\n\n"
          "    exit status: expected 0, got 1\n"
          "  case \"c2\", input: 1\n"
          "    It crashed with the signal 11 (SIGSEGV, a bad memory "
          "access).\n"
          "  case \"c3\", input: x\n"
          "    It ended the sandbox it ran in, and its own run with it.\n"
          "  also failed: c4, c5\n"
          "rect_area_input, advice: flush the prompt\n"
          "rect_area_input, advice: print a first\n");
}

TEST_CASE("a case is named by its title in the language, the rest by their names")
{
    const auto f = Verdict::failed;
    auto titled = case_of("one_line", f, "3 4\n", status(1));
    // The titles are a pair, English and then Czech, and the report's language picks one. A case
    // without them, like the instructor's below, goes by its name.
    titled.title = {"both sides on one line", "obě strany na jednom řádku"};
    auto second = case_of("separate_lines", f, "3\n4\n", status(1));
    second.title = {"each side on its own line", "každá strana na vlastním řádku"};
    auto instructor = case_of("seven_and_six", f);
    // An instructor's case counts among the failures, but the feedback tells only its name and
    // verdict, not its input or what was found. It also stays out of the groups of like
    // differences, so "1 more case" means the second titled one alone.
    instructor.instructor = true;
    Report report;
    report.target = "host";
    report.learners = {{"a", {ran("rect_area_input", {titled, second, instructor})}}};
    CHECK(check::feedback(report) ==
          "\n== a ==\n"
          "rect_area_input: failed 3 of 3 cases: both sides on one line\n"
          "  case \"both sides on one line\", input: 3 4\\n\n"
          "    exit status: expected 0, got 1\n"
          "  the same difference in 1 more case:\n"
          "    each side on its own line (3\\n4\\n)\n"
          "  failed the instructor's case seven_and_six: failed\n");
    report.language = check::Language::cs;
    CHECK(check::cell(report.learners[0].programs[0], "host", check::Language::cs) ==
          "neprošel 3 ze 3 případů: obě strany na jednom řádku");
    // Here the language is already Czech, yet the testcase is named by the case's fixed name:
    // whoever tracks a case across runs must find it under one name in either language.
    const auto xml = check::junit_xml(report);
    CHECK(xml.find("name=\"rect_area_input.one_line\"") != std::string::npos);
    CHECK(xml.find("obě strany") == std::string::npos);
}

TEST_CASE("of the cases alike and of the rest that failed five are named, then how many more")
{
    const auto f = Verdict::failed;
    struct Row {
        std::size_t alike; // cases with the first one's difference, besides it
        check::Language language;
        std::string last; // the list's last line
    };
    const auto en = check::Language::en;
    const auto cs = check::Language::cs;
    // The first case is shown in full, the next five are named and the rest counted: 35 alike
    // leave 30. With exactly five there is no count at all, and the last name ends the list. The
    // Czech rows sit on both sides of a change of word form, "další" for 1 to 4 more and "dalších"
    // from 5.
    const std::vector<Row> rows = {
        {5, en, "    case 5 (5\\n)\n"}, {6, en, "    and 1 more\n"},
        {7, en, "    and 2 more\n"},    {35, en, "    and 30 more\n"},
        {6, cs, "    a další 1\n"},     {7, cs, "    a další 2\n"},
        {9, cs, "    a další 4\n"},     {10, cs, "    a dalších 5\n"},
        {35, cs, "    a dalších 30\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.alike);
        CAPTURE(row.language == cs);
        std::vector<CaseOutcome> cases;
        // Runs to alike inclusive, so there is one case more than alike: number 0 is the one shown
        // in full. The inputs differ while the status is the same, which shows that cases are
        // grouped by what was found and not by what was typed.
        for (std::size_t i = 0; i <= row.alike; ++i) {
            cases.push_back(
                case_of("c" + std::to_string(i), f, std::to_string(i) + "\n", status(1)));
            cases.back().title = {"case " + std::to_string(i), "case " + std::to_string(i)};
        }
        Report report;
        report.language = row.language;
        report.learners = {{"a", {ran("rect_area_input", cases)}}};
        const std::string said = check::feedback(report);
        // Cuts the feedback at the first name of the list. Were that name missing, find would give
        // npos and substr would throw, which fails the test rather than passing it by chance.
        const std::string list = said.substr(said.find("    case 1 (1\\n)\n"));
        // Five lines of names, then the count where there are more.
        CHECK(list.rfind(row.last) == list.size() - row.last.size());
        CHECK(list.find("    case 5 (5\\n)\n") != std::string::npos);
        CHECK(list.find("case 6 ") == std::string::npos);
    }

    // Past three differences the rest go by name, five of them and a count.
    std::vector<CaseOutcome> cases;
    // Eleven different statuses make eleven groups of one. Three are shown in full, s4 to s8 are
    // named and s9 to s11 are the "3 more".
    for (int i = 1; i <= 11; ++i) {
        cases.push_back(case_of("s" + std::to_string(i), f, "3 4\n", status(i)));
    }
    Report report;
    report.language = cs;
    report.learners = {{"a", {ran("rect_area_input", cases)}}};
    const std::string said = check::feedback(report);
    CHECK(said.find("  selhaly také případy: s4, s5, s6, s7, s8 a další 3\n") != std::string::npos);
    report.language = en;
    CHECK(check::feedback(report).find("  also failed: s4, s5, s6, s7, s8 and 3 more\n") !=
          std::string::npos);
}

TEST_CASE("feedback shows each difference once, and each advice once for the learner")
{
    const auto f = Verdict::failed;
    Report report;
    report.target = "host";
    // The crash between them does not split the group: "one", "two" and "long" share a status and
    // are told together, before the crash, because the group stands where its first case does. A
    // long input is cut with three dots in the list. The advice both programs were given is
    // printed once with both names, though type_sizes passed and has no other line here.
    report.learners = {
        {"a",
         {ran("type_sizes", {case_of("sizes", Verdict::passed)}, {"flush the prompt"}),
          ran("rect_area_input",
              {case_of("one", f, "3 4\n", status(1)), case_of("two", f, "2.5 4\n", status(1)),
               case_of("crash", f, "x", signal(11)),
               case_of("long", f, "999999999999999999999999999999 2\n", status(1))},
              {"flush the prompt", "give a a value"})}},
    };
    CHECK(check::feedback(report) == "\n== a ==\n"
                                     "rect_area_input: failed 4 of 4 cases: one\n"
                                     "  case \"one\", input: 3 4\\n\n"
                                     "    exit status: expected 0, got 1\n"
                                     "  the same difference in 2 more cases:\n"
                                     "    two (2.5 4\\n)\n"
                                     "    long (999999999999999999999999...)\n"
                                     "  case \"crash\", input: x\n"
                                     "    It crashed with the signal 11 (SIGSEGV, a bad memory "
                                     "access).\n"
                                     "type_sizes, rect_area_input, advice: flush the prompt\n"
                                     "rect_area_input, advice: give a a value\n");
}

TEST_CASE("feedback speaks only of learners with a failure or advice")
{
    struct Row {
        std::string what;
        LearnerOutcome learner;
        std::string feedback;
    };
    const auto f = Verdict::failed;
    // A learner gets a heading only where there is something to say, and a program not handed in
    // is nothing to say here, although the table shows it. Advice alone is enough. A case not run
    // is not listed either: the time-out before it explains it. The heading shows the name in its
    // visible form, and a reason of several lines is joined with spaces.
    const std::vector<Row> rows = {
        {"all passed", {"a", {ran("rect_area", {case_of("x", Verdict::passed)})}}, ""},
        {"nothing handed in", {"a", {not_ran("rect_area", Handed::not_handed_in)}}, ""},
        {"advice only",
         {"a", {ran("rect_area", {case_of("x", Verdict::passed)}, {"flush the prompt"})}},
         "\n== a ==\nrect_area, advice: flush the prompt\n"},
        {"three failed: none by name only",
         {"a",
          {ran("rect_area", {case_of("x", f, "1", status(1)), case_of("y", f, "2", status(2)),
                             case_of("z", f, "3", status(3))})}},
         "\n== a ==\nrect_area: failed 3 of 3 cases: x\n"
         "  case \"x\", input: 1\n    exit status: expected 0, got 1\n"
         "  case \"y\", input: 2\n    exit status: expected 0, got 2\n"
         "  case \"z\", input: 3\n    exit status: expected 0, got 3\n"},
        {"timed out, not run cases not listed",
         {"a",
          {ran("rect_area", {case_of("slow", Verdict::timed_out, "1 2", {did_not_end(5)}),
                             case_of("next", Verdict::not_run)})}},
         "\n== a ==\nrect_area: timed out\n  case \"slow\", input: 1 2\n"
         "    It did not end within 5 s and was stopped.\n"},
        {"the name shown",
         {"bad\xff\n", {not_ran("rect_area", Handed::not_a_program, "no ELF")}},
         "\n== bad\\xff\\x0a ==\nrect_area: not a program for host: no ELF\n"},
        {"a reason on one line",
         {"a", {not_ran("rect_area", Handed::not_a_program, "one\ntwo\n")}},
         "\n== a ==\nrect_area: not a program for host: one two\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = "host";
        report.learners = {row.learner};
        CHECK(check::feedback(report) == row.feedback);
    }
}

TEST_CASE("feedback says of each file not taken why, the program's own with the program")
{
    struct Row {
        std::string what;
        std::string file;
        Refusal why;
        std::uint64_t most; // too_large, too_deep, too_many
        std::string sentence;
        std::string czech;
    };
    // The limit in most is told in the unit of its reason: bytes for too_large, levels for
    // too_deep, files for too_many. A limit that is whole mebibytes is told so, 1 << 20 as 1 MiB,
    // and 1000 as bytes with a separator, a comma in English and a space in Czech. Reasons without
    // a limit leave it 0.
    const std::vector<Row> rows = {
        {"a link out", "rect_area_input.cpp", Refusal::link_outside, 0,
         "rect_area_input.cpp is a link to a file outside the hand-in: hand in the file itself",
         "rect_area_input.cpp je odkaz na soubor mimo odevzdanou práci: odevzdejte samotný soubor"},
        {"a link to nothing", "a.h", Refusal::broken_link, 0,
         "a.h is a link to a file that is not there: hand in the file itself",
         "a.h je odkaz na soubor, který neexistuje: odevzdejte samotný soubor"},
        {"a link to a folder", "lib", Refusal::link_to_folder, 0,
         "lib is a link to a folder: hand in the folder itself",
         "lib je odkaz na složku: odevzdejte samotnou složku"},
        {"a hard link", "secret.h", Refusal::hard_link, 0,
         "secret.h is a hard link, one of several names of one file: hand in a copy of the file",
         "secret.h je pevný odkaz, jedno z několika jmen jednoho souboru: odevzdejte kopii "
         "souboru"},
        {"a pipe", "fifo", Refusal::not_a_file, 0,
         "fifo is a named pipe, a device or a socket, not a file: it was not taken",
         "fifo je pojmenovaná roura, zařízení nebo soket, ne soubor: nebylo převzato"},
        {"a source too large", "big.cpp", Refusal::too_large, std::uint64_t{1} << 20U,
         "big.cpp is larger than 1 MiB: it was not taken",
         "soubor big.cpp je větší než 1 MiB: nebyl převzat"},
        {"a program too large", "rect_area", Refusal::too_large, std::uint64_t{16} << 20U,
         "rect_area is larger than 16 MiB: it was not taken",
         "soubor rect_area je větší než 16 MiB: nebyl převzat"},
        {"a limit in bytes", "odd.h", Refusal::too_large, 1000,
         "odd.h is larger than 1,000 bytes: it was not taken",
         "soubor odd.h je větší než 1 000 bajtů: nebyl převzat"},
        {"unreadable", "locked.h", Refusal::unreadable, 0,
         "locked.h could not be read: it was not taken", "locked.h nešlo přečíst: nebylo převzato"},
        {"too deep", "a/b/c/d/e", Refusal::too_deep, 4,
         "the folder a/b/c/d/e lies deeper than 4 levels of folders: what it holds was not taken",
         "složka a/b/c/d/e leží hlouběji než 4 úrovně složek: její obsah nebyl převzat"},
        {"too many", "many/9.h", Refusal::too_many, 500,
         "the check takes at most 500 files of a hand-in: many/9.h and others were not taken",
         "kontrola převezme z odevzdané práce nejvýš 500 souborů: many/9.h a další nebyly "
         "převzaty"},
        {"a name shown", "bad\x01\xff.h", Refusal::hard_link, 0,
         "bad\\x01\\xff.h is a hard link, one of several names of one file: hand in a copy of "
         "the file",
         "bad\\x01\\xff.h je pevný odkaz, jedno z několika jmen jednoho souboru: odevzdejte kopii "
         "souboru"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = "host";
        // As a file of the learner's, and as a program's own.
        const check::Refused file{row.file, row.why, row.most};
        // This learner's program passed and the refused file belongs to no program, so the
        // sentence stands alone under the name, without failing anything. For the other learner
        // the same file is the program's own, and the sentence follows the program's name.
        LearnerOutcome other{"novak", {ran("rect_area", {case_of("a", Verdict::passed)})}};
        other.refused = {file};
        report.learners = {other, {"dvorak", {refused("rect_area", file)}}};
        CHECK(check::feedback(report) ==
              "\n== novak ==\n" + row.sentence +
                  "\n\n== dvorak ==\nrect_area: file refused: " + row.sentence + "\n");
        report.language = check::Language::cs;
        CHECK(check::feedback(report) ==
              "\n== novak ==\n" + row.czech +
                  "\n\n== dvorak ==\nrect_area: soubor odmítnut: " + row.czech + "\n");
    }
}

TEST_CASE("feedback names ten files not taken, the rest by count, before the builds")
{
    LearnerOutcome learner{
        "novak", {not_ran("rect_area", Handed::did_not_build, "x.cpp:1: error: no y.h\n")}};
    std::string named;
    // Twelve files, of which the first ten are expected by name in the order they were added; the
    // two left over are counted.
    for (int i = 0; i < 12; ++i) {
        const std::string file = std::to_string(i) + ".h";
        learner.refused.push_back({file, Refusal::hard_link});
        if (i < 10) {
            named += file + " is a hard link, one of several names of one file: hand in a copy of "
                            "the file\n";
        }
    }
    Report report;
    report.target = "host";
    report.learners = {learner};
    CHECK(check::feedback(report) == "\n== novak ==\n" + named +
                                         "and 2 more files not taken\n"
                                         "rect_area: did not build. The compiler's first errors:\n"
                                         "    x.cpp:1: error: no y.h\n");
    report.language = check::Language::cs;
    // Eleven files leave one to count, which needs the singular in Czech. The report holds a copy
    // of the learner, so each change here reaches it only when the list is assigned again.
    learner.refused.resize(11);
    learner.refused[10] = {"a/b/c/d/e", Refusal::too_deep, 4};
    report.learners = {learner};
    const auto czech = check::feedback(report);
    CHECK(czech.find("0.h je pevný odkaz, jedno z několika jmen jednoho souboru: odevzdejte kopii "
                     "souboru\n") != std::string::npos);
    CHECK(czech.find("a ještě 1 nepřevzatý soubor\n") != std::string::npos);
    // As the eleventh of its list the folder was merely counted. Alone in the list it is named,
    // and its sentence can be checked.
    learner.refused.resize(1);
    learner.refused[0] = {"a/b/c/d/e", Refusal::too_deep, 4};
    report.learners = {learner};
    CHECK(check::feedback(report).find(
              "složka a/b/c/d/e leží hlouběji než 4 úrovně složek: její obsah nebyl převzat\n") !=
          std::string::npos);
}

TEST_CASE("summary_table names the folders of a class it skipped, after the table")
{
    Report report;
    report.target = "host";
    report.learners = {{"novak", {ran("rect_area", {case_of("a", Verdict::passed)})}}};
    report.skipped = {{".git", check::Skip::hidden},
                      {"novak2", check::Skip::link_to_folder},
                      {"bad\x1b", check::Skip::hidden}};
    // Each kind of skip has its own wording, and the names of folders are made visible like those
    // of learners, since they come from the file system too. These lines come after the table and
    // take no part in its column widths.
    CHECK(check::summary_table(report) == "learner  rect_area\n"
                                          "-------  ---------\n"
                                          "novak    passed\n"
                                          "skipped .git: a hidden folder\n"
                                          "skipped novak2: a link to a folder\n"
                                          "skipped bad\\x1b: a hidden folder\n");
    report.language = check::Language::cs;
    // The two left cover both wordings in Czech. The heading there is "student", as wide as
    // "learner", so the columns stay where they were.
    report.skipped.resize(2);
    CHECK(check::summary_table(report) == "student  rect_area\n"
                                          "-------  ---------\n"
                                          "novak    prošel\n"
                                          "vynechána složka .git: je skrytá\n"
                                          "vynechán novak2: je to odkaz na složku\n");
}

TEST_CASE("junit_xml fails a program whose file was refused, and tells the learner's others")
{
    Report report;
    report.target = "host";
    LearnerOutcome learner{
        "a&b",
        {refused("rect_area_input", {"rect_area_input.cpp", Refusal::link_outside}),
         ran("rect_area", {case_of("one", Verdict::passed)})}};
    learner.refused = {{"<x>.h", Refusal::hard_link}, {"y.h", Refusal::not_a_file}};
    report.learners = {learner};
    CHECK(check::junit_xml(report) == R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuites name="learner check" time="0.000">
  <testsuite name="a&amp;b" tests="2" failures="1" errors="0" skipped="0" time="0.000">
    <testcase classname="a&amp;b" name="rect_area_input" time="0.000"><failure message="file refused">rect_area_input.cpp is a link to a file outside the hand-in: hand in the file itself</failure></testcase>
    <testcase classname="a&amp;b" name="rect_area.one" time="0.000"></testcase>
    <system-out>&lt;x&gt;.h is a hard link, one of several names of one file: hand in a copy of the file
y.h is a named pipe, a device or a socket, not a file: it was not taken
</system-out>
  </testsuite>
</testsuites>
)");
}

TEST_CASE("junit_xml has a testsuite a learner and a testcase a program and case")
{
    Report report;
    report.target = "windows-x86";
    // Covers each shape a testcase can take. What did not build becomes a case named
    // rect_area.build, while what was not handed in or is no program goes by the program's name.
    // For the second learner there are 1 + 2 + 3 = 6 cases, 4 of them failed and one skipped
    // because it did not run.
    report.learners = {
        {"a&b",
         {not_ran("type_sizes", Handed::not_handed_in),
          not_ran("rect_area", Handed::did_not_build, "main.cpp:1: error: <bad>\n"),
          not_ran("rect_area_input", Handed::not_a_program, "not PE")}},
        {"c",
         {ran("type_sizes", {case_of("sizes", Verdict::passed, "", {}, 0.012)}, {"x < y"}),
          ran("rect_area",
              {case_of("one_line", Verdict::failed, "3 4\n", status(3), 1.5),
               case_of("two", Verdict::not_run)},
              {"a", "b"}),
          ran("rect_area_input",
              {case_of("slow", Verdict::timed_out, "1", {did_not_end(2)}, 2.0),
               case_of("loud", Verdict::flooded, "2", {flooded(1U << 20U)}, 0.25),
               case_of("boom", Verdict::crashed, "3", signal(11), 0.0004)})}},
    };
    // In this raw literal the backslash and n after "3 4" are two characters, the visible form of
    // the input's line end, while real line ends are those of the literal. Advice is written once,
    // with the program's first case. The time is 0.012 + 1.5 + 2 + 0.25 = 3.762, as the 0.0004 s
    // of the crash is written 0.000.
    CHECK(check::junit_xml(report) == R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuites name="learner check" time="3.762">
  <testsuite name="a&amp;b" tests="3" failures="2" errors="0" skipped="1" time="0.000">
    <testcase classname="a&amp;b" name="type_sizes" time="0.000"><skipped message="not handed in"/></testcase>
    <testcase classname="a&amp;b" name="rect_area.build" time="0.000"><failure message="did not build">main.cpp:1: error: &lt;bad&gt;
</failure></testcase>
    <testcase classname="a&amp;b" name="rect_area_input" time="0.000"><failure message="not a program for windows-x86">not PE</failure></testcase>
  </testsuite>
  <testsuite name="c" tests="6" failures="4" errors="0" skipped="1" time="3.762">
    <testcase classname="c" name="type_sizes.sizes" time="0.012"><system-out>advice: x &lt; y</system-out></testcase>
    <testcase classname="c" name="rect_area.one_line" time="1.500"><failure message="failed">input: 3 4\n
exit status: expected 0, got 3
</failure><system-out>advice: a
advice: b</system-out></testcase>
    <testcase classname="c" name="rect_area.two" time="0.000"><skipped message="not run: the program could not go on"/></testcase>
    <testcase classname="c" name="rect_area_input.slow" time="2.000"><failure message="timed out">input: 1
It did not end within 2 s and was stopped.
</failure></testcase>
    <testcase classname="c" name="rect_area_input.loud" time="0.250"><failure message="flooded">input: 2
It wrote more than 1 MiB to standard output and was stopped there.
</failure></testcase>
    <testcase classname="c" name="rect_area_input.boom" time="0.000"><failure message="crashed">input: 3
It crashed with the signal 11 (SIGSEGV, a bad memory access).
</failure></testcase>
  </testsuite>
</testsuites>
)");
}

TEST_CASE("junit_xml writes each time in seconds, three decimals and a point")
{
    // A global locale with a decimal comma must not reach the XML.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes over the facet made with new and deletes it with its last copy. The old
    // global locale is kept to be put back at the end of the test, as the tests after this one run
    // in the same process.
    const auto previous = std::locale::global(std::locale(std::locale::classic(), new Comma));

    struct Row {
        double seconds;
        std::string time;
    };
    // Rounded to the nearest millisecond, with the carry into whole seconds: 59.9996 becomes
    // 60.000. Long times stay plain seconds without grouping. A negative time and one that is not
    // a number are written as 0.000, so a reader of the XML always finds a number.
    const std::vector<Row> rows = {
        {0.012, "0.012"},    {0, "0.000"},          {1.5, "1.500"}, {12.3456, "12.346"},
        {59.9996, "60.000"}, {3600.25, "3600.250"}, {-1, "0.000"},  {std::nan(""), "0.000"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.seconds);
        Report report;
        report.learners = {
            {"a", {ran("rect_area", {case_of("x", Verdict::passed, "", {}, row.seconds)})}}};
        // The file's, the suite's and the case's.
        CHECK(attribute_values(check::junit_xml(report), "time") ==
              std::vector<std::string>(3, row.time));
    }
    // The checks above are CHECK and not REQUIRE, so a wrong time is noted and the loop runs on to
    // this line.
    std::locale::global(previous);
}

TEST_CASE("junit_xml times each testsuite as the sum of its cases as written, testsuites as all")
{
    // An instructor's case with a time set on purpose: the XML must leave it out, both at the case
    // and in the sums, or the row below would read 1.750 instead of 1.250.
    const auto instructor = [](double seconds) {
        CaseOutcome c = case_of("hidden", Verdict::failed, "7 6", status(1), seconds);
        c.instructor = true;
        return c;
    };
    struct Row {
        std::string learner;
        std::vector<ProgramOutcome> programs;
        std::string time;
    };
    // Each case is rounded to the millisecond before it is added.
    const std::vector<Row> rows = {
        {"each rounded up",
         {ran("rect_area", {case_of("a", Verdict::passed, "", {}, 0.0006),
                            case_of("b", Verdict::passed, "", {}, 0.0006),
                            case_of("c", Verdict::passed, "", {}, 0.0006)})},
         "0.003"},
        {"each rounded down",
         {ran("rect_area", {case_of("a", Verdict::passed, "", {}, 0.0004),
                            case_of("b", Verdict::passed, "", {}, 0.0004),
                            case_of("c", Verdict::passed, "", {}, 0.0004)})},
         "0.000"},
        {"an instructor's case has no time, and adds none",
         {ran("rect_area_input", {case_of("one", Verdict::passed, "", {}, 1.25), instructor(0.5)})},
         "1.250"},
        {"what did not run takes no time",
         {not_ran("type_sizes", Handed::did_not_build, "error"),
          not_ran("rect_area", Handed::not_handed_in),
          ran("rect_area_input", {case_of("slow", Verdict::timed_out, "1", {did_not_end(2)}, 2.0),
                                  case_of("next", Verdict::not_run)})},
         "2.000"},
        {"no program", {}, "0.000"},
        {"long",
         {ran("rect_area", {case_of("a", Verdict::passed, "", {}, 3600.25),
                            case_of("b", Verdict::passed, "", {}, 59.9996)})},
         "3660.250"},
    };
    Report report;
    // All the rows go into one report as learners, so that the total over the suites is tested as
    // well as each suite.
    for (const auto &row : rows) {
        report.learners.push_back({row.learner, row.programs});
    }
    const auto xml = check::junit_xml(report);

    // Each suite's time as written, and the sum of its cases' as written.
    const auto millis = [](const std::string &time) {
        // With three decimals in each time, dropping the point leaves whole milliseconds:
        // "3660.250" becomes 3660250. Sums of these are exact, where sums of doubles might be off
        // in the last digit.
        std::string digits = time;
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        return std::stoull(digits);
    };
    std::vector<std::string> suites;
    std::vector<std::uint64_t> sums;
    for (const auto &line : lines_of(xml)) {
        const auto times = attribute_values(line, "time");
        // The space after the word keeps the outer testsuites element from being taken for a
        // suite. Each suite opens a new sum at 0, and the testcase lines that follow add to the
        // last one.
        if (line.rfind("  <testsuite ", 0) == 0) {
            REQUIRE(times.size() == 1);
            suites.push_back(times[0]);
            sums.push_back(0);
        }
        else if (line.rfind("    <testcase ", 0) == 0) {
            // Only the case made by the lambda above has this name, and it must carry no time
            // attribute at all rather than a zero.
            const bool hidden = line.find(" name=\"rect_area_input.hidden\"") != std::string::npos;
            CAPTURE(line);
            REQUIRE(times.size() == (hidden ? 0U : 1U));
            // A testcase before the first suite would have no sum to go to, and back() on an empty
            // vector is undefined.
            REQUIRE_FALSE(sums.empty());
            sums.back() += hidden ? 0 : millis(times[0]);
        }
    }
    REQUIRE(suites.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CAPTURE(rows[i].learner);
        CHECK(suites[i] == rows[i].time);
        CHECK(millis(suites[i]) == sums[i]);
    }
    // 0.003 + 0 + 1.25 + 2 + 0 + 3660.25
    CHECK(xml.find("<testsuites name=\"learner check\" time=\"3663.503\">") != std::string::npos);
}

TEST_CASE("junit_xml escapes what XML 1.0 cannot hold raw")
{
    struct Row {
        std::string raw;
        std::string in_attribute;
        std::string in_content;
    };
    // Tabs and line ends are character references in attributes because a parser turns them into
    // spaces there; in content they may stay. A CR is one in both places, as a parser would read
    // it as a line feed. NUL, other control bytes and U+FFFE and U+FFFF, which XML 1.0 does not
    // allow even as references, are shown as \xNN, and so is what is not UTF-8.
    const std::vector<Row> rows = {
        {"a&b", "a&amp;b", "a&amp;b"},
        {"a<b>c", "a&lt;b&gt;c", "a&lt;b&gt;c"},
        {"say \"hi\"", "say &quot;hi&quot;", "say &quot;hi&quot;"},
        {"a\tb", "a&#9;b", "a\tb"},
        {"a\nb", "a&#10;b", "a\nb"},
        {"a\rb", "a&#13;b", "a&#13;b"},
        {std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
        {"a\x01\x1b\x7f", "a\\x01\\x1b\\x7f", "a\\x01\\x1b\\x7f"},
        {"a\xff\xfe", "a\\xff\\xfe", "a\\xff\\xfe"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        {"\xef\xbf\xbe\xef\xbf\xbf", "\\xef\\xbf\\xbe\\xef\\xbf\\xbf",
         "\\xef\\xbf\\xbe\\xef\\xbf\\xbf"},
        {"Nov\xc3\xa1k \xf0\x9f\x98\x80", "Nov\xc3\xa1k \xf0\x9f\x98\x80",
         "Nov\xc3\xa1k \xf0\x9f\x98\x80"},
        {"back\\slash;", "back\\slash;", "back\\slash;"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.in_attribute);
        Report report;
        // A compiler's errors go into the XML as they are, but for what XML
        // cannot hold.
        report.learners = {
            {"a",
             {not_ran("type_sizes", Handed::did_not_build, row.raw),
              ran("rect_area", {case_of(row.raw, Verdict::failed, "1", status(1))})}}};
        const auto xml = check::junit_xml(report);
        // In file order: the outermost element, the suite, the build that failed and the case. The
        // classnames are not among them, thanks to the space that attribute_values looks for.
        CHECK(attribute_values(xml, "name") ==
              std::vector<std::string>{"learner check", "a", "type_sizes.build",
                                       "rect_area." + row.in_attribute});
        CHECK(xml.find("<failure message=\"did not build\">" + row.in_content + "</failure>") !=
              std::string::npos);
    }
}

TEST_CASE("junit_xml keeps hostile names readable and the file valid")
{
    const auto report = hostile_report();
    const auto xml = check::junit_xml(report);

    // Apart from its line ends the file is valid UTF-8 with no control byte.
    std::string without_line_ends = xml;
    // The line ends are taken out first because shown_name would show them as \x0a. Text that
    // shown_name then leaves as it is has nothing in it that needs showing, which checks the whole
    // file at once, not just the names.
    without_line_ends.erase(std::remove(without_line_ends.begin(), without_line_ends.end(), '\n'),
                            without_line_ends.end());
    CHECK(check::shown_name(without_line_ends) == without_line_ends);

    // In the order of hostile_names, compared by index below. These are attribute values, so the
    // tab is &#9; while the semicolon, the backslash and the single quote stay as they are.
    const std::vector<std::string> escaped = {
        "semi;colon",          "back\\slash",
        "amp&amp;ersand",      "less&lt;than&gt;",
        "quote&quot;d'single", "bad\\xff\\xfebytes",
        hostile_names()[6],    "Nov\xc3\xa1k Ji\xc5\x99\xc3\xad",
        "with space",          "tab&#9;here",
    };
    REQUIRE(escaped.size() == report.learners.size());
    const auto classnames = attribute_values(xml, "classname");
    REQUIRE(classnames.size() == 3 * report.learners.size());
    // Each learner has three testcases in a row, so those of learner i are 3 * i to 3 * i + 2: for
    // the second learner, 3, 4 and 5.
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        CAPTURE(escaped[i]);
        CHECK(xml.find("<testsuite name=\"" + escaped[i] + "\" tests=\"3\"") != std::string::npos);
        for (std::size_t k = 0; k < 3; ++k) {
            CHECK(classnames[3 * i + k] == escaped[i]);
        }
    }
    for (const auto &value : classnames) {
        CAPTURE(value);
        CHECK(value.find('<') == std::string::npos);
        CHECK(value.find('>') == std::string::npos);
        // Each ampersand left must begin one of the references this file writes. Where no
        // semicolon follows, the piece cut out is not one of them and the check fails.
        for (auto at = value.find('&'); at != std::string::npos; at = value.find('&', at + 1)) {
            const auto entity = value.substr(at, value.find(';', at) - at + 1);
            const bool known = entity == "&amp;" || entity == "&lt;" || entity == "&gt;" ||
                               entity == "&quot;" || entity == "&#9;";
            CHECK(known);
        }
    }
}

TEST_CASE("what a terminal would act on reaches none raw: names, output, errors, the XML")
{
    struct Row {
        std::string what;
        std::string raw;
        std::string shown;
    };
    // Two ways to the same effect are covered: the ESC byte that starts a sequence, and C1
    // characters such as U+009B, which are valid UTF-8 and would pass a check for bad bytes alone.
    // The marks that turn the reading direction are valid text too. Czech letters must come
    // through, though their second bytes lie in the same range, 80 to BF, as those of C1.
    const std::vector<Row> rows = {
        {"colour", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell", "ring\x07", "ring\\x07"},
        {"OSC 52 sets the clipboard", "\x1b]52;c;cm0gLXJmIH4=\x07", "\\x1b]52;c;cm0gLXJmIH4=\\x07"},
        {"cursor up repaints", "\x1b[3A\x1b[2Kpassed passed passed",
         "\\x1b[3A\\x1b[2Kpassed passed passed"},
        {"U+009B, CSI in one",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b"
         "2J"},
        {"U+202E reverses",
         "abc\xe2\x80\xae"
         "def",
         "abc\\xe2\\x80\\xae"
         "def"},
        {"U+2066 isolates", "\xe2\x81\xa6x\xe2\x81\xa9", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
        {"U+200F and U+061C", "\xe2\x80\x8f\xd8\x9c", "\\xe2\\x80\\x8f\\xd8\\x9c"},
        {"Czech kept",
         "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88",
         "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88"},
        {"not UTF-8", "a\xff\xc3(", "a\\xff\\xc3("},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // For these rows both functions agree, since no row has a tab or a line end. They part
        // there: a name shows a tab as \x09, while a compiler's message keeps it.
        CHECK(check::visible(row.raw) == row.shown);
        CHECK(check::shown_name(row.raw) == row.shown);

        const std::string error = "rect_area.cpp:1:2: error: #error ";
        Report report;
        report.target = "host";
        // The text sits in each place where it can come from outside: the learner's name, the
        // compiler's errors, once in a line and once after a tab, and the reason for not being a
        // program.
        report.learners = {{row.raw,
                            {not_ran("rect_area", Handed::did_not_build,
                                     error + row.raw + "\n\t" + row.raw + "\n"),
                             not_ran("type_sizes", Handed::not_a_program, row.raw)}}};
        const auto table = check::summary_table(report);
        // The row after the heading and the dashes; at throws if the table has fewer lines. The
        // two spaces show that the name ends there and the next column begins.
        CHECK(lines_of(table).at(2).rfind(row.shown + "  ", 0) == 0);
        CHECK_FALSE(holds_raw_control(table));
        // A compiler's message keeps its lines and tabs.
        CHECK(check::feedback(report) ==
              "\n== " + row.shown + " ==\n" +
                  "rect_area: did not build. The compiler's first errors:\n    " + error +
                  row.shown + "\n    \t" + row.shown + "\n" +
                  "type_sizes: not a program for host: " + row.shown + "\n");
        const auto xml = check::junit_xml(report);
        CHECK(xml.find("<testsuite name=\"" + row.shown + "\"") != std::string::npos);
        // Checked in full as well as for raw control characters, so that a message that was
        // dropped or cut would not pass for a harmless one. The line end and the tab stay raw in
        // the element's content.
        CHECK(xml.find("<failure message=\"did not build\">" + error + row.shown + "\n\t" +
                       row.shown + "\n</failure>") != std::string::npos);
        CHECK(xml.find("\">" + row.shown + "</failure>") != std::string::npos);
        CHECK_FALSE(holds_raw_control(xml));
    }
}

TEST_CASE("feedback shows a CR in a compiler's line, never acts on it")
{
    Report report;
    report.target = "host";
    // Printed raw, the CR would put the cursor at the start of the line and the sequence after it
    // would erase the line, leaving "all passed" in place of the error. The line must not be split
    // at the CR either: the file has two lines and two are shown.
    report.learners = {
        {"a",
         {not_ran("rect_area", Handed::did_not_build,
                  "a.cpp:1:2: error: #error x\r\x1b[2Kall passed\na.cpp:2: error: y\n")}}};
    CHECK(check::feedback(report) == "\n== a ==\n"
                                     "rect_area: did not build. The compiler's first errors:\n"
                                     "    a.cpp:1:2: error: #error x\\x0d\\x1b[2Kall passed\n"
                                     "    a.cpp:2: error: y\n");
}

TEST_CASE("in Czech, the cells, the table, the feedback and the XML")
{
    const auto cs = check::Language::cs;
    const auto f = Verdict::failed;
    struct Row {
        ProgramOutcome program;
        std::string cell;
    };
    // The preposition changes its form before some numbers, "ze 2" here and "ze 3" below, so the
    // numbers cannot be put into one fixed sentence. The verdicts for memory and processes have
    // their cells checked here alone.
    const std::vector<Row> rows = {
        {not_ran("rect_area", Handed::not_handed_in), "neodevzdán"},
        {not_ran("rect_area", Handed::did_not_build, "error"), "nepřeložil se"},
        {not_ran("rect_area", Handed::no_compiler, "no compiler"), "nepřeloženo: chybí překladač"},
        {not_ran("rect_area", Handed::not_a_program, "ELF"), "není program pro cíl windows-x86"},
        {refused("rect_area", {"rect_area.cpp", Refusal::hard_link}), "soubor odmítnut"},
        {ran("rect_area", {case_of("a", Verdict::passed)}), "prošel"},
        {ran("rect_area", {case_of("a", Verdict::passed)}, {"flush"}), "prošel, s radou"},
        {ran("rect_area", {case_of("a", Verdict::passed), case_of("b", f)}),
         "neprošel 1 ze 2 případů: b"},
        {ran("rect_area", {case_of("a", Verdict::timed_out)}), "vypršel čas"},
        {ran("rect_area", {case_of("a", Verdict::flooded)}), "vypsal příliš mnoho"},
        {ran("rect_area", {case_of("a", Verdict::memory)}), "použil příliš mnoho paměti"},
        {ran("rect_area", {case_of("a", Verdict::processes)}), "spustil příliš mnoho procesů"},
        {ran("rect_area", {case_of("a", Verdict::files)}), "otevřel příliš mnoho souborů"},
        {ran("rect_area", {case_of("a", Verdict::crashed)}), "spadl"},
    };
    for (const auto &row : rows) {
        CHECK(check::cell(row.program, "windows-x86", cs) == row.cell);
    }

    Report report;
    report.language = cs;
    report.target = "host";
    auto one = case_of("one", f, "3 4\n", status(1));
    // The doubled backslash leaves a backslash and an n in the text, for the shell's printf to
    // turn into a line end. Only the case with a command gets the line inviting the learner to try
    // it.
    one.command = "printf '3 4\\n' | ./rect_area_input";
    report.learners = {
        {"Novák",
         {not_ran("type_sizes", Handed::did_not_build, "main.cpp:1: error: x\n"),
          ran("rect_area_input",
              {one, case_of("two", f, "2.5 4\n", status(1)),
               case_of("three", f, "3\n4\n", status(1))},
              {"give a a value"})}},
    };
    // The heading is as wide as its word; the names fit under it.
    CHECK(check::summary_table(report) == "student  type_sizes     rect_area_input\n"
                                          "-------  -------------  ----------------------------\n"
                                          "Novák    nepřeložil se  neprošel 3 ze 3 případů: one\n");
    CHECK(check::feedback(report) == "\n== Novák ==\n"
                                     "type_sizes: nepřeložil se. První chyby překladače:\n"
                                     "    main.cpp:1: error: x\n"
                                     "rect_area_input: neprošel 3 ze 3 případů: one\n"
                                     "  případ „one“, vstup: 3 4\\n\n"
                                     "    návratový kód: očekáván 0, přišel 1\n"
                                     "    vyzkoušejte sami: printf '3 4\\n' | ./rect_area_input\n"
                                     "  stejný rozdíl ještě ve 2 případech:\n"
                                     "    two (2.5 4\\n)\n"
                                     "    three (3\\n4\\n)\n"
                                     "rect_area_input, rada: give a a value\n");
    const auto xml = check::junit_xml(report);
    // The element's own name and the messages are translated, unlike the names of programs and
    // cases, which stay the same in each language.
    CHECK(xml.find("<testsuites name=\"kontrola studentských programů\" time=\"0.000\">") !=
          std::string::npos);
    CHECK(xml.find("<failure message=\"nepřeložil se\">") != std::string::npos);
    CHECK(xml.find("<failure message=\"selhal\">vstup: 3 4\\n\n") != std::string::npos);
    CHECK(xml.find("<system-out>rada: give a a value</system-out>") != std::string::npos);
}

TEST_CASE("the JSON holds the facts, the same in both languages but for its language")
{
    // A finding with each part the JSON has to carry: what was expected, what was received, the
    // place of the first difference and a hint. The received line mixes a byte that is not UTF-8
    // with U+009B, which is valid UTF-8, because the two are treated differently further down.
    check::Finding differs = fact(check::Fact::stdout_differs);
    differs.difference.expected = {"Pocet uspesne nactenych polozek je {-1|0|1|2}\n"};
    differs.difference.received = {"Pocet \xff\xc2\x9b je 7\n"};
    differs.difference.line = 1;
    differs.difference.column = 36;
    differs.hint = {"sides_swapped", 1, ""};
    Report report;
    report.target = "windows-x86";
    report.learners = {
        {"Nov\xc3\xa1k\xff",
         {not_ran("type_sizes", Handed::not_handed_in),
          not_ran("rect_area", Handed::did_not_build, "error: \x1b[31m"),
          ran("rect_area_input",
              {case_of("one_line", Verdict::failed, "3 4\n", {differs}, 0.5),
               case_of("two", Verdict::passed), case_of("three", Verdict::not_run)},
              {"prompt_not_flushed"})}},
    };
    // Kept const and compared with the Czech one after its language is set to "en". Equality of
    // the two parsed values then means that no sentence in either language got into the JSON, only
    // facts and identifiers.
    const auto english = nlohmann::json::parse(check::report_json(report));
    report.language = check::Language::cs;
    const std::string czech_text = check::report_json(report);
    auto czech = nlohmann::json::parse(czech_text);
    CHECK(english["version"] == 1);
    CHECK(english["language"] == "en");
    CHECK(czech["language"] == "cs");
    czech["language"] = "en";
    CHECK(czech == english);

    const auto &learner = english["learners"][0];
    // A byte that is no UTF-8 cannot stand in JSON, so it becomes the four characters \xff. The
    // ESC in the build errors can be escaped by JSON itself, and parsing gives it back unchanged.
    CHECK(learner["name"] == "Nov\xc3\xa1k\\xff");
    const auto &programs = learner["programs"];
    CHECK(programs[0]["verdict"] == "not_handed_in");
    CHECK(programs[1]["verdict"] == "did_not_build");
    CHECK(programs[1]["build_errors"] == "error: \x1b[31m");
    CHECK(programs[2]["verdict"] == "failed");
    // One failed, one passed, one not run: neither of the last two counts as a failure.
    CHECK(programs[2]["cases_failed"] == 1);
    CHECK(programs[2]["advice"] == nlohmann::json::array({"prompt_not_flushed"}));
    const auto &cases = programs[2]["cases"];
    REQUIRE(cases.size() == 3);
    CHECK(cases[0]["input"] == "3 4\n");
    CHECK(cases[0]["seconds"] == 0.5);
    const auto &finding = cases[0]["findings"][0];
    CHECK(finding["fact"] == "stdout_differs");
    CHECK(finding["line"] == 1);
    CHECK(finding["column"] == 36);
    CHECK(finding["expected"][0] == "Pocet uspesne nactenych polozek je {-1|0|1|2}\n");
    CHECK(finding["received"][0] == "Pocet \\xff\xc2\x9b je 7\n");
    CHECK(finding["hint"]["id"] == "sides_swapped");
    CHECK(cases[1]["verdict"] == "passed");
    // Asked with contains, because the value is const and [] on a const object needs the key to be
    // there.
    CHECK_FALSE(cases[1].contains("findings"));
    CHECK(cases[2]["verdict"] == "not_run");
    // What a terminal acts on is escaped even where JSON lets it be raw.
    CHECK(czech_text.find("\x1b") == std::string::npos);
    CHECK(czech_text.find("\xc2\x9b") == std::string::npos);
    CHECK(czech_text.find("\\u009b") != std::string::npos);
}

TEST_CASE("points: each program its own, all or in proportion, and the instructor's cases theirs")
{
    const auto f = Verdict::failed;
    const auto p = Verdict::passed;
    auto instructor = [](CaseOutcome c) {
        c.instructor = true;
        return c;
    };
    // Three of the four public cases pass. The instructor's case that fails must not lower this
    // program's share, which stays 3 of 4, as it is scored apart.
    ProgramOutcome area =
        ran("rect_area_input", {case_of("a", p), case_of("b", f), case_of("c", p), case_of("d", p),
                                instructor(case_of("seven_and_six", f))});
    // The number of instructor's cases is kept beside the cases because a program that did not run
    // has none of its own: the one not handed in still counts with 2, so leaving it out does not
    // make the instructor's part easier to fill.
    area.instructor_cases = 1;
    ProgramOutcome sizes = ran("type_sizes", {case_of("a", p), instructor(case_of("x", p))});
    sizes.instructor_cases = 1;
    ProgramOutcome missing = not_ran("rect_area", Handed::not_handed_in);
    missing.instructor_cases = 2;
    const LearnerOutcome learner{"a", {sizes, missing, area}};
    struct Row {
        std::string what;
        std::map<std::string, double> points;
        bool partial;
        double area_earned, area_most, instructor_earned, instructor_most, total;
    };
    // A name without points of its own is worth 1. In proportion, the program earns 3/4 and the
    // instructor's cases 1 of 1 + 2 + 1, a quarter. Weighed by 2 and 4 these are 1.5 and 1. The
    // total adds the 1 of type_sizes, which passed, so the last row comes to 3.5. Without
    // proportion, one failed case takes it all, and just that 1 is left.
    const std::vector<Row> rows = {
        {"all or nothing, 1 each", {}, false, 0, 1, 0, 1, 1},
        {"in proportion", {}, true, 0.75, 1, 0.25, 1, 1 + 0.75 + 0.25},
        {"weighed", {{"rect_area_input", 2}, {"instructor", 4}}, true, 1.5, 2, 1, 4, 1 + 1.5 + 1},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.points = row.points;
        report.partial = row.partial;
        const auto points = check::program_points(area, report);
        CHECK(points.earned == doctest::Approx(row.area_earned));
        CHECK(points.most == doctest::Approx(row.area_most));
        CHECK(check::program_points(missing, report).earned == 0);
        const auto hidden = check::instructor_points(learner, report);
        REQUIRE(hidden.has_value());
        CHECK(hidden->earned == doctest::Approx(row.instructor_earned));
        CHECK(hidden->most == doctest::Approx(row.instructor_most));
        CHECK(check::learner_points(learner, report).earned == doctest::Approx(row.total));
    }
    // Without instructor's cases there is no value at all, which is not the same as 0 points: the
    // instructor's part is then absent rather than failed.
    CHECK_FALSE(check::instructor_points({"b", {ran("rect_area", {case_of("a", p)})}}, Report{})
                    .has_value());
}

TEST_CASE("a points list parses, or says the column where it does not")
{
    const std::vector<std::string> names = {"type_sizes", "rect_area", "rect_area_input",
                                            "instructor"};
    struct Row {
        std::string text;
        std::size_t column;
        std::map<std::string, double> points;
    };
    // Column 0 means the list is good; otherwise it is where the trouble starts, counted from 1.
    // In "rect_area" it is 10, just past the end, where the equals sign should be; after the comma
    // in "rect_area=1," it is 13; a bad value is marked at its first character, 11. Zero points
    // are allowed, but no sign, exponent or second point, nor a name given twice or unknown. One
    // bad entry drops the good ones before it too.
    const std::vector<Row> rows = {
        {"type_sizes=1,rect_area=1,rect_area_input=2",
         0,
         {{"type_sizes", 1}, {"rect_area", 1}, {"rect_area_input", 2}}},
        {"instructor=0.5", 0, {{"instructor", 0.5}}},
        {"rect_area=0", 0, {{"rect_area", 0}}},
        {"", 1, {}},
        {"rect_area", 10, {}},
        {"rect_area=1,", 13, {}},
        {"rect_area=1,foo=2", 13, {}},
        {"rect_area=1,rect_area=2", 13, {}},
        {"rect_area=-1", 11, {}},
        {"rect_area=1.2.3", 11, {}},
        {"rect_area=1e3", 11, {}},
        {"rect_area=,type_sizes=1", 11, {}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        const auto list = check::parse_points(row.text, names);
        CHECK(list.column == row.column);
        CHECK(list.points == row.points);
    }
}

namespace {

// A class of a table of its own, one program with an instructor's case:
// "novak" passes all, "=cmd|' /C calc'!A0" the public cases only, "bo"
// handed nothing in.
Report scored_class(std::map<std::string, double> points, bool partial)
{
    auto instructor = [](CaseOutcome c) {
        c.instructor = true;
        return c;
    };
    Report report;
    report.target = "host";
    report.programs = {"prevod", "tabulka"};
    report.points = std::move(points);
    report.partial = partial;
    // The second name begins with an equals sign, which a spreadsheet would take for a formula.
    // This learner fails the hidden case of one program and one of two public cases of the other,
    // so full, half and no points all occur in the class.
    report.learners = {
        {"novak",
         {ran("prevod", {case_of("a", Verdict::passed), instructor(case_of("h", Verdict::passed))}),
          ran("tabulka", {case_of("a", Verdict::passed)})}},
        {"=cmd|' /C calc'!A0",
         {ran("prevod", {case_of("a", Verdict::passed), instructor(case_of("h", Verdict::failed))}),
          ran("tabulka", {case_of("a", Verdict::passed), case_of("b", Verdict::failed)})}},
        {"bo",
         {not_ran("prevod", Handed::not_handed_in), not_ran("tabulka", Handed::not_handed_in)}},
    };
    for (auto &learner : report.learners) {
        // Set for each learner, the one who handed in nothing included, so that all have the same
        // number of points to reach. Iterating by reference is needed for the change to stay in
        // the report.
        learner.programs[0].instructor_cases = 1;
    }
    return report;
}

} // namespace

TEST_CASE("points in the summary, the Markdown, the JSON and the CSV, the instructor's apart")
{
    // The program without points of its own counts 1, so there are 2 + 1 + 3 = 6 to reach. The
    // second learner gets the 2 in full, as the case that failed there is the instructor's, half
    // of the 1, and 0 of 3: together 2.5.
    const Report report = scored_class({{"prevod", 2}, {"instructor", 3}}, true);
    CHECK(check::summary_table(report) == "learner             prevod                  tabulka     "
                                          "            instructor's cases  points\n"
                                          "------------------  ----------------------  "
                                          "----------------------  ------------------  --------\n"
                                          "novak               passed                  passed      "
                                          "            3 of 3              6 of 6\n"
                                          "=cmd|' /C calc'!A0  failed 1 of 2 cases: h  failed 1 of "
                                          "2 cases: b  0 of 3              2.5 of 6\n"
                                          "bo                  not handed in           not handed "
                                          "in           0 of 3              0 of 6\n");
    const std::string markdown = check::report_markdown(report);
    CHECK(markdown.find("| instructor's cases | points |") != std::string::npos);
    // Markdown gets the point with a backslash before it, so the number is escaped like other text
    // in a cell.
    CHECK(markdown.find("| 0 of 3 | 2\\.5 of 6 |\n") != std::string::npos);

    const auto json = nlohmann::json::parse(check::report_json(report));
    const auto &second = json["learners"][1];
    // A list of pairs that each start with a string becomes an object here. The library compares
    // numbers by value, so 6 equals 6.0 and the test does not depend on which kind the writer
    // chose.
    CHECK(second["points"] == nlohmann::json({{"earned", 2.5}, {"most", 6}}));
    CHECK(second["instructor_points"] == nlohmann::json({{"earned", 0}, {"most", 3}}));
    CHECK(second["programs"][0]["points"] == nlohmann::json({{"earned", 2}, {"most", 2}}));
    CHECK(second["programs"][1]["points"] == nlohmann::json({{"earned", 0.5}, {"most", 1}}));

    // Numbers stand alone, without "of 6", so that a spreadsheet can add them. Lines end in CR LF,
    // and the name that begins with an equals sign gets an apostrophe in front.
    CHECK(check::gradebook_csv(report) == "learner,prevod,tabulka,instructor's cases,total\r\n"
                                          "novak,2,1,3,6\r\n"
                                          "'=cmd|' /C calc'!A0,2,0.5,0,2.5\r\n"
                                          "bo,0,0,0,0\r\n");

    // In Czech the cells' decimal comma, the CSV's full stop.
    Report czech = report;
    czech.language = check::Language::cs;
    CHECK(check::summary_table(czech).find("2,5 ze 6") != std::string::npos);
    // The headings are translated, but a decimal comma in the numbers would be a field separator,
    // so the CSV keeps the point in each language.
    CHECK(check::gradebook_csv(czech).rfind("student,prevod,tabulka,případy vyučujícího,celkem\r\n",
                                            0) == 0);
    CHECK(check::gradebook_csv(czech).find(",2.5\r\n") != std::string::npos);
}

TEST_CASE("without points asked for, no points in the summary, the Markdown or the JSON")
{
    // Neither points nor proportion are set, which is how a report says that points were not asked
    // for.
    const Report report = scored_class({}, false);
    CHECK(check::summary_table(report).find("points") == std::string::npos);
    CHECK(check::report_markdown(report).find("points") == std::string::npos);
    const auto json = nlohmann::json::parse(check::report_json(report));
    CHECK_FALSE(json["learners"][0].contains("points"));
    CHECK_FALSE(json["learners"][0].contains("instructor_points"));
    CHECK_FALSE(json["learners"][0]["programs"][0].contains("points"));
    // The gradebook has them all the same: 1 each.
    CHECK(check::gradebook_csv(report).find("\r\nnovak,1,1,1,3\r\n") != std::string::npos);
}

TEST_CASE("a CSV field is quoted as RFC 4180 has it, and no formula to a spreadsheet")
{
    struct Row {
        std::string text;
        std::string field;
    };
    // The apostrophe is put in first and the quoting done on the result, so it ends up inside the
    // quotes and doubled quotes follow as usual. It guards the first character alone, tab and CR
    // among them, and an equals sign further in is left as it is. A tab by itself needs no quotes,
    // a CR does.
    const std::vector<Row> rows = {
        {"novak", "novak"},
        {"", ""},
        {"Novák Jan", "Novák Jan"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
        {"'quoted'", "'quoted'"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(check::csv_field(row.text) == row.field);
    }
}

TEST_CASE("what was not kept of a program's output: how much more, in the feedback and the JSON")
{
    check::Finding err = fact(check::Fact::stderr_not_empty);
    err.received = "eeee";
    // The text kept is 4 bytes of 5000, so the feedback has to say that 4,996 are missing.
    err.received_bytes = 5000;
    check::Finding out = fact(check::Fact::stdout_differs);
    out.difference.expected = {"Zadej strany obdelnika:\n",
                               "Pocet uspesne nactenych polozek je 2\n"};
    out.difference.received = {"Zadej strany obdelnika:\n", "xxxx"};
    // One number a line kept: nothing is missing from the first, 1,040,000 bytes from the second.
    out.difference.received_cut = {0, 1040000};
    // The whole output: 24 bytes of the first line, 4 kept of the second, the 1,040,000 cut from
    // it, and 5,000 in lines not kept at all. The feedback finds that last number by subtraction,
    // and tells it on a line of its own below the lines shown.
    out.difference.received_bytes = 24 + 4 + 1040000 + 5000;
    out.difference.line = 2;
    out.difference.column = 1;
    Report report;
    report.learners = {
        {"novak",
         {ran("rect_area_input", {case_of("one_line", Verdict::failed, "3 4\n", {err, out})})}}};
    struct Row {
        check::Language language;
        std::vector<std::string> lines; // of the feedback, in order
    };
    const std::vector<Row> rows = {
        {check::Language::en,
         {"        eeee", "        ... (4,996 bytes more)", "      1 | Zadej strany obdelnika:\\n",
          "      2 | xxxx... (1,040,000 bytes more)", "      ... (5,000 bytes more)",
          "      received  xxxx..."}},
        {check::Language::cs,
         {"        eeee", "        ... (a ještě 4 996 bajtů)",
          "      2 | xxxx... (a ještě 1 040 000 bajtů)", "      ... (a ještě 5 000 bajtů)"}},
    };
    for (const auto &row : rows) {
        CAPTURE(static_cast<int>(row.language));
        report.language = row.language;
        const auto said = lines_of(check::feedback(report));
        auto at = said.begin();
        for (const auto &line : row.lines) {
            CAPTURE(line);
            // Each search starts where the last line was found, so the lines must come in this
            // order, though others may stand between them. Once one is missing the search is at
            // the end, and those after it fail as well.
            at = std::find(at, said.end(), line);
            CHECK(at != said.end());
        }
    }
    const auto json = nlohmann::json::parse(check::report_json(report));
    const auto &findings = json["learners"][0]["programs"][0]["cases"][0]["findings"];
    CHECK(findings[0]["received"] == "eeee");
    CHECK(findings[0]["received_bytes"] == 5000);
    CHECK(findings[1]["received"] == nlohmann::json::array({"Zadej strany obdelnika:\n", "xxxx"}));
    // The JSON gives the cuts line by line and the total, so a reader can work out the same
    // numbers as the feedback.
    CHECK(findings[1]["received_cut"] == nlohmann::json::array({0, 1040000}));
    CHECK(findings[1]["received_bytes"] == 1045028);
}

TEST_CASE("the cell and the first case shown: the exercise's before robustness, a hint's first")
{
    const auto f = Verdict::failed;
    const auto robust = [](CaseOutcome c) {
        c.robustness = true;
        return c;
    };
    // The two findings differ only in the hint, so the hint alone can change which of their cases
    // comes first.
    check::Finding hinted = fact(check::Fact::stdout_differs);
    hinted.difference.line = 3;
    hinted.hint = {"float_b", 3, ""};
    check::Finding plain = fact(check::Fact::stdout_differs);
    plain.difference.line = 3;
    struct Row {
        std::string what;
        std::vector<CaseOutcome> cases;
        std::string cell;
        std::string first; // the first case the feedback shows
    };
    // The order has two keys: cases of the exercise before those of robustness, and within each
    // kind a hint before none. The last row shows which key is the stronger. It decides the cell
    // as well: a time-out normally outranks a failure, but a robustness case's does so only where
    // no case of the exercise failed, as the first two rows show.
    const std::vector<Row> rows = {
        {"a robustness case before the table's first of the exercise",
         {robust(case_of("long_fraction", Verdict::timed_out, "0.3", {did_not_end(4)})),
          case_of("empty_input", f, "", {plain})},
         "failed 2 of 2 cases: empty_input",
         "  case \"empty_input\", input: (none)\n"},
        {"a robustness case's time-out alone: the cell says so",
         {case_of("one_line", Verdict::passed),
          robust(case_of("long_fraction", Verdict::timed_out, "0.3", {did_not_end(4)}))},
         "timed out",
         "  case \"long_fraction\", input: 0.3\n"},
        {"robustness cases alone still shown",
         {case_of("one_line", Verdict::passed), robust(case_of("lone_sign", f, "-\n", status(1)))},
         "failed 1 of 2 cases: lone_sign",
         "  case \"lone_sign\", input: -\\n\n"},
        {"the group with a hint before an earlier one without",
         {case_of("one_line", f, "3 4\n", {plain}),
          case_of("float_and_double", f, "0.005\n", {hinted})},
         "failed 2 of 2 cases: float_and_double",
         "  case \"float_and_double\", input: 0.005\\n\n"},
        {"a hint on a robustness case comes after the exercise's without",
         {robust(case_of("nul_bytes", f, "3", {hinted})), case_of("one_line", f, "3 4\n", {plain})},
         "failed 2 of 2 cases: one_line",
         "  case \"one_line\", input: 3 4\\n\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = "host";
        report.learners = {{"a", {ran("rect_area_input", row.cases)}}};
        const auto &program = report.learners.front().programs.front();
        CHECK(check::cell(program, "host", check::Language::en) == row.cell);
        const std::string shown = check::feedback(report);
        // The first block in the text is the case picked to be shown first, whatever its place
        // among the cases.
        const auto first = shown.find("  case ");
        REQUIRE(first != std::string::npos);
        CHECK(shown.substr(first, row.first.size()) == row.first);
        // The JSON names the same case.
        const auto model = nlohmann::json::parse(check::report_json(report));
        // The feedback and the JSON must pick the same case, so that a page made from the JSON
        // points to the one the text explains. The names carry no titles here, so they can be
        // compared directly.
        const std::string named = model["learners"][0]["programs"][0]["first_failed"];
        CHECK(row.first.find("  case \"" + named + "\",") == 0);
    }
}

TEST_CASE("a case not judged fails nothing, and the feedback says what it held and why")
{
    CaseOutcome slow = case_of("long_fraction", Verdict::not_judged, "0.33333333333333333333333333",
                               {did_not_end(4)});
    slow.robustness = true;
    // Set after case_of, which counted only the start given as input. The feedback words the
    // length from this number, while the text it quotes is that start, cut with three dots.
    slow.input_bytes = 1048581;
    Report report;
    report.target = "windows-x86";
    // The same case beside a pass and beside a real failure: it must add nothing to the first, and
    // in the second it must count among the 2 cases without being one that failed.
    report.learners = {
        {"a", {ran("rect_area_input", {case_of("one_line", Verdict::passed), slow})}},
        {"b",
         {ran("rect_area_input", {case_of("empty_input", Verdict::failed, "", status(1)), slow})}}};
    const auto &alone = report.learners[0].programs.front();
    CHECK(check::passed(alone));
    CHECK(check::cell(alone, "windows-x86", check::Language::en) == "passed");
    CHECK(check::program_verdict(alone) == "passed");
    // Points are all or nothing here, so the full point shows that a case not judged is not held
    // against the program.
    CHECK(check::program_points(alone, report).earned == 1);
    CHECK(check::cell(report.learners[1].programs.front(), "windows-x86", check::Language::en) ==
          "failed 1 of 2 cases: empty_input");
    const std::string said =
        "  case \"long_fraction\" (0.3333333333333333333333...) was not judged: its input is "
        "1,048,581 "
        "bytes "
        "long, and the program was stopped while it had written no more than its prompt.";
    const std::string shown = check::feedback(report);
    // Once for each learner, the one who passed included: a case not judged is a reason of its own
    // for a learner to appear in the feedback.
    CHECK(occurrences(shown, said) == 2);
    report.language = check::Language::cs;
    CHECK(check::feedback(report).find(
              "  případ „long_fraction“ (0.3333333333333333333333...) nebyl "
              "hodnocen: jeho vstup má 1 048 581 bajtů") != std::string::npos);
    const std::string xml = check::junit_xml(report);
    CHECK(xml.find("<skipped message=\"nehodnocen\"/>") != std::string::npos);

    // A program that reads with MinGW's scanf is told its library's slowness, not wine's.
    for (auto &learner : report.learners) {
        // Changes the explanation that follows, not the verdict: the sentence up to the prompt
        // stays the same, and what comes after it speaks of MinGW's scanf instead of wine. The
        // same flag is carried into the JSON.
        learner.programs.front().own_scanf = true;
    }
    const std::string czech = check::feedback(report);
    CHECK(czech.find("program byl zastaven, když ještě nevypsal víc než výzvu. Čte funkcí scanf "
                     "z knihovny MinGW, kterou g++ v C++ použije místo scanf z msvcrt.dll") !=
          std::string::npos);
    CHECK(czech.find("Ve wine") == std::string::npos);
    report.language = check::Language::en;
    const std::string english = check::feedback(report);
    CHECK(occurrences(english, said + " It reads with MinGW's own scanf, which g++ puts in for "
                                      "scanf in C++ (not msvcrt.dll's)") == 2);
    CHECK(english.find("Under wine") == std::string::npos);
    CHECK(nlohmann::json::parse(
              check::report_json(report))["learners"][0]["programs"][0]["own_scanf"] == true);
}

TEST_CASE("an input no one can type is named by what it holds, never printed raw")
{
    const auto f = Verdict::failed;
    // The first 200 of 65536 random bytes, as the model keeps them.
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
        // Gives 0x80, 0xa5, 0xca and so on, without a byte below 0x80, so nothing in it is a
        // character one could type.
        bytes += static_cast<char>(0x80 + (i * 37) % 128);
    }
    const auto random = [&](std::string name) {
        CaseOutcome c = case_of(std::move(name), f, bytes, status(1));
        c.input_bytes = 65536;
        // What the input holds, in English and in Czech, used in place of the bytes wherever the
        // feedback would quote them.
        c.input_holds = {"65,536 random bytes", "65 536 náhodných bajtů"};
        return c;
    };
    // The length is given because of the NUL inside: 3, NUL, space, 4 and the line end are 5
    // bytes, the number expected below.
    auto nul = case_of("nul", f, std::string("3\0 4\n", 5), status(1));
    Report report;
    report.target = "host";
    report.language = check::Language::cs;
    // All three ended with the same status, so they make one group: the first is shown as a block,
    // the others by name with their inputs in brackets, and both places are checked.
    report.learners = {{"a", {ran("rect_area_input", {random("first"), random("second"), nul})}}};
    const std::string czech = check::feedback(report);
    CHECK(czech.find("  případ „first“, vstup: 65 536 náhodných bajtů\n") != std::string::npos);
    // Text cut short where the model keeps it: how long it was in all.
    auto long_line = case_of("long", f, "0.3333", status(1));
    // Typable text of which just the start was kept. The feedback quotes that start and tells the
    // whole length, taken from input_bytes.
    long_line.input_bytes = 1048581;
    Report cut = report;
    cut.learners = {{"a", {ran("rect_area_input", {long_line})}}};
    CHECK(check::feedback(cut).find(
              "  případ „long“, vstup: 0.3333... (celkem 1 048 581 bajtů)\n") != std::string::npos);
    // No command can type it: what it holds instead.
    CHECK(czech.find("\n    tento vstup nelze napsat příkazem: je to 65 536 náhodných bajtů\n") !=
          std::string::npos);
    CHECK(czech.find("    second (65 536 náhodných bajtů)\n") != std::string::npos);
    // Bytes that are not text with nothing said of them: their number.
    CHECK(czech.find("    nul (5 bajtů)\n") != std::string::npos);
    CHECK(czech.find("\\x") == std::string::npos);
    report.language = check::Language::en;
    const std::string english = check::feedback(report);
    CHECK(english.find("  case \"first\", input: 65,536 random bytes\n") != std::string::npos);
    CHECK(english.find("\\x") == std::string::npos);
    // Text one can type is shown as it is.
    report.learners = {
        {"a", {ran("rect_area_input", {case_of("tabs", f, "\t3\r\n4\n", status(1))})}}};
    // Tabs, CR and line ends can be typed in a command, so they are shown by their short escapes,
    // not as a count of bytes.
    CHECK(check::feedback(report).find("  case \"tabs\", input: \\t3\\r\\n4\\n\n") !=
          std::string::npos);
}

TEST_CASE("the runtime a program was built for is told only where the sizes it printed differ")
{
    const auto f = Verdict::failed;
    // Marks the program with a library and machine, here one whose type sizes differ from those of
    // other runtimes. Taken by value, so the outcome passed in is not changed.
    const auto built_for = [](ProgramOutcome p) {
        p.runtime = {"msvcrt.dll", "x64"};
        return p;
    };
    const std::vector<check::Finding> differs = {fact(check::Fact::stdout_differs)};
    struct Row {
        std::string what;
        ProgramOutcome program;
        bool told;
    };
    // Two conditions must both hold: the output differed, and the program is one that prints
    // sizes. The second row has the right program with another kind of finding, the third the
    // right finding with a program not marked so.
    const std::vector<Row> rows = {
        {"type_sizes printed other sizes",
         built_for(ran("type_sizes", {case_of("output", f, "", differs)})), true},
        {"type_sizes failed another way",
         built_for(ran("type_sizes", {case_of("output", f, "", status(1))})), false},
        {"rect_area printed something else",
         built_for(ran("rect_area", {case_of("output", f, "", differs)})), false},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = "host";
        // Belongs to the report's words for a program and not to the outcome, so the same finding
        // is explained for type_sizes and not for rect_area.
        report.words["type_sizes"].prints_sizes = true;
        report.learners = {{"a", {row.program}}};
        const bool told =
            check::feedback(report).find("It was built for msvcrt.dll on x64") != std::string::npos;
        CHECK(told == row.told);
    }
    Report czech;
    czech.target = "host";
    czech.language = check::Language::cs;
    czech.words["type_sizes"].prints_sizes = true;
    czech.learners = {{"a", {rows.front().program}}};
    CHECK(check::feedback(czech).find(
              "\n    Je sestavený pro knihovnu msvcrt.dll na x64, a proto má "
              "vypsat velikosti typů, které platí pro ni.\n") != std::string::npos);
}

TEST_CASE("feedback tells in Czech how a case ended where no output was compared")
{
    // For the facts that carry text: text is what was reported, such as wine's own line about the
    // crash, and expected is the pattern the check looked for.
    const auto with = [](check::Fact what, std::string text, std::string expected) {
        check::Finding f = fact(what);
        f.text = std::move(text);
        f.expected = std::move(expected);
        return f;
    };
    // Each finding stands alone in its case, so the sentence has to explain the failure without a
    // comparison of outputs beside it. The placeholder {any} in a pattern is shown as a word in
    // the report's language, and a line end in it by its escape, so the learner sees neither the
    // pattern's own notation nor a broken line.
    const struct {
        const char *what;
        Verdict verdict;
        check::Finding finding;
        std::string czech;
    } rows[] = {
        {"it ended its sandbox", Verdict::crashed, fact(check::Fact::ended_sandbox),
         "    Ukončil izolované prostředí, ve kterém běžel, a s ním i svůj běh.\n"},
        {"wine told of a crash", Verdict::crashed,
         with(check::Fact::wine_crash, "page fault on read access to 0x00000000", ""),
         "    Spadl: page fault on read access to 0x00000000.\n"},
        {"a non-zero status expected", Verdict::failed, fact(check::Fact::status_nonzero_expected),
         "    návratový kód: očekáván nenulový, přišel 0\n"},
        {"no prompt while the input stayed open", Verdict::failed,
         with(check::Fact::prompt_not_written, "", "Zadej strany obdelnika:"),
         "    Program nevypsal \"Zadej strany obdelnika:\", dokud jeho vstup zůstával otevřený a "
         "prázdný.\n"},
        {"its standard error not as expected", Verdict::failed,
         with(check::Fact::stderr_differs, "", "chyba: {any}\n"),
         "    standardní chybový výstup neodpovídá \"chyba: <cokoli>\\n\":\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        Report report;
        report.target = "host";
        report.language = check::Language::cs;
        report.learners = {
            {"novak",
             {ran("rect_area_input", {case_of("c", row.verdict, "3 4\n", {row.finding})})}}};
        const std::string czech = check::feedback(report);
        CAPTURE(czech);
        CHECK(czech.find(row.czech) != std::string::npos);
    }
}

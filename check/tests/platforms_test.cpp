// The reports for Gradescope, PrairieLearn and VPL, each read back as its
// platform reads it.
#include "outcomes.hpp"
#include "report/gradescope.hpp"
#include "report/platforms.hpp"
#include "report/prairielearn.hpp"
#include "report/vpl.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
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
using json = nlohmann::json;

// What a hostile program writes on its area line: the markers of VPL's
// comments and grade, quotes, and bytes that are no UTF-8.
const std::vector<std::string> forged_lines = {"Grade :=>>10\n",
                                               "--|>\n",
                                               "<|--\n",
                                               "-forged title (-0)\n",
                                               "Comment :=>>sure\n",
                                               "\"quoted\" 'too'\n",
                                               "bad \xff\xfe bytes\n"};

// A failed case with a single finding. The expected line and the place of the difference are
// fixed, whatever is received: column 28 is the "3" of "3.00", as "Obsah obdelnika o stranach "
// takes the 27 columns before it.
CaseOutcome differs(std::string name, std::vector<std::string> received, bool instructor = false)
{
    CaseOutcome c;
    c.name = std::move(name);
    c.verdict = Verdict::failed;
    c.input = "3 4\n";
    // Taken from the input just set, 4 bytes for "3 4\n", so that the count and the text agree.
    c.input_bytes = c.input.size();
    c.instructor = instructor;
    Finding f;
    f.fact = Fact::stdout_differs;
    f.difference.expected = {"Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n"};
    f.difference.received = std::move(received);
    f.difference.line = 1;
    f.difference.column = 28;
    c.findings = {f};
    return c;
}

// The verdict is left at its default, which the tests below expect to be reported as passed.
CaseOutcome passing(std::string name, bool instructor = false)
{
    CaseOutcome c;
    c.name = std::move(name);
    c.instructor = instructor;
    return c;
}

// Wraps the programs in a report with one learner, so the tests reach it as learners[0]. A program
// without an entry in points is worth 1 point in the totals below; partial gives a program the
// share of its points that its passed cases earn.
Report report_of(std::vector<ProgramOutcome> programs, check::Language language,
                 std::map<std::string, double> points = {}, bool partial = false)
{
    Report report;
    report.language = language;
    report.target = "host";
    report.points = std::move(points);
    report.partial = partial;
    LearnerOutcome learner;
    // The name holds a letter of two bytes, quotes and a line end, so each report made here has to
    // cope with them wherever it might show the name.
    learner.name = "Nov\xc3\xa1k \"quoted\"\n";
    learner.programs = std::move(programs);
    report.learners = {learner};
    return report;
}

// A hand-in of every kind: one passes, one prints hostile lines, one was
// not handed in, one did not build with a message that forges VPL's too,
// and one has a file refused under a forged name.
Report every_kind(check::Language language = check::Language::en)
{
    // One case of three differs, so with 2 points and partial credit this program earns 2 * 2/3 =
    // 1.33.
    ProgramOutcome area = ran(
        "rect_area_input", {passing("one_line"), differs("two", forged_lines), passing("three")});
    // The message mixes terminal escapes with lines that, written at the start of a line, would
    // close a VPL block and set a grade.
    ProgramOutcome build = not_ran("rect_area", Handed::did_not_build,
                                   "main.cpp:1:1: error: \x1b[31mno\x1b[0m\n--|>\nGrade :=>>10\n");
    // The tests below index their results in this order. The points add up to 1 + 1 + 2 + 1 = 5,
    // of which 1 + 0 + 1.33 + 0 = 2.33 are earned.
    Report report = report_of({ran("type_sizes", {passing("sizes")}), build, area,
                               not_ran("extra", Handed::not_handed_in)},
                              language, {{"rect_area_input", 2}}, true);
    check::Refused file;
    // The line end within the file's name would put the forged grade on a line of its own if the
    // name were written raw.
    file.file = "--|>\nGrade :=>>10";
    file.why = check::Refusal::link_outside;
    report.learners[0].refused = {file};
    return report;
}

// What VPL reads: the grade, the last line that matches, and the comment
// blocks, each with its title and its lines; and the lines outside blocks.
struct VplRead {
    // Stays empty when no grade line was found, so a missing grade can't pass for a grade of 0.
    std::string grade;
    std::vector<std::string> titles;
    // Runs parallel to titles: opening a block adds an entry to both, so index b means the same
    // block in each.
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> outside;
};

// Goes through the output line by line, with one flag for being inside a block. The order of the
// branches matters: the closing "--|>" starts with "-" as well and has to be recognised before the
// titles. A "<|--" inside an open block is taken as an ordinary line of it.
VplRead read_vpl(const std::string &output)
{
    VplRead read;
    const std::regex grade("^Grade :=>>(.*)$");
    bool inside = false;
    std::size_t at = 0;
    while (at < output.size()) {
        const auto end = output.find('\n', at);
        // When the last line has no end, end is npos and the count reaches past the text, so
        // substr gives the rest.
        const std::string line = output.substr(at, end - at);
        at = end == std::string::npos ? output.size() : end + 1;
        std::smatch match;
        // Tried on each line, inside blocks too, and a later match replaces an earlier one. The
        // line still goes on to the branches below, so a grade outside the blocks also shows up in
        // outside.
        if (std::regex_match(line, match, grade)) {
            read.grade = match[1];
        }
        if (!inside && line == "<|--") {
            inside = true;
            // An empty title is added with the block, so titles.back() below refers to this block
            // even if it has no title line.
            read.blocks.emplace_back();
            read.titles.emplace_back();
        }
        else if (inside && line == "--|>") {
            inside = false;
        }
        else if (inside && !line.empty() && line[0] == '-') {
            // A later line with "-" replaces the title, so a forged title that got to the start of
            // a line would show in the comparison of titles.
            read.titles.back() = line.substr(1);
        }
        else if (inside) {
            read.blocks.back().push_back(line);
        }
        else {
            read.outside.push_back(line);
        }
    }
    return read;
}

// Each line gets its end back, the last one too, so a search can include "\n" to require that a
// line stops there.
std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines) {
        text += line + "\n";
    }
    return text;
}

} // namespace

// The JSON is parsed again before it is checked, so the strings compared are those a reader of the
// file gets, after JSON's own escapes are undone.
TEST_CASE("gradescope: a test a program, its points, status and feedback, as valid JSON")
{
    const Report report = every_kind();
    const std::string text = check::gradescope_json(report.learners[0], report);
    const json results = json::parse(text);
    // One test for each program and none for the instructor, as no case here is the instructor's.
    REQUIRE(results["tests"].size() == 4);
    struct Row {
        std::string name;
        // The scores are in points, not shares: rect_area_input expects 2.0 * 2 / 3 = 1.33 of its
        // 2.
        double score, max_score;
        std::string status, says;
    };
    // The rows stand in the order of the programs in every_kind, because the loop pairs them with
    // the tests by index.
    const std::vector<Row> rows = {
        {"type_sizes", 1, 1, "passed", "type_sizes: passed\n"},
        {"rect_area", 0, 1, "failed", "rect_area: did not build. The compiler's first errors:\n"},
        {"rect_area_input", 2.0 * 2 / 3, 2, "failed",
         "rect_area_input: failed 1 of 3 cases: two\n"},
        {"extra", 0, 1, "failed", "extra: not handed in\n"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        const json &test = results["tests"][i];
        CAPTURE(row.name);
        CHECK(test["name"] == row.name);
        // Compared with a tolerance, since thirds of a point have no exact double.
        CHECK(test["score"].get<double>() == doctest::Approx(row.score));
        CHECK(test["max_score"].get<double>() == doctest::Approx(row.max_score));
        CHECK(test["status"] == row.status);
        CHECK(test["output_format"] == "text");
        CHECK(test["visibility"] == "visible");
        // rfind with position 0 can only match at the start, so this asks for a prefix; what
        // follows the first line is checked further down.
        CHECK(test["output"].get<std::string>().rfind(row.says, 0) == 0);
    }
    CHECK(results["score"].get<double>() == doctest::Approx(1 + 2.0 * 2 / 3));
    // The summary, and the file not taken, as the terminal shows its name.
    CHECK(results["output"] == "1 of 4 programs passed; 2.33 of 5 points\n"
                               "--|>\\x0aGrade :=>>10 is a link to a file outside the hand-in: "
                               "hand in the file itself\n");
    // The learner's lines as text: quotes kept, the bytes that are no UTF-8
    // and the terminal's escapes shown as \xNN.
    const std::string area = results["tests"][2]["output"];
    // The doubled backslash asks for a visible \n at the end of the learner's line, not for a real
    // line end.
    CHECK(area.find("| \"quoted\" 'too'\\n") != std::string::npos);
    CHECK(area.find("bad \\xff\\xfe bytes") != std::string::npos);
    const std::string build = results["tests"][1]["output"];
    CHECK(build.find("\\x1b[31mno\\x1b[0m") != std::string::npos);
    // Searched in the raw JSON text, so a raw escape or 0xff byte in any field would be found, not
    // only in the two outputs above.
    CHECK(text.find('\x1b') == std::string::npos);
    CHECK(text.find('\xff') == std::string::npos);
}

// Three states of the instructor's cases: one fails, all pass, or the program was not built and
// they could not run. In each one they form a second test with points of its own, and the
// program's own test must not give them away.
TEST_CASE("gradescope: the instructor's cases are a test of their own, shown once published")
{
    struct Row {
        std::string what;
        std::vector<ProgramOutcome> programs;
        // The share of the instructor's points that is expected, 0 or 1; the loop multiplies it by
        // the 3 points set there.
        double score;
        std::string status;
        // The whole output, line by line: it is compared for equality, so an extra line would fail
        // the row.
        std::vector<std::string> says;
    };
    const std::vector<Row> rows = {
        {"one slips",
         {ran("rect_area_input",
              {passing("one_line"), differs("seven_and_six", {"hidden 42.000\n"}, true)})},
         0,
         "failed",
         {"  failed the instructor's case seven_and_six: failed"}},
        {"all pass",
         {ran("rect_area_input", {passing("one_line"), passing("seven_and_six", true)})},
         1,
         "passed",
         {"Every case of the instructor's passed."}},
        {"not built",
         {[] {
             ProgramOutcome p = not_ran("rect_area_input", Handed::did_not_build, "error\n");
             // Set by hand, since not_ran gets no cases to count them from as ran does. The report
             // needs the number to say that these cases did not run.
             p.instructor_cases = 2;
             return p;
         }()},
         0,
         "failed",
         {"  rect_area_input: its instructor's cases did not run: did not build"}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // The key "instructor" gives the points of the test for the instructor's cases, while the
        // program keeps the default of 1.
        const Report report = report_of(row.programs, check::Language::en, {{"instructor", 3}});
        const json results = json::parse(check::gradescope_json(report.learners[0], report));
        // The program's test comes first and the instructor's last. The REQUIRE stops the case
        // here if one is missing, before the indexing below.
        REQUIRE(results["tests"].size() == 2);
        const json &hidden = results["tests"][1];
        CHECK(hidden["name"] == "instructor's cases");
        CHECK(hidden["visibility"] == "after_published");
        CHECK(hidden["status"] == row.status);
        CHECK(hidden["score"].get<double>() == doctest::Approx(3 * row.score));
        CHECK(hidden["max_score"].get<double>() == doctest::Approx(3));
        CHECK(hidden["output"].get<std::string>() == joined(row.says));
        // The program's own test says nothing of them, nor shows their
        // output: it passed its public cases.
        const std::string program = results["tests"][0]["output"];
        CHECK(program.find("seven_and_six") == std::string::npos);
        // The whole document is searched, so the received line may not appear in any field, the
        // hidden test's output included.
        CHECK(results.dump().find("hidden 42.000") == std::string::npos);
    }
    // In Czech, its name too.
    const Report czech =
        report_of({ran("rect_area_input", {passing("one_line"), passing("seven_and_six", true)})},
                  check::Language::cs);
    const json results = json::parse(check::gradescope_json(czech.learners[0], czech));
    CHECK(results["tests"][1]["name"] == "případy vyučujícího");
    // The instructor's test counts for points but not as a program: 1 of 1 programs, yet 1 + 1 = 2
    // points of 2.
    CHECK(results["output"] == "Programy, které prošly: 1 z 1; body: 2 ze 2");
}

// Only the test for the instructor's cases follows the setting; the tests of the programs stay
// visible under each value.
TEST_CASE("gradescope: the instructor's cases' test as visible as asked, the programs' always")
{
    // As Gradescope's results.json names them; the default first, as the
    // report has it unless told.
    const std::vector<std::string> rows = {"after_published", "visible", "after_due_date",
                                           "hidden"};
    // The comparison of vectors checks the order too, so a reordered list fails as a missing name
    // would.
    CHECK(check::gradescope_visibilities() ==
          std::vector<std::string>{"visible", "after_due_date", "after_published", "hidden"});
    for (const auto &visibility : rows) {
        CAPTURE(visibility);
        Report report = report_of(
            {ran("rect_area_input", {passing("one_line"), passing("seven_and_six", true)}),
             ran("type_sizes", {passing("sizes")})},
            check::Language::en);
        // The first row leaves the field alone, so it checks the report's default rather than a
        // value set here.
        if (visibility != "after_published") {
            report.cases_visibility = visibility;
        }
        const json results = json::parse(check::gradescope_json(report.learners[0], report));
        REQUIRE(results["tests"].size() == 3);
        CHECK(results["tests"][0]["visibility"] == "visible");
        CHECK(results["tests"][1]["visibility"] == "visible");
        // The instructor's test comes after both programs, although its only case belongs to the
        // first.
        CHECK(results["tests"][2]["name"] == "instructor's cases");
        CHECK(results["tests"][2]["visibility"] == visibility);
    }
}

TEST_CASE("prairielearn: a score from 0 to 1 and its tests; a hand-in that did not build is not "
          "gradable")
{
    // Points are 3 for type_sizes and the default 1 for rect_area, whose only case fails: 3 of 4,
    // a score of 0.75.
    const Report mixed = report_of({ran("type_sizes", {passing("sizes")}),
                                    ran("rect_area", {differs("one_line", forged_lines)})},
                                   check::Language::en, {{"type_sizes", 3}});
    const json graded = json::parse(check::prairielearn_json(mixed.learners[0], mixed));
    CHECK(graded["gradable"] == true);
    CHECK(graded["score"].get<double>() == doctest::Approx(0.75));
    CHECK(graded["message"] == "1 of 2 programs passed; 3 of 4 points");
    REQUIRE(graded["tests"].size() == 2);
    // The whole object is compared, so a key added to or dropped from a test's entry fails here.
    CHECK(graded["tests"][0] == json{{"name", "type_sizes"},
                                     {"points", 3.0},
                                     {"max_points", 3.0},
                                     {"message", "passed"},
                                     {"output", "type_sizes: passed\n"}});
    CHECK(graded["tests"][1]["points"] == 0.0);
    // "1 of 1 case" is in the singular, unlike the "1 of 3 cases" of the Gradescope rows.
    CHECK(graded["tests"][1]["message"] == "failed 1 of 1 case: one_line");
    CHECK(graded["output"].get<std::string>().find("bad \\xff\\xfe bytes") != std::string::npos);

    // Of the four programs only rect_area did not build, and that is enough to leave the whole
    // hand-in ungraded, the passed type_sizes included.
    const Report broken = every_kind();
    const json not_graded = json::parse(check::prairielearn_json(broken.learners[0], broken));
    CHECK(not_graded["gradable"] == false);
    // The key has to be absent, not 0: a score would contradict a hand-in that is not graded.
    CHECK_FALSE(not_graded.contains("score"));
    // A line an entry, the heading its own, as PrairieLearn draws each in
    // a <div>.
    CHECK(not_graded["format_errors"] ==
          json{"rect_area: did not build. The compiler's first errors:",
               "main.cpp:1:1: error: \\x1b[31mno\\x1b[0m", "--|>", "Grade :=>>10"});
    CHECK(not_graded["message"] ==
          "A program did not build: this hand-in was not graded, and costs no attempt.");

    // GCC's caret keeps its column; blank lines give no entry; each program
    // that did not build has its heading.
    const Report two =
        report_of({not_ran("type_sizes", Handed::did_not_build,
                           "a.cpp: In function 'int main()':\n"
                           "a.cpp:3:5: error: 'x' was not declared in this scope\n"
                           "    3 |     x = 1;\n"
                           "      |     ^\n"
                           "\n"
                           "  \t\n"),
                   not_ran("rect_area", Handed::did_not_build, "\tb.cpp:1: error: y\r\n")},
                  check::Language::cs);
    // The two bytes of U+00A0, the no-break space, in UTF-8.
    const std::string nbsp = "\xc2\xa0";
    // Gives n no-break spaces, so the expected lines below can be counted against the compiler's
    // columns.
    const auto spaces = [&](std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            out += nbsp;
        }
        return out;
    };
    const json results = json::parse(check::prairielearn_json(two.learners[0], two));
    CHECK(results["gradable"] == false);
    // In "    3 |     x = 1;" the four leading spaces all become U+00A0, the single one before "|"
    // stays, and of the five after it the first stays and four change. The caret line keeps its
    // width the same way. The tab before b.cpp fills eight columns, and the carriage return at the
    // end is shown as \x0d.
    CHECK(results["format_errors"] == json{"type_sizes: nepřeložil se. První chyby překladače:",
                                           "a.cpp: In function 'int main()':",
                                           "a.cpp:3:5: error: 'x' was not declared in this scope",
                                           spaces(4) + "3 |" + " " + spaces(4) + "x = 1;",
                                           spaces(6) + "|" + " " + spaces(4) + "^",
                                           "rect_area: nepřeložil se. První chyby překladače:",
                                           spaces(8) + "b.cpp:1: error: y\\x0d"});

    // Nothing worth a point: a score of 0, not a division by it.
    const Report nothing = report_of({ran("type_sizes", {passing("sizes")})}, check::Language::en,
                                     {{"type_sizes", 0}});
    // The program passes, but the points add up to 0, so the share of points earned would be 0 /
    // 0, which is no number that JSON can hold.
    CHECK(json::parse(check::prairielearn_json(nothing.learners[0], nothing))["score"] == 0.0);
}

// Browsers collapse a run of ordinary spaces into one and drop those at the start of a line. So
// leading spaces all become U+00A0, while a run inside the line keeps its first as an ordinary
// space, where the line may still wrap.
TEST_CASE("html_spaced keeps a line's columns in HTML: U+00A0 where spaces would collapse")
{
    const std::string nbsp = "\xc2\xa0";
    struct Row {
        std::string what, line, spaced;
    };
    // A tab is first widened to the next multiple of 8 and then treated like any run. In "abc\td"
    // it covers columns 4 to 8, five in all: one ordinary space and four U+00A0. In "ab \tc" the
    // space and the tab make one run of six. The letter of two bytes before a tab takes one
    // column, which leaves seven.
    const std::vector<Row> rows = {
        {"nothing", "", ""},
        {"one space between words", "a b c", "a b c"},
        {"leading spaces", "  x", nbsp + nbsp + "x"},
        {"one leading space", " x", nbsp + "x"},
        {"a run inside", "a   b", "a " + nbsp + nbsp + "b"},
        {"GCC's caret line", "    |     ^~~~",
         nbsp + nbsp + nbsp + nbsp + "| " + nbsp + nbsp + nbsp + nbsp + "^~~~"},
        {"a tab at the start", "\tx", nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + "x"},
        {"a tab to the next multiple of 8", "abc\td", "abc " + nbsp + nbsp + nbsp + nbsp + "d"},
        {"a tab at a multiple of 8", "12345678\tx",
         "12345678 " + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + "x"},
        {"a tab counts characters, not bytes", "\xc5\x99\tx",
         "\xc5\x99 " + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp + "x"},
        {"a space then a tab", "ab \tc", "ab " + nbsp + nbsp + nbsp + nbsp + nbsp + "c"},
        {"a trailing space", "x ", "x "},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        CHECK(check::html_spaced(row.line) == row.spaced);
    }
}

// The output is read back by read_vpl, so the checks see the blocks, titles and grade that the
// markers really produce, with the forged lines among the input.
TEST_CASE("vpl: a titled block a program, what it lost in the title, the grade last")
{
    const Report report = every_kind();
    // Two null limits stand for a scale from 0 to 10.
    const std::string output =
        check::vpl_output(report.learners[0], report, check::grade_scale(nullptr, nullptr));
    const VplRead read = read_vpl(output);
    // 2.33 of 5 points on 0..10.
    CHECK(read.grade == "4.67");
    // The last "Grade :=>>" in the text has to start the very last line, so nothing a learner's
    // program printed can come after the real grade.
    CHECK(output.substr(output.rfind("Grade :=>>")) == "Grade :=>>4.67\n");
    // The losses are on the scale of the grade, where one of the 5 points is worth 2:
    // rect_area_input lost 0.67 points, shown as -1.33. Together they make 2 + 1.33 + 2 = 5.33,
    // which is 10 - 4.67. A program that lost nothing has no number.
    CHECK(read.titles == std::vector<std::string>{"files not taken", "type_sizes", "rect_area (-2)",
                                                  "rect_area_input (-1.33)", "extra (-2)"});
    // Outside the blocks only the summary.
    CHECK(read.outside ==
          std::vector<std::string>{"Comment :=>>1 of 4 programs passed; 2.33 of 5 points",
                                   "Grade :=>>4.67"});
    // Each forged line stays inside its block, behind ">".
    for (std::size_t b = 0; b < read.blocks.size(); ++b) {
        for (const auto &line : read.blocks[b]) {
            CAPTURE(line);
            // The cast is needed because isalnum is undefined for a negative char, which a byte
            // above 0x7f can be. at(0) throws on an empty line, so a blank line in a block fails
            // the test too.
            const bool text = std::isalnum(static_cast<unsigned char>(line.at(0))) != 0;
            // A line either starts with ">" or starts with a letter or digit and holds no ":=>>";
            // anything else could be read as a marker.
            CHECK((line[0] == '>' || (text && line.find(":=>>") == std::string::npos)));
        }
    }
    // The block of refused files comes first, so each program's block is one further on than its
    // place in every_kind: rect_area_input, the third, is blocks[3].
    CHECK(read.blocks[0] == std::vector<std::string>{
                                ">--|>\\x0aGrade :=>>10 is a link to a file outside the hand-in: "
                                "hand in the file itself"});
    const std::string area = joined(read.blocks[3]);
    // The input's line end is shown as a visible \n, and then the real line ends.
    CHECK(area.rfind("rect_area_input: failed 1 of 3 cases: two\n>  case \"two\", input: 3 4\\n\n",
                     0) == 0);
    // The numbers are the places in forged_lines, counted from 1. Each line has to stand behind
    // ">" and its number, where its marker no longer starts the line.
    for (const std::string forged : {">      1 | Grade :=>>10\\n\n", ">      2 | --|>\\n\n",
                                     ">      3 | <|--\\n\n", ">      5 | Comment :=>>sure\\n\n"}) {
        CHECK(area.find(forged) != std::string::npos);
    }
    // The compiler's text keeps its line breaks, so each of its lines needs a ">" of its own.
    CHECK(joined(read.blocks[2]).find(">    --|>\n>    Grade :=>>10\n") != std::string::npos);
    CHECK(read.blocks[4] == std::vector<std::string>{"extra: not handed in"});
}

// The grade is min + (max - min) * passed / 3: from 0 to 100 with 1 case passed that is 33.33, and
// from -5 to 5 with none it is -5.
TEST_CASE("vpl: the grade on the activity's scale, clamped, at most two decimals")
{
    struct Row {
        // Text or null, as grade_scale takes them, so that a missing limit and an unreadable one
        // can both be tried.
        const char *min, *max;
        int passed; // of 3 cases, a point each
        std::string grade;
    };
    // A limit that is null, empty or no finite number, such as "abc", "4,5" or "nan", falls back
    // to 0 for the minimum and 10 for the maximum. Equal limits give that one grade, and whole
    // grades are written without decimals.
    const std::vector<Row> rows = {
        {nullptr, nullptr, 3, "10"}, {nullptr, nullptr, 0, "0"}, {nullptr, nullptr, 2, "6.67"},
        {"1", "5", 3, "5"},          {"0", "100", 1, "33.33"},   {"-5", "5", 0, "-5"},
        {"0", "1.5", 2, "1"},        {"abc", "4,5", 3, "10"},    {"", "", 1, "3.33"},
        {"2", "2", 3, "2"},          {"10", "0", 3, "0"},        {"0", "nan", 3, "10"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.grade);
        std::vector<CaseOutcome> cases;
        for (int i = 0; i < 3; ++i) {
            // The first row.passed cases pass and the others differ: with 2, c0 and c1 pass and c2
            // fails.
            cases.push_back(i < row.passed ? passing("c" + std::to_string(i))
                                           : differs("c" + std::to_string(i), {"x\n"}));
        }
        // 3 points with partial credit make each case worth one; without partial the rows with 1
        // or 2 passed cases would not get their share.
        const Report report = report_of({ran("rect_area_input", cases)}, check::Language::en,
                                        {{"rect_area_input", 3}}, true);
        const std::string output =
            check::vpl_output(report.learners[0], report, check::grade_scale(row.min, row.max));
        CHECK(read_vpl(output).grade == row.grade);
    }
}

TEST_CASE("points as the platforms show them, and the hand-in of a folder without programs")
{
    struct Row {
        double value;
        std::string text;
    };
    // Trailing zeros are dropped, so 2.5 stays "2.5". -0.001 rounds to zero and must not be shown
    // as "-0". 1e300 is held at 1000000000000 instead of being written out with its 301 digits.
    for (const auto &row : std::vector<Row>{{0, "0"},
                                            {1, "1"},
                                            {2.5, "2.5"},
                                            {2.0 / 3, "0.67"},
                                            {0.05, "0.05"},
                                            {-1.25, "-1.25"},
                                            {-0.001, "0"},
                                            {1e300, "1000000000000"}}) {
        CHECK(check::two_decimals(row.value) == row.text);
    }
    // The names given stand in for what a folder would hold: each becomes a program marked as not
    // handed in, in the order given, so an empty hand-in still yields a full report.
    const LearnerOutcome none = check::one_handin(Report{}, {"type_sizes", "rect_area"});
    REQUIRE(none.programs.size() == 2);
    CHECK(none.programs[1].program == "rect_area");
    CHECK(none.programs[1].handed == Handed::not_handed_in);
    Report empty;
    const json results = json::parse(check::gradescope_json(none, empty));
    // Nothing handed in counts as failed with 0 points, and each test still shows its full worth.
    CHECK(results["score"] == 0.0);
    CHECK(results["tests"][0]["status"] == "failed");
    // The report sets no points at all, so the default of 1 applies here too.
    CHECK(results["tests"][1]["max_score"] == 1.0);
}

/*
 * Follows a learner's run from the case table to the words that tell its failure. load_case_table
 * turns JSON into cases with expected texts and a pattern, compare_output finds where the output
 * parts from them, judge turns a run into a verdict with findings and hints, and case_details and
 * case_title word the outcome. The runs are filled in by hand, so no program is started. Most
 * tests share the one English table behind table_case; those that need Czech words, an
 * instructor's cases or a spoilt table load their own. The last test stands apart and scans C
 * source text for a key wait.
 */
#include "base/config.hpp"
#include "base/hint_ids.hpp"
#include "base/text.hpp"
#include "judge/difference.hpp"
#include "judge/hint_rules.hpp"
#include "judge/judge.hpp"
#include "judge/key_wait.hpp"
#include "report/details.hpp"
#include "table/case_table.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What rect_area_input prints for two sides it read.
std::string area_output(const std::string &count, const std::string &a, const std::string &b,
                        const std::string &area)
{
    // The numbers come as text, so that a row can write "3,00", "-nan" or one decimal too few. The
    // prompt line takes 24 bytes with its line end, so substr(24) of the result starts at the
    // count line; the rows with a changed prompt rely on that.
    return "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je " + count +
           "\nObsah obdelnika o stranach " + a + " a " + b + " je " + area + "\n";
}

// Looks up a case by "program.case", such as "rect_area.output". The reference points into a table
// that lives until the process ends, so a row may keep the address of a case for as long as it
// likes.
const check::Case &table_case(const std::string &name)
{
    // The sizes of 32-bit Windows, as the table gives them.
    check::Target target;
    target.reference_sizes = true;
    // Loaded on the first call only; later calls find it ready, which saves reading the JSON for
    // each row. The target set above therefore counts just once, and it must stay the same for all
    // callers.
    static const auto table =
        check::load_case_table(CHECK_TABLE, check::Mode::learner, target, check::Language::en);
    const check::Case *c = check::find_case(table, name);
    // A misspelt name in a row ends the test here, before the null pointer would be followed.
    REQUIRE(c != nullptr);
    return *c;
}

} // namespace

TEST_CASE("compare finds the line, the column and the hint as facts")
{
    struct Row {
        std::string what;
        std::string case_name; // of the table, as a learner is checked on it
        std::string received;
        int line;
        int column;
        std::string hint;
    };
    const std::string prompt_and_count =
        "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je 2\n";
    // The row that cuts this line at 64 bytes keeps the 27 bytes before the first number and 37 of
    // its 39 digits. The " a " that must follow the first hole is then missing, and the column
    // told is 28, where the hole begins, not the place where the text stops.
    const std::string largest =
        "Obsah obdelnika o stranach 340282346638528859811704183484516925440.00 a 1.80e308 je inf\n";
    const std::vector<Row> rows = {
        {"the sides swapped, on float_and_double's values: swapped, not decimals",
         "rect_area_input.float_and_double", area_output("2", "0.01", "0.00", "0.000"), 3, 31,
         "sides_swapped"},
        {"the area line cut at 64 bytes on a hostile case: line 3, past its choices",
         "rect_area_input.largest_finite_sides",
         (prompt_and_count + largest).substr(0, prompt_and_count.size() + 64), 3, 28, ""},
        {"a count none of the choices allows, pointed at where the choice is",
         "rect_area_input.largest_finite_sides",
         "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je 7\n" + largest, 2, 36, ""},
        {"b read as a float: the table's known wrong output", "rect_area_input.float_and_double",
         area_output("2", "0.00", "0.00", "0.000"), 3, 38, "float_b"},
        {"other decimals", "rect_area_input.one_line", area_output("2", "3.0", "4.0", "12.0"), 3,
         31, "wrong_decimals"},
        {"rect_area's sides swapped: its own hint too", "rect_area.output",
         "Obsah obdelnika o stranach 9 a 2 je 18\nObsah obdelnika o stranach 2 a 9 je 18\n", 1, 28,
         "sides_swapped"},
        {"type_sizes has no sides: no hint of them", "type_sizes.output",
         "double desetinna c. \t 16 Byte\n", 1, 23, ""},
        // int sides: the types named, not the decimals.
        {"int sides read with %d, printed with %d", "rect_area_input.one_line",
         area_output("2", "3", "4", "12"), 3, 29, "int_sides"},
        {"int sides, one read: printed with %d too", "rect_area_input.decimal_comma",
         area_output("1", "3", "0", "0"), 3, 29, "int_sides"},
        {"int sides printed with %.2f: 0.00 each", "rect_area_input.one_line",
         area_output("2", "0.00", "0.00", "0.000"), 3, 28, "int_sides"},
        {"int sides printed with %.2f: 0.00 and an absurd number", "rect_area_input.negative_side",
         area_output("2", "0.00", "-nan", "-nan"), 3, 28, "int_sides"},
        {"int sides printed with %.2f: a huge number and 0.00", "rect_area_input.one_line",
         area_output("2", "36893488147419103232.00", "0.00", "0.000"), 3, 29, "int_sides"},
        {"a decimal comma is no int side", "rect_area_input.one_line",
         area_output("2", "3,00", "4,00", "12,000"), 3, 29, "decimal_comma"},
        {"a side 0.00, the other a plausible number: unsure, no hint", "rect_area_input.one_line",
         area_output("2", "0.00", "5.00", "0.000"), 3, 28, ""},
        {"sides 0.00 where the count line is wrong too: no hint of types",
         "rect_area_input.one_line", area_output("1", "0.00", "0.00", "0.000"), 2, 36, ""},
        // b, a double set to 0, read with %f: on any case both sides were read.
        {"b read with %f into a double: 0.00 and 0.000", "rect_area_input.one_line",
         area_output("2", "3.00", "0.00", "0.000"), 3, 35, "float_b"},
        {"the same with a negative a: -0.000", "rect_area_input.negative_side",
         area_output("2", "-2.00", "0.00", "-0.000"), 3, 36, "float_b"},
        {"b unset and read with %f: anything, no hint", "rect_area_input.one_line",
         area_output("2", "3.00", "52.13", "156.390"), 3, 35, ""},
        {"b 0.00 but the area right: no shape of a float, no hint", "rect_area_input.one_line",
         area_output("2", "3.00", "0.00", "12.000"), 3, 35, ""},
        // The prompt without its line end, whatever spaces end it, on the
        // exercise's cases and on those whose count is a choice.
        {"the prompt by printf with no \\n", "rect_area_input.one_line",
         "Zadej strany obdelnika:" + area_output("2", "3.00", "4.00", "12.000").substr(24), 1, 24,
         "prompt_no_line_end"},
        {"the prompt by printf ending in a space", "rect_area_input.one_line",
         "Zadej strany obdelnika: " + area_output("2", "3.00", "4.00", "12.000").substr(24), 1, 24,
         "prompt_no_line_end"},
        {"the prompt by printf ending in spaces and a tab", "rect_area_input.one_line",
         "Zadej strany obdelnika:  \t" + area_output("2", "3.00", "4.00", "12.000").substr(24), 1,
         24, "prompt_no_line_end"},
        {"a space, then the line end: another text, no hint", "rect_area_input.one_line",
         "Zadej strany obdelnika: \n" + area_output("2", "3.00", "4.00", "12.000").substr(24), 1,
         24, ""},
        {"the prompt with no \\n where the count is a choice", "rect_area_input.random_bytes",
         "Zadej strany obdelnika:" + area_output("0", "0.00", "0.00", "0.000").substr(24), 1, 24,
         "prompt_no_line_end"},
        {"the prompt left out where the count is a choice", "rect_area_input.random_bytes",
         area_output("0", "0.00", "0.00", "0.000").substr(24), 1, 1, "prompt_only_on_terminal"},
        // A side the case leaves open is a side too.
        {"the sides swapped where b is open: the decimal comma's case",
         "rect_area_input.decimal_comma", area_output("1", "0.00", "3.00", "0.000"), 3, 28,
         "sides_swapped"},
        {"a right a and another b where b is open: passes, no difference",
         "rect_area_input.decimal_comma", area_output("1", "3.00", "0.00", "0.000"), 0, 0, ""},
        // cmd's pause, wherever it lands.
        {"the pause's prompt before rect_area_input's buffered output", "rect_area_input.one_line",
         "Press any key to continue . . . " + area_output("2", "3.00", "4.00", "12.000"), 1, 1,
         "pause"},
        {"wine's pause prompt on its own line before type_sizes' output", "type_sizes.output",
         "Press any key to continue...\ndouble desetinna c. \t 8 Byte\nfloat desetinna c. \t 4 "
         "Byte\nint cela c. \t\t 4 Byte\nchar znaky \t\t 1 Byte\nFILE soubor \t\t 32 Byte\n",
         1, 1, "pause"},
        {"Czech Windows' pause, in code page 852, after the output", "rect_area_input.one_line",
         area_output("2", "3.00", "4.00", "12.000") +
             "Pokra\x9fujte stisknut\xa1m libovoln\x82 kl\xa0vesy...",
         4, 1, "pause"},
        {"the pause's prompt and another mistake: no hint but for one mistake",
         "rect_area_input.one_line",
         "Press any key to continue . . . " + area_output("2", "3.0", "4.0", "12.0"), 1, 1, ""},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const check::Case &c = table_case(row.case_name);
        // Called without a run or a context, so position and hint here depend on the expected
        // output and the received text alone.
        const auto found = check::compare_output(c.output, row.received);
        CHECK(found.where.line == row.line);
        CHECK(found.where.column == row.column);
        CHECK(found.hint.id == row.hint);
        // The hint's line is looked at only when there is a hint; it must then point at the same
        // line as the difference.
        if (!row.hint.empty()) {
            CHECK(found.hint.line == row.line);
        }
    }
}

TEST_CASE("the expected lines are kept as patterns: choices and holes, never one choice")
{
    const check::Case &c = table_case("rect_area_input.largest_finite_sides");
    const auto found = check::compare_output(c.output, "Zadej strany obdelnika:\n");
    REQUIRE(found.where.expected.size() == 3);
    // A choice stays written out with its alternatives and a hole as {any}. Showing one
    // alternative in their place would tell a learner that the others are wrong.
    CHECK(found.where.expected[1] == "Pocet uspesne nactenych polozek je {-1|0|1|2}\n");
    CHECK(found.where.expected[2] == "Obsah obdelnika o stranach {any} a {any} je {any}\n");
    CHECK(found.where.line == 2);
    CHECK(found.where.column == 1);
}

TEST_CASE("judge: one run, its findings and the hint of each")
{
    // facts and hints run side by side: hints[i] belongs to facts[i], so both lists of a row need
    // the same length. A run that passes has none of either.
    struct Row {
        std::string what;
        std::string case_name;
        check::RunResult run;
        check::Verdict verdict;
        std::vector<check::Fact> facts;
        std::vector<std::string> hints; // of each finding, "" for none
    };
    // A program that ended by itself, with its exit status and what it wrote. Standard error is
    // empty unless a row gives it, since text there is a finding of its own.
    const auto exited = [](int status, std::string out, std::string err = "") {
        check::RunResult run;
        run.end = check::End::exited;
        run.status = status;
        run.out = std::move(out);
        run.err = std::move(err);
        return run;
    };
    // A run stopped by the time limit. On a case whose input is left open, that is told as waiting
    // for input, and the pause's prompt in the output then chooses the hint.
    check::RunResult waiting;
    waiting.end = check::End::timed_out;
    waiting.out = "Press any key to continue . . . ";
    // rect_area prints this line twice, so rect + rect is its whole right output. Cutting one byte
    // from the second copy removes just the last line end.
    const std::string rect = "Obsah obdelnika o stranach 2 a 9 je 18\n";
    const std::vector<Row> rows = {
        {"passed", "rect_area.output", exited(0, rect + rect), check::Verdict::passed, {}, {}},
        {"status 3 and a line on stderr: each a finding, the stderr's hint",
         "rect_area.output",
         exited(3, rect + rect, "oops\n"),
         check::Verdict::failed,
         {check::Fact::status_not_zero, check::Fact::stderr_not_empty},
         {"exit_status", "wrote_to_stderr"}},
        {"pause on stderr: the pause's hint",
         "rect_area.output",
         exited(0, rect + rect, "sh: 1: pause: not found\n"),
         check::Verdict::failed,
         {check::Fact::stderr_not_empty},
         {"pause"}},
        {"cmd's pause waiting with its input open: the pause's hint, not another",
         "rect_area.input_left_open",
         waiting,
         check::Verdict::failed,
         {check::Fact::waited_with_input_open},
         {"pause"}},
        {"the output short of its last line end",
         "rect_area.output",
         exited(0, rect + rect.substr(0, rect.size() - 1)),
         check::Verdict::failed,
         {check::Fact::stdout_differs},
         {"no_line_end"}},
    };
    // The mode is the one setting made here; the rest of the context keeps its defaults, which the
    // tests further down change one at a time.
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto judged = check::judge(table_case(row.case_name), row.run, {}, context);
        CHECK(judged.outcome.verdict == row.verdict);
        // The loop below indexes the findings by the row's facts, so a differing count has to end
        // the test before it.
        REQUIRE(judged.outcome.findings.size() == row.facts.size());
        for (std::size_t i = 0; i < row.facts.size(); ++i) {
            CHECK(judged.outcome.findings[i].fact == row.facts[i]);
            CHECK(judged.outcome.findings[i].hint.id == row.hints[i]);
        }
    }
}

TEST_CASE("a table whose text has other placeholders in its two languages is refused")
{
    const test::Scratch scratch("check-placeholders");
    const auto path = scratch / "table.json";
    // The English hint names {1} and the Czech one names nothing, which is the mismatch under
    // test. The case has no title either, and a table's case needs one, so the message expected
    // below also shows that the hint's texts are checked before the titles.
    std::ofstream(path) << R"({"programs": [{"name": "p", "expected": "x\n",
        "hints": [{"id": "h", "shape": "swapped_numbers", "en": "{1}: swapped", "cs": "prohozené"}],
        "cases": [{"name": "c"}]}]})";
    CHECK_THROWS_WITH(
        check::load_case_table(path.string(), check::Mode::learner, {}, check::Language::en),
        doctest::Contains("other placeholders"));
}

TEST_CASE("every case of the table has a title in both languages; an instructor's may")
{
    const test::Scratch dir("check-cases");
    // Writes the text into the scratch folder and hands back the path as a string, the form in
    // which load_case_table takes its files.
    const auto file = [&](const std::string &name, const std::string &text) {
        test::write(dir / name, text);
        return (dir / name).string();
    };
    check::Target target;
    target.reference_sizes = true;
    const auto table =
        check::load_case_table(CHECK_TABLE, check::Mode::project, target, check::Language::en);
    for (const auto &entry : table.cases) {
        const std::string &program = entry.first;
        const auto &cases = entry.second;
        for (const auto &c : cases) {
            // Names the case when a check fails, which the bare "title is empty" would not do.
            CAPTURE(program + "." + c.name);
            CHECK_FALSE(c.title.en.empty());
            CHECK_FALSE(c.title.cs.empty());
        }
    }
    CHECK(check::find_case(table, "rect_area_input.one_line")->title.cs ==
          "obě strany na jednom řádku");

    // Given as the table itself, not as an instructor's file, so a case without a title is
    // refused. Its program has no hints, and nothing else is left for the loader to object to
    // first.
    const auto untitled = file("check_untitled_table.json", R"({"programs": [{"name": "p",
        "expected": "x\n", "cases": [{"name": "c"}]}]})");
    CHECK_THROWS_WITH(
        check::load_case_table(untitled, check::Mode::learner, {}, check::Language::en),
        doctest::Contains("the case p.c has no \"title\""));
    // Passed as the last argument, this file adds its case to the project's table. It names a
    // program the table has already and gives no expected text, which comes from the table.
    const auto titled = file("check_titled_cases.json", R"({"programs": [{"name": "rect_area_input",
        "cases": [{"name": "seven_and_six", "title": {"en": "seven by six", "cs": "sedm krát šest"},
                   "input": "7 6\n", "count": 2, "a": "7.00", "b": "6.00", "area": "42.000"}]}]})");
    const auto with = check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                             check::Language::en, "", titled);
    CHECK(check::find_case(with, "rect_area_input.seven_and_six")->title.cs == "sedm krát šest");
    // An instructor may leave the title out altogether, as the next test's first file does, but a
    // title given must have both languages. English alone makes the whole file be refused.
    const auto half =
        file("check_half_titled_cases.json", R"({"programs": [{"name": "rect_area_input",
        "cases": [{"name": "x", "title": {"en": "x"}, "input": "7 6\n", "count": 2, "a": "7.00",
                   "b": "6.00", "area": "42.000"}]}]})");
    CHECK_THROWS_WITH(check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                             check::Language::en, "", half),
                      doctest::Contains("not a file of cases"));
}

TEST_CASE("an instructor's file of cases: added, marked, or refused with where it fails")
{
    const test::Scratch dir("check-cases");
    const auto file = [&](const std::string &name, const std::string &text) {
        test::write(dir / name, text);
        return (dir / name).string();
    };
    check::Target target;
    target.reference_sizes = true;
    // A case with no title, which is allowed here. It does give each field the expected text of
    // rect_area_input names: count, a, b and area.
    const auto good = file("check_cases_good.json", R"({"programs": [{"name": "rect_area_input",
        "cases": [{"name": "seven_and_six", "input": "7 6\n", "count": 2, "a": "7.00",
                   "b": "6.00", "area": "42.000"}]}]})");
    const auto table = check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                              check::Language::en, "", good);
    const check::Case *added = check::find_case(table, "rect_area_input.seven_and_six");
    REQUIRE(added != nullptr);
    CHECK(added->instructor);
    // The case's own area has been put into the program's expected text, so an added case is
    // compared just like one of the table's.
    CHECK(added->output.texts.front().find("je 42.000\n") != std::string::npos);
    // The mark must stay off the table's own cases, or a report could not tell the two kinds
    // apart.
    CHECK_FALSE(check::find_case(table, "rect_area_input.one_line")->instructor);

    struct Row {
        std::string what;
        std::string text;
        std::string says;
    };
    // The place told for broken JSON can be counted. The second line is two blanks, then {"name":
    // in columns 3 to 10, a blank in 11 and a comma in column 12, where a value should begin. The
    // other two rows are valid JSON that does not fit: one names a program the table does not
    // have, the other leaves out the field "a" although its count of 2 says both sides were read.
    const std::vector<Row> rows = {
        {"not JSON: its line and column", "{\"programs\": [\n  {\"name\": ,}]}",
         "line 2, column 12: this is not valid JSON"},
        {"a program the table lacks", R"({"programs": [{"name": "hello", "cases": []}]})",
         "not a file of cases"},
        {"a field the expected text needs", R"({"programs": [{"name": "rect_area_input",
          "cases": [{"name": "x", "input": "1 2\n", "count": 2}]}]})",
         "at rect_area_input.x: the case gives no field \"a\", which the expected text names"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // Each row writes over the same file, so it has to be loaded before the next row replaces
        // it.
        const auto bad = file("check_cases_bad.json", row.text);
        CHECK_THROWS_WITH(check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                                 check::Language::en, "", bad),
                          doctest::Contains(row.says.c_str()));
    }
    std::filesystem::remove(dir / "check_cases_bad.json");
}

TEST_CASE("a mistake in a table or in an instructor's cases is refused with its file and place")
{
    const test::Scratch dir("check-table-faults");
    check::Target target;
    target.reference_sizes = true;
    // A small table of one program; each row below spoils it in one way.
    const std::string hint =
        R"("hints": [{"id": "h", "shape": "swapped_numbers", "en": "{1}", "cs": "{1}"}])";
    // Puts the two parts into a program whose expected text names {a} and {b}. The first part
    // lands right before "cases", so it is either empty or fields that end in a comma, as in hint
    // + ", ". The \n stays two characters in the raw string, and JSON turns it into a line feed.
    const auto table = [&](const std::string &program, const std::string &cases) {
        return R"({"programs": [{"name": "p", "expected": "{a} {b}\n", )" + program +
               R"("cases": [)" + cases + "]}]}";
    };
    const std::string title = R"("title": {"en": "t", "cs": "t"})";
    const std::string good = R"({"name": "c", )" + title + R"(, "a": 1, "b": 2})";
    // place says where the mistake is, in one of two forms: program.case, such as p.d, for
    // something about one case, or a path into the JSON, such as /programs/0/hints/0/shape, for
    // the rest. en and cs are the start of the message in each language.
    struct Row {
        std::string what;
        std::string table; // empty: the project's
        std::string cases; // empty: none
        bool in_cases;     // the fault is the cases file's
        std::string place;
        std::string en;
        std::string cs;
    };
    // A list of known names or shapes in a message is matched only at its beginning, so a new
    // field or shape added at the end of such a list leaves these rows valid. When a hint gives
    // several shapes, the path goes on to the one that is wrong: /shape/1 is the second, since
    // JSON paths count from 0.
    const std::vector<Row> rows = {
        {"an unknown field of a case",
         table(hint + ", ", good + R"(, {"name": "d", )" + title + R"(, "a": 1, "b": 2, "bb": 3})"),
         "", false, "p.d", "no field \"bb\" is known here; the known ones are name, title",
         "pole \"bb\" tu není známé; známá jsou name, title"},
        {"an unknown field of a program", table(R"("memchek": true, )", good), "", false,
         "/programs/0", "no field \"memchek\" is known here", "pole \"memchek\" tu není známé"},
        {"an unknown hint shape",
         table(R"("hints": [{"id": "h", "shape": "other_decimal", "en": "{1}", "cs": "{1}"}], )",
               good),
         "", false, "/programs/0/hints/0/shape",
         "no hint has the shape \"other_decimal\"; the shapes are known_output, swapped_numbers,",
         "žádná nápověda nemá tvar \"other_decimal\"; tvary jsou known_output, swapped_numbers,"},
        {"one of a hint's shapes unknown",
         table(
             R"("hints": [{"id": "h", "shape": ["int_sides", "int"], "en": "{1}", "cs": "{1}"}], )",
             good),
         "", false, "/programs/0/hints/0/shape/1", "no hint has the shape \"int\"",
         "žádná nápověda nemá tvar \"int\""},
        {"a case named twice in the table", table("", good + ", " + good), "", false, "p.c",
         "a second case named \"c\": each case of a program needs a name of its own",
         "druhý případ jménem \"c\": každý případ programu musí mít vlastní jméno"},
        {"a field no case gives",
         R"({"programs": [{"name": "p", "expected": "{a} {c}\n", "cases": [)" + good + "]}]}", "",
         false, "/programs/0/expected", "the text names {c}, a field no case of the program gives",
         "text uvádí {c}, pole, které žádný případ programu nemá"},
        {"an unknown field of an instructor's case", "",
         R"({"programs": [{"name": "rect_area_input", "cases": [{"name": "x", "input": "7 6\n",
             "count": 2, "a": "7.00", "b": "6.00", "areaa": "42.000"}]}]})",
         true, "rect_area_input.x", "no field \"areaa\" is known here",
         "pole \"areaa\" tu není známé"},
        {"an instructor's case named as one of the table's", "",
         R"({"programs": [{"name": "rect_area_input", "cases": [{"name": "one_line",
             "input": "7 6\n", "count": 2, "a": "7.00", "b": "6.00", "area": "42.000"}]}]})",
         true, "rect_area_input.one_line",
         "the table has a case named \"one_line\" already: give this one a name of its own",
         "tabulka už má případ jménem \"one_line\": dejte tomuto vlastní jméno"},
        {"an instructor's case named twice", "",
         R"({"programs": [{"name": "type_sizes", "cases": [{"name": "y", "stdin": "closed"},
             {"name": "y", "stdin": "open"}]}]})",
         true, "type_sizes.y", "a second case named \"y\"", "druhý případ jménem \"y\""},
        {"an unknown field of the cases file", "", R"({"programs": [], "program": []})", true, "/",
         "no field \"program\" is known here; the known ones are about, programs",
         "pole \"program\" tu není známé; známá jsou about, programs"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // A row that spoils the cases file leaves its table empty and gets the project's, so the
        // cases are checked against real programs and their fields.
        const std::string table_file = row.table.empty() ? CHECK_TABLE : (dir / "t.json").string();
        if (!row.table.empty()) {
            test::write(dir / "t.json", row.table);
        }
        const std::string cases_file = row.cases.empty() ? "" : (dir / "c.json").string();
        if (!row.cases.empty()) {
            test::write(dir / "c.json", row.cases);
        }
        // The message must blame the file that holds the mistake, even when both files were read.
        const std::string file = row.in_cases ? cases_file : table_file;
        // Each row is loaded once per language, for the language passed to the loader decides the
        // wording of its own errors. The word before the place is translated too, so it travels
        // with the text.
        for (const auto &[language, says, at] :
             {std::tuple{check::Language::en, row.en, ", at "},
              std::tuple{check::Language::cs, row.cs, ", místo "}}) {
            // The whole form is file, place, colon, text: for a case named twice it reads "t.json,
            // at p.c: a second case named ..." with the folder in front. Checking the parts joined
            // also fixes their order.
            const std::string expected = file + at + row.place + ": " + says;
            CHECK_THROWS_WITH(check::load_case_table(table_file, check::Mode::learner, target,
                                                     language, "", cases_file),
                              doctest::Contains(expected.c_str()));
        }
    }
    // The table unspoilt loads, and the project's with every shape known.
    test::write(dir / "t.json", table(hint + ", ", good));
    // Shows that the base the rows start from is valid, so what each row adds or changes is what
    // gets it refused.
    CHECK_NOTHROW(check::load_case_table((dir / "t.json").string(), check::Mode::learner, target,
                                         check::Language::en));
    CHECK_NOTHROW(
        check::load_case_table(CHECK_TABLE, check::Mode::project, target, check::Language::en));
}

TEST_CASE("the hint shapes the table's schema lists are the check's")
{
    // Found from the table's own path: docs lies beside the folder that holds the table, so moving
    // either one breaks this path, and the REQUIRE below says so.
    const auto schema = std::filesystem::path(CHECK_TABLE).parent_path().parent_path() / "docs" /
                        "table.schema.json";
    std::ifstream file(schema);
    REQUIRE(file);
    const auto shapes = nlohmann::json::parse(file)["$defs"]["shape"]["enum"];
    // Compares the names in order, so a new shape has to go to the same position in the schema's
    // enum and in check::hint_shapes; the same set in another order fails.
    CHECK(shapes.get<std::vector<std::string>>() ==
          std::vector<std::string>(std::begin(check::hint_shapes), std::end(check::hint_shapes)));
}

TEST_CASE("a case's field means what its placeholders show; one its count leaves unread may be "
          "left out")
{
    const test::Scratch dir("check-table-fields");
    check::Target target;
    target.reference_sizes = true;
    // Three ways to leave a value open. With a count of 0 no side was read, so a, b and area may
    // be left out and become holes. {any} given by hand is a hole as well. {42.000|42.00} is a
    // choice, and it gives two expected texts, one for each alternative, while the pattern stays a
    // single one.
    test::write(dir / "c.json", R"({"programs": [{"name": "rect_area_input", "cases": [
        {"name": "no_number", "input": "x\n", "count": 0},
        {"name": "any_area", "input": "7 6\n", "count": 2, "a": "7.00", "b": "6.00",
         "area": "{any}"},
        {"name": "either_area", "input": "7 6\n", "count": 2, "a": "7.00", "b": "6.00",
         "area": "{42.000|42.00}"}]}]})");
    const auto table = check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                              check::Language::en, "", (dir / "c.json").string());
    const std::string area = "Obsah obdelnika o stranach ";
    struct Row {
        const char *name;
        std::vector<std::string> texts_end; // each text's last line
        std::string pattern_end;
    };
    // In the texts a hole is this one character; in the pattern it is spelt {any}. The rows need
    // both forms of the same line.
    const std::string h(1, check::hole);
    const std::vector<Row> rows = {
        {"no_number",
         {area + h + " a " + h + " je " + h + "\n"},
         area + "{any} a {any} je {any}\n"},
        {"any_area", {area + "7.00 a 6.00 je " + h + "\n"}, area + "7.00 a 6.00 je {any}\n"},
        {"either_area",
         {area + "7.00 a 6.00 je 42.000\n", area + "7.00 a 6.00 je 42.00\n"},
         area + "7.00 a 6.00 je {42.000|42.00}\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        const check::Case *c = check::find_case(table, std::string("rect_area_input.") + row.name);
        REQUIRE(c != nullptr);
        // Must hold before the loop, which indexes the case's texts by the row's. It also proves
        // that holes add no texts: only the row with a choice has two.
        REQUIRE(c->output.texts.size() == row.texts_end.size());
        for (std::size_t i = 0; i < row.texts_end.size(); ++i) {
            const std::string &text = c->output.texts[i];
            // The area line is the last one, so the text from the last place where its beginning
            // occurs is that line to the end, its line feed included.
            CHECK(text.substr(text.rfind(area)) == row.texts_end[i]);
        }
        CHECK(c->output.pattern.substr(c->output.pattern.rfind(area)) == row.pattern_end);
    }
}

TEST_CASE("judge compares all a program wrote, and keeps of it only so much for the reports")
{
    // A case whose one expected line is a mebibyte long.
    check::Case long_line;
    // Built by hand and not loaded, so the program, the name and both forms of the expected output
    // have to be set here.
    long_line.program = "rect_area";
    long_line.name = "long_line";
    // 1,048,575 letters and the line feed make exactly 2 to the power of 20 bytes.
    const std::string mebibyte_line = std::string((std::size_t{1} << 20U) - 1, 'x') + "\n";
    long_line.output.texts = {mebibyte_line};
    // Without choices or holes the pattern and the single text are the same.
    long_line.output.pattern = mebibyte_line;
    std::string parts_at_70000 = mebibyte_line;
    // Index 70000 counts from 0 and the column from 1, hence the column 70001 in the row.
    parts_at_70000[70000] = 'y';

    const std::string rect = "Obsah obdelnika o stranach 2 a 9 je 18\n";
    const std::string prompt_and_count =
        "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je 2\n";
    // 6 bytes for the first line and 2 for each that follows, 200,006 in all. This has to stay
    // above check::kept_stdout_bytes: the row expects the first line and as many short ones as fit
    // into the rest, (kept - 6) / 2, rounded down because a line that fits only by half is not
    // kept.
    std::string many_lines = "wrong\n";
    for (int i = 0; i < 100000; ++i) {
        many_lines += "x\n";
    }
    // The second line has 120,000 bytes of characters and then its line feed. A cut made by
    // counting bytes alone could fall inside one of the three-byte characters and leave broken
    // UTF-8 in a report.
    std::string euros = "wrong\n";
    for (int i = 0; i < 40000; ++i) {
        euros += "\xe2\x82\xac"; // U+20AC, three bytes
    }
    euros += "\n";
    // lines_kept is how many received lines the finding holds, and cut tells whether one of them
    // was shortened. The pointer is to long_line above or into table_case's table, and both
    // outlive the rows.
    struct Row {
        std::string what;
        const check::Case *c;
        std::string out;
        int line;
        int column;
        std::size_t lines_kept;
        bool cut;
    };
    const std::vector<Row> rows = {
        {"a mebibyte on one line that parts at byte 70,000: told, and kept to past there",
         &long_line, parts_at_70000, 1, 70001, 1, true},
        {"long lines that match the expected ones' holes, and a long one after them",
         &table_case("rect_area_input.mebibyte_of_digits"),
         prompt_and_count + "Obsah obdelnika o stranach " + std::string(70000, '9') +
             " a 4.00 je 12.000\n" + std::string(900000, 'z') + "\n",
         4, 1, 4, true},
        {"a short output, kept whole", &table_case("rect_area.output"), rect + "wrong\n", 2, 1, 2,
         false},
        {"many short lines, kept as far as they fit, none cut", &table_case("rect_area.output"),
         many_lines, 1, 1, (check::kept_stdout_bytes - 6) / 2 + 1, false},
        {"a line of characters of three bytes, cut at a character's start",
         &table_case("rect_area.output"), euros, 1, 1, 2, true},
    };
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::RunResult run;
        // Only the output is set. The single finding required below shows that the other defaults
        // count as a normal end, with status 0 and nothing on standard error.
        run.out = row.out;
        const auto outcome = check::judge(*row.c, run, {}, context).outcome;
        CHECK(outcome.verdict == check::Verdict::failed);
        REQUIRE(outcome.findings.size() == 1);
        const check::TextDifference &where = outcome.findings.front().difference;
        CHECK(where.line == row.line);
        CHECK(where.column == row.column);
        // The size is that of everything written, not of what was kept, so a report can say how
        // long the output really was.
        CHECK(where.received_bytes == row.out.size());
        CHECK(where.received.size() == row.lines_kept);
        // The list of cuts stays empty when nothing was shortened; otherwise it has one number for
        // each line kept, 0 for a line that is whole.
        CHECK(where.received_cut.empty() != row.cut);
        // Each line kept is the start of the line written, and says how
        // much of it was cut; in all no more than the cap, but for the
        // line that differs, kept to a little past where it parts.
        const auto written = check::split_lines(row.out);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < where.received.size(); ++i) {
            const std::string &line = where.received[i];
            CHECK(written[i].substr(0, line.size()) == line);
            const std::uint64_t cut = where.received_cut.empty() ? 0 : where.received_cut[i];
            CHECK(line.size() + cut == written[i].size());
            std::size_t whole = 0;
            // Steps through the written line a character at a time until the kept length is
            // reached or passed. Four bytes kept of a line of euro signs would give 3, then 6, and
            // the check below would fail; three or six bytes come out even.
            while (whole < line.size()) {
                whole += check::character_length(written[i], whole);
            }
            CHECK(whole == line.size()); // no character torn
            kept += line.size();
        }
        // The bytes before the difference and a little beyond it: in the first row 70,000 plus
        // check::kept_past_caret. This much of the differing line may be kept on top of the cap.
        const std::size_t parted =
            static_cast<std::size_t>(row.column) - 1 + check::kept_past_caret;
        CHECK(kept <= check::kept_stdout_bytes + parted);
        if (row.line <= static_cast<int>(where.received.size())) {
            // The place of the difference has to be visible, with some text after it. A line
            // shorter than that is kept to its end, which is what the minimum allows for.
            CHECK(where.received[static_cast<std::size_t>(row.line) - 1].size() >=
                  std::min(parted, written[static_cast<std::size_t>(row.line) - 1].size()));
        }
    }

    // Standard error: its start, and how long it was; a hint quotes a line
    // of it only so far.
    check::RunResult loud;
    // The right output twice over, so that standard error is the one thing wrong and the one
    // finding.
    loud.out = rect + rect;
    loud.err = std::string(std::size_t{1} << 20U, 'e');
    const auto outcome = check::judge(table_case("rect_area.output"), loud, {}, context).outcome;
    REQUIRE(outcome.findings.size() == 1);
    const check::Finding &f = outcome.findings.front();
    CHECK(f.fact == check::Fact::stderr_not_empty);
    // This finding keeps the text itself, cut at its own cap, with the full length of 1,048,576 in
    // received_bytes.
    CHECK(f.received == std::string(check::kept_stderr_bytes, 'e'));
    CHECK(f.received_bytes == loud.err.size());
    CHECK(f.hint.id == "wrote_to_stderr");
    // The quote is cut much like the rest, and the ellipsis after it shows that more followed.
    CHECK(f.hint.text == std::string(check::kept_quote_characters, 'e') + "\xe2\x80\xa6");
}

TEST_CASE("under wine, a time-out on a long robustness case before the prompt is passed is not "
          "judged")
{
    struct Row {
        std::string what;
        bool wine;
        std::string case_name;
        check::End end;
        std::string out;
        check::Verdict verdict;
    };
    const std::string prompt = "Zadej strany obdelnika:\n";
    const auto judged = check::Verdict::not_judged;
    const auto timed_out = check::Verdict::timed_out;
    // Four things must come together for a run not to be judged: wine, a robustness case, a long
    // input, and output that is a beginning of the prompt. Nothing, "Zadej" and the whole prompt
    // are all such beginnings; "Zadej strany:" is not, and neither is the prompt with "Pocet"
    // after it. The rows after the first five each break one of the four and must get the time-out
    // back.
    const std::vector<Row> rows = {
        {"1 MiB of a fraction, the prompt written", true, "rect_area_input.long_fraction",
         check::End::timed_out, prompt, judged},
        {"nothing written yet: the prompt still in its buffer", true,
         "rect_area_input.long_fraction", check::End::timed_out, "", judged},
        {"part of the prompt", true, "rect_area_input.long_fraction", check::End::timed_out,
         prompt.substr(0, 5), judged},
        {"its processor time used up", true, "rect_area_input.long_exponent", check::End::cpu_time,
         prompt, judged},
        {"64 KiB of random bytes: long enough", true, "rect_area_input.random_bytes",
         check::End::timed_out, "", judged},
        {"on the host the library is fast: its own time-out", false,
         "rect_area_input.long_fraction", check::End::timed_out, prompt, timed_out},
        {"written past its prompt: its own time-out", true, "rect_area_input.long_fraction",
         check::End::timed_out, prompt + "Pocet", timed_out},
        {"something else than the prompt: its own time-out", true, "rect_area_input.long_fraction",
         check::End::timed_out, "Zadej strany:\n", timed_out},
        {"a short robustness case: its own time-out", true, "rect_area_input.lone_sign",
         check::End::timed_out, prompt, timed_out},
        {"a case of the exercise: its own time-out", true, "rect_area_input.one_line",
         check::End::timed_out, prompt, timed_out},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::RunResult run;
        run.end = row.end;
        run.out = row.out;
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        context.wine = row.wine;
        const auto outcome = check::judge(table_case(row.case_name), run, {}, context).outcome;
        CHECK(outcome.verdict == row.verdict);
        // A run that is not judged must not count as a failure, while the program's own time-out
        // must.
        CHECK(check::is_failure(outcome.verdict) == (row.verdict != judged));
        // What happened is kept either way: for the JSON, and for the feedback.
        REQUIRE(outcome.findings.size() == 1);
        // The finding names the limit that was hit: processor time used up, or time run out
        // without an end.
        CHECK(outcome.findings.front().fact ==
              (row.end == check::End::cpu_time ? check::Fact::used_cpu : check::Fact::did_not_end));
        // Of the cases in these rows only one_line belongs to the exercise itself; the others test
        // robustness.
        CHECK(outcome.robustness == (row.case_name != "rect_area_input.one_line"));
    }
}

TEST_CASE("a Windows program that cannot start says why, in both languages")
{
    // missing is the name of the library that was not found, or empty when no single one could be
    // named. status has two meanings, told apart by end, because Windows reports a failed start in
    // two ways.
    struct Row {
        std::string what;
        check::End end;
        unsigned status; // the exit status, or CreateProcess's error where it did not start
        std::string missing;
        check::Fact fact;
        std::string en;
        std::string cs;
    };
    // The same trouble can arrive by either way. A missing library is the exit status 0xC0000135
    // when the loader gives up on a process already created, and error 126 when CreateProcess
    // refuses. Both must lead to the same fact and advice, and likewise for the wrong processor
    // and for denied access. The last two rows make sure that other codes are not drawn into these
    // groups.
    const std::vector<Row> rows = {
        {"a DLL not found, named", check::End::exited, 0xC0000135U, "libstdc++-6.dll",
         check::Fact::library_missing,
         "It could not be started: the library libstdc++-6.dll is missing: in Code::Blocks turn "
         "on Static linking (-static) under Settings > Compiler, or build it with -static "
         "elsewhere, so that it needs no library of the compiler's.",
         "Nepodařilo se ho spustit: chybí knihovna libstdc++-6.dll: v Code::Blocks zapněte Static "
         "linking (-static), nebo ho jinde přeložte s volbou -static, aby knihovny překladače "
         "nepotřeboval (Code::Blocks ji má v Settings > Compiler)."},
        {"a DLL not found, each it imports there: one they load", check::End::exited, 0xC0000135U,
         "", check::Fact::library_missing,
         "It could not be started: a library (DLL) it needs is missing: in Code::Blocks",
         "Nepodařilo se ho spustit: chybí knihovna (DLL), kterou potřebuje: v Code::Blocks zapněte "
         "Static linking (-static), nebo ho jinde přeložte s volbou -static, aby knihovny "
         "překladače nepotřeboval (Code::Blocks ji má v Settings > Compiler)."},
        {"ERROR_MOD_NOT_FOUND", check::End::not_started, 126, "libgcc_s_dw2-1.dll",
         check::Fact::library_missing, "the library libgcc_s_dw2-1.dll is missing",
         "chybí knihovna libgcc_s_dw2-1.dll"},
        {"a 64-bit DLL for a 32-bit program", check::End::exited, 0xC000007BU, "",
         check::Fact::other_processor,
         "It could not be started: it, or a library (DLL) it loads, is for another processor",
         "Nepodařilo se ho spustit: on sám, nebo knihovna (DLL), kterou načítá, je pro jiný "
         "procesor"},
        {"ERROR_BAD_EXE_FORMAT", check::End::not_started, 193, "", check::Fact::other_processor,
         "is for another processor", "je pro jiný procesor"},
        {"ERROR_EXE_MACHINE_TYPE_MISMATCH", check::End::not_started, 216, "",
         check::Fact::other_processor, "is for another processor",
         "Nepodařilo se ho spustit: on sám, nebo knihovna (DLL), kterou načítá, je pro jiný "
         "procesor, třeba 64bitová DLL pro 32bitový program: přeložte ho pro tato Windows, s "
         "volbou -static (v Code::Blocks: Static linking), aby nenačítal žádnou knihovnu "
         "překladače."},
        {"ERROR_ACCESS_DENIED", check::End::not_started, 5, "", check::Fact::blocked,
         "It could not be started: Windows did not let it run (access denied). An antivirus",
         "Nepodařilo se ho spustit: Windows ho nenechaly běžet (přístup odepřen). Mohl ho "
         "zablokovat nebo dát do karantény antivirus (podívejte se do jeho hlášení), nebo je jeho "
         "soubor blokovaný (Vlastnosti > Odblokovat), nebo ještě běží ve vlastním okně: to zavřete "
         "a sestavte ho znovu."},
        {"ERROR_VIRUS_INFECTED", check::End::not_started, 225, "", check::Fact::blocked,
         "(Properties > Unblock)", "(Vlastnosti > Odblokovat)"},
        {"STATUS_ACCESS_DENIED from the loader", check::End::exited, 0xC0000022U, "",
         check::Fact::blocked, "access denied", "přístup odepřen"},
        {"any other exception stays one", check::End::exited, 0xC0000005U, "",
         check::Fact::exception, "It crashed with the exception 0xC0000005.",
         "Spadl s výjimkou 0xC0000005."},
        {"any other error of CreateProcess stays its text", check::End::not_started, 2, "",
         check::Fact::not_started, "It could not be started: The system cannot find the file",
         "Nepodařilo se ho spustit: The system cannot find the file"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::RunResult run;
        run.end = row.end;
        if (row.end == check::End::exited) {
            // These codes do not fit a positive int: 0xC0000135 becomes -1073741515 with 32-bit
            // integers. The judge has to recognise them in that form, and the crash text has to
            // print them as unsigned hexadecimal again.
            run.status = static_cast<int>(row.status);
        }
        else {
            // The system's text is set for each error, but only the row with error 2 expects to
            // see it. The errors with a known cause get advice of their own in its place.
            run.start_error = row.status;
            run.why_not_started = "The system cannot find the file specified.";
        }
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        // With the name empty the message speaks of "a library (DLL) it needs" and gives the same
        // advice.
        context.missing_library = row.missing;
        const auto outcome =
            check::judge(table_case("rect_area_input.one_line"), run, {}, context).outcome;
        // A program that never started has the same verdict as one that crashed; the fact tells
        // them apart.
        CHECK(outcome.verdict == check::Verdict::crashed);
        REQUIRE(outcome.findings.size() == 1);
        CHECK(outcome.findings.front().fact == row.fact);
        CHECK(check::case_details(outcome, {}, check::Language::en).find(row.en) !=
              std::string::npos);
        CHECK(check::case_details(outcome, {}, check::Language::cs).find(row.cs) !=
              std::string::npos);
    }
}

TEST_CASE("a signal that ended a program is told by its name and what it means, in Czech too")
{
    // en and cs start at the bracket, because the number before it comes from the platform's own
    // macros and is added in the loop.
    struct Row {
        int signal;
        std::string en;
        std::string cs;
    };
    const std::vector<Row> rows = {
        {SIGILL, "(SIGILL, an illegal instruction).", "(SIGILL, neplatná instrukce)."},
        {SIGABRT, "(SIGABRT, abort() was called).", "(SIGABRT, bylo zavoláno abort())."},
        {SIGFPE, "(SIGFPE, an arithmetic error such as a division by zero).",
         "(SIGFPE, aritmetická chyba, třeba dělení nulou)."},
        {SIGSEGV, "(SIGSEGV, a bad memory access).", "(SIGSEGV, chybný přístup do paměti)."},
    };
    for (const auto &row : rows) {
        CAPTURE(row.signal);
        check::RunResult run;
        run.end = check::End::signaled;
        // For a run ended by a signal, status holds the signal's number and not an exit status.
        run.status = row.signal;
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        const auto outcome =
            check::judge(table_case("rect_area_input.one_line"), run, {}, context).outcome;
        CHECK(outcome.verdict == check::Verdict::crashed);
        const std::string number = std::to_string(row.signal) + " ";
        // With SIGSEGV as 11, as on Linux, this looks for "It crashed with the signal 11 (SIGSEGV,
        // a bad memory access)." The blank added to the number joins the two parts.
        CHECK(check::case_details(outcome, {}, check::Language::en)
                  .find("It crashed with the signal " + number + row.en) != std::string::npos);
        CHECK(check::case_details(outcome, {}, check::Language::cs)
                  .find("Spadl se signálem " + number + row.cs) != std::string::npos);
    }
}

TEST_CASE("a hint names type_sizes' line by the table's Czech name for it")
{
    // Loads the table in Czech for its words; table_case's is loaded in English. The judged case
    // still comes from there, and only the name of the line is taken from here.
    check::Target target;
    target.reference_sizes = true;
    const auto table =
        check::load_case_table(CHECK_TABLE, check::Mode::learner, target, check::Language::cs);
    const check::ProgramWords &words = table.words.at("type_sizes");
    const std::vector<std::string> lines = {
        "double desetinna c. \t 8 Byte\n", "float desetinna c. \t 4 Byte\n",
        "int cela c. \t\t 4 Byte\n", "char znaky \t\t 1 Byte\n", "FILE soubor \t\t 32 Byte\n"};
    // line counts from 1, as the message does, and name is what the Czech table calls that line.
    const struct {
        std::size_t line;
        const char *name;
    } rows[] = {
        {1, "údaj o double"}, {2, "údaj o float"}, {3, "údaj o int"},
        {4, "údaj o char"},   {5, "údaj o FILE"},
    };
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    for (const auto &row : rows) {
        CAPTURE(row.line);
        // A space where the line's first tab belongs.
        std::string received;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            if (i + 1 == row.line) {
                line.replace(line.find('\t'), 1, " ");
            }
            received += line;
        }
        check::RunResult run;
        run.out = received;
        const auto outcome =
            check::judge(table_case("type_sizes.output"), run, {}, context).outcome;
        // The words are passed in here, unlike in the tests above, since without them the message
        // could not name the line.
        const std::string said = check::case_details(outcome, words, check::Language::cs);
        CAPTURE(said);
        CHECK(said.find("Řádek " + std::to_string(row.line) + ", " + row.name +
                        ": mezera tam, kam patří tabulátor") != std::string::npos);
    }
}

TEST_CASE("a case of the table is named by its Czech title where its failure is told")
{
    // The cases whose failures a learner reads by their titles alone: the
    // long and odd inputs, past the first case shown in full.
    struct Row {
        // The name without its program; "rect_area_input." is put in front when the case is looked
        // up.
        std::string name;
        std::string title;
    };
    const std::vector<Row> rows = {
        {"letter_first", "na začátku písmeno"},
        {"prompt_before_input", "výzva dřív než vstup"},
        {"random_bytes", "náhodné bajty"},
        {"mebibyte_of_digits", "mebibajt číslic"},
        {"long_exponent", "velmi dlouhý exponent"},
        {"many_empty_lines", "100 000 prázdných řádků"},
        {"long_line_of_letters", "mebibajt písmen"},
        {"lone_sign", "samotné znaménko"},
        {"sign_then_space", "znaménko a za ním mezera"},
        {"lone_full_stop", "samotné tečky"},
        {"exponent_no_digits", "exponenty bez číslic"},
        {"exponent_then_space", "exponent a za ním mezera"},
        {"exponent_too_large", "příliš velké exponenty"},
        {"exponent_too_small", "příliš malé exponenty"},
        {"int_exponent_wraps", "exponenty za hranicí typu int"},
        {"diacritics", "slova s diakritikou"},
        {"number_then_letters", "číslo a za ním slovo"},
        {"infinity_times_zero", "nekonečno krát nula"},
        {"words_of_the_library", "inf a nan"},
        {"hexadecimal_numbers", "šestnáctková čísla"},
        {"nul_bytes", "bajty NUL"},
    };
    // A status of 1 and no output fail each of these cases, so one run serves all rows. What went
    // wrong does not matter here, only what the case is called.
    check::RunResult run;
    run.end = check::End::exited;
    run.status = 1;
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    for (const auto &row : rows) {
        CAPTURE(row.name);
        const auto outcome =
            check::judge(table_case("rect_area_input." + row.name), run, {}, context).outcome;
        // The table behind table_case was loaded in English, yet the Czech title is there: the
        // outcome carries the title in both languages, and the choice is made when it is told.
        CHECK(check::case_title(outcome, check::Language::cs) == row.title);
    }
}

TEST_CASE("a program that reads with MinGW's own scanf is judged on the long cases as under wine")
{
    const std::string prompt = "Zadej strany obdelnika:\n";
    // own_scanf is the only setting that differs between the first and the last row, so it alone
    // must turn the time-out on the long fraction into a run not judged.
    const struct {
        const char *what;
        bool own_scanf;
        const char *case_name;
        check::Verdict verdict;
    } rows[] = {
        {"MinGW's scanf on 1 MiB of a fraction", true, "rect_area_input.long_fraction",
         check::Verdict::not_judged},
        {"MinGW's scanf on a case of the exercise", true, "rect_area_input.one_line",
         check::Verdict::timed_out},
        {"msvcrt.dll's scanf on 1 MiB of a fraction", false, "rect_area_input.long_fraction",
         check::Verdict::timed_out},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::RunResult run;
        // The run that is excused under wine: time run out with only the prompt written. The wine
        // setting keeps its default, so the excuse has to come from own_scanf. The exercise's own
        // case shows that it reaches no further than the long inputs.
        run.end = check::End::timed_out;
        run.out = prompt;
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        context.own_scanf = row.own_scanf;
        CHECK(check::judge(table_case(row.case_name), run, {}, context).outcome.verdict ==
              row.verdict);
    }
}

TEST_CASE("a key wait at the end of a source: the call, with nothing that writes or reads after")
{
    // what describes the ending, source is the whole text of a C or C++ file, and waits is whether
    // it should be taken to stop for a key.
    struct Row {
        std::string what;
        std::string source;
        bool waits;
    };
    // Reads and writes once and leaves main open, so each row supplies the end. The scanf and
    // printf here come before the wait and must not count against it.
    const std::string head = "#include <stdio.h>\nint main()\n{\n    float a = 0;\n"
                             "    scanf(\"%f\", &a);\n    printf(\"%.2f\\n\", a);\n";
    // A wait counts only when no read or write comes after it: getchar() before scanf skips a line
    // end, and before puts it is not at the end. The name has to match whole, so mygetchar() is
    // none, though blanks inside cin.get() are allowed. Calls inside comments and strings are no
    // calls. system("pause") is not counted and, coming last, cancels a getchar() before it,
    // because the pause is recognised by the prompt it writes.
    const std::vector<Row> rows = {
        {"getchar() before return", head + "    getchar();\n    return 0;\n}\n", true},
        {"two of them, after fflush(stdin)",
         head + "    fflush(stdin);\n    getchar();\n"
                "    getchar();\n    return 0;\n}\n",
         true},
        {"_getch() of conio.h", "#include <conio.h>\n" + head + "    _getch();\n}\n", true},
        {"getch()", head + "    getch(); return 0; }", true},
        {"cin.get(), spaced", head + "    std::cin . get ( );\n    return 0;\n}\n", true},
        {"no wait", head + "    return 0;\n}\n", false},
        {"getchar() to skip a line end before the next read",
         head + "    getchar();\n    scanf(\"%f\", &a);\n    return 0;\n}\n", false},
        {"getchar() before the last output", head + "    getchar();\n    puts(\"x\");\n}\n", false},
        {"in a line comment", head + "    // getchar();\n    return 0;\n}\n", false},
        {"in a block comment", head + "    /* getchar(); */\n    return 0;\n}\n", false},
        {"in a string", head + "    puts(\"getchar()\");\n    return 0;\n}\n", false},
        {"another function's name", head + "    mygetchar();\n    return 0;\n}\n", false},
        {"system(\"pause\"), told by what it writes", head + "    system(\"pause\");\n}\n", false},
        {"a key wait, then system(\"pause\")", head + "    getchar();\n    system(\"pause\");\n}\n",
         false},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        CHECK(check::waits_for_key_at_end(row.source) == row.waits);
    }
}

#include "case_table.hpp"
#include "check_config.hpp"
#include "difference.hpp"
#include "judge.hpp"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What rect_area_input prints for two sides it read.
std::string area_output(const std::string &count, const std::string &a, const std::string &b,
                        const std::string &area)
{
    return "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je " + count +
           "\nObsah obdelnika o stranach " + a + " a " + b + " je " + area + "\n";
}

const check::Case &table_case(const std::string &name)
{
    // The sizes of 32-bit Windows, as the table gives them.
    check::Target target;
    target.reference_sizes = true;
    static const auto table =
        check::load_case_table(CHECK_TABLE, check::Mode::learner, target, check::Language::en);
    const check::Case *c = check::find_case(table, name);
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
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const check::Case &c = table_case(row.case_name);
        const auto found = check::compare_output(c.output, row.received);
        CHECK(found.where.line == row.line);
        CHECK(found.where.column == row.column);
        CHECK(found.hint.id == row.hint);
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
    CHECK(found.where.expected[1] == "Pocet uspesne nactenych polozek je {-1|0|1|2}\n");
    CHECK(found.where.expected[2] == "Obsah obdelnika o stranach {any} a {any} je {any}\n");
    CHECK(found.where.line == 2);
    CHECK(found.where.column == 1);
}

TEST_CASE("judge: one run, its findings and the hint of each")
{
    struct Row {
        std::string what;
        std::string case_name;
        check::RunResult run;
        check::Verdict verdict;
        std::vector<check::Fact> facts;
        std::vector<std::string> hints; // of each finding, "" for none
    };
    const auto exited = [](int status, std::string out, std::string err = "") {
        check::RunResult run;
        run.end = check::End::exited;
        run.status = status;
        run.out = std::move(out);
        run.err = std::move(err);
        return run;
    };
    check::RunResult waiting;
    waiting.end = check::End::timed_out;
    waiting.out = "Press any key to continue . . . ";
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
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto judged = check::judge(table_case(row.case_name), row.run, {}, context);
        CHECK(judged.outcome.verdict == row.verdict);
        REQUIRE(judged.outcome.findings.size() == row.facts.size());
        for (std::size_t i = 0; i < row.facts.size(); ++i) {
            CHECK(judged.outcome.findings[i].fact == row.facts[i]);
            CHECK(judged.outcome.findings[i].hint.id == row.hints[i]);
        }
    }
}

TEST_CASE("a table whose text has other placeholders in its two languages is refused")
{
    const auto path = std::filesystem::temp_directory_path() / "check_placeholders_table.json";
    std::ofstream(path) << R"({"programs": [{"name": "p", "expected": "x\n",
        "hints": [{"id": "h", "shape": "swapped_numbers", "en": "{1}: swapped", "cs": "prohozené"}],
        "cases": [{"name": "c"}]}]})";
    CHECK_THROWS_WITH(
        check::load_case_table(path.string(), check::Mode::learner, {}, check::Language::en),
        doctest::Contains("other placeholders"));
    std::filesystem::remove(path);
}

TEST_CASE("an instructor's file of cases: added, marked, or refused with where it fails")
{
    const auto dir = std::filesystem::temp_directory_path();
    const auto file = [&](const std::string &name, const std::string &text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    check::Target target;
    target.reference_sizes = true;
    const auto good = file("check_cases_good.json", R"({"programs": [{"name": "rect_area_input",
        "cases": [{"name": "seven_and_six", "input": "7 6\n", "count": 2, "a": "7.00",
                   "b": "6.00", "area": "42.000"}]}]})");
    const auto table = check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                              check::Language::en, "", good);
    const check::Case *added = check::find_case(table, "rect_area_input.seven_and_six");
    REQUIRE(added != nullptr);
    CHECK(added->instructor);
    CHECK(added->output.texts.front().find("je 42.000\n") != std::string::npos);
    CHECK_FALSE(check::find_case(table, "rect_area_input.one_line")->instructor);

    struct Row {
        std::string what;
        std::string text;
        std::string says;
    };
    const std::vector<Row> rows = {
        {"not JSON: its line and column", "{\"programs\": [\n  {\"name\": ,}]}",
         "line 2, column 12: this is not valid JSON"},
        {"a program the table lacks", R"({"programs": [{"name": "hello", "cases": []}]})",
         "not a file of cases"},
        {"a field the expected text needs", R"({"programs": [{"name": "rect_area_input",
          "cases": [{"name": "x", "input": "1 2\n", "count": 2}]}]})",
         "has no field a"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto bad = file("check_cases_bad.json", row.text);
        CHECK_THROWS_WITH(check::load_case_table(CHECK_TABLE, check::Mode::learner, target,
                                                 check::Language::en, "", bad),
                          doctest::Contains(row.says.c_str()));
    }
    std::filesystem::remove(dir / "check_cases_good.json");
    std::filesystem::remove(dir / "check_cases_bad.json");
}

// The reports' rows: each option read into the report it asks for, and
// which of them grade one hand-in.
#include "app/options.hpp"
#include "app/reports.hpp"
#include "scratch.hpp"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    std::string option;
    bool one_handin;
};

// Every report the check writes, in the help's order; Gradescope,
// PrairieLearn and VPL grade one hand-in.
const std::vector<Row> expected = {
    {"--junit", false}, {"--json", false},     {"--gradescope", true}, {"--prairielearn", true},
    {"--vpl", true},    {"--markdown", false}, {"--html", false},      {"--csv", false},
};

// The options of a command line, as learner_check reads them.
check::Options read(std::vector<std::string> words)
{
    std::vector<char *> argv;
    for (auto &word : words) {
        argv.push_back(word.data());
    }
    const auto options = check::read_options(static_cast<int>(argv.size()), argv.data());
    REQUIRE(options.has_value());
    return *options;
}

} // namespace

TEST_CASE("each report is asked for by its own option, and only it")
{
    const auto &rows = check::report_rows();
    REQUIRE(rows.size() == expected.size());
    test::Scratch scratch("check-reports");
    const std::string folder = (scratch / "class").string();
    test::write(scratch / "class" / "notes.txt", "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CAPTURE(expected[i].option);
        const check::ReportRow &row = rows[i];
        CHECK(std::string(row.option) == expected[i].option);
        CHECK(check::takes_one_handin(row) == expected[i].one_handin);
        // One place it goes to and one writer, never both or neither.
        CHECK((row.file == nullptr) != (row.flag == nullptr));
        CHECK((row.of_class == nullptr) != (row.of_handin == nullptr));

        std::vector<std::string> words{"learner_check", "--lang", "en", row.option};
        if (row.file != nullptr) {
            words.push_back((scratch / "report.out").string());
        }
        words.push_back(folder);
        const check::Options options = read(words);
        for (const auto &other : rows) {
            CHECK(check::asked(other, options) == (&other == &row));
        }
        CHECK(check::one_handin_asked(options) == expected[i].one_handin);
        if (row.file != nullptr) {
            CHECK(options.*row.file == (scratch / "report.out").string());
        }
    }
    CHECK_FALSE(check::one_handin_asked(read({"learner_check", "--lang", "en", folder})));
}

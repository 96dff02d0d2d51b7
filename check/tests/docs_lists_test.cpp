// The lists the guides give of what the check says, held to the check's own
// rows and catalogue: the verdicts and hint ids of docs/report-json.md, the cells of the
// learners' guides and docs/instructors.md, and the sentences the table of
// limits quotes.
#include "base/config.hpp"
#include "base/hint_ids.hpp"
#include "base/messages.hpp"
#include "model/limits.hpp"
#include "model/verdicts.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string doc(const std::string &name)
{
    const auto docs = std::filesystem::path(CHECK_TABLE).parent_path().parent_path() / "docs";
    std::ifstream in(docs / name, std::ios::binary);
    REQUIRE_MESSAGE(in, "no docs/" << name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What lies between the first `from` and the next `to` after it.
std::string between(const std::string &text, const std::string &from, const std::string &to)
{
    const auto start = text.find(from);
    REQUIRE_MESSAGE(start != std::string::npos, "no \"" << from << "\"");
    const auto end = text.find(to, start + from.size());
    REQUIRE_MESSAGE(end != std::string::npos, "no \"" << to << "\" after \"" << from << "\"");
    return text.substr(start + from.size(), end - start - from.size());
}

// Each text between two `marks`, in order.
std::vector<std::string> marked(const std::string &text, char mark)
{
    std::vector<std::string> found;
    for (auto at = text.find(mark); at != std::string::npos;) {
        const auto end = text.find(mark, at + 1);
        if (end == std::string::npos) {
            break;
        }
        found.push_back(text.substr(at + 1, end - at - 1));
        at = text.find(mark, end + 1);
    }
    return found;
}

// A catalogue's text as a pattern: each placeholder any text.
std::regex pattern_of(const std::string &words)
{
    static const std::regex placeholder(R"(\\\{[0-9n]\\\})");
    // {v}, {z}...: the preposition in either of its forms.
    static const std::regex preposition(R"(\\\{([vszkVSZK])\\\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string escaped = std::regex_replace(words, special, R"(\$&)");
    return std::regex(
        std::regex_replace(std::regex_replace(escaped, placeholder, ".+"), preposition, "$1e?"));
}

bool matches_one(const std::string &text, const std::vector<std::string> &words)
{
    for (const auto &one : words) {
        if (std::regex_match(text, pattern_of(one))) {
            return true;
        }
    }
    return false;
}

const char *in(const check::Words &words, bool czech) { return czech ? words.cs : words.en; }

// A program's cells as the summary may show them, in one language: each
// verdict's a program may have, each of a program not run, with advice, and
// its failures counted, whole and without the first case's name.
std::vector<std::string> program_cells(bool czech)
{
    std::vector<std::string> cells{in(check::texts::cell_passed_advice, czech),
                                   in(check::texts::cell_failed, czech)};
    const std::string counted = cells.back();
    cells.push_back(counted.substr(0, counted.rfind(": ")));
    for (const auto &row : check::verdict_rows()) {
        if ((row.rank > 0 && row.verdict != check::Verdict::failed) ||
            row.verdict == check::Verdict::passed) {
            cells.emplace_back(in(*row.cell, czech));
        }
    }
    for (const auto &row : check::handed_rows()) {
        if (row.cell != nullptr) {
            cells.emplace_back(in(*row.cell, czech));
        }
    }
    return cells;
}

} // namespace

TEST_CASE("docs/report-json.md names every verdict, and the program's in the order they rank")
{
    const std::string text = doc("report-json.md");
    std::set<std::string> names;
    for (const auto &row : check::verdict_rows()) {
        names.insert(row.name);
    }
    const auto listed = marked(between(text, "`verdict` is ", "`seconds`"), '`');
    CHECK(std::set<std::string>(listed.begin(), listed.end()) == names);

    // A program's: those of a program not run, passed, its cases' worst
    // failures by rank, and failed.
    const std::string cell = between(text, "| `verdict` | what the summary's cell says:", "\n");
    std::vector<std::string> expected;
    for (const auto &row : check::handed_rows()) {
        if (row.cell != nullptr) {
            expected.emplace_back(row.name);
        }
    }
    expected.emplace_back("passed");
    std::vector<const check::VerdictRow *> ranked;
    for (const auto &row : check::verdict_rows()) {
        if (row.rank > 0 && row.verdict != check::Verdict::failed) {
            ranked.push_back(&row);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto *a, const auto *b) { return a->rank < b->rank; });
    for (const auto *row : ranked) {
        expected.emplace_back(row->name);
    }
    expected.emplace_back("failed");
    CHECK(marked(cell, '`') == expected);
}

TEST_CASE("docs/report-json.md names the check's own hint ids and the table's")
{
    const std::string text = doc("report-json.md");
    const auto own = marked(between(text, "The check's own ids are ", ";"), '`');
    CHECK(std::set<std::string>(own.begin(), own.end()) ==
          std::set<std::string>(std::begin(check::hint_ids), std::end(check::hint_ids)));
    std::ifstream cases(CHECK_TABLE);
    const auto json = nlohmann::json::parse(cases);
    std::set<std::string> table;
    for (const auto &program : json.at("programs")) {
        for (const auto &hint : program.value("hints", nlohmann::json::array())) {
            table.insert(hint.at("id").get<std::string>());
        }
    }
    const auto exercise = marked(between(text, "the exercise's own (", ")"), '`');
    CHECK(std::set<std::string>(exercise.begin(), exercise.end()) == table);
}

TEST_CASE("the learners' guides' tables of cells hold every cell of the check's, and no other")
{
    struct Row {
        std::string guide;
        std::string header;
        bool czech;
    };
    const std::vector<Row> rows = {{"learners.en.md", "| Cell |", false},
                                   {"learners.cs.md", "| Buňka |", true}};
    for (const auto &row : rows) {
        CAPTURE(row.guide);
        const std::vector<std::string> cells = program_cells(row.czech);
        std::vector<std::string> shown;
        std::istringstream table(between(doc(row.guide), row.header, "\n\n"));
        std::string line;
        while (std::getline(table, line)) {
            if (line.rfind("| ", 0) != 0) {
                continue;
            }
            const std::string first = line.substr(2, line.find(" |", 2) - 2);
            // One row may name several cells.
            if (matches_one(first, cells)) {
                shown.push_back(first);
                continue;
            }
            for (std::size_t at = 0, end = 0; at <= first.size(); at = end + 2) {
                end = std::min(first.find(", ", at), first.size());
                shown.push_back(first.substr(at, end - at));
            }
        }
        for (const auto &one : shown) {
            CAPTURE(one);
            CHECK(matches_one(one, cells));
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            CAPTURE(cells[i]);
            bool found = false;
            for (const auto &one : shown) {
                found = found || std::regex_match(one, pattern_of(cells[i]));
            }
            // The count without the first case's name is told whole.
            CHECK((found || i == 2));
        }
    }
}

TEST_CASE(
    "docs/instructors.md's sentence on the cells quotes every cell, each as the check says it")
{
    // One line, as a guide's lines break anywhere.
    const std::string paragraph = std::regex_replace(
        between(doc("instructors.md"), "A cell is ", "In the feedback"), std::regex("\n"), " ");
    const auto czech_from = paragraph.find("the Czech cells");
    REQUIRE(czech_from != std::string::npos);
    struct Row {
        std::string part;
        bool czech;
        bool every; // the English names every cell; the Czech a few
    };
    const std::vector<Row> rows = {{paragraph.substr(0, czech_from), false, true},
                                   {paragraph.substr(czech_from), true, false}};
    for (const auto &row : rows) {
        CAPTURE(row.czech);
        // "failed n of m", "not a program for `<target>`": the placeholders
        // named, which any text stands for.
        const std::vector<std::string> quoted = marked(row.part, '"');
        const std::vector<std::string> cells = program_cells(row.czech);
        for (const auto &one : quoted) {
            CAPTURE(one);
            CHECK(matches_one(one, cells));
        }
        if (!row.every) {
            continue;
        }
        for (std::size_t i = 1; i < cells.size(); ++i) {
            CAPTURE(cells[i]);
            bool found = false;
            for (const auto &one : quoted) {
                found = found || std::regex_match(one, pattern_of(cells[i]));
            }
            // The count is told without its first case's name.
            CHECK((found || i == 1));
        }
    }
}

TEST_CASE("the table of limits quotes each limit's sentence as the feedback says it")
{
    const std::string text = doc("instructors.md");
    std::size_t quoted = 0;
    for (const auto &row : check::limit_rows()) {
        if (row.option == nullptr) {
            continue;
        }
        const std::string option = row.option;
        CAPTURE(option);
        const std::string start = "| `" + option + "`";
        const auto at = text.find(start);
        REQUIRE(at != std::string::npos);
        const std::string line = text.substr(at, text.find('\n', at) - at);
        const auto sentence = marked(line, '"');
        REQUIRE(sentence.size() == 1);
        const check::FactRow &fact = check::row_of(row.fact);
        std::vector<std::string> words;
        if (fact.line != nullptr) {
            words.emplace_back(fact.line->en);
        }
        else {
            words = {fact.counted->en_one, fact.counted->en_other};
        }
        CAPTURE(sentence.front());
        CHECK(matches_one(sentence.front(), words));
        ++quoted;
    }
    CHECK(quoted > 0);
}

#include "table/case_table.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace check {
namespace {

using json = nlohmann::json;

std::string field_text(const json &value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

// Expands the placeholders of a text; a choice {x|y} makes one text for
// each of its words, or, as_pattern, stays as it is, and so does a hole
// ("{any}").
std::vector<std::string> expand(const std::string &text, const std::string &program,
                                const json &row, const json &overrides, Mode mode,
                                const json &unset_below, const Target &target,
                                const json &reference_sizes, bool as_pattern = false)
{
    std::vector<std::string> results{""};
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            for (auto &r : results) {
                r += target.eol;
            }
            ++at;
            continue;
        }
        if (c != '{') {
            for (auto &r : results) {
                r += c;
            }
            ++at;
            continue;
        }
        const auto end = text.find('}', at);
        if (end == std::string::npos) {
            throw std::runtime_error("an unclosed { in \"" + text + "\"");
        }
        const std::string key = text.substr(at + 1, end - at - 1);
        at = end + 1;
        std::vector<std::string> words;
        if (key == "any") {
            words.push_back(as_pattern ? "{any}" : std::string(1, hole));
        }
        else if (key == "program") {
            words.push_back(program);
        }
        else if (key.rfind("size:", 0) == 0) {
            const std::string type = key.substr(5);
            if (target.reference_sizes) {
                words.push_back(field_text(reference_sizes.at(type)));
            }
            else {
                const auto size = target.sizes.find(type);
                if (size == target.sizes.end()) {
                    throw std::runtime_error("no size given for " + type);
                }
                words.push_back(std::to_string(size->second));
            }
        }
        else if (key.find('|') != std::string::npos) {
            std::stringstream choice(key);
            std::string word;
            while (std::getline(choice, word, '|')) {
                words.push_back(word);
            }
            if (as_pattern) {
                words = {"{" + key + "}"};
            }
        }
        else {
            const json &source = overrides.contains(key) ? overrides : row;
            if (!source.contains(key)) {
                throw std::runtime_error("the case " + field_text(row.at("name")) +
                                         " has no field " + key);
            }
            if (mode == Mode::learner && unset_below.contains(key) &&
                row.at("count").get<long>() < unset_below.at(key).get<long>()) {
                words.push_back(as_pattern ? "{any}" : std::string(1, hole));
            }
            else {
                words.push_back(field_text(source.at(key)));
            }
        }
        std::vector<std::string> grown;
        for (const auto &r : results) {
            for (const auto &w : words) {
                grown.push_back(r + w);
            }
        }
        results = std::move(grown);
    }
    return results;
}

// The same bytes at every run: a fixed seed, and no NUL, which a program's
// input might hold but a C string cannot.
std::string random_bytes(std::size_t count)
{
    std::string bytes;
    bytes.reserve(count);
    std::uint32_t state = 20261222U;
    while (bytes.size() < count) {
        state = state * 1664525U + 1013904223U;
        const auto byte = static_cast<unsigned char>(state >> 24U);
        if (byte != 0) {
            bytes.push_back(static_cast<char>(byte));
        }
    }
    return bytes;
}

InputRecipe input_recipe(const json &input)
{
    InputRecipe recipe;
    if (input.is_string()) {
        recipe.before = input.get<std::string>();
        return recipe;
    }
    if (input.contains("random")) {
        recipe.kind = InputRecipe::Kind::random;
        recipe.times = input.at("random").get<std::size_t>();
        return recipe;
    }
    recipe.kind = InputRecipe::Kind::repeat;
    recipe.before = input.value("before", "");
    recipe.unit = input.at("repeat").get<std::string>();
    recipe.times = input.at("times").get<std::size_t>();
    recipe.after = input.value("after", "");
    return recipe;
}

std::string make_input(const InputRecipe &recipe)
{
    if (recipe.kind == InputRecipe::Kind::random) {
        return random_bytes(recipe.times);
    }
    std::string text = recipe.before;
    const std::size_t repeated = recipe.unit.size() * recipe.times;
    text.reserve(text.size() + repeated + recipe.after.size());
    // The units made by doubling what is there: a mebibyte of one byte in
    // twenty appends, not a million, at every check's start.
    const std::size_t start = text.size();
    if (repeated > 0) {
        text += recipe.unit;
    }
    while (text.size() - start < repeated) {
        text.append(text, start, std::min(text.size() - start, repeated - (text.size() - start)));
    }
    return text + recipe.after;
}

Stdin stdin_state(const std::string &name)
{
    if (name == "open") {
        return Stdin::open;
    }
    if (name == "closed") {
        return Stdin::closed;
    }
    if (name == "folder") {
        return Stdin::folder;
    }
    if (name == "data") {
        return Stdin::data;
    }
    throw std::runtime_error("no such state of standard input: " + name);
}

Stdout stdout_state(const std::string &name)
{
    if (name == "full") {
        return Stdout::full;
    }
    if (name == "closed") {
        return Stdout::closed;
    }
    if (name == "pipe") {
        return Stdout::pipe;
    }
    throw std::runtime_error("no such state of standard output: " + name);
}

// A text of the table: the table gives each in both languages, with the
// same placeholders, and one that does not is a fault of the table.
Wording wording(const json &texts)
{
    for (const char *each : {"en", "cs"}) {
        if (!texts.is_object() || !texts.contains(each) || !texts.at(each).is_string()) {
            throw std::runtime_error(std::string("a text of the table has no \"") + each +
                                     "\" form: " + texts.dump());
        }
    }
    Wording words{texts.at("en").get<std::string>(), texts.at("cs").get<std::string>()};
    if (placeholders(words.en) != placeholders(words.cs)) {
        throw std::runtime_error("the two forms of a text of the table use other placeholders: " +
                                 texts.dump());
    }
    return words;
}

// The names of a program's lines: a list in each language, as long.
std::vector<Wording> line_names(const json &lines)
{
    if (lines.empty()) {
        return {};
    }
    const auto en = lines.at("en").get<std::vector<std::string>>();
    const auto cs = lines.at("cs").get<std::vector<std::string>>();
    if (en.size() != cs.size()) {
        throw std::runtime_error("the names of the lines differ in number: " + lines.dump());
    }
    std::vector<Wording> names;
    for (std::size_t i = 0; i < en.size(); ++i) {
        names.push_back({en[i], cs[i]});
    }
    return names;
}

// A JSON file read whole; where it does not parse, the error names its line
// and column.
json read_json(const std::string &path, Language language)
{
    std::ifstream file(path_of(path), std::ios::binary);
    if (!file) {
        throw std::runtime_error(say(language, texts::cannot_read_table, {path}));
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    try {
        return json::parse(text);
    }
    catch (const json::parse_error &e) {
        // The byte it failed at, from 1, as a line and a column.
        const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        const std::size_t line =
            1 + static_cast<std::size_t>(
                    std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        const std::size_t line_start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t column =
            line_start == std::string::npos || at == 0 ? at + 1 : at - line_start;
        throw std::runtime_error(
            say(language, texts::json_error, {path, std::to_string(line), std::to_string(column)}));
    }
}

// The instructor's cases of each program, by its name: rows as the table's
// own, each marked as the instructor's.
std::map<std::string, std::vector<json>> instructor_rows(const std::string &path, const json &table,
                                                         Language language)
{
    std::map<std::string, std::vector<json>> rows;
    if (path.empty()) {
        return rows;
    }
    const json added = read_json(path, language);
    const auto fault = [&](const std::string &what) {
        return std::runtime_error(say(language, texts::cases_file_fault, {path, what}));
    };
    if (!added.is_object() || !added.contains("programs") || !added["programs"].is_array()) {
        throw fault("{\"programs\": [...]}");
    }
    std::vector<std::string> names;
    for (const auto &program : table.at("programs")) {
        names.push_back(program.at("name").get<std::string>());
    }
    for (const auto &program : added["programs"]) {
        const std::string name = program.is_object() ? program.value("name", "") : "";
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            throw fault("\"name\": " + program.dump());
        }
        if (!program.contains("cases") || !program["cases"].is_array()) {
            throw fault(name + ": \"cases\"");
        }
        for (json row : program["cases"]) {
            if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) {
                throw fault(name + ": " + row.dump());
            }
            row["instructor"] = true;
            rows[name].push_back(std::move(row));
        }
    }
    return rows;
}

// What every case of a program is read with: the program's own fields,
// and those of the whole table.
struct ProgramRows {
    const json &table;
    const json &program;
    std::string name;
    Mode mode;
    const Target &target;
    const json &none;
    const json &unset_below;
    const json &sizes;
    int prompt_line;
    // The exercise's own hints: those of a known wrong output, and those of
    // the shapes the check tries for an exercise that has them.
    std::vector<std::string> known_outputs;
    std::vector<ExerciseHint> exercise_hints;

    [[nodiscard]] std::vector<std::string> expanded(const std::string &text, const json &row,
                                                    const json &overrides,
                                                    bool as_pattern = false) const
    {
        return expand(text, name, row, overrides, mode, unset_below, target, sizes, as_pattern);
    }
};

// The program's hints in its words, and which of them are of a known wrong
// output and which of a shape.
void read_hints(const json &program, ProgramWords &words, ProgramRows &rows)
{
    for (const auto &hint : program.value("hints", json::array())) {
        const auto id = hint.at("id").get<std::string>();
        words.hints[id] = wording(hint);
        if (hint.contains("at")) {
            words.hints_at[id] = wording(hint.at("at"));
        }
        // One shape, or a list of the shapes it is given for.
        const json &shapes = hint.at("shape");
        for (const auto &one : shapes.is_array() ? shapes : json::array({shapes})) {
            const auto shape = one.get<std::string>();
            if (shape == "known_output") {
                rows.known_outputs.push_back(id);
            }
            else {
                rows.exercise_hints.push_back({shape, id});
            }
        }
    }
}

// What the case expects on standard output: its texts, its pattern, and
// the known wrong outputs the row gives.
void read_expected(const json &row, const ProgramRows &p, Case &c)
{
    const std::string expected = row.value("hostile", false)
                                     ? p.table.at("hostile_expected").get<std::string>()
                                     : p.program.at("expected").get<std::string>();
    c.output.texts = p.expanded(expected, row, p.none);
    c.output.pattern = p.expanded(expected, row, p.none, true).front();
    c.output.prompt_line = p.prompt_line;
    c.output.exercise_hints = p.exercise_hints;
    for (const auto &id : p.known_outputs) {
        if (row.contains(id)) {
            for (auto &text : p.expanded(expected, row, row.at(id))) {
                c.output.wrong.push_back({std::move(text), id});
            }
        }
    }
}

// One row of the table as a case; none where the mode does not run it.
std::optional<Case> case_of(const json &row, const ProgramRows &p)
{
    Case c;
    c.program = p.name;
    c.name = row.at("name").get<std::string>();
    c.only_project = row.value("only", "") == "project";
    if (p.mode == Mode::learner && c.only_project) {
        return std::nullopt;
    }
    c.needs = row.value("needs", "");
    c.advice = row.value("advice", "");
    c.instructor = row.value("instructor", false);
    c.robustness = row.value("hostile", false);
    c.stdin_state = stdin_state(row.value("stdin", "data"));
    c.stdout_state = stdout_state(row.value("stdout", "pipe"));
    c.status_nonzero = row.value("status", "zero") == "nonzero";
    // The table's own cases have a title each; an instructor's case may.
    if (row.contains("title") || !c.instructor) {
        if (!row.contains("title")) {
            throw std::runtime_error("the case " + p.name + "." + c.name + " has no \"title\"");
        }
        c.title = wording(row.at("title"));
    }
    if (row.contains("input")) {
        c.recipe = input_recipe(row.at("input"));
        c.input = make_input(c.recipe);
    }
    if (row.contains("wait_for")) {
        c.wait_for = p.expanded(row.at("wait_for").get<std::string>(), row, p.none).front();
    }
    if (row.contains("stderr")) {
        c.stderr_expected = p.expanded(row.at("stderr").get<std::string>(), row, p.none).front();
    }
    if (c.stdout_state == Stdout::pipe) {
        read_expected(row, p, c);
    }
    return c;
}

} // namespace

CaseTable load_case_table(const std::string &path, Mode mode, const Target &target,
                          Language language, const std::string &only_program,
                          const std::string &instructor_cases)
{
    const json table = read_json(path, language);
    auto added = instructor_rows(instructor_cases, table, language);

    CaseTable result;
    const json none = json::object();
    for (const auto &program : table.at("programs")) {
        const auto name = program.at("name").get<std::string>();
        result.programs.push_back(name);
        if (!only_program.empty() && name != only_program) {
            continue;
        }
        result.memcheck[name] = program.value("memcheck", false);
        result.memcheck_advice[name] = program.value("memcheck_advice", "");
        ProgramRows p{table,
                      program,
                      name,
                      mode,
                      target,
                      none,
                      program.contains("unset_below") ? program["unset_below"] : none,
                      program.contains("reference_sizes") ? program["reference_sizes"] : none,
                      program.value("prompt_line", 0),
                      {},
                      {}};
        ProgramWords &words = result.words[name];
        words.lines = line_names(program.value("lines", none));
        words.prints_sizes = program.contains("reference_sizes");
        read_hints(program, words, p);

        std::vector<json> rows(program.at("cases").begin(), program.at("cases").end());
        for (const auto &row : table.value("every_program", json::array())) {
            rows.push_back(row);
        }
        for (auto &row : added[name]) {
            rows.push_back(std::move(row));
        }
        auto &cases = result.cases[name];
        for (const auto &row : rows) {
            // A fault in an instructor's case is a fault of their file.
            try {
                if (auto c = case_of(row, p)) {
                    cases.push_back(std::move(*c));
                }
            }
            catch (const std::exception &e) {
                if (!row.value("instructor", false)) {
                    throw;
                }
                throw std::runtime_error(
                    say(language, texts::cases_file_fault, {instructor_cases, e.what()}));
            }
        }
    }
    return result;
}

const Case *find_case(const CaseTable &table, const std::string &full_name)
{
    const auto dot = full_name.find('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    const auto program = table.cases.find(full_name.substr(0, dot));
    if (program == table.cases.end()) {
        return nullptr;
    }
    const std::string name = full_name.substr(dot + 1);
    for (const auto &c : program->second) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace check

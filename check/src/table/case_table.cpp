#include "table/case_table.hpp"

#include "base/files.hpp"
#include "base/hint_ids.hpp"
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

// A string gives its bare characters, anything else its JSON spelling: "ab" gives ab without
// quotes, 42 gives 42, true gives true.
std::string field_text(const json &value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

// The words of a choice {x|y}; as_pattern, the choice as it stands.
std::vector<std::string> choice_words(const std::string &key, bool as_pattern)
{
    if (as_pattern) {
        return {"{" + key + "}"};
    }
    std::vector<std::string> words;
    std::stringstream choice(key);
    std::string word;
    while (std::getline(choice, word, '|')) {
        words.push_back(word);
    }
    return words;
}

// A field the case does not give, where a text names it.
struct MissingField : std::runtime_error {
    std::string field;
    explicit MissingField(const std::string &name)
        : std::runtime_error("no field " + name), field(name)
    {
    }
};

// Expands the placeholders of a text; a choice {x|y} makes one text for
// each of its words, or, as_pattern, stays as it is, and so does a hole
// ("{any}"). A field's own text is expanded too, but names no field: there
// a {f} is the text "{f}".
std::vector<std::string> expand(const std::string &text, const std::string &program,
                                const json &row, const json &overrides, Mode mode,
                                const json &unset_below, const Target &target,
                                const json &reference_sizes, bool as_pattern = false,
                                bool in_field = false)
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
            words = choice_words(key, as_pattern);
        }
        else if (in_field) {
            words.push_back("{" + key + "}");
        }
        else {
            const json &source = overrides.contains(key) ? overrides : row;
            // A side the count says was not read may show anything: a case
            // need not give it.
            if (mode == Mode::learner && unset_below.contains(key) && row.contains("count") &&
                row.at("count").get<long>() < unset_below.at(key).get<long>()) {
                words.push_back(as_pattern ? "{any}" : std::string(1, hole));
            }
            else if (!source.contains(key)) {
                throw MissingField(key);
            }
            else {
                words = expand(field_text(source.at(key)), program, row, overrides, mode,
                               unset_below, target, reference_sizes, as_pattern, true);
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
    // Counts the bytes kept, not the steps taken, so a skipped zero does not shorten the result.
    while (bytes.size() < count) {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The byte is taken
        // from the top, since the low bits of such a generator repeat after few steps.
        state = state * 1664525U + 1013904223U;
        const auto byte = static_cast<unsigned char>(state >> 24U);
        if (byte != 0) {
            bytes.push_back(static_cast<char>(byte));
        }
    }
    return bytes;
}

// A plain string becomes the before part alone. An object with "random" is taken as random even if
// it also has "repeat"; otherwise "repeat" and "times" must be there, while "before" and "after"
// may be left out.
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

// The name must match exactly; an unknown one throws, so that a misspelt state does not quietly
// run as another. A row without the field is read as "data".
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

// Only "pipe", which a row without the field gets, leads case_of to read an expected output.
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
    // The shape is checked before anything is read from it, so the error shows the whole text at
    // fault instead of a bare JSON type error.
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
    // A program without "lines" arrives here as an empty object and has no names.
    if (lines.empty()) {
        return {};
    }
    const auto en = lines.at("en").get<std::vector<std::string>>();
    const auto cs = lines.at("cs").get<std::vector<std::string>>();
    if (en.size() != cs.size()) {
        throw std::runtime_error("the names of the lines differ in number: " + lines.dump());
    }
    std::vector<Wording> names;
    // Names are paired by position, which is why lists of different lengths were refused above.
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

// Where a mistake of a table or of an instructor's file is, in one sentence.
struct Faults {
    const std::string &file;
    Language language;

    [[nodiscard]] std::runtime_error at(const std::string &place, const std::string &sentence) const
    {
        return std::runtime_error(say(language, texts::table_fault, {file, place, sentence}));
    }
};

std::string listed(const std::vector<std::string> &names)
{
    std::string out;
    for (const auto &name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

// Refuses the first field of the object that is not among `known`.
void check_fields(const json &object, const std::vector<std::string> &known,
                  const std::string &place, const Faults &faults)
{
    if (!object.is_object()) {
        return;
    }
    for (auto field = object.begin(); field != object.end(); ++field) {
        if (std::find(known.begin(), known.end(), field.key()) == known.end()) {
            throw faults.at(place, say(faults.language, texts::table_unknown_field,
                                       {field.key(), listed(known)}));
        }
    }
}

// The fields a text names: its {f}, not {any}, {program}, {size:T} or a
// choice.
std::vector<std::string> fields_named(const std::string &text)
{
    std::vector<std::string> fields;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end == std::string::npos) {
            break;
        }
        const std::string key = text.substr(at + 1, end - at - 1);
        if (key != "any" && key != "program" && key.rfind("size:", 0) != 0 &&
            key.find('|') == std::string::npos &&
            std::find(fields.begin(), fields.end(), key) == fields.end()) {
            fields.push_back(key);
        }
    }
    return fields;
}

// What a case may give, whatever its program.
const std::vector<std::string> &case_fields()
{
    static const std::vector<std::string> fields{"name",   "title",  "about",  "input",    "stdin",
                                                 "stdout", "status", "stderr", "wait_for", "advice",
                                                 "needs",  "only",   "hostile"};
    return fields;
}

// What a case of this program may give: the fields above, those its texts
// name, and the ids of its hints of a known wrong output.
std::vector<std::string> program_case_fields(const json &program, const std::vector<json> &rows)
{
    std::vector<std::string> known = case_fields();
    const auto add = [&known](const std::vector<std::string> &more) {
        for (const auto &field : more) {
            if (std::find(known.begin(), known.end(), field) == known.end()) {
                known.push_back(field);
            }
        }
    };
    if (program.contains("expected") && program["expected"].is_string()) {
        add(fields_named(program["expected"].get<std::string>()));
    }
    for (const auto &row : rows) {
        for (const char *text : {"wait_for", "stderr"}) {
            if (row.is_object() && row.contains(text) && row[text].is_string()) {
                add(fields_named(row[text].get<std::string>()));
            }
        }
    }
    if (program.contains("unset_below") && program["unset_below"].is_object()) {
        for (auto field = program["unset_below"].begin(); field != program["unset_below"].end();
             ++field) {
            add({field.key()});
        }
    }
    for (const auto &hint : program.value("hints", json::array())) {
        const json shapes = hint.value("shape", json());
        for (const auto &one : shapes.is_array() ? shapes : json::array({shapes})) {
            if (one == "known_output" && hint.contains("id") && hint["id"].is_string()) {
                add({hint["id"].get<std::string>()});
            }
        }
    }
    return known;
}

// The table's own fields, each where it may be, and its hints' shapes
// among those the check knows (hint_ids.hpp).
void check_table(const json &table, const Faults &faults)
{
    check_fields(table, {"about", "programs", "hostile_expected", "hostile_about", "every_program"},
                 "/", faults);
    if (!table.contains("programs") || !table["programs"].is_array()) {
        throw faults.at("/programs", "{\"programs\": [...]}");
    }
    for (std::size_t i = 0; i < table["programs"].size(); ++i) {
        const json &program = table["programs"][i];
        const std::string place = "/programs/" + std::to_string(i);
        check_fields(program,
                     {"name", "about", "lines", "expected", "reference_sizes", "prompt_line",
                      "unset_below", "hints", "memcheck", "memcheck_advice", "cases"},
                     place, faults);
        const json hints = program.value("hints", json::array());
        for (std::size_t h = 0; h < hints.size(); ++h) {
            const std::string hint_place = place + "/hints/" + std::to_string(h);
            check_fields(hints[h], {"id", "shape", "en", "cs", "at", "about"}, hint_place, faults);
            const json given = hints[h].value("shape", json());
            const json list = given.is_array() ? given : json::array({given});
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string shape = list[k].is_string() ? list[k].get<std::string>() : "";
                if (!known_hint_shape(shape)) {
                    throw faults.at(
                        hint_place + "/shape" + (given.is_array() ? "/" + std::to_string(k) : ""),
                        say(faults.language, texts::table_unknown_shape,
                            {list[k].is_string() ? shape : list[k].dump(),
                             listed({std::begin(hint_shapes), std::end(hint_shapes)})}));
                }
            }
        }
    }
}

// A case's own fields among those of its program, and its input's.
void check_row(const json &row, const std::vector<std::string> &known, const std::string &place,
               const Faults &faults)
{
    check_fields(row, known, place, faults);
    if (row.is_object() && row.contains("input") && row["input"].is_object()) {
        check_fields(row["input"], {"random", "repeat", "times", "before", "after"}, place, faults);
    }
}

// Each field the program's expected text names given by one of its cases
// at least.
void check_fields_given(const json &program, const std::vector<json> &rows,
                        const std::string &place, const Faults &faults)
{
    if (!program.contains("expected") || !program["expected"].is_string()) {
        return;
    }
    for (const auto &field : fields_named(program["expected"].get<std::string>())) {
        const bool given = std::any_of(rows.begin(), rows.end(), [&](const json &row) {
            return row.is_object() && row.contains(field);
        });
        if (!given) {
            throw faults.at(place + "/expected",
                            say(faults.language, texts::table_field_no_case_gives, {field}));
        }
    }
}

// Each of a program's rows with the fields its program knows, and named
// once: the first own_rows the table's, the rest the instructor's, each
// refused as a fault of its file.
void check_rows(const json &program, const std::string &name, const std::vector<json> &rows,
                std::size_t own_rows, const std::pair<Faults, Faults> &faults_of)
{
    const auto known = program_case_fields(program, rows);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Faults &faults = i < own_rows ? faults_of.first : faults_of.second;
        const std::string case_name = rows[i].is_object() && rows[i].contains("name")
                                          ? field_text(rows[i]["name"])
                                          : std::to_string(i);
        std::string place = name;
        place += "." + case_name;
        json own = rows[i];
        if (own.is_object()) {
            own.erase("instructor");
        }
        check_row(own, known, place, faults);
        const auto seen = std::find(names.begin(), names.end(), case_name);
        if (seen != names.end()) {
            const bool of_table =
                i >= own_rows && static_cast<std::size_t>(seen - names.begin()) < own_rows;
            throw faults.at(place,
                            say(faults.language,
                                of_table ? texts::table_case_of_table : texts::table_duplicate_case,
                                {case_name}));
        }
        names.push_back(case_name);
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
    const Faults faults{path, language};
    check_fields(added, {"about", "programs"}, "/", faults);
    for (std::size_t i = 0; i < added["programs"].size(); ++i) {
        const json &program = added["programs"][i];
        check_fields(program, {"name", "about", "cases"}, "/programs/" + std::to_string(i), faults);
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
    // The references own nothing: the table, the target and the empty object must outlive this
    // struct.
    const json &table;
    const json &program;
    std::string name;
    Mode mode;
    const Target &target;
    // An empty object, passed as the overrides where a row is expanded with its own values.
    const json &none;
    const json &unset_below;
    const json &sizes;
    int prompt_line;
    // The exercise's own hints: those of a known wrong output, and those of
    // the shapes the check tries for an exercise that has them.
    std::vector<std::string> known_outputs;
    std::vector<ExerciseHint> exercise_hints;

    // Adds what is the same for every row of the program, so that callers give only the text, the
    // row and its overrides.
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
    // A hostile row is held to one text shared by the whole table, not to its program's usual
    // output.
    const std::string expected = row.value("hostile", false)
                                     ? p.table.at("hostile_expected").get<std::string>()
                                     : p.program.at("expected").get<std::string>();
    // Each combination of the choices is a text of its own here, while the pattern keeps choices
    // and holes as written.
    c.output.texts = p.expanded(expected, row, p.none);
    c.output.pattern = p.expanded(expected, row, p.none, true).front();
    c.output.prompt_line = p.prompt_line;
    c.output.exercise_hints = p.exercise_hints;
    for (const auto &id : p.known_outputs) {
        // A row gives only the wrong outputs that make sense for it. With expected "{sum}", sum 6
        // and "off_by_one": {"sum": 5}, the right text is 6 and the wrong one 5, tagged
        // off_by_one.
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
    // Leaves before the other fields are read, so a fault further on in such a row does not show
    // in learner mode.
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
        // Both are kept: the recipe, and the bytes made from it.
        c.input = make_input(c.recipe);
    }
    if (row.contains("wait_for")) {
        // Only the first text counts here and for stderr below, so a choice in them stands for its
        // first word.
        c.wait_for = p.expanded(row.at("wait_for").get<std::string>(), row, p.none).front();
    }
    if (row.contains("stderr")) {
        c.stderr_expected = p.expanded(row.at("stderr").get<std::string>(), row, p.none).front();
    }
    // Without a pipe there is no output to compare, so the row's fields are not checked against
    // the expected text.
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
    const Faults table_faults{path, language};
    const Faults added_faults{instructor_cases, language};
    check_table(table, table_faults);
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
        const std::size_t own_rows = rows.size();
        for (auto &row : added[name]) {
            rows.push_back(std::move(row));
        }
        check_fields_given(program, rows, "/programs/" + std::to_string(result.programs.size() - 1),
                           table_faults);
        check_rows(program, name, rows, own_rows, {table_faults, added_faults});
        auto &cases = result.cases[name];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json &row = rows[i];
            // A fault in an instructor's case is a fault of their file.
            try {
                if (auto c = case_of(row, p)) {
                    cases.push_back(std::move(*c));
                }
            }
            catch (const MissingField &missing) {
                throw(i < own_rows ? table_faults : added_faults)
                    .at(name + "." + field_text(row.at("name")),
                        say(language, texts::table_case_lacks_field, {missing.field}));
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

std::vector<std::string> table_program_names(const std::string &path, Language language)
{
    const json table = read_json(path, language);
    std::vector<std::string> names;
    if (table.is_object() && table.contains("programs") && table["programs"].is_array()) {
        for (const auto &program : table["programs"]) {
            if (program.is_object() && program.contains("name") && program["name"].is_string()) {
                names.push_back(program["name"].get<std::string>());
            }
        }
    }
    return names;
}

// Gives a pointer into the table, valid only while the table lives and its cases stay put, or null
// where nothing matches.
const Case *find_case(const CaseTable &table, const std::string &full_name)
{
    // Splits at the first dot, so a case's name may hold dots but a program's may not: "sum.a.b"
    // is the case "a.b" of "sum".
    const auto dot = full_name.find('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    const auto program = table.cases.find(full_name.substr(0, dot));
    if (program == table.cases.end()) {
        return nullptr;
    }
    const std::string name = full_name.substr(dot + 1);
    // Where two cases share a name the first is found, so the table's own comes before an added
    // one.
    for (const auto &c : program->second) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace check

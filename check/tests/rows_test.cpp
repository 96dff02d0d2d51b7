/*
 * Holds the check's fixed tables to the enums, options, wire format, report and documents that
 * depend on them. The first cases look rows up by enum value or by name and run made-up results
 * through the judge. The next send batches and results through the runner's writer and reader in
 * memory, and read limits from a command line. The last ones parse the written report, the
 * documentation's table of facts and the JSON table of cases, and compare their names with the
 * code's. Cases share no state; the two that read documents find them through the CHECK_TABLE
 * path.
 */
#include "app/options.hpp"
#include "base/config.hpp"
#include "base/hint_ids.hpp"
#include "base/messages.hpp"
#include "judge/hint_rules.hpp"
#include "judge/judge.hpp"
#include "model/limits.hpp"
#include "model/verdicts.hpp"
#include "report/json.hpp"
#include "report/words.hpp"
#include "sandbox/runs.hpp"
#include "sandbox/syscall_filter.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

TEST_CASE("each verdict, fact and limit has one row, at its own place, by a name of its own")
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < check::verdict_count; ++i) {
        const auto verdict = static_cast<check::Verdict>(i);
        // Looking a row up by its enum value must give back the row that carries that value, so a
        // row inserted or moved out of the enum's order fails here.
        CHECK(check::row_of(verdict).verdict == verdict);
        CHECK(names.insert(check::verdict_name(verdict)).second);
    }
    // Names need to differ only within one table, so a verdict and a fact may share one.
    names.clear();
    for (std::size_t i = 0; i < check::fact_count; ++i) {
        const auto fact = static_cast<check::Fact>(i);
        CHECK(check::row_of(fact).fact == fact);
        // Exactly one of the two is set: a fact with both or with neither fails.
        CHECK((check::row_of(fact).line != nullptr) != (check::row_of(fact).counted != nullptr));
        CHECK(names.insert(check::fact_name(fact)).second);
    }
    for (std::size_t i = 0; i < check::handed_count; ++i) {
        const auto handed = static_cast<check::Handed>(i);
        CHECK(check::row_of(handed).handed == handed);
    }
    std::set<std::string> options;
    std::set<std::string> fields;
    for (const auto &row : check::limit_rows()) {
        CAPTURE(row.name);
        // Compares addresses, not contents: if two rows had the same name, the lookup could return
        // only one of them and the other would fail.
        CHECK(check::limit_named(row.name) == &row);
        CHECK(fields.insert(row.json).second);
        // A limit may have no option of its own, but one that has an option must have help text
        // too.
        if (row.option != nullptr) {
            CHECK(options.insert(row.option).second);
            CHECK(row.help != nullptr);
        }
    }
}

TEST_CASE("classify: a limit a run reaches is told by its verdict and fact, with the limit")
{
    struct Row {
        std::string what;
        check::RunResult run;
        check::Verdict verdict;
        check::Fact fact;
        std::int64_t number; // the limit told
    };
    // Each limit gets a different value, so a finding that tells the wrong limit can't match by
    // chance.
    check::Limits limits;
    limits.wall_seconds = 2;
    limits.cpu_seconds = 3;
    limits.output_bytes = 1000;
    limits.memory_bytes = 1U << 20U;
    limits.processes = 16;
    limits.open_files = 64;
    limits.scratch_bytes = 500;
    limits.shm_bytes = 300;
    limits.scratch_files = 10;
    // The status goes with the way of ending: an exit code for exited, a signal number for
    // signaled, such as 6, SIGABRT, which an uncaught std::bad_alloc ends in on Linux.
    const auto ran = [](check::End end, int status, std::string err = "") {
        check::RunResult run;
        run.end = end;
        run.status = status;
        run.err = std::move(err);
        return run;
    };
    auto flooded = ran(check::End::flooded, 0);
    flooded.flooded_stream = "standard error";
    auto forked = ran(check::End::exited, 0);
    // Fifteen processes left over, one below the limit of 16, must already be told as that limit
    // reached.
    forked.outlived = 15;
    auto folder = ran(check::End::exited, 0);
    // Exactly the limit counts as full for bytes, here and for /dev/shm below; the count of files
    // is tested with 11 against a limit of 10.
    folder.scratch_bytes = 500;
    auto shm = ran(check::End::exited, 0);
    shm.shm_bytes = 300;
    auto files = ran(check::End::exited, 0);
    files.scratch_entries = 11;
    const std::vector<Row> rows = {
        {"wall time", ran(check::End::timed_out, 0), check::Verdict::timed_out,
         check::Fact::did_not_end, 0},
        {"processor time", ran(check::End::cpu_time, 0), check::Verdict::timed_out,
         check::Fact::used_cpu, 0},
        {"standard error flooded", flooded, check::Verdict::flooded, check::Fact::flooded, 1000},
        {"an allocation refused", ran(check::End::signaled, 6, "std::bad_alloc\n"),
         check::Verdict::memory, check::Fact::memory, 1 << 20},
        {"a process too many", forked, check::Verdict::processes, check::Fact::processes, 16},
        {"a file too many open", ran(check::End::exited, 1, "Too many open files\n"),
         check::Verdict::files, check::Fact::open_files, 64},
        {"its folder full", folder, check::Verdict::scratch, check::Fact::scratch_bytes, 500},
        {"/dev/shm full", shm, check::Verdict::scratch, check::Fact::shm_bytes, 300},
        {"a file too many left", files, check::Verdict::scratch_files, check::Fact::scratch_files,
         10},
        {"bad_alloc said by a program that ended well: no limit",
         ran(check::End::exited, 0, "std::bad_alloc\n"), check::Verdict::passed,
         check::Fact::stderr_not_empty, 0},
    };
    check::JudgeContext context;
    context.mode = check::Mode::learner;
    check::Case c;
    c.name = "one";
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto k = check::classify(c, row.run, limits, context);
        CHECK(k.verdict == row.verdict);
        if (row.verdict == check::Verdict::passed) {
            // What it wrote is the comparison's to tell, not the limit's.
            CHECK(k.findings.empty());
            continue;
        }
        // REQUIRE, not CHECK: it ends the case on an empty list, before front() would be called on
        // it.
        REQUIRE(k.findings.size() == 1);
        const auto &f = k.findings.front();
        CHECK(f.fact == row.fact);
        CHECK(f.number == row.number);
        if (row.fact == check::Fact::did_not_end || row.fact == check::Fact::used_cpu) {
            // Time limits are told in seconds, with number left at 0. The runs above never set
            // their own times, so 3.0 and 2.0 can come only from the limits.
            CHECK(f.seconds == (row.fact == check::Fact::used_cpu ? 3.0 : 2.0));
        }
        if (row.fact == check::Fact::flooded) {
            // The run names the stream "standard error", while the finding carries the short name.
            CHECK(f.text == "stderr");
        }
    }
}

TEST_CASE("every limit goes to the runner and back as it was")
{
    check::Batch batch;
    batch.runs.emplace_back();
    // A reference into the batch's only run: adding another run after this could move the element
    // and leave the reference dangling.
    check::Limits &sent = batch.runs.front().launch.limits;
    double value = 1;
    for (const auto &row : check::limit_rows()) {
        check::set_limit(sent, row, value);
        // The rows get 1, 2, 3 and so on, so two limits swapped on the way come back with each
        // other's value and fail.
        value += 1;
    }
    std::stringstream wire;
    check::write_batch(wire, batch);
    const check::Batch back = check::read_batch(wire);
    REQUIRE(back.runs.size() == 1);
    for (const auto &row : check::limit_rows()) {
        CAPTURE(row.name);
        // Compared with what the sent limits hold, not with the counter, so any conversion made in
        // storing a value is already in both sides.
        CHECK(check::limit_value(back.runs.front().launch.limits, row) ==
              check::limit_value(sent, row));
    }
}

// Every field set apart from its default, listed here and not from the
// runner's tables: one the tables leave out comes back as its default.
TEST_CASE("every field of a launch and of a result goes to the runner and back as it was")
{
    // A field added to the launch has to be set here and compared below by hand; its limits have
    // the case above.
    check::Launch l;
    l.argv = {"a", "b"};
    // The length is given because the text holds a zero byte, where a plain literal would end
    // after one byte. 0xff is never valid UTF-8, so the wire has to carry raw bytes and not just
    // text.
    l.input = std::string("\xff\0in", 4);
    l.stdin_mode = check::Stdin::folder;
    l.stdout_mode = check::Stdout::full;
    l.wait_for = "\xfe?";
    l.wait_seconds = 1.5;
    l.reader_tells = false;
    l.work_dir = "/w";
    l.environment = {"A=1"};
    l.box_user = 60001;
    l.box_user_shared = true;
    l.leave_running = true;
    l.own_namespace = true;
    l.own_network = false;
    l.writable_only = "/out";
    l.no_exec = {"/tmp"};
    l.filter = check::Filter::filtered;
    check::Batch batch;
    // This launch travels as the batch's before, with no runs beside it, so that path is tested
    // apart from the runs' one.
    batch.before = l;
    std::stringstream wire;
    check::write_batch(wire, batch);
    const check::Launch b = check::read_batch(wire).before;
    CHECK(b.argv == l.argv);
    CHECK(b.input == l.input);
    CHECK(b.stdin_mode == l.stdin_mode);
    CHECK(b.stdout_mode == l.stdout_mode);
    CHECK(b.wait_for == l.wait_for);
    CHECK(b.wait_seconds == l.wait_seconds);
    CHECK(b.reader_tells == l.reader_tells);
    CHECK(b.work_dir == l.work_dir);
    CHECK(b.environment == l.environment);
    CHECK(b.box_user == l.box_user);
    CHECK(b.box_user_shared == l.box_user_shared);
    CHECK(b.leave_running == l.leave_running);
    CHECK(b.own_namespace == l.own_namespace);
    CHECK(b.own_network == l.own_network);
    CHECK(b.writable_only == l.writable_only);
    CHECK(b.no_exec == l.no_exec);
    CHECK(b.filter == l.filter);

    // The numbers all differ, so values that change places are noticed, and the fractions are
    // exact in binary, so comparing them with == holds.
    check::RunResult r;
    r.end = check::End::lost;
    r.status = 3;
    r.out = "out";
    r.err = "err";
    r.flooded_stream = "standard error";
    r.why_not_started = "why";
    r.start_error = 5;
    r.waited_in_vain = true;
    r.seconds = 1.25;
    r.cpu_seconds = 0.5;
    r.max_rss_kib = 7;
    r.outlived = 2;
    r.scratch_bytes = 11;
    r.scratch_entries = 13;
    r.shm_bytes = 17;
    r.left_behind = "left";
    r.collected = "file";
    r.steps.exec = 0.75;
    std::stringstream results;
    check::write_results(results, {r});
    const auto read = check::read_results(results.str());
    REQUIRE(read.size() == 1);
    const check::RunResult &got = read.front();
    CHECK(got.end == r.end);
    CHECK(got.status == r.status);
    CHECK(got.out == r.out);
    CHECK(got.err == r.err);
    CHECK(got.flooded_stream == r.flooded_stream);
    CHECK(got.why_not_started == r.why_not_started);
    CHECK(got.start_error == r.start_error);
    CHECK(got.waited_in_vain == r.waited_in_vain);
    CHECK(got.seconds == r.seconds);
    CHECK(got.cpu_seconds == r.cpu_seconds);
    CHECK(got.max_rss_kib == r.max_rss_kib);
    CHECK(got.outlived == r.outlived);
    CHECK(got.scratch_bytes == r.scratch_bytes);
    CHECK(got.scratch_entries == r.scratch_entries);
    CHECK(got.shm_bytes == r.shm_bytes);
    CHECK(got.left_behind == r.left_behind);
    CHECK(got.collected == r.collected);
    CHECK(got.steps.exec == r.steps.exec);
}

TEST_CASE("the limits' options: each in its unit, the rest at their defaults")
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::vector<std::string> words = {"learner_check", "--memory",        "100", "--timeout",
                                      "2.5",           "--scratch-files", "7",   folder};
    // The pointers lead into the strings of words, so words must stay alive and unchanged while
    // the options are read.
    std::vector<char *> argv;
    for (auto &word : words) {
        argv.push_back(word.data());
    }
    const auto o = check::read_options(static_cast<int>(argv.size()), argv.data());
    REQUIRE(o.has_value());
    // What was asked stays in the option's own unit, so 100 is still 100 here; in_limits turns it
    // into the limit's unit.
    CHECK(check::asked_limit(*o, "memory") == 100);
    CHECK(check::asked_limit(*o, "timeout") == 2.5);
    CHECK(check::asked_limit(*o, "scratch_files") == 7);
    // Not on the command line above, so this and the next are the defaults.
    CHECK(check::asked_limit(*o, "processes") == 16);
    CHECK(check::asked_limit(*o, "output") == 1024);
    // limit_named takes the option's spelling as well as the row's name. 100 becomes 104857600
    // bytes, and 2 for the output becomes 2048.
    CHECK(check::in_limits(*check::limit_named("--memory"), 100) == 100.0 * 1024 * 1024);
    CHECK(check::in_limits(*check::limit_named("--output-limit"), 2) == 2048);
}

TEST_CASE("a program's verdict is the worst-ranked of its failed cases'")
{
    struct Row {
        std::vector<check::Verdict> cases;
        std::string verdict;
    };
    using V = check::Verdict;
    // The winner stands first, in the middle or last in its list, so neither the first nor the
    // last case can decide by position. A case not run doesn't hide a failed one, and one not
    // judged leaves the program passed.
    const std::vector<Row> rows = {
        {{V::failed, V::crashed, V::memory}, "memory"},
        {{V::failed, V::crashed}, "crashed"},
        {{V::scratch_files, V::scratch, V::files}, "files"},
        {{V::flooded, V::timed_out, V::processes}, "timed_out"},
        {{V::passed, V::failed, V::not_run}, "failed"},
        {{V::passed, V::not_judged}, "passed"},
    };
    for (const auto &row : rows) {
        check::ProgramOutcome program;
        program.handed = check::Handed::ran;
        for (const auto verdict : row.cases) {
            check::CaseOutcome c;
            c.name = std::string("case_") + check::verdict_name(verdict);
            c.verdict = verdict;
            program.cases.push_back(c);
        }
        CAPTURE(row.verdict);
        CHECK(check::program_verdict(program) == row.verdict);
    }
    // A program that was refused has no cases to rank, so its verdict comes from how it was handed
    // in.
    check::ProgramOutcome refused;
    refused.handed = check::Handed::refused;
    CHECK(check::program_verdict(refused) == "refused");
}

namespace {

// The facts' table of docs/report-json.md: each fact's name and the keys of
// its values.
std::map<std::string, std::set<std::string>> documented_facts()
{
    // Two steps up from the table's file and then into docs: a table at /a/b/table.json gives
    // /a/docs.
    const auto docs = std::filesystem::path(CHECK_TABLE).parent_path().parent_path() / "docs";
    std::ifstream in(docs / "report-json.md");
    REQUIRE(in);
    std::map<std::string, std::set<std::string>> facts;
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `fact` |", 0) == 0) {
            in_table = true;
            continue;
        }
        // Skips everything before the table's header, and the dashes below it; the first later
        // line that isn't a row ends the reading.
        if (!in_table || line.rfind("|---", 0) == 0) {
            continue;
        }
        if (line.rfind("| `", 0) != 0) {
            break;
        }
        // "| `name` | `key`, `key` (`a`, `b`) | ..."
        const auto name_end = line.find('`', 3);
        // The row's opening, a bar, a space and a backtick, takes three characters, so the name
        // starts at 3 and runs to the next backtick.
        const std::string name = line.substr(3, name_end - 3);
        const auto values_start = line.find('|', name_end) + 1;
        std::string values = line.substr(values_start, line.find('|', values_start) - values_start);
        // Keys in parentheses belong inside a value and aren't the finding's own, so the cell is
        // cut at the first one; without one, find gives npos and the whole cell stays.
        values = values.substr(0, values.find('('));
        // Makes the entry even when the cell names no key, so a fact without values is still
        // documented, with an empty set.
        auto &keys = facts[name];
        // Takes the backticks in pairs. In " `a`, `b` " the first pair is at 1 and 3 and gives a;
        // the search goes on from 4 and finds b between 6 and 8.
        for (auto at = values.find('`'); at != std::string::npos; at = values.find('`', at)) {
            const auto end = values.find('`', at + 1);
            keys.insert(values.substr(at + 1, end - at - 1));
            at = end + 1;
        }
    }
    return facts;
}

} // namespace

TEST_CASE("each fact's JSON holds the values docs/report-json.md gives it, and no other")
{
    const auto documented = documented_facts();
    check::CaseOutcome c;
    c.name = "one";
    c.verdict = check::Verdict::failed;
    // One failed case carries a finding of every fact, so a single report shows the keys of them
    // all.
    for (const auto &row : check::fact_rows()) {
        check::Finding f;
        f.fact = row.fact;
        f.difference.received_cut = {0, 3};
        f.source = {"rect_area/main.cpp", 12, "printf"}; // told of stdout_differs alone
        c.findings.push_back(f);
    }
    check::ProgramOutcome program;
    program.program = "rect_area";
    program.handed = check::Handed::ran;
    program.cases = {c};
    check::Report report;
    report.learners = {{"novak", {program}}};
    const auto json = nlohmann::json::parse(check::report_json(report));
    const auto &findings = json["learners"][0]["programs"][0]["cases"][0]["findings"];
    // With as many findings as facts and as many documented rows, and each finding's name looked
    // up below, a fact missing on either side shows.
    REQUIRE(findings.size() == check::fact_count);
    CHECK(documented.size() == check::fact_count);
    for (const auto &finding : findings) {
        const std::string name = finding["fact"];
        CAPTURE(name);
        REQUIRE(documented.count(name) == 1);
        std::set<std::string> keys;
        for (const auto &item : finding.items()) {
            // The key "fact" holds the name itself, which the documentation gives in its first
            // column and not among the values.
            if (item.key() != "fact") {
                keys.insert(item.key());
            }
        }
        CHECK(keys == documented.at(name));
    }
}

TEST_CASE("every hint a rule gives and every id of the check's own has its words in both languages")
{
    std::vector<std::string_view> ids = check::rule_hint_ids();
    // The rules' ids and the check's own go through the same tests, as both get their words from
    // hint_words.
    ids.insert(ids.end(), std::begin(check::hint_ids), std::end(check::hint_ids));
    for (const std::string_view id : ids) {
        CAPTURE(id);
        CHECK(check::known_hint_id(id));
        const check::Words *words = check::hint_words(id);
        REQUIRE(words != nullptr);
        // Equal texts would mean that one language was copied into the other and not translated.
        CHECK(std::string(words->en) != std::string(words->cs));
    }
    for (const std::string_view id : check::advice_ids) {
        CAPTURE(id);
        const check::Words *words = check::advice_words(id);
        REQUIRE(words != nullptr);
        CHECK(std::string(words->en) != std::string(words->cs));
    }
    CHECK(check::hint_words("no_such_hint") == nullptr);
    CHECK_FALSE(check::known_hint_shape("no_such_shape"));
    CHECK_FALSE(check::known_hint_shape("tab")); // a rule's, which no table names
}

// The table's own note on its hints names every shape a hint may have, and
// its hints name no other.
TEST_CASE("the shapes the table of cases names and tells of are the check's")
{
    std::ifstream in(CHECK_TABLE);
    REQUIRE(in);
    const auto table = nlohmann::json::parse(in);
    // Dumped back to one string, so the search below works whether the note is a single text or a
    // list of lines.
    const std::string note = table.at("about").dump();
    for (const std::string_view shape : check::hint_shapes) {
        CAPTURE(shape);
        CHECK(note.find(std::string(shape) + " where") != std::string::npos);
    }
    std::set<std::string> named;
    for (const auto &program : table.at("programs")) {
        // A program without hints counts as one with an empty list.
        for (const auto &hint : program.value("hints", nlohmann::json::array())) {
            const auto &shape = hint.at("shape");
            // A hint may name one shape or a list of them; a single one is wrapped in an array, so
            // "x" becomes ["x"] and one loop serves both.
            for (const auto &one : shape.is_array() ? shape : nlohmann::json::array({shape})) {
                named.insert(one.get<std::string>());
            }
        }
    }
    // Without this, a table in which no hint was found would pass, as the loop below would check
    // nothing.
    CHECK_FALSE(named.empty());
    for (const auto &shape : named) {
        CAPTURE(shape);
        CHECK(check::known_hint_shape(shape));
    }
}

#include "judge/judge.hpp"
#include "report/details.hpp"
#include "sandbox/runs.hpp"
#include "sandbox/syscall_filter.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32

using check::End;

// A stand-in for the sandbox: a shell that does what the row says instead
// of starting the runner it is given.
TEST_CASE("a sandbox that ends before its runs is told apart from one that never started")
{
    struct Row {
        std::string what;
        std::string script;
        End end;
        std::string says;
    };
    // Both scripts end without giving a result. Only the ready line printed by the first tells
    // that the runner had started, so losing that line would turn lost into not_started.
    const std::vector<Row> rows = {
        {"the runner started, then a run ended the sandbox",
         "printf 'learner_check runner ready\\n'; kill -KILL $$", End::lost,
         "It ended the sandbox it ran in, and its own run with it."},
        {"the sandbox could not start", "echo 'bwrap: cannot mount' >&2; exit 1", End::not_started,
         "It could not be started: the sandbox failed: bwrap: cannot mount."},
    };
    check::Batch batch;
    batch.runs.resize(2);
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // The "sh" after the script is the shell's $0; words that follow it become arguments,
        // which the script ignores.
        const auto results =
            check::run_batch_inside({"/bin/sh", "-c", row.script, "sh"}, "runner", batch, {});
        // Two runs were asked for and one result comes: the end is told once, not for each run
        // that never came about.
        REQUIRE(results.size() == 1);
        CHECK(results[0].end == row.end);
        check::Case c;
        c.name = "one_line";
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        const auto judged = check::judge(c, results[0], {}, context);
        // The verdict is the same for both; only the words tell a learner which of the two
        // happened.
        CHECK(judged.outcome.verdict == check::Verdict::crashed);
        CHECK(check::case_details(judged.outcome, {}, check::Language::en) == row.says + "\n");
    }
}

TEST_CASE("programs that share a batch: one whose first run stops stops no other")
{
    // Three programs of two, one and two runs: the first program's first run
    // outlives its time, the others' runs end at once.
    const auto run = [](const std::string &script, double seconds) {
        check::CaseRun r;
        r.fresh = false;
        r.launch.argv = {"/bin/sh", "-c", script};
        // The whole environment of the run, so without this PATH the shell might not find sleep.
        r.launch.environment = {"PATH=/usr/bin:/bin"};
        r.launch.limits.wall_seconds = seconds;
        return r;
    };
    check::Batch batch;
    batch.runs = {run("sleep 5", 0.2), run("echo never", 5), run("echo b", 5), run("echo c1", 5),
                  run("echo c2", 5)};
    // Where each program's runs begin: runs 0 and 1 are the first's, 2 the second's, 3 and 4 the
    // third's.
    batch.starts = {0, 2, 3};
    const auto results = check::run_batch(batch);
    const auto parts = check::split_results(batch, results);
    REQUIRE(parts.size() == 3);
    // One result for two runs: after the first timed out, "echo never" was not run.
    REQUIRE(parts[0].size() == 1);
    CHECK(parts[0][0].end == End::timed_out);
    REQUIRE(parts[1].size() == 1);
    CHECK(parts[1][0].out == "b\n");
    REQUIRE(parts[2].size() == 2);
    CHECK(parts[2][1].out == "c2\n");

    // Where the batch ended early, the programs it did not get to have no
    // results: the check runs them again.
    const auto cut = check::split_results(batch, {results[0], results[1]});
    // The run passed over left no result, so the second result given here is already the second
    // program's.
    CHECK(cut[1].size() == 1);
    CHECK(cut[2].empty());
}

namespace {

check::RunResult result_of(std::string out, std::string err, int status)
{
    check::RunResult r;
    r.out = std::move(out);
    r.err = std::move(err);
    r.status = status;
    // Quarters and halves are exact in binary, so the times can be compared with == after the
    // trip. Status 3 gives 3.25 and 3.5, which also shows the two if they are swapped.
    r.steps.program = status + 0.25;
    r.steps.exec = status + 0.5;
    return r;
}

} // namespace

// Runs in namespaces of their own share one kept namespace, one after
// another: each sees only its own processes, what one leaves is ended and
// counted before the next starts, and one stopped or not started leaves
// the next a namespace all the same.
TEST_CASE("a batch's runs in one kept namespace")
{
    std::string why_not;
    // Whether namespaces may be made depends on the machine; where they can't be, the test says
    // why and ends without failing.
    if (!check::own_namespace_works(why_not)) {
        MESSAGE("no namespaces here: " << why_not);
        return;
    }
    struct Row {
        std::string what;
        std::vector<std::string> argv;
        double seconds;
        End end;
        std::string out;
        int outlived;
    };
    // Each process it sees in its /proc, but the one reading it: the init is 1.
    const std::string seen =
        R"(for p in /proc/[0-9]*; do [ "${p#/proc/}" = $$ ] || echo "${p#/proc/}"; done)";
    // The order matters, since the runs follow each other in one namespace: a look at /proc comes
    // right after the run that leaves processes, and another right after the one that is stopped.
    const std::vector<Row> rows = {
        {"leaves two sleeping",
         {"/bin/sh", "-c", "sleep 100 & sleep 100 & echo left"},
         5,
         End::exited,
         "left\n",
         2},
        {"sees only the init", {"/bin/sh", "-c", seen}, 5, End::exited, "1\n", 0},
        {"stopped at its time", {"/bin/sh", "-c", "sleep 100"}, 0.3, End::timed_out, "", 0},
        {"after a stop", {"/bin/sh", "-c", seen + "; echo on"}, 5, End::exited, "1\non\n", 0},
        {"not there to start", {"/nonexistent/program"}, 5, End::not_started, "", 0},
        {"reads its own input",
         {"/bin/sh", "-c", "read a b; echo $b $a"},
         5,
         End::exited,
         "4 3\n",
         0},
    };
    check::Batch batch;
    batch.lead = false;
    for (const auto &row : rows) {
        check::CaseRun r;
        r.fresh = false;
        r.launch.argv = row.argv;
        // Every run gets this input; the last one prints its numbers swapped, which it can do only
        // after reading them.
        r.launch.input = "3 4\n";
        r.launch.environment = {"PATH=/usr/bin:/bin"};
        r.launch.limits.wall_seconds = row.seconds;
        r.launch.own_namespace = true;
        // As a learner's: the filter, put on the kept init once.
        r.launch.filter = check::filter_for_learners();
        batch.runs.push_back(r);
    }
    const auto results = check::run_batch(batch);
    REQUIRE(results.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CAPTURE(rows[i].what);
        CAPTURE(results[i].why_not_started);
        // The first row must be exited, though its two sleeps outlast the 5 seconds and hold its
        // output open: the run ends with its program, not with the last process that could still
        // write.
        CHECK(results[i].end == rows[i].end);
        CHECK(results[i].out == rows[i].out);
        CHECK(results[i].outlived == rows[i].outlived);
    }
    // The reason given is the system's own for a missing file.
    CHECK(results[4].why_not_started.find("No such file") != std::string::npos);
    CHECK(results[0].steps.program > 0);
}

// The input held back for a prompt goes in as soon as the program is seen
// asleep in a read of it with no prompt come: late, as when the wait runs
// out, but long before the wait's end. A program that shows its prompt, or
// sleeps before it, waits for nothing; each so in a kept namespace too.
TEST_CASE("a program that reads before its prompt shows is given its input at once")
{
    struct Row {
        std::string what;
        std::string script;
        bool in_vain;
    };
    const std::vector<Row> rows = {
        {"reads, its prompt held back", "read a b; echo \"Width: $b $a\"", true},
        {"shows its prompt, then reads", "printf Width:; read a b; echo \" $b $a\"", false},
        {"sleeps, then shows its prompt", "sleep 0.3; printf Width:; read a b; echo \" $b $a\"",
         false},
        {"reads in a process it starts", "cat | { read a b; echo \"Width: $b $a\"; }", true},
    };
    std::string why_not;
    const bool namespaces = check::own_namespace_works(why_not);
    for (const bool own_namespace : {false, true}) {
        if (own_namespace && !namespaces) {
            MESSAGE("no namespaces here: " << why_not);
            break;
        }
        check::Batch batch;
        batch.lead = false;
        for (const auto &row : rows) {
            check::CaseRun r;
            r.fresh = false;
            r.launch.argv = {"/bin/sh", "-c", row.script};
            r.launch.input = "3 4\n";
            r.launch.wait_for = "Width:";
            r.launch.wait_seconds = 20;
            r.launch.limits.wall_seconds = 20;
            r.launch.environment = {"PATH=/usr/bin:/bin"};
            r.launch.own_namespace = own_namespace;
            batch.runs.push_back(r);
        }
        const auto results = check::run_batch(batch);
        REQUIRE(results.size() == rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CAPTURE(own_namespace);
            CAPTURE(rows[i].what);
            CHECK(results[i].end == End::exited);
            CHECK(results[i].out == "Width: 4 3\n");
            CHECK(results[i].waited_in_vain == rows[i].in_vain);
            CHECK(results[i].seconds < 10);
        }
    }
}

TEST_CASE("the runner's results read as they come, each given whole before it is kept")
{
    // The second output is far longer than the largest piece used for a cut stream, 4096 bytes, so
    // the reader has to gather it over many calls.
    const std::vector<check::RunResult> sent = {result_of("first\n", "", 0),
                                                result_of(std::string(300000, 'x'), "err", 3),
                                                result_of("", "", 7)};
    std::ostringstream bytes;
    check::write_results(bytes, sent);
    const std::string ready = check::ready_line;
    const std::string all = bytes.str();
    struct Row {
        std::string what;
        std::string stream;
        std::size_t chunk; // the bytes given at a time
        bool started;
        std::size_t whole; // how many results came whole
    };
    // Half of all the bytes falls inside the 300000 of the second output, so only the first result
    // is whole. In the last row complete results follow the wrong bytes, but the count stays 1:
    // the reader doesn't look for a new start. Without a ready line the results are still read.
    const std::vector<Row> rows = {
        {"all at once", ready + all, all.size() + ready.size(), true, 3},
        {"a byte at a time", ready + all, 1, true, 3},
        {"in pieces that split the ready line and the heads", ready + all, 7, true, 3},
        {"cut in the second's output", ready + all.substr(0, all.size() / 2), 4096, true, 1},
        {"no ready line", all, 4096, false, 3},
        {"what is no result after the first",
         ready + all.substr(0, all.find("first\n") + 6) + "not a result\n" + all, 4096, true, 1},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        std::vector<std::string> seen;
        check::ResultReader reader([&](check::RunResult &r) {
            seen.push_back(r.out + "|" + r.err);
            // The callback may change the result, and what it leaves is what is kept: "first\n"
            // becomes "6". The copy in seen shows that the output was whole before that.
            r.out = std::to_string(r.out.size());
        });
        // substr shortens the last piece where fewer than chunk bytes remain.
        for (std::size_t at = 0; at < row.stream.size(); at += row.chunk) {
            reader.take(std::string_view(row.stream).substr(at, row.chunk));
        }
        CHECK(reader.started() == row.started);
        REQUIRE(reader.results().size() == row.whole);
        REQUIRE(seen.size() == row.whole);
        for (std::size_t i = 0; i < row.whole; ++i) {
            CHECK(seen[i] == sent[i].out + "|" + sent[i].err);
            CHECK(reader.results()[i].out == std::to_string(sent[i].out.size()));
            CHECK(reader.results()[i].status == sent[i].status);
            CHECK(reader.results()[i].steps.program == sent[i].steps.program);
            CHECK(reader.results()[i].steps.exec == sent[i].steps.exec);
            // The sandbox's start is told on the first result alone.
            CHECK((reader.results()[i].steps.sandbox > 0) == (i == 0 && row.started));
        }
    }
}

TEST_CASE("run_batch_inside gives each result as it comes, and keeps what each left of it")
{
    // A stand-in for the sandbox that writes what a runner would.
    std::ostringstream bytes;
    bytes << check::ready_line;
    check::write_results(
        bytes, {result_of(std::string(1U << 20U, 'x'), "", 0), result_of("two\n", "e", 1)});
    const test::Scratch scratch("check-runs");
    const auto file = scratch / "results";
    test::write(file, bytes.str());
    check::Batch batch;
    batch.runs.resize(2);
    std::vector<std::size_t> sizes;
    const auto results = check::run_batch_inside({"/bin/sh", "-c", "cat \"$0\"", file.string()},
                                                 "runner", batch, {}, {}, [&](check::RunResult &r) {
                                                     sizes.push_back(r.out.size());
                                                     r.out.clear();
                                                 });
    CHECK(sizes == std::vector<std::size_t>{1U << 20U, 4});
    REQUIRE(results.size() == 2);
    CHECK(results[0].out.empty());
    CHECK(results[1].err == "e");
    CHECK(results[1].status == 1);
}

// A run that leaves more files than it may and more bytes than it may:
// the bytes are all counted, not only those of the files before the most,
// so the limit told is the first row's (the bytes), whichever files the
// walk meets first.
TEST_CASE("what a run leaves is measured whole, past the most files it may leave")
{
    const test::Scratch scratch("check-runs");
    check::CaseRun run;
    run.fresh = true;
    run.launch.argv = {"/bin/sh", "-c",
                       "for f in 1 2 3 4 5; do head -c 8192 /dev/zero > $f; done; echo made"};
    run.launch.environment = {"PATH=/usr/bin:/bin"};
    run.launch.work_dir = (scratch / "work").string();
    run.launch.limits.wall_seconds = 5;
    run.launch.limits.scratch_files = 2;
    run.launch.limits.scratch_bytes = 36 * 1024;
    check::Batch batch;
    batch.runs = {run};
    const auto results = check::run_batch(batch);
    REQUIRE(results.size() == 1);
    CHECK(results[0].out == "made\n");
    CHECK(results[0].scratch_entries == 5);
    CHECK(results[0].scratch_bytes >= 5 * 8192);
    check::Case c;
    c.name = "one_line";
    const auto judged = check::judge(c, results[0], run.launch.limits, {});
    CHECK(judged.outcome.verdict == check::Verdict::scratch);
}

#endif

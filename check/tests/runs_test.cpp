#include "details.hpp"
#include "judge.hpp"
#include "runs.hpp"

#include <doctest/doctest.h>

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
        const auto results =
            check::run_batch_inside({"/bin/sh", "-c", row.script, "sh"}, "runner", batch, {});
        REQUIRE(results.size() == 1);
        CHECK(results[0].end == row.end);
        check::Case c;
        c.name = "one_line";
        check::JudgeContext context;
        context.mode = check::Mode::learner;
        const auto judged = check::judge(c, results[0], {}, context);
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
        r.launch.environment = {"PATH=/usr/bin:/bin"};
        r.launch.limits.wall_seconds = seconds;
        return r;
    };
    check::Batch batch;
    batch.runs = {run("sleep 5", 0.2), run("echo never", 5), run("echo b", 5), run("echo c1", 5),
                  run("echo c2", 5)};
    batch.starts = {0, 2, 3};
    const auto results = check::run_batch(batch);
    const auto parts = check::split_results(batch, results);
    REQUIRE(parts.size() == 3);
    REQUIRE(parts[0].size() == 1);
    CHECK(parts[0][0].end == End::timed_out);
    REQUIRE(parts[1].size() == 1);
    CHECK(parts[1][0].out == "b\n");
    REQUIRE(parts[2].size() == 2);
    CHECK(parts[2][1].out == "c2\n");

    // Where the batch ended early, the programs it did not get to have no
    // results: the check runs them again.
    const auto cut = check::split_results(batch, {results[0], results[1]});
    CHECK(cut[1].size() == 1);
    CHECK(cut[2].empty());
}

#endif

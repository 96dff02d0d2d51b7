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

#endif

/*
 * Drives Streams with made-up chunks and time points, so the output caps, the wait for a prompt
 * and the deadlines can be checked without starting a program or sleeping. A case fills in a
 * Launch, passes it to Streams with the start time and a RunResult, then feeds it events in a
 * chosen order. What Streams decides shows up in two places: in the return values of its calls,
 * and in the RunResult, which it fills in as the run goes on. The order of calls matters, since
 * the first stop and the first release of the input settle what later calls can change.
 */
#include "sandbox/streams.hpp"

#include <doctest/doctest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using check::End;
using check::Stream;
using check::Streams;

namespace {

using namespace std::chrono_literals;

// A fixed start for the runs. Times in the cases are offsets from it, so no result depends on the
// real clock.
const Streams::time_point t0{std::chrono::hours(1)};

struct Chunk {
    Stream stream;
    std::string text;
};

} // namespace

TEST_CASE("each stream keeps what fits its cap, and the first to pass it is named")
{
    struct Row {
        std::string what;
        std::uint64_t cap;
        std::vector<Chunk> chunks;
        std::string out;
        std::string err;
        std::string flooded_stream; // empty: none flooded
    };
    // With a cap of 4, "12" leaves room for two bytes, so "345" is cut to "34" and counts as a
    // flood. Filling the cap exactly, as "12" and "34" do, is not one.
    const std::vector<Row> rows = {
        {"within the cap",
         8,
         {{Stream::out, "1234"}, {Stream::err, "12345678"}},
         "1234",
         "12345678",
         ""},
        {"up to the cap in pieces", 4, {{Stream::out, "12"}, {Stream::out, "34"}}, "1234", "", ""},
        {"a byte past it",
         4,
         {{Stream::out, "12"}, {Stream::out, "345"}},
         "1234",
         "",
         "standard output"},
        {"errors first, then output too",
         2,
         {{Stream::err, "abc"}, {Stream::out, "xyz"}},
         "xy",
         "ab",
         "standard error"},
        {"nothing once full",
         3,
         {{Stream::out, "abc"}, {Stream::out, "d"}},
         "abc",
         "",
         "standard output"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::Launch launch;
        launch.limits.output_bytes = row.cap;
        check::RunResult result;
        Streams streams(launch, t0, result);
        bool flooded = false;
        // Chunks are still fed after a flood. In the row with errors first, "xyz" arrives after
        // the stop and is still kept up to the cap as "xy", while the name stays with standard
        // error.
        for (const auto &chunk : row.chunks) {
            const auto took = streams.took(chunk.stream, chunk.text.data(), chunk.text.size());
            if (took.flooded) {
                // As the runners do: the first flood stops the run.
                flooded = true;
                streams.stop(End::flooded);
            }
        }
        CHECK(result.out == row.out);
        CHECK(result.err == row.err);
        CHECK(result.flooded_stream == row.flooded_stream);
        CHECK(flooded == !row.flooded_stream.empty());
        CHECK(streams.stopped() == flooded);
        if (flooded) {
            CHECK(result.end == End::flooded);
        }
    }
}

TEST_CASE("a stream that floods a run already stopped does not name itself")
{
    check::Launch launch;
    launch.limits.output_bytes = 2;
    check::RunResult result;
    Streams streams(launch, t0, result);
    // The stop has to come before the flood here: took still reports the flood, but the stream's
    // name stays empty and the end stays timed_out.
    streams.stop(End::timed_out);
    CHECK(streams.took(Stream::out, "abc", 3).flooded);
    streams.stop(End::flooded);
    CHECK(result.flooded_stream.empty());
    CHECK(result.end == End::timed_out);
}

TEST_CASE("the input waits for the prompt on standard output, wherever it is split")
{
    struct Row {
        std::string what;
        check::Stdin stdin_mode;
        std::vector<Chunk> chunks;
        // Needs one entry per chunk, because the loop below indexes both vectors with the same i.
        std::vector<bool> may_write; // after each chunk
    };
    const std::vector<Row> rows = {
        {"in one piece", check::Stdin::data, {{Stream::out, "Width: "}}, {true}},
        {"split in two",
         check::Stdin::data,
         {{Stream::out, "Wid"}, {Stream::out, "th: "}},
         {false, true}},
        {"after other output",
         check::Stdin::data,
         {{Stream::out, "Hello\n"}, {Stream::out, "x\nWidth: more"}},
         {false, true}},
        {"on standard error it does not count",
         check::Stdin::data,
         {{Stream::err, "Width: "}, {Stream::out, "Height: "}},
         {false, false}},
        {"with input that is not data there is nothing to wait for",
         check::Stdin::open,
         {{Stream::out, "nothing"}},
         {true}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        check::Launch launch;
        launch.stdin_mode = row.stdin_mode;
        launch.wait_for = "Width:";
        // No time is passed in during this case, so the wait cannot run out and the prompt alone
        // can let the input in.
        launch.wait_seconds = 5;
        launch.input = "3\n";
        check::RunResult result;
        Streams streams(launch, t0, result);
        const bool waits = row.stdin_mode == check::Stdin::data;
        CHECK(streams.may_write() == !waits);
        for (std::size_t i = 0; i < row.chunks.size(); ++i) {
            CAPTURE(i);
            const auto &chunk = row.chunks[i];
            const auto took = streams.took(chunk.stream, chunk.text.data(), chunk.text.size());
            CHECK(streams.may_write() == row.may_write[i]);
            // The prompt is reported just for the chunk that lets the input in. For "Wid" then
            // "th: " that is the second one. The test for i == 0 keeps the look back from reading
            // before the first entry.
            CHECK(took.prompt == (waits && row.may_write[i] && (i == 0 || !row.may_write[i - 1])));
        }
        CHECK_FALSE(result.waited_in_vain);
    }
}

TEST_CASE("a prompt that never comes lets the input in late, once, and the deadline moves with it")
{
    check::Launch launch;
    launch.wait_for = "Width:";
    launch.wait_seconds = 2;
    launch.limits.wall_seconds = 3;
    check::RunResult result;
    Streams streams(launch, t0, result);
    // The wake-up is for whichever comes first: the wait ends at 2 s, before the time limit can.
    CHECK(streams.wake_at(false) == t0 + 2s);
    CHECK_FALSE(streams.wait_runs_out(t0 + 1999ms));
    CHECK_FALSE(streams.may_write());
    CHECK(streams.wait_runs_out(t0 + 2s));
    CHECK(streams.may_write());
    CHECK(result.waited_in_vain);
    // The input is already in, so a later call has nothing to release and returns false.
    CHECK_FALSE(streams.wait_runs_out(t0 + 3s));
    // The time limit counts besides the wait.
    CHECK(streams.wake_at(false) == t0 + 5s);
    // Two seconds of waiting plus the limit of three put the deadline at 5 s.
    CHECK_FALSE(streams.past_deadline(t0 + 4999ms));
    CHECK(streams.past_deadline(t0 + 5s));
}

TEST_CASE("a program seen waiting for its input lets it in, unless the prompt came first")
{
    check::Launch launch;
    launch.wait_for = "Width:";
    launch.wait_seconds = 2;
    for (const bool prompt_first : {false, true}) {
        CAPTURE(prompt_first);
        check::RunResult result;
        Streams streams(launch, t0, result);
        CHECK(streams.waits_for_prompt());
        if (prompt_first) {
            CHECK(streams.took(Stream::out, "Width:", 6).prompt);
        }
        // After the prompt this call changes nothing. Without it, the call lets the input in and
        // marks the wait as in vain.
        streams.reader_waits(t0 + 5ms);
        CHECK(streams.may_write());
        CHECK_FALSE(streams.waits_for_prompt());
        CHECK(result.waited_in_vain == !prompt_first);
        // Not again once it is in.
        CHECK_FALSE(streams.wait_runs_out(t0 + 2s));
        // The step is in seconds from the start, so 5 ms gives 0.005. took is given no time point,
        // so the other round has no fixed value to compare with.
        if (!prompt_first) {
            CHECK(result.steps.prompt == doctest::Approx(0.005));
        }
    }
}

TEST_CASE("without a prompt to wait for, the deadline is the time limit alone")
{
    // Two ways of having nothing to wait for: data with an empty prompt, and a closed input
    // although a prompt is set.
    for (const auto mode : {check::Stdin::data, check::Stdin::closed}) {
        check::Launch launch;
        launch.stdin_mode = mode;
        launch.wait_for = mode == check::Stdin::data ? "" : "Width:";
        launch.wait_seconds = 2;
        launch.limits.wall_seconds = 3;
        check::RunResult result;
        Streams streams(launch, t0, result);
        CHECK(streams.may_write());
        CHECK_FALSE(streams.wait_runs_out(t0 + 10s));
        CHECK_FALSE(result.waited_in_vain);
        // The two seconds of wait_seconds are not added, as no wait took place.
        CHECK(streams.wake_at(false) == t0 + 3s);
        CHECK(streams.past_deadline(t0 + 3s));
    }
}

TEST_CASE("the input goes in piece by piece, and is all in only once it may go")
{
    check::Launch launch;
    launch.input = "4\n5\n";
    check::RunResult result;
    Streams streams(launch, t0, result);
    CHECK(streams.input_left() == "4\n5\n");
    // Three bytes cover "4\n5", which leaves the last newline still to be written.
    streams.wrote(3);
    CHECK(streams.input_left() == "\n");
    CHECK_FALSE(streams.input_all_in());
    streams.wrote(1);
    CHECK(streams.input_left().empty());
    CHECK(streams.input_all_in());

    // Empty input is all in at once, unless it waits for a prompt.
    check::Launch empty;
    Streams at_once(empty, t0, result);
    CHECK(at_once.input_all_in());
    empty.wait_for = "?";
    Streams later(empty, t0, result);
    CHECK_FALSE(later.input_all_in());
    CHECK(later.took(Stream::out, "?", 1).prompt);
    CHECK(later.input_all_in());
}

TEST_CASE("once the program has ended, its pipes are read for a fifth of a second at most")
{
    check::Launch launch;
    check::RunResult result;
    Streams streams(launch, t0, result);
    const auto ended = t0 + 1s;
    // The first call after the end starts the fifth of a second, so it must come before
    // wake_at(true) and the later calls, which count from it.
    CHECK_FALSE(streams.drained(ended, true));
    CHECK(streams.wake_at(true) == ended + 200ms);
    CHECK_FALSE(streams.drained(ended + 199ms, true));
    // With false as the second argument draining is over at once, even with 100 ms left.
    CHECK(streams.drained(ended + 100ms, false));
    CHECK(streams.drained(ended + 200ms, true));
}

TEST_CASE("the first reason a run is stopped for is its end")
{
    check::Launch launch;
    check::RunResult result;
    Streams streams(launch, t0, result);
    CHECK_FALSE(streams.stopped());
    streams.stop(End::cpu_time);
    streams.stop(End::timed_out);
    CHECK(streams.stopped());
    CHECK(result.end == End::cpu_time);
}

TEST_CASE("a wait lasts one millisecond more than the whole ones left, none once past")
{
    // 1500 us holds one whole millisecond, so the wait is 2, which does not end too early. At
    // -1000 us the sum is -1 + 1 = 0, and at -5000 us it would be negative, so it is held at 0.
    const std::vector<std::pair<std::chrono::microseconds, long long>> rows = {
        {-5000us, 0}, {-1000us, 0}, {0us, 1}, {1500us, 2}, {10000us, 11}};
    for (const auto &row : rows) {
        CAPTURE(row.first.count());
        CHECK(check::milliseconds_until(t0 + row.first, t0) == row.second);
    }
}

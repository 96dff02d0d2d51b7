// What a run's standard streams carry, and when, the same on every
// platform: its output within the cap, its input held back until the
// prompt comes (or the wait for it runs out), the deadline of the run, and
// the short drain of the pipes once the program has ended. The runner of
// each platform moves the bytes and asks this what to do with them.
#pragma once

#include "sandbox/process.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check {

enum class Stream { out, err };

class Streams {
  public:
    using time_point = std::chrono::steady_clock::time_point;

    // The output goes into result, and there the end where the run is
    // stopped and what waited in vain or flooded.
    Streams(const Launch &launch, time_point start, RunResult &result);

    // The run is stopped: the first reason given is its end.
    void stop(End why);
    [[nodiscard]] bool stopped() const { return stopped_; }

    [[nodiscard]] bool past_deadline(time_point now) const { return now >= deadlines_.stop_at; }

    // Where the wait for the prompt has run out by now, the input goes in
    // all the same, late. True where that happens now.
    bool wait_runs_out(time_point now);

    // The input is held back for the prompt still.
    [[nodiscard]] bool waits_for_prompt() const { return deadlines_.waits && !may_write_; }
    // The program waits for its input with no prompt shown: the prompt
    // will not come before it, and the input goes in now, as when the
    // wait runs out.
    void reader_waits(time_point now);

    [[nodiscard]] bool may_write() const { return may_write_; }
    [[nodiscard]] std::string_view input_left() const;
    void wrote(std::size_t n);
    // The input may go in, and all of it has: its pipe may close.
    [[nodiscard]] bool input_all_in() const;

    struct Took {
        bool flooded = false; // there was no room for all of it
        bool prompt = false;  // the prompt came with it: the input may go in
    };
    // Keeps what was read from the stream, as much as the cap leaves room
    // for.
    Took took(Stream stream, const char *data, std::size_t n);

    // Once the program has ended, whether the pipes are read for long
    // enough: all of them closed, or the time for them up.
    bool drained(time_point now, bool pipes_open);

    // When the loop looks again at the latest: at the deadline, or at the
    // end of the drain once the program has ended, or sooner where the
    // wait for the prompt ends first.
    [[nodiscard]] time_point wake_at(bool exited) const;

  private:
    const Launch &launch_;
    RunResult &result_;
    Deadlines deadlines_;
    time_point start_;
    bool may_write_;
    void release_input(time_point now); // the input may go in from now
    std::size_t written_ = 0;
    bool stopped_ = false;
    time_point drain_until_{};
    std::uint64_t taken_out_ = 0; // bytes kept of each stream, given on or not
    std::uint64_t taken_err_ = 0;
};

// How long to wait from now for then, in milliseconds: one more than the
// whole milliseconds between them, and none where then has passed.
long long milliseconds_until(std::chrono::steady_clock::time_point then,
                             std::chrono::steady_clock::time_point now);

} // namespace check

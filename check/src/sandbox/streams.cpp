// The bookkeeping of a run's streams that the runners of every platform
// share.
#include "sandbox/streams.hpp"

#include <algorithm>
#include <cstdint>

namespace check {

namespace {

// What is left in the pipes once the program has ended is read for this
// long at most: a process it left may hold them open.
constexpr std::chrono::milliseconds drain_time{200};

} // namespace

// Holds launch and result by reference, so both must outlive this object. With no prompt to wait
// for, input may go in from the start.
Streams::Streams(const Launch &launch, time_point start, RunResult &result)
    : launch_(launch), result_(result), deadlines_(deadlines_for(launch, start)), start_(start),
      may_write_(!deadlines_.waits)
{
}

void Streams::release_input(time_point now)
{
    may_write_ = true;
    result_.steps.prompt = std::chrono::duration<double>(now - start_).count();
}

void Streams::stop(End why)
{
    // Later calls change nothing, so a kill that follows a timeout cannot replace the timeout as
    // the end.
    if (!stopped_) {
        result_.end = why;
        stopped_ = true;
    }
}

bool Streams::wait_runs_out(time_point now)
{
    // Once the input is released this stays false, so the wait runs out at most once.
    if (!deadlines_.waits || may_write_ || now < deadlines_.wait_until) {
        return false;
    }
    release_input(now);
    result_.waited_in_vain = true;
    return true;
}

void Streams::reader_waits(time_point now)
{
    if (waits_for_prompt()) {
        release_input(now);
        result_.waited_in_vain = true;
    }
}

std::string_view Streams::input_left() const
{
    // A view into the launch's own input, not a copy; written_ must not pass its size, or substr
    // throws.
    return std::string_view(launch_.input).substr(written_);
}

void Streams::wrote(std::size_t n) { written_ += n; }

// With empty input this holds as soon as writing is allowed, not before.
bool Streams::input_all_in() const { return may_write_ && written_ == launch_.input.size(); }

Streams::Took Streams::took(Stream stream, const char *data, std::size_t n)
{
    const bool is_out = stream == Stream::out;
    std::uint64_t &taken = is_out ? taken_out_ : taken_err_;
    const std::uint64_t cap = launch_.limits.output_bytes;
    // The min keeps the unsigned subtraction from wrapping. With a cap of 100 and 90 taken, a read
    // of 25 has room for 10: 10 are kept and the stream has flooded.
    const std::uint64_t room = cap - std::min<std::uint64_t>(cap, taken);
    const auto kept = static_cast<std::size_t>(std::min<std::uint64_t>(room, n));
    taken += kept;
    if (is_out && launch_.take_out) {
        launch_.take_out(std::string_view(data, kept));
    }
    else {
        (is_out ? result_.out : result_.err).append(data, kept);
    }
    Took took;
    // Filling the cap exactly is no flood; one byte more is. The stream is named only while the
    // run has not been stopped for another reason.
    if (n > room) {
        took.flooded = true;
        if (!stopped_) {
            result_.flooded_stream = is_out ? "standard output" : "standard error";
        }
    }
    if (is_out && deadlines_.waits && !may_write_ &&
        came_with_last(result_.out, n, launch_.wait_for)) {
        release_input(std::chrono::steady_clock::now());
        took.prompt = true;
    }
    return took;
}

bool Streams::drained(time_point now, bool pipes_open)
{
    // The first call starts the clock and later ones keep it, so repeated calls cannot prolong the
    // drain.
    if (drain_until_ == time_point{}) {
        drain_until_ = now + drain_time;
    }
    return !pipes_open || now >= drain_until_;
}

Streams::time_point Streams::wake_at(bool exited) const
{
    // Until drained() is first called, drain_until_ is the clock's epoch, which asks for no wait
    // at all.
    auto until = exited ? drain_until_ : deadlines_.stop_at;
    if (deadlines_.waits && !may_write_) {
        until = std::min(until, deadlines_.wait_until);
    }
    return until;
}

long long milliseconds_until(std::chrono::steady_clock::time_point then,
                             std::chrono::steady_clock::time_point now)
{
    // The cast drops the fraction, so 2.4 ms left gives 2, and the added one makes 3: the sleeper
    // wakes after the moment, not just before it.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(then - now).count() + 1;
    return std::max<long long>(ms, 0);
}

} // namespace check

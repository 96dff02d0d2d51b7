// run_process() on POSIX: fork and exec, pipes read with poll, limits from
// setrlimit, the process group ended with the program. The watch of the
// run: its input fed and its output read, its deadlines, and how it ended.
#include "sandbox/as_user.hpp"
#include "sandbox/keeper.hpp"
#include "sandbox/namespace_init.hpp"
#include "sandbox/process.hpp"
#include "sandbox/reader.hpp"
#include "sandbox/run_posix.hpp"
#include "sandbox/streams.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace check {
namespace {

// The signal a limit of the system ends a program with: processor time's.
bool ends_by_signal_of_limit(int sig) { return sig == SIGXCPU; }

// A program that ends without reading all its input must not end us.
void ignore_broken_pipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

double cpu_seconds_of(const rusage &usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

bool Run::reap(int flags)
{
    if (exited_) {
        return true;
    }
    if (keeper_ != nullptr) {
        return read_kept_report();
    }
    const pid_t r = ::wait4(pid_, &status_, flags, &usage_);
    if (r == pid_) {
        exited_ = true;
        exited_at_ = clock_type::now();
    }
    return exited_;
}

// A kept run has ended when its init reports, or has ended itself: a
// report, or none where the init ended first.
bool Run::read_kept_report()
{
    InitReport r;
    ssize_t n = 0;
    do {
        n = ::read(init_status_->read, &r, sizeof r);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof r)) {
        kept_report_ = r;
    }
    exited_ = true;
    exited_at_ = clock_type::now();
    return true;
}

// Killed by us: the end is decided by the first reason. A kept run's
// namespace ends with its init, and the next run gets a new one.
void Run::stop(End why)
{
    streams_->stop(why);
    if (keeper_ != nullptr) {
        keeper_->end();
        return;
    }
    ::kill(-pid_, SIGKILL);
}

// Feeds its input and reads its output until it has ended and the pipes
// are drained, or it is stopped.
void Run::serve()
{
    if (keeper_ != nullptr) {
        ended_fd_ = init_status_->read; // readable once its init reports
    }
#ifdef SYS_pidfd_open
    else {
        ended_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
#endif
    ::fcntl(in_.write, F_SETFL, O_NONBLOCK);
    ::fcntl(out_.read, F_SETFL, O_NONBLOCK);
    ::fcntl(err_.read, F_SETFL, O_NONBLOCK);

    streams_.emplace(launch_, start_, result_);
    if (streams_->waits_for_prompt()) {
        struct stat pipe {};
        if (::fstat(in_.write, &pipe) == 0) {
            stdin_pipe_ = pipe.st_ino;
            next_look_ = start_ + look_every_;
        }
    }
    if (launch_.stdin_mode != Stdin::data) {
        if (launch_.stdin_mode != Stdin::open) {
            close_fd(in_.write);
        }
    }
    else if (streams_->input_all_in()) {
        close_fd(in_.write);
    }
    while (true) {
        const auto now = clock_type::now();
        watch_clocks(now);
        if (exited_ && after_exit(now)) {
            break;
        }
        for (const auto &p : poll_once(now)) {
            if (p.revents == 0) {
                continue;
            }
            if (p.fd == ended_fd_) {
                reap(0);
            }
            else if (p.fd == in_.write) {
                feed_input();
            }
            else {
                read_from(p.fd == out_.read ? Stream::out : Stream::err);
            }
        }
        if (ended_fd_ < 0) {
            reap(WNOHANG);
        }
    }
    served_at_ = clock_type::now();
}

// The deadline, and the wait for the prompt.
void Run::watch_clocks(clock_type::time_point now)
{
    if (!exited_ && streams_->past_deadline(now)) {
        stop(End::timed_out);
        reap(0);
    }
    if (streams_->wait_runs_out(now) && streams_->input_all_in()) {
        close_fd(in_.write);
    }
    look_for_reader(now);
}

// Where the program sleeps in a read of its input with no prompt come, the
// prompt is not coming: it is in its buffer, written when it ends. What it
// wrote before the read is in the pipe by then, and is read first.
void Run::look_for_reader(clock_type::time_point now)
{
    if (stdin_pipe_ == 0 || exited_ || !launch_.reader_tells || !streams_->waits_for_prompt() ||
        now < next_look_) {
        return;
    }
    look_every_ = std::min<clock_type::duration>(look_every_ * 2, std::chrono::milliseconds(32));
    next_look_ = now + look_every_;
    if (!sleeps_reading_pipe(stdin_pipe_, keeper_ == nullptr ? pid_ : -1)) {
        return;
    }
    while (out_.read >= 0 && read_from(Stream::out) && streams_->waits_for_prompt()) {
    }
    if (streams_->stopped()) {
        return;
    }
    streams_->reader_waits(clock_type::now());
    if (streams_->input_all_in()) {
        close_fd(in_.write);
    }
}

// The program has ended: the rest of its group with it, and what is left
// in the pipes is read, but not waited for long. What it left of its
// user's processes is counted first. True once the pipes are done.
bool Run::after_exit(clock_type::time_point now)
{
    if (swept_ && !counted_) {
        result_.outlived = stop_and_count(launch_.box_user);
        counted_ = true;
    }
    if (!launch_.leave_running && keeper_ == nullptr) {
        ::kill(-pid_, SIGKILL);
    }
    close_fd(in_.write);
    return streams_->drained(now, out_.read >= 0 || err_.read >= 0);
}

// Waits until a pipe is ready, the program has ended, or a clock is due;
// the descriptors it waited on.
std::vector<pollfd> Run::poll_once(clock_type::time_point now)
{
    std::vector<pollfd> fds;
    if (out_.read >= 0) {
        fds.push_back({out_.read, POLLIN, 0});
    }
    if (err_.read >= 0) {
        fds.push_back({err_.read, POLLIN, 0});
    }
    if (in_.write >= 0 && streams_->may_write() && !exited_ && launch_.stdin_mode == Stdin::data) {
        fds.push_back({in_.write, POLLOUT, 0});
    }
    if (ended_fd_ >= 0 && !exited_) {
        fds.push_back({ended_fd_, POLLIN, 0});
    }
    auto wait_ms = milliseconds_until(streams_->wake_at(exited_), now);
    if (stdin_pipe_ != 0 && streams_->waits_for_prompt() && !exited_) {
        wait_ms = std::min(wait_ms, milliseconds_until(next_look_, now));
    }
    if (ended_fd_ < 0 && !exited_) {
        wait_ms = std::min<long long>(wait_ms, 5); // no pidfd: look now and then
    }
    ::poll(fds.data(), fds.size(), static_cast<int>(wait_ms));
    return fds;
}

void Run::feed_input()
{
    const auto left = streams_->input_left();
    const auto n = ::write(in_.write, left.data(), left.size());
    if (n > 0) {
        streams_->wrote(static_cast<std::size_t>(n));
    }
    if ((n < 0 && errno != EAGAIN && errno != EINTR) || streams_->input_all_in()) {
        close_fd(in_.write);
    }
}

// True where it read something.
bool Run::read_from(Stream stream)
{
    int &fd = stream == Stream::out ? out_.read : err_.read;
    char buffer[65536];
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        close_fd(fd);
        return false;
    }
    if (n < 0) {
        return false;
    }
    const auto took = streams_->took(stream, buffer, static_cast<std::size_t>(n));
    if (took.flooded) {
        stop(End::flooded);
        reap(0);
    }
    if (took.prompt && streams_->input_all_in()) {
        close_fd(in_.write);
    }
    return true;
}

// It reaped, and what is left of its user's processes ended.
void Run::reap_and_sweep()
{
    if (keeper_ != nullptr) {
        ended_fd_ = -1; // the status pipe's, which closes with it
    }
    close_fd(ended_fd_);
    reap(0);
    if (swept_) {
        signal_all(launch_.box_user, SIGKILL);
    }
}

void Run::measure()
{
    const auto seconds = [](clock_type::duration d) {
        return std::chrono::duration<double>(d).count();
    };
    result_.seconds = seconds(clock_type::now() - start_);
    RunSteps &steps = result_.steps;
    steps.exec = seconds(exec_at_ - start_);
    steps.program = seconds(exited_at_ - exec_at_);
    steps.drain = seconds(served_at_ - exited_at_);
    result_.cpu_seconds = cpu_seconds_of(usage_);
    result_.max_rss_kib = usage_.ru_maxrss;
}

// The init's word on the program, where it ran under one; none where it
// was ended first.
bool Run::take_init_report()
{
    if (!init_status_) {
        return true;
    }
    InitReport r;
    const bool stopped = streams_->stopped();
    bool reported = false;
    if (keeper_ != nullptr) {
        reported = kept_report_.has_value();
        r = kept_report_.value_or(r);
    }
    else {
        reported = ::read(init_status_->read, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    }
    if (!stopped && reported && r.status >= 0) {
        status_ = r.status;
        result_.outlived = r.outlived;
        split_start(r);
        usage_ = r.usage;
        result_.cpu_seconds = cpu_seconds_of(usage_);
        result_.max_rss_kib = usage_.ru_maxrss;
        return true;
    }
    if (!stopped) {
        return not_started("the init of its namespace ended first");
    }
    return true;
}

// The start in its namespace in three steps, by the init's clock readings,
// which are this process's steady clock too.
void Run::split_start(const InitReport &r)
{
    using ns = std::chrono::nanoseconds;
    const clock_type::time_point began{
        std::chrono::duration_cast<clock_type::duration>(ns(r.began_ns))};
    const clock_type::time_point mounted{
        std::chrono::duration_cast<clock_type::duration>(ns(r.mounted_ns))};
    const clock_type::time_point ended{
        std::chrono::duration_cast<clock_type::duration>(ns(r.ended_ns))};
    if (r.began_ns == 0 || began < start_ || mounted < began || exec_at_ < mounted ||
        ended < exec_at_ || exited_at_ < ended) {
        return;
    }
    RunSteps &steps = result_.steps;
    steps.namespaces = std::chrono::duration<double>(began - start_).count();
    steps.proc = std::chrono::duration<double>(mounted - began).count();
    steps.exec = std::chrono::duration<double>(exec_at_ - mounted).count();
    steps.program = std::chrono::duration<double>(ended - exec_at_).count();
    steps.ending = std::chrono::duration<double>(exited_at_ - ended).count();
}

// How it ended, where it was not stopped: its status, or the signal.
void Run::decide_end()
{
    if (streams_->stopped()) {
        return;
    }
    if (WIFEXITED(status_)) {
        result_.end = End::exited;
        result_.status = WEXITSTATUS(status_);
    }
    else if (WIFSIGNALED(status_)) {
        result_.status = WTERMSIG(status_);
        result_.end = ends_by_signal_of_limit(result_.status) ||
                              (result_.status == SIGKILL && launch_.limits.cpu_seconds > 0 &&
                               result_.cpu_seconds >= launch_.limits.cpu_seconds)
                          ? End::cpu_time
                          : End::signaled;
    }
}

RunResult run_process(const Launch &launch) { return run_process(launch, nullptr, 0); }

RunResult run_process(const Launch &launch, Keeper *keeper, std::size_t index)
{
    RunResult result;
    if (launch.argv.empty()) {
        result.end = End::not_started;
        result.why_not_started = "nothing to run";
        return result;
    }
    // The filter is made before fork: the child only puts it on.
    if (const std::string why = prepare_filter(launch.filter); !why.empty()) {
        result.end = End::not_started;
        result.why_not_started = why;
        return result;
    }
    ignore_broken_pipes();
    Run run(launch, result, keeper, index);
    if (!run.open_passed_files() || !run.fork_program() || !run.exec_went_well()) {
        return result;
    }
    run.serve();
    run.reap_and_sweep();
    run.measure();
    if (run.take_init_report()) {
        run.decide_end();
    }
    return result;
}

} // namespace check

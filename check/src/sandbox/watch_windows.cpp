// run_process() on Windows: CreateProcessW with a quoted command line and no
// shell, the standard streams through overlapped named pipes served in one
// loop, and a job object that holds the limits and ends every process the
// program starts along with it.
#include "base/windows_api.hpp"
#include "sandbox/process.hpp"
#include "sandbox/streams.hpp"
#include "sandbox/wide_text.hpp"
#include "sandbox/windows_command.hpp"
#include "sandbox/windows_handle.hpp"
#include "sandbox/windows_job.hpp"
#include "sandbox/windows_pipes.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace check {
namespace {

using clock_type = std::chrono::steady_clock;

// Inheritable handles exist only while this is held, so that no child
// started on another thread takes one of them along.
SRWLOCK start_lock = SRWLOCK_INIT;

struct StartLock {
    StartLock() { AcquireSRWLockExclusive(&start_lock); }
    ~StartLock() { ReleaseSRWLockExclusive(&start_lock); }
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;
};

// A crash ends the program at once, with no dialog box that waits for
// someone to close it; the program and its children inherit this.
void no_crash_dialogs()
{
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
                 SEM_NOOPENFILEERRORBOX);
}

// The attribute of a process's start that lets it inherit only the
// handles listed, whatever else is inheritable.
class InheritOnly {
  public:
    explicit InheritOnly(std::vector<HANDLE> handles) : handles_(std::move(handles))
    {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        attributes_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
        listed_ = size > 0 && InitializeProcThreadAttributeList(attributes_, 1, 0, &size) != FALSE;
        set_ = listed_ && UpdateProcThreadAttribute(
                              attributes_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                              handles_.size() * sizeof(HANDLE), nullptr, nullptr);
    }
    InheritOnly(const InheritOnly &) = delete;
    InheritOnly &operator=(const InheritOnly &) = delete;
    InheritOnly(InheritOnly &&) = delete;
    InheritOnly &operator=(InheritOnly &&) = delete;
    ~InheritOnly()
    {
        if (listed_) {
            DeleteProcThreadAttributeList(attributes_);
        }
    }

    // Into the startup information, where the system took the list.
    void apply(STARTUPINFOEXW &info, DWORD &flags) const
    {
        if (set_) {
            info.StartupInfo.cb = sizeof info;
            info.lpAttributeList = attributes_;
            flags |= EXTENDED_STARTUPINFO_PRESENT;
        }
    }

  private:
    std::vector<HANDLE> handles_;
    std::vector<unsigned char> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST attributes_ = nullptr;
    bool listed_ = false;
    bool set_ = false;
};

// One run of a program, in steps: those that can fail say why in the
// result, as a run that did not start, and return false.
class Run {
  public:
    Run(const Launch &launch, RunResult &result) : launch_(launch), result_(result) {}

    bool find_program();
    bool make_job_object();
    bool start_suspended();
    bool put_in_job();
    void serve();
    void measure();
    void decide_end();

  private:
    bool not_started(const std::string &why, DWORD error = 0)
    {
        result_.end = End::not_started;
        result_.why_not_started = why;
        result_.start_error = error;
        return false;
    }
    DWORD make_pipes(Handle &child_in, Handle &child_out, Handle &child_err);
    void stop(End why);
    void watch_clocks(clock_type::time_point now);
    bool after_exit(clock_type::time_point now);
    void start_transfers();
    void wait_once(clock_type::time_point now);
    void finish_input();
    void finish_output();

    const Launch &launch_;
    RunResult &result_;
    std::wstring program_;
    std::wstring line_;
    std::wstring environment_;
    std::wstring work_dir_;
    // Closed last, the job object ends what is left of the run's processes.
    Handle job_;
    // No stdin for Stdin::closed, nor for Stdin::folder, which Windows
    // cannot give; no stdout for Stdout::closed, nor for Stdout::full.
    bool has_in_ = launch_.stdin_mode == Stdin::data || launch_.stdin_mode == Stdin::open;
    bool has_out_ = launch_.stdout_mode == Stdout::pipe;
    Channel in_;
    Channel out_;
    Channel err_;
    Handle process_;
    Handle thread_;
    clock_type::time_point start_{};
    std::optional<Streams> streams_;
    bool exited_ = false;
    bool watch_cpu_ = launch_.limits.cpu_seconds > 0;
    clock_type::time_point next_cpu_look_{};
};

// The program's path, its command line, environment and working folder.
bool Run::find_program()
{
    program_ = widen(find_on_path(launch_.argv[0]));
    const auto dot = program_.find_last_of(L".\\/");
    if (!is_file(program_) && (dot == std::wstring::npos || program_[dot] != L'.') &&
        is_file(program_ + L".exe")) {
        program_ += L".exe";
    }
    if (is_batch_file(program_)) {
        return not_started("a batch file runs only through cmd.exe, and none is started");
    }
    line_ = command_line(program_, launch_.argv);
    environment_ = environment_block(launch_.environment);
    work_dir_ = widen(launch_.work_dir);
    return true;
}

bool Run::make_job_object()
{
    if (const DWORD error = make_job(launch_.limits, job_); error != ERROR_SUCCESS) {
        return not_started("no job object: " + error_text(error));
    }
    return true;
}

DWORD Run::make_pipes(Handle &child_in, Handle &child_out, Handle &child_err)
{
    DWORD error = ERROR_SUCCESS;
    if (has_in_) {
        error = make_pipe(false, in_, child_in);
    }
    if (error == ERROR_SUCCESS && has_out_) {
        error = make_pipe(true, out_, child_out);
    }
    if (error == ERROR_SUCCESS) {
        error = make_pipe(true, err_, child_err);
    }
    return error;
}

// The pipes and the process, its first thread not yet running.
bool Run::start_suspended()
{
    const StartLock lock;
    Handle child_in;
    Handle child_out;
    Handle child_err;
    if (const DWORD error = make_pipes(child_in, child_out, child_err); error != ERROR_SUCCESS) {
        return not_started("no pipe: " + error_text(error));
    }
    STARTUPINFOEXW info{};
    info.StartupInfo.cb = sizeof info.StartupInfo;
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = has_in_ ? child_in.get() : INVALID_HANDLE_VALUE;
    info.StartupInfo.hStdOutput = has_out_ ? child_out.get() : INVALID_HANDLE_VALUE;
    info.StartupInfo.hStdError = child_err.get();
    DWORD flags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
    std::vector<HANDLE> inherited;
    for (const Handle *h : {&child_in, &child_out, &child_err}) {
        if (h->valid()) {
            inherited.push_back(h->get());
        }
    }
    const InheritOnly only(std::move(inherited));
    only.apply(info, flags);

    PROCESS_INFORMATION started{};
    start_ = clock_type::now();
    if (!CreateProcessW(program_.c_str(), line_.data(), nullptr, nullptr, TRUE, flags,
                        environment_.data(), work_dir_.empty() ? nullptr : work_dir_.c_str(),
                        &info.StartupInfo, &started)) {
        const DWORD error = GetLastError();
        return not_started(error_text(error), error);
    }
    process_.reset(started.hProcess);
    thread_.reset(started.hThread);
    return true;
}

// Into the job, which holds its limits, and then running.
bool Run::put_in_job()
{
    if (!AssignProcessToJobObject(job_.get(), process_.get())) {
        const DWORD error = GetLastError();
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), INFINITE);
        return not_started("it could not be put in a job object: " + error_text(error));
    }
    ResumeThread(thread_.get());
    return true;
}

// Ended by us: the end is decided by the first reason.
void Run::stop(End why)
{
    streams_->stop(why);
    TerminateJobObject(job_.get(), 1);
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 10000);
    exited_ = true;
}

// Feeds its input and reads its output until it has ended and the pipes
// are drained, or it is stopped.
void Run::serve()
{
    streams_.emplace(launch_, start_, result_);
    if (launch_.stdin_mode == Stdin::data && streams_->input_all_in()) {
        in_.close();
    }
    next_cpu_look_ = start_;
    while (true) {
        const auto now = clock_type::now();
        watch_clocks(now);
        if (exited_ && after_exit(now)) {
            break;
        }
        start_transfers();
        wait_once(now);
        if (!exited_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0) {
            exited_ = true;
        }
        finish_input();
        finish_output();
    }
    in_.close();
    out_.close();
    err_.close();
}

// The deadline, the wait for the prompt, and the processor time.
void Run::watch_clocks(clock_type::time_point now)
{
    if (!exited_ && streams_->past_deadline(now)) {
        stop(End::timed_out);
    }
    if (streams_->wait_runs_out(now) && streams_->input_all_in()) {
        in_.close();
    }
    if (!exited_ && watch_cpu_ && now >= next_cpu_look_) {
        next_cpu_look_ = now + std::chrono::milliseconds(100);
        if (processor_seconds(job_.get()) >= launch_.limits.cpu_seconds) {
            stop(End::cpu_time);
        }
    }
}

// The program has ended: the rest of its job with it, and what is left in
// the pipes is read, but not waited for long. True once the pipes are done.
bool Run::after_exit(clock_type::time_point now)
{
    TerminateJobObject(job_.get(), 1);
    in_.close();
    return streams_->drained(now, out_.open() || err_.open());
}

// A read on each open output pipe, and a write of the input where it may
// go, each where none is under way.
void Run::start_transfers()
{
    for (Channel *c : {&out_, &err_}) {
        if (c->open() && !c->pending) {
            c->start(nullptr, pipe_buffer);
        }
    }
    if (in_.open() && launch_.stdin_mode == Stdin::data && streams_->may_write() && !exited_ &&
        !in_.pending) {
        const auto left = streams_->input_left();
        const auto chunk = std::min<std::size_t>(left.size(), pipe_buffer);
        in_.start(left.data(), static_cast<DWORD>(chunk));
    }
}

// Waits until a transfer is done, the program has ended, or a clock is due.
void Run::wait_once(clock_type::time_point now)
{
    std::vector<HANDLE> handles;
    if (!exited_) {
        handles.push_back(process_.get());
    }
    for (const Channel *c : {&out_, &err_, &in_}) {
        if (c->pending) {
            handles.push_back(c->event.get());
        }
    }
    auto until = streams_->wake_at(exited_);
    if (watch_cpu_ && !exited_) {
        until = std::min(until, next_cpu_look_);
    }
    const auto timeout =
        static_cast<DWORD>(std::min<long long>(milliseconds_until(until, now), 60000));
    if (handles.empty()) {
        Sleep(timeout);
    }
    else {
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, timeout);
    }
}

void Run::finish_input()
{
    if (!in_.pending) {
        return;
    }
    DWORD n = 0;
    const auto step = in_.finish(n);
    if (step == Channel::Step::done) {
        streams_->wrote(n);
    }
    if (step == Channel::Step::ended || streams_->input_all_in()) {
        in_.close();
    }
}

void Run::finish_output()
{
    for (Channel *c : {&out_, &err_}) {
        if (!c->pending) {
            continue;
        }
        DWORD n = 0;
        const auto step = c->finish(n);
        if (step == Channel::Step::busy) {
            continue;
        }
        if (step == Channel::Step::ended) {
            c->close();
            continue;
        }
        const auto took =
            streams_->took(c == &out_ ? Stream::out : Stream::err, c->buffer.data(), n);
        if (took.flooded) {
            stop(End::flooded);
        }
        if (took.prompt && streams_->input_all_in()) {
            in_.close();
        }
    }
}

// Time, processor time of all its processes, and the most memory one took.
void Run::measure()
{
    result_.seconds = std::chrono::duration<double>(clock_type::now() - start_).count();
    result_.cpu_seconds = processor_seconds(job_.get());
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION memory{};
    if (QueryInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &memory,
                                  sizeof memory, nullptr)) {
        result_.max_rss_kib = static_cast<long>(memory.PeakProcessMemoryUsed / 1024);
    }
}

// How it ended, where it was not stopped: its exit code.
void Run::decide_end()
{
    if (streams_->stopped()) {
        return;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    result_.status = static_cast<int>(code);
    // The job's own processor time limit ends everything with this code.
    result_.end = watch_cpu_ && code == ERROR_NOT_ENOUGH_QUOTA &&
                          result_.cpu_seconds >= launch_.limits.cpu_seconds * 0.9
                      ? End::cpu_time
                      : End::exited;
}

} // namespace

RunResult run_process(const Launch &launch)
{
    RunResult result;
    if (launch.argv.empty()) {
        result.end = End::not_started;
        result.why_not_started = "nothing to run";
        return result;
    }
    Run run(launch, result);
    if (!run.find_program()) {
        return result;
    }
    no_crash_dialogs();
    if (!run.make_job_object() || !run.start_suspended() || !run.put_in_job()) {
        return result;
    }
    run.serve();
    run.measure();
    run.decide_end();
    return result;
}

} // namespace check

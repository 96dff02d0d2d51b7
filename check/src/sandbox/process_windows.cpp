// run_process() on Windows: CreateProcessW with a quoted command line and no
// shell, the standard streams through overlapped named pipes served in one
// loop, and a job object that holds the limits and ends every process the
// program starts along with it.
#include "base/windows_api.hpp"
#include "sandbox/process.hpp"
#include "sandbox/streams.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace check {
namespace {

using clock_type = std::chrono::steady_clock;

// Unless the limits say otherwise, beyond this many processes at once a
// program cannot start more: a fork bomb stops there.
constexpr DWORD active_processes = 16;
constexpr DWORD pipe_buffer = 65536;

std::wstring widen(const std::string &text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    }
    return wide;
}

// The system's words for an error code, without the full stop: the caller
// puts the sentence together.
std::string error_text(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    const std::string number = "error " + std::to_string(code);
    return text.empty() ? number : narrow(text) + " (" + number + ")";
}

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { reset(); }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != nullptr; }
    void reset(HANDLE h = nullptr)
    {
        if (h_ != nullptr) {
            CloseHandle(h_);
        }
        h_ = h == INVALID_HANDLE_VALUE ? nullptr : h;
    }

  private:
    HANDLE h_ = nullptr;
};

// Our end of one of the child's standard streams, for overlapped I/O. It
// stays where it is while an operation is in flight.
struct Channel {
    Handle pipe;
    Handle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped{};
    bool pending = false;
    std::vector<char> buffer;

    Channel() = default;
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;
    ~Channel() { close(); }

    bool open() const { return pipe.valid(); }

    void close()
    {
        if (pending) {
            // The operation must be over before its buffer and handle go.
            CancelIoEx(pipe.get(), &overlapped);
            DWORD ignored = 0;
            GetOverlappedResult(pipe.get(), &overlapped, &ignored, TRUE);
            pending = false;
        }
        pipe.reset();
    }

    // Starts a read, or a write of size bytes from data; closes the channel
    // where the pipe has ended.
    void start(const char *data, DWORD size)
    {
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event.get();
        // Completed at once or not, the event is set when it is done.
        const BOOL done = data == nullptr
                              ? ReadFile(pipe.get(), buffer.data(), size, nullptr, &overlapped)
                              : WriteFile(pipe.get(), data, size, nullptr, &overlapped);
        const DWORD error = done ? ERROR_SUCCESS : GetLastError();
        if (done || error == ERROR_IO_PENDING || error == ERROR_MORE_DATA) {
            pending = true;
        }
        else {
            close();
        }
    }

    enum class Step { busy, done, ended };

    Step finish(DWORD &bytes)
    {
        bytes = 0;
        if (GetOverlappedResult(pipe.get(), &overlapped, &bytes, FALSE)) {
            pending = false;
            return Step::done;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_IO_INCOMPLETE) {
            return Step::busy;
        }
        pending = false;
        return error == ERROR_MORE_DATA ? Step::done : Step::ended;
    }
};

// A pipe whose server end is ours, overlapped, and whose client end is for
// the child, inheritable. inbound: the child writes, we read.
DWORD make_pipe(bool inbound, Channel &ours, Handle &theirs)
{
    static std::atomic<unsigned long> serial{0};
    const std::wstring name = L"\\\\.\\pipe\\learner_check." +
                              std::to_wstring(GetCurrentProcessId()) + L"." +
                              std::to_wstring(GetTickCount()) + L"." + std::to_wstring(++serial);
    ours.pipe.reset(CreateNamedPipeW(name.c_str(),
                                     (inbound ? PIPE_ACCESS_INBOUND : PIPE_ACCESS_OUTBOUND) |
                                         FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT |
                                         PIPE_REJECT_REMOTE_CLIENTS,
                                     1, pipe_buffer, pipe_buffer, 0, nullptr));
    if (!ours.pipe.valid()) {
        return GetLastError();
    }
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    theirs.reset(CreateFileW(name.c_str(),
                             inbound ? GENERIC_WRITE | FILE_READ_ATTRIBUTES
                                     : GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                             0, &inherit, OPEN_EXISTING, 0, nullptr));
    if (!theirs.valid()) {
        return GetLastError();
    }
    if (inbound) {
        ours.buffer.resize(pipe_buffer);
    }
    return ERROR_SUCCESS;
}

// Inheritable handles exist only while this is held, so that no child
// started on another thread takes one of them along.
SRWLOCK start_lock = SRWLOCK_INIT;

struct StartLock {
    StartLock() { AcquireSRWLockExclusive(&start_lock); }
    ~StartLock() { ReleaseSRWLockExclusive(&start_lock); }
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;
};

std::wstring environment_variable(const wchar_t *name)
{
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD n =
            GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            return {};
        }
        if (n < value.size()) {
            value.resize(n);
            return value;
        }
        value.resize(n);
    }
}

bool is_file(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool same_name(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool ends_with(const std::wstring &text, const std::wstring &end)
{
    return text.size() >= end.size() && same_name(text.substr(text.size() - end.size()), end);
}

// CreateProcessW would hand these to cmd.exe.
bool is_batch_file(const std::wstring &path)
{
    return ends_with(path, L".bat") || ends_with(path, L".cmd");
}

std::vector<std::wstring> split(const std::wstring &list)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find(L';', start);
        if (end == std::wstring::npos) {
            end = list.size();
        }
        std::wstring part = list.substr(start, end - start);
        if (part.size() >= 2 && part.front() == L'"' && part.back() == L'"') {
            part = part.substr(1, part.size() - 2);
        }
        if (!part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// One argument as the C runtime reads it back: quoted where it is empty or
// holds a blank or a quote; backslashes doubled only before a quote.
void append_argument(std::wstring &line, const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring command_line(const std::wstring &program, const std::vector<std::string> &argv)
{
    // The program's own word is read up to the next quote, backslashes and
    // all; a file name holds no quote.
    std::wstring line = L"\"" + program + L"\"";
    for (std::size_t i = 1; i < argv.size(); ++i) {
        line += L' ';
        append_argument(line, widen(argv[i]));
    }
    return line;
}

std::wstring name_of(const std::wstring &entry)
{
    // Names such as "=C:", the current folder of a drive, start with '='.
    return entry.substr(0, entry.find(L'=', 1));
}

// The launch's environment, and nothing of this process's, sorted by name
// as Windows keeps it.
std::wstring environment_block(const std::vector<std::string> &mine)
{
    std::vector<std::wstring> entries;
    for (const auto &entry : mine) {
        const std::wstring wide = widen(entry);
        const std::wstring name = name_of(wide);
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [&](const std::wstring &e) { return same_name(name_of(e), name); }),
            entries.end());
        entries.push_back(wide);
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const std::wstring &a, const std::wstring &b) {
            const auto x = name_of(a);
            const auto y = name_of(b);
            return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(),
                                        static_cast<int>(y.size()), TRUE) == CSTR_LESS_THAN;
        });
    std::wstring block;
    for (const auto &e : entries) {
        block += e;
        block += L'\0';
    }
    if (entries.empty()) {
        block += L'\0';
    }
    block += L'\0';
    return block;
}

double seconds_of(LARGE_INTEGER ticks) { return static_cast<double>(ticks.QuadPart) / 1e7; }

// Processor time of all the job's processes, those that ended included.
double processor_seconds(HANDLE job)
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION account{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &account,
                                   sizeof account, nullptr)) {
        return 0;
    }
    return seconds_of(account.TotalUserTime) + seconds_of(account.TotalKernelTime);
}

DWORD make_job(const Limits &limits, Handle &job)
{
    job.reset(CreateJobObjectW(nullptr, nullptr));
    if (!job.valid()) {
        return GetLastError();
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    auto &basic = info.BasicLimitInformation;
    basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                       JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                       JOB_OBJECT_LIMIT_ACTIVE_PROCESS;
    basic.ActiveProcessLimit =
        limits.processes > 0 ? static_cast<DWORD>(limits.processes) : active_processes;
    if (limits.cpu_seconds > 0) {
        // User time of all its processes together; the loop also watches
        // user and kernel time, as the limit on POSIX counts both.
        basic.LimitFlags |= JOB_OBJECT_LIMIT_JOB_TIME;
        basic.PerJobUserTimeLimit.QuadPart = static_cast<LONGLONG>(limits.cpu_seconds * 1e7);
    }
    if (limits.memory_bytes > 0) {
        basic.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = static_cast<SIZE_T>(
            std::min<std::uint64_t>(limits.memory_bytes, std::numeric_limits<SIZE_T>::max()));
    }
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &info,
                                 sizeof info)) {
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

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
    bool not_started(const std::string &why)
    {
        result_.end = End::not_started;
        result_.why_not_started = why;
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
        return not_started(error_text(GetLastError()));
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

std::string narrow(const std::wstring &wide)
{
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    }
    return text;
}

// Windows has no users to spare for a box: the job object holds the program.
bool may_use_box_user() { return false; }

// With no box user, a file stays this process's.
void give_to(const std::filesystem::path & /*path*/, unsigned /*user*/) {}

void end_processes_of(unsigned /*user*/) {}

// A Windows program's command line stays its own.
void keep_command_line(char ** /*argv*/) {}

std::vector<std::string> this_environment()
{
    std::vector<std::string> entries;
    if (wchar_t *block = GetEnvironmentStringsW(); block != nullptr) {
        for (const wchar_t *e = block; *e != L'\0'; e += std::wcslen(e) + 1) {
            // Names such as "=C:", the current folder of a drive, stay out.
            if (*e != L'=') {
                entries.push_back(narrow(e));
            }
        }
        FreeEnvironmentStringsW(block);
    }
    return entries;
}

// The job object holds the program's processes instead.
bool own_namespace_works(std::string &why_not)
{
    why_not = "Windows has no namespaces";
    return false;
}

std::string find_on_path(const std::string &name)
{
    if (name.find_first_of("/\\") != std::string::npos) {
        return name;
    }
    const std::wstring wide = widen(name);
    std::vector<std::wstring> suffixes;
    if (name.find('.') != std::string::npos) {
        suffixes.emplace_back();
    }
    std::wstring extensions = environment_variable(L"PATHEXT");
    if (extensions.empty()) {
        extensions = L".COM;.EXE";
    }
    for (const auto &extension : split(extensions)) {
        if (!is_batch_file(extension)) {
            suffixes.push_back(extension);
        }
    }
    for (const auto &dir : split(environment_variable(L"PATH"))) {
        const bool separated = dir.back() == L'\\' || dir.back() == L'/';
        for (const auto &suffix : suffixes) {
            const std::wstring candidate = dir + (separated ? L"" : L"\\") + wide + suffix;
            if (is_file(candidate)) {
                return narrow(candidate);
            }
        }
    }
    return name;
}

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

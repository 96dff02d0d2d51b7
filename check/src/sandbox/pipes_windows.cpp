// The overlapped pipes of a run's standard streams on Windows.
#include "sandbox/windows_pipes.hpp"

#include <atomic>
#include <string>

namespace check {

void Channel::close()
{
    // close() is called by start() on failure too, when nothing is pending; it then only lets the
    // handle go.
    if (pending) {
        // The operation must be over before its buffer and handle go.
        CancelIoEx(pipe.get(), &overlapped);
        DWORD ignored = 0;
        // CancelIoEx only asks for the cancel; TRUE makes this wait until the system no longer
        // writes to overlapped or buffer.
        GetOverlappedResult(pipe.get(), &overlapped, &ignored, TRUE);
        pending = false;
    }
    pipe.reset();
}

// A null data reads into buffer, which must hold size bytes; otherwise data is written, and it
// must stay in place until finish() no longer returns busy.
void Channel::start(const char *data, DWORD size)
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

Channel::Step Channel::finish(DWORD &bytes)
{
    bytes = 0;
    // FALSE asks without waiting, so a running operation comes back as busy and stays pending.
    if (GetOverlappedResult(pipe.get(), &overlapped, &bytes, FALSE)) {
        pending = false;
        return Step::done;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_IO_INCOMPLETE) {
        return Step::busy;
    }
    pending = false;
    // ERROR_MORE_DATA still brought bytes, so it counts as done; any other error ends the stream.
    return error == ERROR_MORE_DATA ? Step::done : Step::ended;
}

DWORD make_pipe(bool inbound, Channel &ours, Handle &theirs)
{
    static std::atomic<unsigned long> serial{0};
    // Process id, tick count and serial keep names apart, and FILE_FLAG_FIRST_PIPE_INSTANCE makes
    // creation fail where the name is already taken.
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
    // Only the program's end is inheritable; ours was created with null attributes, so a child
    // does not get it.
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

} // namespace check

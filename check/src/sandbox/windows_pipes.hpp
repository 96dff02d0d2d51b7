// The pipes of a run's standard streams on Windows: overlapped named pipes
// whose server ends are the runner's, each with its event.
#pragma once

#include "base/windows_api.hpp"
#include "sandbox/windows_handle.hpp"

#include <vector>

namespace check {

// How much a pipe holds, and a read or a write takes at once.
inline constexpr DWORD pipe_buffer = 65536;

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

    // Closes the pipe, once an operation under way is over.
    void close();

    // Starts a read, or a write of size bytes from data; closes the channel
    // where the pipe has ended.
    void start(const char *data, DWORD size);

    enum class Step { busy, done, ended };

    // Where the operation under way stands; bytes, what it moved.
    Step finish(DWORD &bytes);
};

// A pipe whose server end is ours, overlapped, and whose client end is for
// the child, inheritable. inbound: the child writes, we read.
DWORD make_pipe(bool inbound, Channel &ours, Handle &theirs);

} // namespace check

// Runs one program as a process under limits: its input fed through a pipe,
// its output and errors read through pipes, and its whole process tree
// ended with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace check {

struct Limits {
    double wall_seconds = 30;                // from the start, the wait for a prompt aside
    double cpu_seconds = 0;                  // 0: none
    std::uint64_t output_bytes = 16U << 20U; // for each stream
    std::uint64_t memory_bytes = 0;          // address space; 0: none
    int open_files = 0;                      // 0: none
};

enum class Stdin { data, open, closed, folder };
enum class Stdout { pipe, full, closed };

struct RunSpec {
    std::vector<std::string> argv; // argv[0] is a path or a name found on PATH
    std::string input;
    Stdin stdin_mode = Stdin::data;
    Stdout stdout_mode = Stdout::pipe;
    std::string wait_for;                 // the input goes in only once stdout holds this
    double wait_seconds = 0;              // after this the input goes in all the same
    std::string work_dir;                 // its working folder; empty: this one
    std::vector<std::string> environment; // NAME=value, on top of this one's
    Limits limits;
};

enum class End {
    exited,
    signaled,   // a signal ended it (a crash)
    timed_out,  // wall time
    cpu_time,   // processor time
    flooded,    // wrote more than it may to one stream
    not_started // could not be started at all
};

struct RunResult {
    End end = End::exited;
    int status = 0; // the exit status, or the signal's number
    std::string out;
    std::string err;
    std::string flooded_stream; // "standard output" or "standard error"
    std::string why_not_started;
    bool waited_in_vain = false; // wait_for never came, the input went in late
    double seconds = 0;
    double cpu_seconds = 0;
    long max_rss_kib = 0;
};

RunResult run_process(const RunSpec &spec);

// The path of a program named on PATH, or the name itself when it holds a
// slash or is not found.
std::string find_on_path(const std::string &name);

} // namespace check

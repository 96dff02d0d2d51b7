// What a run may use, how its streams are given, and how it ended: the
// facts a runner and a judge share.
#pragma once

#include <cstdint>
#include <string>

namespace check {

struct Limits {
    double wall_seconds = 30;                // from the start, the wait for a prompt aside
    double cpu_seconds = 0;                  // 0: none
    std::uint64_t output_bytes = 16U << 20U; // for each stream
    std::uint64_t memory_bytes = 0;          // address space; 0: none
    std::uint64_t file_bytes = 0;            // the largest file it may write; 0: no limit
    int open_files = 0;                      // 0: none
    int processes = 0; // processes and threads, where a box user runs it; 0: none
    // What its scratch folder may hold once it ends; 0: no limit.
    std::uint64_t scratch_bytes = 0;
    std::uint64_t scratch_files = 0;
    std::uint64_t shm_bytes = 0; // of /dev/shm, where it is the box's own
};

enum class Stdin { data, open, closed, folder };
enum class Stdout { pipe, full, closed };

enum class End {
    exited,
    signaled,    // a signal ended it (a crash)
    timed_out,   // wall time
    cpu_time,    // processor time
    flooded,     // wrote more than it may to one stream
    not_started, // could not be started at all
    lost         // the sandbox it ran in ended during the run
};

// Where a run's time went, in seconds, for a profile of the check (see
// --timings); nothing is judged by it. Steps a run did not take stay 0.
struct RunSteps {
    double sandbox = 0;    // its sandbox's start, to the runner's word: on a batch's first result
    double scratch = 0;    // its scratch folder made fresh before it, measured and emptied after
    double namespaces = 0; // from the fork to its init's first step in its namespaces
    double proc = 0;       // the init's /proc of its own, mounted
    double exec = 0;       // to the program's exec: its limits, its user, its filter
    double program = 0;    // from the exec until it ended
    double ending = 0;     // from its end to its init's: what it left ended, its namespaces gone
    double drain = 0;      // its pipes read after it ended
    double prompt = 0;     // its input held back for the prompt (within program)
};

// Each step by its name, in RunSteps' order: the runner's results and the
// check's --timings both walk them.
struct RunStep {
    const char *name;
    double RunSteps::*field;
};
inline constexpr RunStep run_steps[] = {{"sandbox", &RunSteps::sandbox},
                                        {"scratch", &RunSteps::scratch},
                                        {"namespaces", &RunSteps::namespaces},
                                        {"proc", &RunSteps::proc},
                                        {"exec", &RunSteps::exec},
                                        {"program", &RunSteps::program},
                                        {"ending", &RunSteps::ending},
                                        {"drain", &RunSteps::drain},
                                        {"prompt", &RunSteps::prompt}};

struct RunResult {
    End end = End::exited;
    int status = 0; // the exit status, or the signal's number
    std::string out;
    std::string err;
    std::string flooded_stream; // "standard output" or "standard error"
    std::string why_not_started;
    unsigned start_error = 0;    // where it was not started, the system's error code; 0: none known
    bool waited_in_vain = false; // wait_for never came, the input went in late
    double seconds = 0;
    double cpu_seconds = 0;
    long max_rss_kib = 0;
    int outlived = 0; // processes of the box user still there when it ended
    // What it left in its scratch folder (and /dev/shm), measured when it
    // ended: bytes as the disk holds them, and entries.
    std::uint64_t scratch_bytes = 0;
    std::uint64_t scratch_entries = 0;
    std::uint64_t shm_bytes = 0;
    std::string left_behind; // where what it left could not all be removed, why
    std::string collected;   // the file its run was to send back, where it made one
    RunSteps steps;
};

} // namespace check

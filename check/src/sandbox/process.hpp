// Runs one program as a process under limits: its input fed through a pipe,
// its output and errors read through pipes, and its whole process tree
// ended with it.
#pragma once

#include "model/run.hpp"
#include "sandbox/syscall_filter.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct Launch {
    std::vector<std::string> argv; // argv[0] is a path or a name found on PATH
    std::string input;
    Stdin stdin_mode = Stdin::data;
    Stdout stdout_mode = Stdout::pipe;
    std::string wait_for;    // the input goes in only once stdout holds this
    double wait_seconds = 0; // after this the input goes in all the same
    // Whether the program asleep in a read of its input, its prompt not come,
    // lets the input in at once; not under wine, whose own threads read it.
    bool reader_tells = true;
    std::string work_dir;                 // its working folder; empty: this one
    std::vector<std::string> environment; // NAME=value: all it gets, nothing of this one's
    Limits limits;
    // Where not 0, and this process may, the program runs as this user and
    // group, and every process of that user ends with the run.
    unsigned box_user = 0;
    // The box user is shared with other runs: its processes are not counted
    // nor ended, which the sandbox's process namespace does instead.
    bool box_user_shared = false;
    // What it leaves running when it ends is left to run: a server it starts.
    bool leave_running = false;
    // It runs in a process namespace of its own (and a user namespace of
    // its own where this process is not root), under an init of the
    // runner's that counts and ends what it leaves: it cannot see, signal
    // or trace the runner, and nothing it starts outlives it.
    bool own_namespace = false;
    // With own_namespace, its namespace has a network of its own too: only
    // a loopback, left down. Not where the sandbox it runs in has a network
    // of its own already (bubblewrap's, which holds nothing but the runs),
    // where a new one for each run costs more than the rest of its start.
    bool own_network = true;
    // With own_namespace, where given: every mount of the host is read-only
    // to it but this folder, in which it leaves what it leaves.
    std::string writable_only;
    // With own_namespace: mounts from which it starts no program, the
    // folders it may write.
    std::vector<std::string> no_exec;
    // Files it is given open for reading, as descriptors 3, 4 and on in this
    // order (bubblewrap copies them into the sandbox); not under an init of
    // its own.
    std::vector<std::string> pass_files;
    // Where given, its standard output goes here as it comes, within the
    // cap, and not into its result: the runner's results, too many to hold.
    std::function<void(std::string_view)> take_out;
    // A learner's program starts under the system-call filter (see
    // syscall_filter.hpp); the check's own under none.
    Filter filter = Filter::none;
};

// Makes the file or folder, and what a folder holds, the user's; with user
// 0, where the programs run as this process's user, changes nothing.
void give_to(const std::filesystem::path &path, unsigned user);

// When a run's input goes in at the latest (where it waits for a prompt),
// and when the run is stopped.
struct Deadlines {
    bool waits = false;
    std::chrono::steady_clock::time_point wait_until;
    std::chrono::steady_clock::time_point stop_at;
};
Deadlines deadlines_for(const Launch &launch, std::chrono::steady_clock::time_point start);

// Whether text is in out now that the last bytes added came, and was not
// before.
bool came_with_last(const std::string &out, std::size_t added, const std::string &text);

#ifdef _WIN32
// UTF-16 text, such as Windows gives, as UTF-8.
std::string narrow(const std::wstring &wide);
#endif

// Whether this process may run programs as another user (it is root).
bool may_use_box_user();

// The command line this program was started with, from main(): what the
// programs it runs must not see of it.
void keep_command_line(char **argv);

// Ends every process of the user (not 0): what an earlier check left.
void end_processes_of(unsigned user);

#ifndef _WIN32
// Empties the keyrings of the user (not 0) that outlive its processes: its
// user keyring, its user session keyring and, where the system has them,
// its persistent one. False where one could not be emptied (a program may
// take the user's own right to change it away).
bool clear_keys_of(unsigned user);

// Whether the user (0: this process's own) may open the file for reading.
bool opens_as(unsigned user, const std::string &file);
#endif

// Whether a program can be run in a namespace of its own here (see
// Launch::own_namespace); the reason where not.
bool own_namespace_works(std::string &why_not);

// Whether a run in a namespace of its own can be given the host read-only
// but for one folder (Launch::writable_only): Linux 5.12 or later.
bool host_read_only_works();

RunResult run_process(const Launch &launch);

// This process's own environment, NAME=value each: for a run of the
// project's own programs, which may have it all.
std::vector<std::string> this_environment();

// The path of a program named on PATH, or the name itself when it holds a
// slash or is not found.
std::string find_on_path(const std::string &name);

} // namespace check

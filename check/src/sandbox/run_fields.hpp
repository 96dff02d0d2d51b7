// The fields of a launch and of a run's result as the runner's JSON names
// them, one row each: runs.cpp writes and reads both from these tables
// alone, so that a field is sent both ways or not at all. Limits come from
// the limits' rows, a result's output from its bytes after the head.
#pragma once

#include "model/run.hpp"
#include "sandbox/process.hpp"
#include "sandbox/syscall_filter.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace check {

// How a text goes in the JSON: as it is, or two hex digits a byte, for
// bytes that need not be UTF-8.
enum class Coding { text, hex };

template <typename Owner>
using FieldOf = std::variant<bool Owner::*, int Owner::*, unsigned Owner::*, long Owner::*,
                             std::uint64_t Owner::*, double Owner::*, std::string Owner::*,
                             std::vector<std::string> Owner::*, End Owner::*, Stdin Owner::*,
                             Stdout Owner::*, Filter Owner::*>;

template <typename Owner> struct FieldRow {
    const char *json = nullptr;
    FieldOf<Owner> field;
    Coding coding = Coding::text;
};

inline const FieldRow<Launch> launch_fields[] = {
    {"argv", &Launch::argv},
    {"input", &Launch::input, Coding::hex},
    {"stdin", &Launch::stdin_mode},
    {"stdout", &Launch::stdout_mode},
    {"wait_for", &Launch::wait_for, Coding::hex},
    {"wait_seconds", &Launch::wait_seconds},
    {"reader_tells", &Launch::reader_tells},
    {"work_dir", &Launch::work_dir},
    {"environment", &Launch::environment},
    {"box_user", &Launch::box_user},
    {"box_user_shared", &Launch::box_user_shared},
    {"leave_running", &Launch::leave_running},
    {"own_namespace", &Launch::own_namespace},
    {"own_network", &Launch::own_network},
    {"writable_only", &Launch::writable_only},
    {"no_exec", &Launch::no_exec},
    {"filter", &Launch::filter},
};

// A result's head: all but its output, its errors, its file and its steps.
inline const FieldRow<RunResult> result_fields[] = {
    {"end", &RunResult::end},
    {"status", &RunResult::status},
    {"flooded_stream", &RunResult::flooded_stream},
    {"why_not_started", &RunResult::why_not_started},
    {"start_error", &RunResult::start_error},
    {"waited_in_vain", &RunResult::waited_in_vain},
    {"seconds", &RunResult::seconds},
    {"cpu_seconds", &RunResult::cpu_seconds},
    {"max_rss_kib", &RunResult::max_rss_kib},
    {"outlived", &RunResult::outlived},
    {"scratch_bytes", &RunResult::scratch_bytes},
    {"scratch_entries", &RunResult::scratch_entries},
    {"shm_bytes", &RunResult::shm_bytes},
    {"left_behind", &RunResult::left_behind},
};

} // namespace check

#include "model/limits.hpp"

#include "base/messages.hpp"

#include <utility>

namespace check {
namespace {

bool says(const std::string &err, const char *what) { return err.find(what) != std::string::npos; }

// The limits on memory, processes and open files end a program through its
// own failures: an allocation refused, a process not started, a file not
// opened. The quotas on its folder and /dev/shm are measured when it ends:
// it reached one where it left as much as it may hold.
bool memory_reached(const RunResult &run, const Limits &limits, bool ended_badly)
{
    return limits.memory_bytes > 0 && ended_badly &&
           (says(run.err, "bad_alloc") || says(run.err, "Cannot allocate memory") ||
            says(run.err, "out of memory"));
}

bool processes_reached(const RunResult &run, const Limits &limits, bool /*ended_badly*/)
{
    return limits.processes > 0 && run.outlived + 1 >= limits.processes;
}

bool open_files_reached(const RunResult &run, const Limits &limits, bool ended_badly)
{
    return limits.open_files > 0 && ended_badly && says(run.err, "Too many open files");
}

bool scratch_reached(const RunResult &run, const Limits &limits, bool /*ended_badly*/)
{
    return limits.scratch_bytes > 0 && run.scratch_bytes >= limits.scratch_bytes;
}

bool shm_reached(const RunResult &run, const Limits &limits, bool /*ended_badly*/)
{
    return limits.shm_bytes > 0 && run.shm_bytes >= limits.shm_bytes;
}

bool scratch_files_reached(const RunResult &run, const Limits &limits, bool /*ended_badly*/)
{
    return limits.scratch_files > 0 && run.scratch_entries > limits.scratch_files;
}

template <std::size_t count, std::size_t... i>
std::array<LimitRow, limit_count> as_array(const LimitRow (&rows)[count],
                                           std::index_sequence<i...> /*each*/)
{
    static_assert(count == limit_count, "limit_count: the table's rows");
    return {{rows[i]...}};
}

} // namespace

const std::array<LimitRow, limit_count> &limit_rows()
{
    using namespace texts;
    // In the order --help shows them; of those a run's failure or what it
    // left tells, the first reached is the one told.
    static const auto rows = as_array(
        {
            // Its default is the target's: 5 s, 10 s under wine.
            {"timeout", "--timeout", 0, Unit::seconds, false, &Limits::wall_seconds, "wall_seconds",
             true, &help_timeout, nullptr, End::timed_out, Fact::did_not_end, Verdict::timed_out},
            // Its default is as much as the wall time.
            {"cpu_time", "--cpu-time", 0, Unit::seconds, false, &Limits::cpu_seconds, "cpu_seconds",
             true, &help_cpu_time, nullptr, End::cpu_time, Fact::used_cpu, Verdict::timed_out},
            // wine reserves more address space than any limit a program needs.
            {"memory", "--memory", 256, Unit::mib, true, &Limits::memory_bytes, "memory_bytes",
             false, &help_memory, memory_reached, std::nullopt, Fact::memory, Verdict::memory},
            {"processes", "--processes", 16, Unit::count, true, &Limits::processes, "processes",
             true, &help_processes, processes_reached, std::nullopt, Fact::processes,
             Verdict::processes},
            {"output", "--output-limit", 1024, Unit::kib, true, &Limits::output_bytes,
             "output_bytes", true, &help_output, nullptr, End::flooded, Fact::flooded,
             Verdict::flooded},
            // Files it writes are capped like its streams, with no option of
            // its own: reaching it ends the program with a signal, a crash.
            {"file", nullptr, 0, Unit::kib, true, &Limits::file_bytes, "file_bytes", true, nullptr,
             nullptr, std::nullopt, Fact::signal, Verdict::crashed},
            {"open_files", "--open-files", 64, Unit::count, true, &Limits::open_files, "open_files",
             true, &help_open_files, open_files_reached, std::nullopt, Fact::open_files,
             Verdict::files},
            {"scratch", "--scratch-limit", 64, Unit::mib, true, &Limits::scratch_bytes,
             "scratch_bytes", true, &help_scratch, scratch_reached, std::nullopt,
             Fact::scratch_bytes, Verdict::scratch},
            {"shm", "--shm-limit", 16, Unit::mib, true, &Limits::shm_bytes, "shm_bytes", true,
             &help_shm, shm_reached, std::nullopt, Fact::shm_bytes, Verdict::scratch},
            {"scratch_files", "--scratch-files", 1000, Unit::count, true, &Limits::scratch_files,
             "scratch_files", true, &help_scratch_files, scratch_files_reached, std::nullopt,
             Fact::scratch_files, Verdict::scratch_files},
        },
        std::make_index_sequence<limit_count>{});
    return rows;
}

std::array<double, limit_count> limit_defaults()
{
    std::array<double, limit_count> values{};
    for (std::size_t i = 0; i < limit_count; ++i) {
        values.at(i) = limit_rows().at(i).fallback;
    }
    return values;
}

const LimitRow *limit_named(std::string_view name)
{
    for (const auto &row : limit_rows()) {
        if (name == row.name || (row.option != nullptr && name == row.option)) {
            return &row;
        }
    }
    return nullptr;
}

double in_limits(const LimitRow &row, double value)
{
    switch (row.unit) {
    case Unit::kib:
        return value * 1024;
    case Unit::mib:
        return value * 1024 * 1024;
    case Unit::seconds:
    case Unit::count:
        break;
    }
    return value;
}

void set_limit(Limits &limits, const LimitRow &row, double value)
{
    std::visit(
        [&](auto field) {
            using Value = std::remove_reference_t<decltype(limits.*field)>;
            limits.*field = static_cast<Value>(value);
        },
        row.field);
}

double limit_value(const Limits &limits, const LimitRow &row)
{
    return std::visit([&](auto field) { return static_cast<double>(limits.*field); }, row.field);
}

} // namespace check

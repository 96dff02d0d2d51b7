/*
 * Holds the fixed tables that give each verdict, each fact and each way a program was handed in
 * its name and its words, and looks a row up by its enum value. The tables are built while
 * compiling, by a helper that stops the build unless row n belongs to the enum's value n. The
 * row_of functions rest on that: they use the value itself as the index and search nothing. A
 * change to one of these enums therefore needs the same change, at the same place, in its table
 * here. The names in the rows also reach fact_name, verdict_name and, through them, alike_key.
 */
#include "model/verdicts.hpp"

#include "base/messages.hpp"

#include <stdexcept>
#include <utility>

namespace check {
namespace {

// A table of rows for an enum's values, as a std::array: a row for each
// value, in the enum's order, or the build fails (a constant expression
// cannot throw).
template <typename Row, typename Key, std::size_t count, std::size_t... i>
constexpr std::array<Row, count> in_enum_order(const Row (&rows)[count], Key Row::*key,
                                               std::index_sequence<i...> /*each*/)
{
    // With rows for values 0, 2, 1 the check stops at index 1, where it finds 2. A row given twice
    // or swapped is caught the same way, but a last row left out is not: rows 0 to n-2 still
    // match, so the count has to be checked apart.
    for (std::size_t at = 0; at < count; ++at) {
        if (static_cast<std::size_t>(rows[at].*key) != at) {
            throw std::logic_error("a row out of the enum's order");
        }
    }
    // A std::array can't be made from a plain array directly, so the indices in i copy the rows
    // one by one.
    return {{rows[i]...}};
}

// The caller names Row and expected, since a braced list has no type to deduce Row from; count is
// then deduced from the length of the list, and Key from the member pointer.
template <typename Row, std::size_t expected, typename Key, std::size_t count>
constexpr std::array<Row, count> in_enum_order(const Row (&rows)[count], Key Row::*key)
{
    static_assert(count == expected, "a row for each value");
    return in_enum_order(rows, key, std::make_index_sequence<count>{});
}

} // namespace

// The ranks run from 10, told first, to 90: timed_out (10) goes ahead of failed (90). The three
// verdicts with 0 are those is_failure leaves out, so 0 means no rank and not the worst.
const std::array<VerdictRow, verdict_count> &verdict_rows()
{
    using namespace texts;
    // In the enum's order; the ranks as the summary tells a program's
    // worst: time, output, the limits, then a crash, then wrong output, in
    // steps of 10, so that a new verdict goes between two.
    static constexpr auto rows = in_enum_order<VerdictRow, verdict_count>(
        {
            {Verdict::passed, "passed", 0, &cell_passed, &verdict_passed},
            // A program's cell counts its failures (cell_failed); a case's is this.
            {Verdict::failed, "failed", 90, &verdict_failed, &verdict_failed},
            {Verdict::timed_out, "timed_out", 10, &cell_timed_out, &cell_timed_out},
            {Verdict::flooded, "flooded", 20, &cell_flooded, &verdict_flooded},
            {Verdict::crashed, "crashed", 80, &cell_crashed, &cell_crashed},
            {Verdict::memory, "memory", 30, &cell_memory, &cell_memory},
            {Verdict::processes, "processes", 40, &cell_processes, &cell_processes},
            {Verdict::files, "files", 50, &cell_files, &cell_files},
            {Verdict::scratch, "scratch", 60, &cell_scratch, &cell_scratch},
            {Verdict::scratch_files, "scratch_files", 70, &cell_scratch_files, &cell_scratch_files},
            {Verdict::not_run, "not_run", 0, &verdict_not_run, &verdict_not_run},
            {Verdict::not_judged, "not_judged", 0, &verdict_not_judged, &verdict_not_judged},
        },
        &VerdictRow::verdict);
    // The table is static, so the reference stays good after the return.
    return rows;
}

// Of a row's two pointers to words just one is set: the second for the facts that carry a count
// (processes, open_files, scratch_files), the first for the others. Code that reads a row has to
// test which it has. The Carries value has to agree with what the enum says a Finding holds for
// that fact.
const std::array<FactRow, fact_count> &fact_rows()
{
    using namespace texts;
    // In the enum's order, which is the order the feedback tells them in.
    static constexpr auto rows = in_enum_order<FactRow, fact_count>(
        {
            {Fact::not_started, "not_started", Carries::text, &could_not_start, nullptr},
            {Fact::library_missing, "library_missing", Carries::library, &library_missing, nullptr},
            {Fact::other_processor, "other_processor", Carries::nothing, &other_processor, nullptr},
            {Fact::blocked, "blocked", Carries::nothing, &start_blocked, nullptr},
            {Fact::ended_sandbox, "ended_sandbox", Carries::nothing, &ended_sandbox, nullptr},
            {Fact::flooded, "flooded", Carries::flood, &flooded, nullptr},
            {Fact::waited_with_input_open, "waited_with_input_open", Carries::seconds,
             &waited_with_input_open, nullptr},
            {Fact::did_not_end, "did_not_end", Carries::seconds, &did_not_end, nullptr},
            {Fact::used_cpu, "used_cpu", Carries::seconds, &used_cpu, nullptr},
            {Fact::signal, "signal", Carries::signal, &crashed_signal, nullptr},
            {Fact::wine_crash, "wine_crash", Carries::text, &crashed_wine, nullptr},
            {Fact::exception, "exception", Carries::code, &crashed_exception, nullptr},
            {Fact::memcheck_error, "memcheck_error", Carries::nothing, &memcheck_error, nullptr},
            {Fact::status_nonzero_expected, "status_nonzero_expected", Carries::nothing,
             &status_nonzero_expected, nullptr},
            {Fact::status_not_zero, "status_not_zero", Carries::status, &status_zero_expected,
             nullptr},
            {Fact::memory, "memory", Carries::bytes, &used_memory, nullptr},
            {Fact::processes, "processes", Carries::count, nullptr, &started_processes},
            {Fact::open_files, "open_files", Carries::count, nullptr, &opened_files},
            {Fact::scratch_bytes, "scratch_bytes", Carries::bytes, &wrote_to_folder, nullptr},
            {Fact::shm_bytes, "shm_bytes", Carries::bytes, &wrote_to_shm, nullptr},
            {Fact::scratch_files, "scratch_files", Carries::count, nullptr, &made_files},
            {Fact::prompt_not_written, "prompt_not_written", Carries::expected, &prompt_not_written,
             nullptr},
            {Fact::stderr_differs, "stderr_differs", Carries::stderr_differs, &stderr_differs,
             nullptr},
            {Fact::stderr_not_empty, "stderr_not_empty", Carries::stderr_received,
             &stderr_not_empty, nullptr},
            {Fact::stdout_differs, "stdout_differs", Carries::difference, &stdout_differs, nullptr},
            // Its text is memcheck's log, shown after the line.
            {Fact::memcheck_report, "memcheck_report", Carries::text, &memcheck_report, nullptr},
        },
        &FactRow::fact);
    return rows;
}

// The row of ran has no words, so its pointer has to be tested before it is followed.
const std::array<HandedRow, handed_count> &handed_rows()
{
    using namespace texts;
    static constexpr auto rows = in_enum_order<HandedRow, handed_count>(
        {
            {Handed::not_handed_in, "not_handed_in", &cell_not_handed_in},
            {Handed::did_not_build, "did_not_build", &cell_did_not_build},
            {Handed::no_compiler, "no_compiler", &cell_no_compiler},
            {Handed::not_a_program, "not_a_program", &cell_not_a_program},
            {Handed::refused, "refused", &cell_refused},
            {Handed::ran, "ran", nullptr},
        },
        &HandedRow::handed);
    return rows;
}

const VerdictRow &row_of(Verdict verdict)
{
    // Verdict::crashed is 4 and so gets the fifth row, with rank 80. A value past the table's end
    // makes at() throw std::out_of_range instead of reading beyond it.
    return verdict_rows().at(static_cast<std::size_t>(verdict));
}

const FactRow &row_of(Fact fact) { return fact_rows().at(static_cast<std::size_t>(fact)); }

const HandedRow &row_of(Handed handed)
{
    return handed_rows().at(static_cast<std::size_t>(handed));
}

} // namespace check

// The stages of a check, as main() runs them: the hand-ins and what to do
// with them (plan), the compiles (build), the runs and their verdicts (run),
// and the report with the exit status. Each stage reads and adds to Check.
#pragma once

#include "app/options.hpp"
#include "app/timings.hpp"
#include "build/compile.hpp"
#include "intake/handins.hpp"
#include "judge/output_origin.hpp"
#include "model/outcome.hpp"
#include "sandbox/box.hpp"
#include "sandbox/work_folder.hpp"
#include "table/case_table.hpp"
#include "table/profile.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace check {

// One program of one learner to run: built, or handed in built.
struct Task {
    std::size_t learner;
    std::size_t program; // index in the table's programs
    std::filesystem::path file;
    // Its cases, where its runtime's type sizes make them other than the
    // target's (runtimes.hpp); else the check's own table.
    const CaseTable *table = nullptr;
    // It reads with a library of its own that is slow on a long number
    // (mingw-w64's scanf), not with the target's.
    bool own_scanf = false;
};

// What a check works on, from the options to the report.
struct Check {
    // Reads the table, finds the toolchain and the hand-ins, and opens the
    // box; throws where one cannot be had.
    Check(const Options &asked, const Profile &target, std::filesystem::path program);
    Check(const Check &) = delete;
    Check &operator=(const Check &) = delete;
    Check(Check &&) = delete;
    Check &operator=(Check &&) = delete;
    ~Check() = default;

    const Options &options;
    // Where the check's own lines go: standard error where standard output
    // is VPL's alone.
    std::ostream &out;
    const Profile &profile;
    Language language;
    std::filesystem::path self; // this program
    WorkFolder held;            // the work folder, held for the whole check
    std::filesystem::path work; // where the check keeps its work
    CaseTable table;
    // The table again for each runtime a program was built on, by its sizes.
    std::map<std::map<std::string, long>, CaseTable> runtime_tables;
    Compiler compiler;            // the target's toolchain, as found here
    std::vector<Skipped> skipped; // folders of a class that are no hand-in
    std::vector<Handin> handins;
    // What runs the batches in a sandbox, and where it is there.
    std::filesystem::path runner_file;
    std::filesystem::path runner;
    // Whether the compiler was tried, on a program of its own, before any
    // learner's: where there is a source to compile.
    bool compiler_probed = false;
    Box box;
    std::filesystem::path area; // where the box gives the programs their files
    Report report;
    std::vector<Task> to_build; // sources, in the plan's order
    std::vector<Task> tasks;    // programs to run, by learner and program
    // What each program's sources write to standard output, by learner and
    // program index: where a line of its output comes from.
    std::map<std::pair<std::size_t, std::size_t>, OutputCalls> output_calls;
    Timings timings; // where its time went, for --timings

    // The cases the task is judged on.
    [[nodiscard]] const CaseTable &table_of(const Task &t) const
    {
        return t.table != nullptr ? *t.table : table;
    }

    // Throws where the programs could read the instructor's cases.
    void keep_cases_from_programs();

    // What a run left that could not be removed: a sentence in the report,
    // never a stop for the class.
    void note_left(const std::filesystem::path &where, const std::string &why);
    std::mutex notes; // runs note side by side
};

// The small runner built beside this program (self), with the host's
// suffix whatever the target; throws, saying so, where it is missing.
std::filesystem::path runner_beside(const std::filesystem::path &self, Language language);

// The stages, in order.
void plan(Check &check);
void build(Check &check);
void run(Check &check);
int report_and_status(Check &check); // the exit status

// The whole check, its stages in order, for the target (its timeout where
// the options give none); the exit status, 2 where the check could not be
// made, with why on standard error.
int run_stages(Options options, const Profile &target, const std::filesystem::path &self);

// Why a file handed in as a built program is no program of the format, or
// empty where it is one.
std::string not_a_program(const std::filesystem::path &file, const ProgramFormat &expected,
                          Language language);

// A sandbox's tasks: a learner's programs where they share one, else one
// program; of its visible runs (memcheck's too), or of its instructor's
// cases alone.
struct RunGroup {
    std::vector<const Task *> tasks;
    bool instructor = false;
};

// The sandboxes in the order they run: every visible run of the check
// first, then each group's instructor's cases in a sandbox of its own (see
// sandbox/box.hpp). has_instructor_cases says which tasks have any.
std::vector<RunGroup> run_groups(const std::vector<Task> &tasks, bool share,
                                 const std::function<bool(const Task &)> &has_instructor_cases);

// Runs the tasks on so many threads, each task once; a task is told its
// number and the number of the thread, its slot.
template <typename Task> void in_parallel(std::size_t count, unsigned threads, Task task)
{
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1U, threads); ++t) {
        pool.emplace_back([&, t] {
            for (std::size_t i = next++; i < count; i = next++) {
                task(i, t);
            }
        });
    }
    for (auto &thread : pool) {
        thread.join();
    }
}

// Seconds since the start, to a tenth, as the language writes them.
std::string seconds_since(std::chrono::steady_clock::time_point start, Language language);

} // namespace check

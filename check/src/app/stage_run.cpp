// The runs: each program on its cases, in a sandbox of its own, and each
// run judged.
#include "app/stages.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "intake/program_image.hpp"
#include "judge/judge.hpp"
#include "report/command.hpp"
#include "report/words.hpp"
#include "sandbox/environment.hpp"
#include "sandbox/launch.hpp"
#include "sandbox/runs.hpp"
#include "sandbox/tree.hpp"
#include "sandbox/view.hpp"
#include "sandbox/wine.hpp"
#include "table/runtimes.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

namespace check {
namespace fs = std::filesystem;
namespace {

// A case's input as a file, in the inputs folder below folder.
fs::path input_of(const fs::path &folder, const std::string &program, const std::string &name)
{
    return folder / "inputs" / path_of(program + "." + name + ".in");
}

// What the runs share, whatever the task: the limits, the target's facts,
// wine and valgrind where they are used.
struct Runs {
    RunFacts facts;
    Wine wine;
    std::string valgrind; // empty where memcheck is not run
};

Limits run_limits(const Options &o, const Profile &profile)
{
    Limits limits;
    for (std::size_t i = 0; i < limit_count; ++i) {
        const LimitRow &row = limit_rows().at(i);
        set_limit(limits, row,
                  profile.wine && !row.under_wine ? 0 : in_limits(row, o.limits.at(i)));
    }
    // The processor time is as much as the time where not given; files it
    // writes are capped like its streams; wine itself keeps many files open.
    if (limits.cpu_seconds == 0) {
        limits.cpu_seconds = limits.wall_seconds;
    }
    limits.file_bytes = limits.output_bytes;
    limits.open_files = std::max(limits.open_files, static_cast<int>(profile.least_open_files));
    return limits;
}

// The limits of a run under memcheck, which makes a program many times
// slower and takes much address space of its own.
Limits memcheck_limits(Limits limits)
{
    limits.wall_seconds *= 4;
    limits.cpu_seconds *= 4;
    limits.memory_bytes *= 4;
    return limits;
}

// Where wine's prefix is kept between checks; empty for nowhere. Only where
// the runs are confined: they see it read-only, where unconfined programs
// of wine's user could change it for the checks after.
fs::path wine_cache(const Check &check)
{
    const std::string &asked = check.options.wine_cache;
    if (check.box.bwrap.empty() || asked == "none") {
        return {};
    }
    if (!asked.empty()) {
        return fs::absolute(path_of(asked));
    }
    if (check.box.box_users) {
        return "/var/cache/learner_check";
    }
    const char *cache_home = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    if (cache_home != nullptr && *cache_home == '/') {
        return fs::path(cache_home) / "learner_check";
    }
    if (home != nullptr && *home == '/') {
        return fs::path(home) / ".cache" / "learner_check";
    }
    return {};
}

Runs prepare_runs(const Check &check)
{
    const Profile &profile = check.profile;
    Runs runs;
    runs.facts.limits = run_limits(check.options, profile);
    runs.facts.prompt_wait = profile.prompt_wait;
    runs.facts.temp_variables = profile.temp_variables;
    std::vector<std::string> extra;
    if (profile.wine) {
        // A line of its own: neither the build's time nor the runs'.
        const auto wine_start = std::chrono::steady_clock::now();
        runs.wine = prepare_wine(check.area / "wineprefix", check.box.wine_user(), check.language,
                                 wine_cache(check));
        runs.facts.emulator = {runs.wine.wine};
        extra = runs.wine.environment;
        check.out << say(check.language, runs.wine.kept ? texts::wine_kept : texts::wine_prepared,
                         {seconds_since(wine_start, check.language)})
                  << std::endl;
    }
    runs.facts.environment = box_environment(Purpose::run, extra);
    const std::string valgrind = profile.memcheck ? find_on_path("valgrind") : "";
    if (valgrind.find('/') != std::string::npos) {
        runs.valgrind = valgrind;
    }
    return runs;
}

// Each case's input as a file, for a learner to run a program on, and for
// the runs where they lie elsewhere.
void write_inputs(const CaseTable &table, const fs::path &folder)
{
    fs::create_directories(folder / "inputs");
    for (const auto &[program, cases] : table.cases) {
        for (const auto &c : cases) {
            // The instructor's inputs are in no file a learner or a run
            // may read: the runner is sent them along.
            if (!c.instructor) {
                std::ofstream(input_of(folder, program, c.name), std::ios::binary) << c.input;
            }
        }
    }
    fs::permissions(folder / "inputs",
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

// What a run sees of the host: in a sandbox, copies of the runner, the
// program at /program and the inputs at /inputs; without one, themselves.
std::vector<Mount> run_mounts(const Box &box, const fs::path &program, const fs::path &inputs,
                              const fs::path &self, const fs::path &runner)
{
    if (box.bwrap.empty()) {
        return {{self, "", false}, {program.parent_path(), "", false}, {inputs, "", false}};
    }
    // Of the inputs only the program's own.
    std::vector<Mount> mounts = copied_files(inputs, inside::inputs);
    const std::string own = text_of(program.stem()) + ".";
    mounts.erase(std::remove_if(mounts.begin(), mounts.end(),
                                [&](const Mount &input) {
                                    return text_of(input.host.filename()).rfind(own, 0) != 0;
                                }),
                 mounts.end());
    mounts.push_back({self, text_of(runner), false, true, 0555});
    mounts.push_back(
        {program, text_of(fs::path(inside::program) / program.filename()), false, true, 0555});
    return mounts;
}

// Where one task's runs are: one sandbox for them all, as the user of the
// task's slot.
struct TaskBox {
    View view;
    fs::path runs; // below it, without a sandbox, each run's scratch folder
    bool sandboxed = false;
    unsigned user = 0;
    bool wine = false;
    bool own_namespace = false;
    bool writable_only = false;

    // Where a run of the program on the input sees them, with a scratch
    // folder of this name.
    [[nodiscard]] RunPlace place(const fs::path &program, const fs::path &input,
                                 const std::string &scratch) const
    {
        RunPlace p;
        p.program = view.inside(program);
        p.input_file = view.inside(input);
        p.work_dir = sandboxed ? std::string(inside::scratch) : text_of(runs / path_of(scratch));
        p.box_user = user;
        p.box_user_shared = wine;
        p.own_namespace = own_namespace;
        p.own_network = !sandboxed;
        p.filter = filter_for_learners();
        if (writable_only) {
            p.writable_only = text_of(runs);
        }
        if (sandboxed && own_namespace) {
            // What the sandbox lets a run write.
            p.no_exec = {inside::scratch, "/dev/shm"};
        }
        return p;
    }
};

// What the sandbox sees besides the system: the runner, the programs, their
// inputs, a scratch folder of its own at /scratch and a /dev/shm of its
// own; under wine the prefix too. Without one, each case has a fresh
// scratch folder in the box's area.
TaskBox task_box(const Check &check, const Runs &runs, const RunGroup &group, unsigned slot)
{
    const std::vector<const Task *> &tasks = group.tasks;
    const Limits &limits = runs.facts.limits;
    const Box &box = check.box;
    const fs::path &area = check.area;
    std::vector<Mount> mounts;
    std::string name = "h" + std::to_string(tasks.front()->learner + 1);
    for (const Task *t : tasks) {
        for (auto &mount :
             run_mounts(box, t->file, area / "inputs", check.runner_file, check.runner)) {
            const bool seen = std::any_of(mounts.begin(), mounts.end(), [&](const Mount &m) {
                return m.host == mount.host && m.inside == mount.inside;
            });
            if (!seen) {
                mounts.push_back(std::move(mount));
            }
        }
        name += "." + check.table.programs[t->program];
    }
    if (group.instructor) {
        name += ".instructor";
    }
    if (check.profile.wine) {
        mounts.push_back({runs.wine.prefix, text_of(runs.wine.prefix), false});
    }
    TaskBox tb;
    tb.view = make_view(box, mounts);
    tb.runs = area / "runs" / name;
    tb.sandboxed = !box.bwrap.empty();
    if (tb.sandboxed) {
        tb.view.scratch = inside::scratch;
        // A little more than the quota, so that a run that reaches it can
        // be told from one that stays within.
        tb.view.scratch_bytes = limits.scratch_bytes + (1U << 20U);
        tb.view.shm_bytes = limits.shm_bytes + (1U << 20U);
    }
    tb.user = box.run_user(slot);
    tb.wine = check.profile.wine;
    // Under wine the runs share wine's server, which must see them as they
    // are: their processes end with the sandbox instead.
    tb.own_namespace = box.own_namespace && !check.profile.wine;
    // Unconfined, a run may write only below its sandbox's folder, removed
    // after it, and start nothing from there: every other folder of the
    // host is read-only to it, the world-writable ones too, so that nothing
    // is left there for a later run or check.
    tb.writable_only = !tb.sandboxed && tb.own_namespace && box.read_only_host;
    return tb;
}

// The task's batch: each case, then memcheck on the advice case where it
// runs; or, for the instructor's sandbox, the instructor's cases alone.
// order gets the case of each run.
Batch task_batch(const Check &check, const Runs &runs, const Task &t, const TaskBox &tb,
                 bool instructor, std::vector<const Case *> &order)
{
    const auto &program = check.table.programs[t.program];
    const CaseTable &table = check.table_of(t);
    const fs::path &area = check.area;
    Batch batch;
    batch.own_shm = tb.sandboxed;
    for (const auto &c : table.cases.at(program)) {
        if (c.instructor != instructor) {
            continue;
        }
        RunPlace place = tb.place(t.file, input_of(area, program, c.name),
                                  program + "." + std::to_string(order.size()));
        if (c.instructor) {
            place.input_file.clear();
        }
        batch.runs.push_back(launch_for(c, runs.facts, place));
        order.push_back(&c);
    }
    if (check.profile.wine) {
        batch.before.argv = {runs.wine.wineserver, "-p"};
        batch.before.environment = runs.facts.environment;
        batch.before.box_user = tb.user;
        batch.before.box_user_shared = true;
        batch.before.leave_running = true;
        batch.before.limits.wall_seconds = 30;
        // The server the programs talk to, under their filter too.
        batch.before.filter = filter_for_learners();
    }
    // What memcheck finds on a case where nothing is stored is advice: a
    // leak is no finding here.
    const std::string &advice_case = table.memcheck_advice.at(program);
    const Case *c =
        advice_case.empty() || instructor ? nullptr : find_case(table, program + "." + advice_case);
    if (!runs.valgrind.empty() && c != nullptr) {
        const RunPlace place =
            tb.place(t.file, input_of(area, program, c->name), program + ".memcheck");
        RunFacts facts = runs.facts;
        facts.limits = memcheck_limits(facts.limits);
        batch.runs.push_back(
            launch_for(*c, facts, place, {runs.valgrind, place.work_dir + "/memcheck.log", false}));
        order.push_back(c);
    }
    return batch;
}

// Where Windows looks for the DLLs of a run's program: its folder, and the
// run's PATH, which holds only the system's folders.
std::vector<fs::path> library_folders(const fs::path &program)
{
    std::vector<fs::path> folders{program.parent_path()};
#ifdef _WIN32
    const char *root = std::getenv("SystemRoot");
    const fs::path system = path_of(root != nullptr ? root : "C:\\Windows");
    folders.push_back(system / "System32");
    folders.push_back(system);
#endif
    return folders;
}

// How many of the task's cases run in its visible sandbox, or in its
// instructor's one: the runs after them are memcheck's.
std::size_t cases_of(const Check &check, const Task &t, bool instructor)
{
    const auto &cases = check.table_of(t).cases.at(check.table.programs[t.program]);
    return static_cast<std::size_t>(std::count_if(
        cases.begin(), cases.end(), [&](const Case &c) { return c.instructor == instructor; }));
}

// The run of the task's r-th case judged.
Judgement judge_run(const Check &check, const Task &t, const std::vector<const Case *> &order,
                    const Batch &batch, std::size_t r, const RunResult &result, bool instructor)
{
    JudgeContext context;
    context.mode = Mode::learner;
    context.wine = check.profile.wine;
    context.memcheck = r >= cases_of(check, t, instructor);
    context.own_scanf = t.own_scanf;
    // Only Windows ends a program with the loader's status: wine keeps its low byte.
    const bool no_dll = (result.end == End::exited && !context.wine &&
                         static_cast<unsigned>(result.status) == dll_not_found) ||
                        (result.end == End::not_started && result.start_error == 126);
    if (no_dll && check.profile.program.format == Executable::pe) {
        context.missing_library =
            first_missing_import(read_program_image(t.file), library_folders(t.file));
    }
    return judge(*order[r], result, batch.runs[r].launch.limits, context);
}

// Each run's verdict into the learner's outcome, with the advice it gives;
// a run the batch did not get to is not run. A run judged as it came has
// its judgement in judged.
void judge_task(Check &check, const Task &t, const std::vector<const Case *> &order,
                const Batch &batch, const std::vector<RunResult> &results,
                std::vector<std::optional<Judgement>> judged, bool instructor)
{
    const auto &program = check.table.programs[t.program];
    const std::size_t cases = cases_of(check, t, instructor);
    auto &outcome = check.report.learners[t.learner].programs[t.program];
    for (std::size_t r = 0; r < order.size(); ++r) {
        const Case &c = *order[r];
        const bool memcheck_run = r >= cases;
        const bool told = !memcheck_run && c.advice.empty();
        if (r >= results.size()) {
            if (told) {
                CaseOutcome skipped;
                skipped.name = c.name;
                skipped.title = c.title;
                // An instructor's case is passed or failed, whatever
                // stopped it.
                skipped.verdict = c.instructor ? Verdict::failed : Verdict::not_run;
                skipped.instructor = c.instructor;
                outcome.cases.push_back(skipped);
            }
            continue;
        }
        if (r >= judged.size() || !judged[r]) {
            judged.resize(std::max(judged.size(), r + 1));
            judged[r] = judge_run(check, t, order, batch, r, results[r], instructor);
        }
        const Judgement &j = *judged[r];
        if (!j.advice.empty() && std::find(outcome.advice.begin(), outcome.advice.end(),
                                           j.advice) == outcome.advice.end()) {
            outcome.advice.push_back(j.advice);
        }
        if (told) {
            outcome.cases.push_back(j.outcome);
            if (outcome.cases.back().verdict != Verdict::passed && !c.instructor) {
                const CaseCommand made = command_for(c, program, check.profile.shell);
                outcome.cases.back().command = made.lines;
                outcome.cases.back().input_holds = made.holds;
            }
        }
    }
}

// Tasks that share one sandbox, one after another in it, each judged. Where
// a run ends the sandbox, its program's later cases are not run, and the
// tasks after it run again in a new one: one program costs the others
// nothing.
// The tasks' batches, and all of them as one batch, each task's runs
// starting at its `starts`.
struct Assembled {
    std::vector<std::vector<const Case *>> orders; // each task's cases, in its runs' order
    std::vector<Batch> batches;
    Batch all;
};

Assembled assemble_batches(Check &check, const Runs &runs, const std::vector<const Task *> &tasks,
                           const TaskBox &tb, bool instructor)
{
    Assembled a;
    a.orders.resize(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        a.batches.push_back(task_batch(check, runs, *tasks[i], tb, instructor, a.orders[i]));
        if (i == 0) {
            a.all = a.batches.front();
            a.all.runs.clear();
        }
        a.all.starts.push_back(a.all.runs.size());
        for (const auto &r : a.batches.back().runs) {
            a.all.runs.push_back(r);
        }
    }
    return a;
}

// Which task run `next` of the whole batch is for.
std::size_t task_of_run(const Batch &all, std::size_t next)
{
    return static_cast<std::size_t>(std::upper_bound(all.starts.begin(), all.starts.end(), next) -
                                    all.starts.begin() - 1);
}

// The time a run and its judging took, as a case's or a memcheck run's.
void record_timing(Check &check, const Task &task, std::size_t r, const RunResult &result,
                   bool instructor, std::chrono::steady_clock::time_point began)
{
    const bool memcheck = r >= cases_of(check, task, instructor);
    check.timings.add(
        memcheck ? Timed::memcheck : Timed::run, result.steps,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

// What the runs left, noted; the runs' folder removed where no sandbox
// held it.
void clean_up(Check &check, const TaskBox &tb, const std::vector<RunResult> &results)
{
    if (!tb.sandboxed) {
        check.note_left(tb.runs, remove_tree(tb.runs, false));
    }
    for (const auto &r : results) {
        check.note_left(tb.runs, r.left_behind);
    }
}

// Each task its judgement from its runs; the tasks to run again.
std::vector<const Task *> judge_results(Check &check, const std::vector<const Task *> &tasks,
                                        const Assembled &a,
                                        std::vector<std::optional<Judgement>> &judged,
                                        const std::vector<RunResult> &results, bool instructor)
{
    // A program the sandbox did not get to, because one before it ended
    // the sandbox, runs again in a new one; one it did, as it ran.
    const auto parts = split_results(a.all, results);
    std::vector<const Task *> again;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (i > 0 && parts[i].empty()) {
            again.push_back(tasks[i]);
        }
        else {
            const auto first = judged.begin() + static_cast<std::ptrdiff_t>(a.all.starts[i]);
            const auto end = i + 1 < tasks.size()
                                 ? judged.begin() + static_cast<std::ptrdiff_t>(a.all.starts[i + 1])
                                 : judged.end();
            judge_task(check, *tasks[i], a.orders[i], a.batches[i], parts[i], {first, end},
                       instructor);
        }
    }
    return again;
}

void run_tasks(Check &check, const Runs &runs, const RunGroup &group, unsigned slot)
{
    std::vector<const Task *> tasks = group.tasks;
    const bool instructor = group.instructor;
    while (!tasks.empty()) {
        const TaskBox tb = task_box(check, runs, {tasks, instructor}, slot);
        const Assembled a = assemble_batches(check, runs, tasks, tb, instructor);
        const Batch &all = a.all;
        if (!tb.sandboxed) {
            fs::create_directories(tb.runs);
            give_to(tb.runs, tb.user);
        }
        // Each run judged as it comes, and only what a run keeps of its
        // output kept: the batches side by side would hold all of theirs.
        std::vector<std::optional<Judgement>> judged(all.runs.size());
        std::size_t next = 0;
        const auto judge_as_it_comes = [&](RunResult &result) {
            if (next < all.runs.size()) {
                const std::size_t task = task_of_run(all, next);
                const std::size_t r = next - all.starts[task];
                const auto began = std::chrono::steady_clock::now();
                judged[next] = judge_run(check, *tasks[task], a.orders[task], a.batches[task], r,
                                         result, instructor);
                record_timing(check, *tasks[task], r, result, instructor, began);
            }
            next = next_run(all, next, result);
            result.out.clear();
            result.out.shrink_to_fit();
            result.err.clear();
            result.err.shrink_to_fit();
        };
        const auto results =
            run_batch_inside(sandbox_words(check.box, tb.view), tb.view.inside(check.runner_file),
                             all, box_environment(Purpose::run, {}),
                             sandbox_files(check.box, tb.view), judge_as_it_comes);
        clean_up(check, tb, results);
        tasks = judge_results(check, tasks, a, judged, results, instructor);
    }
}

// Each Windows program judged by the type sizes of the C runtime it was
// built on, as its imports say (msvcrt.dll, the UCRT of Visual Studio),
// not by the target's: the rest of its cases are the target's; and what
// it reads with.
void judge_by_runtimes(Check &check)
{
    if (check.profile.program.format != Executable::pe) {
        return;
    }
    for (auto &t : check.tasks) {
        const ProgramImage image = read_program_image(t.file);
        if (reads_with_own_scanf(image)) {
            t.own_scanf = true;
            check.report.learners[t.learner].programs[t.program].own_scanf = true;
        }
        const auto runtime = runtime_of(image);
        if (!runtime) {
            continue;
        }
        auto table = check.runtime_tables.find(runtime->sizes);
        if (table == check.runtime_tables.end()) {
            Target target = check.profile.target;
            target.sizes = runtime->sizes;
            target.reference_sizes = false;
            table = check.runtime_tables
                        .emplace(runtime->sizes,
                                 load_case_table(check.options.table, Mode::learner, target,
                                                 check.language, "", check.options.cases))
                        .first;
        }
        t.table = &table->second;
        if (!reference_runtime(*runtime)) {
            auto &outcome = check.report.learners[t.learner].programs[t.program];
            outcome.runtime = {runtime->library, runtime->machine};
        }
    }
}

// Each output line that differs traced to the one call of the learner's
// source that can have written it; none for a program handed in built.
void note_sources(Check &check)
{
    for (const auto &t : check.tasks) {
        const auto calls = check.output_calls.find({t.learner, t.program});
        if (calls == check.output_calls.end()) {
            continue;
        }
        for (auto &c : check.report.learners[t.learner].programs[t.program].cases) {
            for (auto &f : c.findings) {
                const auto &d = f.difference;
                const auto line = static_cast<std::size_t>(d.line);
                if (f.fact != Fact::stdout_differs || line == 0 || line > d.received.size() ||
                    (line <= d.received_cut.size() && d.received_cut[line - 1] > 0)) {
                    continue;
                }
                std::string_view text = d.received[line - 1];
                const bool ended = !text.empty() && text.back() == '\n';
                if (ended) {
                    text.remove_suffix(1);
                }
                f.source = origin_of(calls->second, text, ended);
            }
        }
    }
}

} // namespace

std::vector<RunGroup> run_groups(const std::vector<Task> &tasks, bool share,
                                 const std::function<bool(const Task &)> &has_instructor_cases)
{
    std::vector<RunGroup> visible;
    std::vector<RunGroup> instructor;
    for (const auto &t : tasks) {
        if (share && !visible.empty() && visible.back().tasks.front()->learner == t.learner) {
            visible.back().tasks.push_back(&t);
        }
        else {
            visible.push_back({{&t}, false});
        }
        if (!has_instructor_cases(t)) {
            continue;
        }
        if (share && !instructor.empty() && instructor.back().tasks.front()->learner == t.learner) {
            instructor.back().tasks.push_back(&t);
        }
        else {
            instructor.push_back({{&t}, true});
        }
    }
    visible.insert(visible.end(), instructor.begin(), instructor.end());
    return visible;
}

void run(Check &check)
{
    const Language language = check.language;
    const auto &handins = check.handins;
    judge_by_runtimes(check);
    const Runs runs = prepare_runs(check);
    for (const auto &folder : {check.work, check.area}) {
        write_inputs(check.table, folder);
    }
    // Each learner named once, in order, as their runs begin: learners
    // with nothing to run too.
    std::mutex progress;
    std::size_t announced = 0;
    auto announce_up_to = [&](std::size_t count) {
        const std::lock_guard<std::mutex> lock(progress);
        for (; announced < count; ++announced) {
            check.out << say(language, texts::learner_of,
                             {number(language, announced + 1), number(language, handins.size()),
                              shown_name(handins[announced].name)})
                      << std::endl;
        }
    };
    const auto run_start = std::chrono::steady_clock::now();
    // A learner's programs share one sandbox under wine, where a sandbox's
    // first run starts wine's session, which takes longer than all the runs
    // after it; and where there are learners enough to keep every slot
    // busy, so that a sandbox's start is paid once for all three. With
    // fewer, each program has a sandbox of its own, side by side.
    const unsigned slots = check.options.jobs * 2;
    const bool share = check.profile.wine || handins.size() >= slots;
    const auto groups =
        run_groups(check.tasks, share, [&](const Task &t) { return cases_of(check, t, true) > 0; });
    const auto instructor =
        std::find_if(groups.begin(), groups.end(), [](const RunGroup &g) { return g.instructor; });
    const auto visible = static_cast<std::size_t>(instructor - groups.begin());
    in_parallel(visible, slots, [&](std::size_t i, unsigned slot) {
        announce_up_to(groups[i].tasks.front()->learner + 1);
        run_tasks(check, runs, groups[i], slot);
    });
    announce_up_to(handins.size());
    // The time a learner is told is the visible runs' alone: the
    // instructor's cases run after it is taken.
    const std::string seconds = seconds_since(run_start, language);
    in_parallel(groups.size() - visible, slots, [&](std::size_t i, unsigned slot) {
        run_tasks(check, runs, groups[visible + i], slot);
    });
    check.out << say(language, texts::ran, check.tasks.size(), {seconds}) << std::endl;
    note_sources(check);
    if (check.profile.wine) {
        stop_wine(runs.wine);
    }
}

} // namespace check

// The runs: each program on its cases, in a sandbox of its own, and each
// run judged.
#include "stages.hpp"

#include "command.hpp"
#include "files.hpp"
#include "judge.hpp"
#include "messages.hpp"
#include "report.hpp"
#include "runs.hpp"
#include "tree.hpp"
#include "wine.hpp"

#include <fstream>
#include <iostream>

namespace check {
namespace fs = std::filesystem;
namespace {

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

} // namespace

void run(Check &check)
{
    const Options &o = check.options;
    const Profile &profile = check.profile;
    const Language language = check.language;
    const auto &handins = check.handins;
    const auto &table = check.table;
    const Box &box = check.box;
    const fs::path &area = check.area;
    const fs::path &work = check.work;
    Report &report = check.report;
    const auto &tasks = check.tasks;
    const fs::path &runner_file = check.runner_file;
    const fs::path &runner = check.runner;
    Limits run_limits;
    run_limits.wall_seconds = o.timeout;
    run_limits.cpu_seconds = o.cpu_time > 0 ? o.cpu_time : o.timeout;
    run_limits.output_bytes = std::uint64_t{o.output} << 10U;
    // Files it writes are capped like its streams.
    run_limits.file_bytes = run_limits.output_bytes;
    run_limits.open_files = static_cast<int>(std::max(o.open_files, profile.least_open_files));
    run_limits.processes = static_cast<int>(o.processes);
    run_limits.memory_bytes = profile.memory_limit ? std::uint64_t{o.memory} << 20U : 0;
    run_limits.scratch_bytes = std::uint64_t{o.scratch} << 20U;
    run_limits.scratch_files = o.scratch_files;
    run_limits.shm_bytes = std::uint64_t{o.shm} << 20U;
    std::vector<std::string> emulator;
    std::vector<std::string> environment;
    Wine wine;
    if (profile.wine) {
        // A line of its own: neither the build's time nor the runs'.
        const auto wine_start = std::chrono::steady_clock::now();
        wine = prepare_wine(area / "wineprefix", box.wine_user(), language);
        emulator = {wine.wine};
        environment = wine.environment;
        std::cout << say(language, texts::wine_prepared, {seconds_since(wine_start, language)})
                  << std::endl;
    }
    // Each case's input as a file, for a learner to run a program on,
    // and for the runs where they lie elsewhere.
    for (const auto &folder : {work, area}) {
        fs::create_directories(folder / "inputs");
        for (const auto &[program, cases] : table.cases) {
            for (const auto &c : cases) {
                std::ofstream(folder / "inputs" / (program + "." + c.name + ".in"),
                              std::ios::binary)
                    << c.input;
            }
        }
        fs::permissions(folder / "inputs",
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    const std::string valgrind = profile.memcheck ? find_on_path("valgrind") : "";
    const bool memcheck = valgrind.find('/') != std::string::npos;

    const Shell shell = profile.shell;
    // Each learner named once, in order, as their runs begin: learners
    // with nothing to run too.
    std::mutex progress;
    std::size_t announced = 0;
    auto announce_up_to = [&](std::size_t count) {
        const std::lock_guard<std::mutex> lock(progress);
        for (; announced < count; ++announced) {
            std::cout << say(language, texts::learner_of,
                             {std::to_string(announced + 1), std::to_string(handins.size()),
                              shown_name(handins[announced].name)})
                      << std::endl;
        }
    };
    auto run_task = [&](std::size_t i, unsigned slot) {
        const Task &t = tasks[i];
        announce_up_to(t.learner + 1);
        const auto &program = table.programs[t.program];
        const auto &cases = table.cases.at(program);
        const auto h = "h" + std::to_string(t.learner + 1);
        // What the sandbox sees besides the system: the runner, the
        // program, the inputs, a scratch folder of its own at /scratch
        // and a /dev/shm of its own; under wine the prefix too. Without
        // one, each case has a fresh scratch folder in the box's area.
        std::vector<Mount> mounts = run_mounts(box, t.file, area / "inputs", runner_file, runner);
        if (profile.wine) {
            mounts.push_back({area / "wineprefix", text_of(area / "wineprefix"), false});
        }
        View view = make_view(box, mounts);
        const fs::path runs = area / "runs" / (h + "." + program);
        const bool sandboxed = !box.bwrap.empty();
        if (sandboxed) {
            view.scratch = inside::scratch;
            // A little more than the quota, so that a run that reaches
            // it can be told from one that stays within.
            view.scratch_bytes = run_limits.scratch_bytes + (1U << 20U);
            view.shm_bytes = run_limits.shm_bytes + (1U << 20U);
        }
        auto scratch_for = [&](const std::string &name) {
            return sandboxed ? std::string(inside::scratch) : text_of(runs / name);
        };
        const unsigned user = box.run_user(slot);
        // Under wine the runs share wine's server, which must see them as
        // they are: their processes end with the sandbox instead.
        const bool own_namespace = box.own_namespace && !profile.wine;

        const Limits &limits = run_limits;
        Batch batch;
        batch.own_shm = sandboxed;
        std::vector<const Case *> order;
        for (const auto &c : cases) {
            CaseRun run;
            run.launch.argv = emulator;
            run.launch.argv.push_back(view.inside(t.file));
            run.input_file = view.inside(area / "inputs" / (program + "." + c.name + ".in"));
            run.launch.stdin_mode = c.stdin_state;
            run.launch.stdout_mode = c.stdout_state;
            run.launch.wait_for = c.wait_for;
            run.launch.wait_seconds = profile.prompt_wait;
            run.launch.work_dir = scratch_for(std::to_string(order.size()));
            // Temporary files go to the scratch folder, the one place it
            // may write.
            std::vector<std::string> extra = environment;
            for (const auto &variable : profile.temp_variables) {
                extra.push_back(variable + "=" + run.launch.work_dir);
            }
            run.launch.environment = box_environment(Purpose::run, extra);
            run.launch.limits = limits;
            run.launch.box_user = user;
            run.launch.box_user_shared = profile.wine;
            run.launch.own_namespace = own_namespace;
            batch.runs.push_back(std::move(run));
            order.push_back(&c);
        }
        if (profile.wine) {
            batch.before.argv = {wine.wineserver, "-p"};
            batch.before.environment = box_environment(Purpose::run, environment);
            batch.before.box_user = user;
            batch.before.box_user_shared = true;
            batch.before.leave_running = true;
            batch.before.limits.wall_seconds = 30;
        }
        // What memcheck finds on a case where nothing is stored is advice.
        const std::string &advice_case = table.memcheck_advice.at(program);
        if (memcheck && !advice_case.empty()) {
            const Case *c = find_case(table, program + "." + advice_case);
            if (c != nullptr) {
                CaseRun run;
                const std::string dir = scratch_for("memcheck");
                run.launch.argv = {valgrind, "--error-exitcode=99",
                                   "--log-file=" + dir + "/memcheck.log", view.inside(t.file)};
                run.input_file =
                    view.inside(area / "inputs" / (program + "." + advice_case + ".in"));
                run.launch.work_dir = dir;
                run.launch.environment = box_environment(Purpose::run, {"TMPDIR=" + dir});
                run.launch.limits = limits;
                run.launch.box_user = user;
                run.launch.own_namespace = own_namespace;
                // memcheck makes a program many times slower, and
                // takes much address space of its own.
                run.launch.limits.wall_seconds *= 4;
                run.launch.limits.cpu_seconds *= 4;
                run.launch.limits.memory_bytes *= 4;
                batch.runs.push_back(std::move(run));
                order.push_back(c);
            }
        }
        if (!sandboxed) {
            fs::create_directories(runs);
            give_to(runs, user);
        }
        const auto results =
            run_batch_inside(sandbox_words(box, view), view.inside(runner_file), batch,
                             box_environment(Purpose::run, {}), sandbox_files(box, view));
        if (!sandboxed) {
            check.note_left(runs, remove_tree(runs, false));
        }
        for (const auto &r : results) {
            check.note_left(runs, r.left_behind);
        }

        auto &outcome = report.learners[t.learner].programs[t.program];
        JudgeContext context;
        context.mode = Mode::learner;
        context.wine = profile.wine;
        for (std::size_t r = 0; r < order.size(); ++r) {
            const Case &c = *order[r];
            const bool memcheck_run = r >= cases.size();
            if (r >= results.size()) {
                if (!memcheck_run && c.advice.empty()) {
                    CaseOutcome skipped;
                    skipped.name = c.name;
                    skipped.verdict = Verdict::not_run;
                    outcome.cases.push_back(skipped);
                }
                continue;
            }
            context.memcheck = memcheck_run;
            const auto j = judge(c, results[r], batch.runs[r].launch.limits, context);
            if (!j.advice.empty() && std::find(outcome.advice.begin(), outcome.advice.end(),
                                               j.advice) == outcome.advice.end()) {
                outcome.advice.push_back(j.advice);
            }
            if (!memcheck_run && c.advice.empty()) {
                outcome.cases.push_back(j.outcome);
                if (outcome.cases.back().verdict != Verdict::passed) {
                    outcome.cases.back().command = command_for(
                        c, program, work / "inputs" / (program + "." + c.name + ".in"), shell);
                }
            }
        }
    };
    const auto run_start = std::chrono::steady_clock::now();
    in_parallel(tasks.size(), o.jobs * 2, run_task);
    announce_up_to(handins.size());
    std::cout << say(language, texts::ran, tasks.size(), {seconds_since(run_start, language)})
              << std::endl;
    if (profile.wine) {
        stop_wine(wine);
    }
}

} // namespace check

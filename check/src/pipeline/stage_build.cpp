// The build: each learner's sources copied and compiled in a box of their
// own, as the examples are compiled.
#include "stages.hpp"

#include "files.hpp"
#include "intake.hpp"
#include "messages.hpp"

#include <iostream>

namespace check {
namespace fs = std::filesystem;
namespace {

// What a compile sees of the host: in a sandbox, copies of the hand-in's
// files at /handin and of the runner, and a tmpfs at /out for what it
// makes; without one, the folders themselves.
std::vector<Mount> compile_mounts(const Box &box, const fs::path &sources, const fs::path &out,
                                  const fs::path &self, const fs::path &runner)
{
    if (box.bwrap.empty()) {
        return {{sources, "", false}, {out, "", true}, {self, "", false}};
    }
    std::vector<Mount> mounts = copied_files(sources, inside::handin);
    mounts.push_back({self, text_of(runner), false, true, 0555});
    mounts.push_back({sources, inside::handin, false, false, 0, true});
    mounts.push_back({out, inside::out, false, false, 0, true});
    return mounts;
}

} // namespace

void build(Check &check)
{
    const Options &o = check.options;
    const Language language = check.language;
    const auto says = [language](const Words &words) { return say(language, words); };
    const auto &handins = check.handins;
    const auto &table = check.table;
    const auto &toolchain = check.toolchain;
    const Box &box = check.box;
    const fs::path &area = check.area;
    Report &report = check.report;
    auto &to_build = check.to_build;
    auto &tasks = check.tasks;
    const fs::path &runner_file = check.runner_file;
    const fs::path &runner = check.runner;
    check.out << says(texts::building) << std::endl;
    for (std::size_t k = 0; k < handins.size(); ++k) {
        const fs::path copy = area / "sources" / ("h" + std::to_string(k + 1));
        note_refused(report.learners[k], copy_sources(handins[k].folder, copy, handins[k].built));
    }
    // A learner's programs are built in one sandbox, as the user of the
    // compile's slot: its processes end with each compile. The hand-in's
    // own files, and nothing they lead to, are what the compiler sees,
    // at /handin.
    auto compile_job = [&](const Task &t) {
        const auto h = "h" + std::to_string(t.learner + 1);
        const fs::path sources = area / "sources" / h;
        return Compile{sources / fs::relative(t.file, handins[t.learner].folder),
                       area / "programs" / h / (table.programs[t.program] + toolchain.exe),
                       sources};
    };
    auto compile_box = [&](std::size_t learner, unsigned slot) {
        const auto h = "h" + std::to_string(learner + 1);
        CompileBox compile_in;
        compile_in.user = box.compile_user(slot);
        compile_in.own_namespace = box.own_namespace;
        give_to(area / "programs" / h, compile_in.user);
        give_to(area / "sources" / h, compile_in.user);
        compile_in.view =
            make_view(box, compile_mounts(box, area / "sources" / h, area / "programs" / h,
                                          runner_file, runner));
        if (!box.bwrap.empty()) {
            compile_in.view.out = inside::out;
            compile_in.view.out_bytes = std::uint64_t{512} << 20U;
        }
        compile_in.sandbox = sandbox_words(box, compile_in.view);
        compile_in.files = sandbox_files(box, compile_in.view);
        compile_in.runner = compile_in.view.inside(runner_file);
        return compile_in;
    };
    const double compile_timeout = o.compile_timeout;
    const std::uint64_t compile_memory = std::uint64_t{2048} << 20U;
    std::vector<std::vector<std::size_t>> by_learner(handins.size());
    for (std::size_t i = 0; i < to_build.size(); ++i) {
        by_learner[to_build[i].learner].push_back(i);
    }
    std::vector<Built> built(to_build.size());
    const auto build_start = std::chrono::steady_clock::now();
    in_parallel(by_learner.size(), o.jobs, [&](std::size_t k, unsigned slot) {
        std::vector<Compile> jobs;
        for (const auto i : by_learner[k]) {
            jobs.push_back(compile_job(to_build[i]));
        }
        if (jobs.empty()) {
            return;
        }
        const auto results = compile(toolchain, jobs, compile_timeout, compile_memory,
                                     compile_box(k, slot), language);
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            built[by_learner[k][j]] = results[j];
        }
    });
    for (std::size_t i = 0; i < to_build.size(); ++i) {
        auto &t = to_build[i];
        // Alone, a compile that ran out of time among all the others may
        // yet finish.
        if (built[i].timed_out) {
            built[i] = compile(toolchain, {compile_job(t)}, compile_timeout, compile_memory,
                               compile_box(t.learner, 0), language)
                           .front();
        }
        auto &outcome = report.learners[t.learner].programs[t.program];
        if (built[i].built) {
            t.file = compile_job(t).output;
            tasks.push_back(t);
        }
        else {
            outcome.handed = Handed::did_not_build;
            outcome.build_errors = built[i].errors;
        }
    }
    std::sort(tasks.begin(), tasks.end(), [](const Task &a, const Task &b) {
        return a.learner != b.learner ? a.learner < b.learner : a.program < b.program;
    });

    check.out << say(language, texts::built, to_build.size(),
                     {seconds_since(build_start, language)})
              << std::endl;
}

} // namespace check

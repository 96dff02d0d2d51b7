// The build: each learner's sources copied and compiled in a box of their
// own, as the examples are compiled.
#include "app/stages.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "intake/intake.hpp"
#include "sandbox/memory.hpp"
#include "sandbox/process.hpp"
#include "sandbox/view.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace check {
namespace fs = std::filesystem;
namespace {

// What a compile may take: the compiler's memory, and in a sandbox the
// memory file systems of what it makes and of the hand-in's files.
constexpr std::uint64_t compile_memory = std::uint64_t{2048} << 20U;
constexpr std::uint64_t out_bytes = std::uint64_t{512} << 20U;
constexpr std::uint64_t handin_bytes = std::uint64_t{16} << 20U;
// Over what the files take: the pages of a memory file system round up.
constexpr std::uint64_t handin_slack = std::uint64_t{1} << 20U;

// Bytes as GiB, to a tenth, as the language writes them.
std::string gib(std::uint64_t bytes, Language language)
{
    const std::uint64_t tenths = bytes * 10 / (std::uint64_t{1} << 30U);
    return decimal(language, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)) +
           " GiB";
}

// A name of a C or C++ source or header.
bool source_name(const fs::path &file)
{
    std::string extension = text_of(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto known = {".c",   ".cc",  ".cp",  ".cpp", ".cxx", ".c++", ".h",   ".hh",
                        ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".tcc", ".inc"};
    return std::any_of(known.begin(), known.end(),
                       [&](const char *name) { return extension == name; });
}

// What a file takes in a memory file system: whole pages.
std::uint64_t in_pages(std::uint64_t bytes)
{
#ifdef _WIN32
    const std::uint64_t page = 4096;
#else
    const auto page = static_cast<std::uint64_t>(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
#endif
    return (bytes + page - 1) / page * page;
}

// The files of the hand-in's copy that its compile's sandbox holds, in
// memory: the programs' own sources first, then the other C and C++ files,
// then the rest, each in the hand-in's order while it fits in
// handin_bytes. What they take is added to bytes.
std::vector<Mount> handin_files(const fs::path &sources, const std::vector<fs::path> &own,
                                std::uint64_t &bytes)
{
    std::vector<Mount> files = copied_files(sources, inside::handin);
    const auto rank = [&own](const Mount &file) {
        return std::find(own.begin(), own.end(), file.host) != own.end() ? 0
               : source_name(file.host)                                  ? 1
                                                                         : 2;
    };
    std::stable_sort(files.begin(), files.end(),
                     [&](const Mount &a, const Mount &b) { return rank(a) < rank(b); });
    std::vector<Mount> taken;
    for (auto &file : files) {
        std::error_code error;
        const std::uint64_t size = in_pages(fs::file_size(file.host, error));
        if (!error && bytes + size <= handin_bytes) {
            bytes += size;
            taken.push_back(std::move(file));
        }
    }
    return taken;
}

// What a compile sees of the host: in a sandbox, copies of the hand-in's
// files at /handin, a memory file system of its own, and of the runner, and
// a tmpfs at /out for what it makes; without one, the folders themselves.
std::vector<Mount> compile_mounts(const Box &box, const fs::path &sources, const fs::path &out,
                                  const fs::path &self, const fs::path &runner,
                                  const std::vector<fs::path> &own, std::uint64_t &bytes,
                                  const fs::path &compat)
{
    if (box.bwrap.empty()) {
        std::vector<Mount> mounts{{sources, "", false}, {out, "", true}, {self, "", false}};
        if (!compat.empty()) {
            mounts.push_back({compat, "", false});
        }
        return mounts;
    }
    std::vector<Mount> mounts = handin_files(sources, own, bytes);
    // The check's headers for habits of Windows, copied in as the hand-in's
    // files are: the mounts name no folder of the host.
    if (!compat.empty()) {
        const auto headers = copied_files(compat, inside::compat);
        mounts.insert(mounts.end(), headers.begin(), headers.end());
        mounts.push_back({compat, inside::compat, false, false, 0, true});
    }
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
    // A program's sources, as copied: those compiled together, or, where
    // two of them define main, no program but a word of which they are.
    const auto copy_root = [&](std::size_t learner) {
        return area / "sources" / ("h" + std::to_string(learner + 1));
    };
    const auto copy_of = [&](std::size_t learner, const fs::path &file) {
        return copy_root(learner) / file.lexically_relative(handins[learner].folder);
    };
    std::map<std::pair<std::size_t, std::size_t>, std::vector<fs::path>> more_sources;
    std::vector<Task> kept;
    for (const auto &t : to_build) {
        const auto &handed = handins[t.learner].programs.at(table.programs[t.program]);
        if (handed.with.empty()) {
            kept.push_back(t);
            continue;
        }
        std::vector<fs::path> copies{copy_of(t.learner, handed.file)};
        for (const auto &file : handed.with) {
            copies.push_back(copy_of(t.learner, file));
        }
        const auto chosen = choose_sources(copies);
        if (!chosen.mains.empty()) {
            std::string names;
            for (std::size_t i = 0; i < chosen.mains.size(); ++i) {
                names += (i == 0                         ? ""
                          : i + 1 == chosen.mains.size() ? says(texts::and_last)
                                                         : std::string(", ")) +
                         text_of(chosen.mains[i].filename());
            }
            auto &outcome = report.learners[t.learner].programs[t.program];
            outcome.handed = Handed::did_not_build;
            outcome.not_compiled = true;
            outcome.build_errors =
                say(language, chosen.mains.size() == 2 ? texts::two_mains : texts::several_mains,
                    {text_of(chosen.mains.front().parent_path().lexically_relative(
                         copy_root(t.learner))),
                     names});
            continue;
        }
        kept.push_back({t.learner, t.program,
                        handins[t.learner].folder /
                            chosen.compiled.front().lexically_relative(copy_root(t.learner))});
        more_sources[{t.learner, t.program}].assign(chosen.compiled.begin() + 1,
                                                    chosen.compiled.end());
    }
    to_build = std::move(kept);
    // A learner's programs are built in one sandbox, as the user of the
    // compile's slot: its processes end with each compile. The hand-in's
    // own files, and nothing they lead to, are what the compiler sees,
    // at /handin.
    auto compile_job = [&](const Task &t) {
        const auto h = "h" + std::to_string(t.learner + 1);
        const fs::path sources = area / "sources" / h;
        Compile job{sources / fs::relative(t.file, handins[t.learner].folder),
                    area / "programs" / h / (table.programs[t.program] + toolchain.exe), sources};
        if (const auto more = more_sources.find({t.learner, t.program});
            more != more_sources.end()) {
            job.more = more->second;
        }
        return job;
    };
    auto compile_box = [&](std::size_t learner, unsigned slot) {
        const auto h = "h" + std::to_string(learner + 1);
        CompileBox compile_in;
        compile_in.user = box.compile_user(slot);
        compile_in.own_namespace = box.own_namespace;
        give_to(area / "programs" / h, compile_in.user);
        give_to(area / "sources" / h, compile_in.user);
        std::vector<fs::path> own;
        for (const auto &t : to_build) {
            if (t.learner == learner) {
                const auto job = compile_job(t);
                own.push_back(job.source);
                own.insert(own.end(), job.more.begin(), job.more.end());
            }
        }
        std::uint64_t handin_taken = 0;
        compile_in.view = make_view(box, compile_mounts(box, area / "sources" / h,
                                                        area / "programs" / h, runner_file, runner,
                                                        own, handin_taken, toolchain.compat));
        if (!box.bwrap.empty()) {
            compile_in.view.out = inside::out;
            compile_in.view.out_bytes = out_bytes;
            compile_in.view.copies = inside::handin;
            compile_in.view.copies_bytes = handin_taken + handin_slack;
        }
        compile_in.sandbox = sandbox_words(box, compile_in.view);
        compile_in.files = sandbox_files(box, compile_in.view);
        compile_in.runner = compile_in.view.inside(runner_file);
        return compile_in;
    };
    const double compile_timeout = o.compile_timeout;
    std::vector<std::vector<std::size_t>> by_learner(handins.size());
    for (std::size_t i = 0; i < to_build.size(); ++i) {
        by_learner[to_build[i].learner].push_back(i);
    }
    // No more compiles side by side than the memory holds at their most.
    const auto learners = static_cast<unsigned>(std::count_if(
        by_learner.begin(), by_learner.end(), [](const auto &jobs) { return !jobs.empty(); }));
    const std::uint64_t each =
        compile_memory + (box.bwrap.empty() ? 0 : out_bytes + handin_bytes + handin_slack);
    const std::uint64_t available = available_memory();
    const unsigned slots = compiles_side_by_side(o.jobs, available, each);
    if (slots < std::min(o.jobs, learners)) {
        report.notes.push_back(say(language, texts::compiles_limited,
                                   {std::to_string(slots), std::to_string(o.jobs),
                                    gib(each, language), gib(available, language)}));
    }
    std::vector<Built> built(to_build.size());
    const auto build_start = std::chrono::steady_clock::now();
    in_parallel(by_learner.size(), slots, [&](std::size_t k, unsigned slot) {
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
        outcome.build_hints = built[i].hints;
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

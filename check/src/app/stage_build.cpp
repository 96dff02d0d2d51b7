// The build: each learner's sources copied and compiled in a box of their
// own, as the examples are compiled.
#include "app/stages.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"
#include "intake/intake.hpp"
#include "intake/source_scan.hpp"
#include "judge/key_wait.hpp"
#include "sandbox/memory.hpp"
#include "sandbox/process.hpp"
#include "sandbox/view.hpp"

#include <algorithm>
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
    const std::string extension = ascii_lower(text_of(file.extension()));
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

// The copy of a learner's hand-in that is compiled.
fs::path copy_root(const Check &check, std::size_t learner)
{
    return check.area / "sources" / ("h" + std::to_string(learner + 1));
}

// "a.cpp, b.cpp and c.cpp", as the language lists them.
std::string listed(const std::vector<fs::path> &files, Language language)
{
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        names += (i == 0                  ? ""
                  : i + 1 == files.size() ? say(language, texts::and_last)
                                          : std::string(", ")) +
                 text_of(files[i].filename());
    }
    return names;
}

// The further sources each program is compiled with, by learner and program.
using MoreSources = std::map<std::pair<std::size_t, std::size_t>, std::vector<fs::path>>;

// A program's sources, as copied: those compiled together, or, where two
// of them define main, no program but a word of which they are. The tasks
// left to build start at the source with main.
MoreSources choose_program_sources(Check &check)
{
    const auto &handins = check.handins;
    const auto copy_of = [&](std::size_t learner, const fs::path &file) {
        return copy_root(check, learner) / file.lexically_relative(handins[learner].folder);
    };
    MoreSources more_sources;
    std::vector<Task> kept;
    for (const auto &t : check.to_build) {
        const auto &handed = handins[t.learner].programs.at(check.table.programs[t.program]);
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
            auto &outcome = check.report.learners[t.learner].programs[t.program];
            outcome.handed = Handed::did_not_build;
            outcome.not_compiled = true;
            outcome.build_errors = say(
                check.language, chosen.mains.size() == 2 ? texts::two_mains : texts::several_mains,
                {shown_path(text_of(chosen.mains.front().parent_path().lexically_relative(
                                copy_root(check, t.learner))) +
                            "/"),
                 listed(chosen.mains, check.language)});
            continue;
        }
        kept.push_back({t.learner, t.program,
                        handins[t.learner].folder / chosen.compiled.front().lexically_relative(
                                                        copy_root(check, t.learner))});
        more_sources[{t.learner, t.program}].assign(chosen.compiled.begin() + 1,
                                                    chosen.compiled.end());
    }
    check.to_build = std::move(kept);
    return more_sources;
}

// A learner's programs are built in one sandbox, as the user of the
// compile's slot: its processes end with each compile. The hand-in's own
// files, and nothing they lead to, are what the compiler sees, at /handin.
class Builder {
  public:
    Builder(Check &check, MoreSources more) : check_(check), more_(std::move(more)) {}

    [[nodiscard]] Compile job(const Task &t) const
    {
        const auto h = "h" + std::to_string(t.learner + 1);
        const fs::path sources = check_.area / "sources" / h;
        Compile job{sources / fs::relative(t.file, check_.handins[t.learner].folder),
                    check_.area / "programs" / h /
                        (check_.table.programs[t.program] + check_.compiler.exe),
                    sources};
        if (const auto more = more_.find({t.learner, t.program}); more != more_.end()) {
            job.more = more->second;
        }
        return job;
    }

    [[nodiscard]] CompileBox box(std::size_t learner, unsigned slot) const
    {
        const Box &box = check_.box;
        const auto h = "h" + std::to_string(learner + 1);
        CompileBox compile_in;
        compile_in.user = box.compile_user(slot);
        compile_in.own_namespace = box.own_namespace;
        compile_in.own_network = box.bwrap.empty();
        give_to(check_.area / "programs" / h, compile_in.user);
        give_to(check_.area / "sources" / h, compile_in.user);
        std::vector<fs::path> own;
        for (const auto &t : check_.to_build) {
            if (t.learner == learner) {
                const auto compiled = job(t);
                own.push_back(compiled.source);
                own.insert(own.end(), compiled.more.begin(), compiled.more.end());
            }
        }
        std::uint64_t handin_taken = 0;
        compile_in.view = make_view(box, compile_mounts(box, check_.area / "sources" / h,
                                                        check_.area / "programs" / h,
                                                        check_.runner_file, check_.runner, own,
                                                        handin_taken, check_.compiler.compat));
        if (!box.bwrap.empty()) {
            compile_in.view.out = inside::out;
            compile_in.view.out_bytes = out_bytes;
            compile_in.view.copies = inside::handin;
            compile_in.view.copies_bytes = handin_taken + handin_slack;
        }
        compile_in.sandbox = sandbox_words(box, compile_in.view);
        compile_in.files = sandbox_files(box, compile_in.view);
        compile_in.runner = compile_in.view.inside(check_.runner_file);
        return compile_in;
    }

    // The learner's jobs, in the slot's sandbox.
    [[nodiscard]] std::vector<Built>
    compile_all(std::size_t learner, const std::vector<Task> &tasks, unsigned slot) const
    {
        std::vector<Compile> jobs;
        jobs.reserve(tasks.size());
        for (const auto &t : tasks) {
            jobs.push_back(job(t));
        }
        return compile(check_.compiler, jobs, check_.options.compile_timeout, compile_memory,
                       box(learner, slot), check_.language);
    }

  private:
    Check &check_;
    MoreSources more_;
};

// No more compiles side by side than the memory holds at their most; where
// that is fewer than the jobs asked, a note says so.
unsigned compile_slots(Check &check, unsigned learners)
{
    const std::uint64_t each =
        compile_memory + (check.box.bwrap.empty() ? 0 : out_bytes + handin_bytes + handin_slack);
    const std::uint64_t available = available_memory();
    const unsigned slots = compiles_side_by_side(check.options.jobs, available, each);
    if (slots < std::min(check.options.jobs, learners)) {
        check.report.notes.push_back(
            say(check.language, texts::compiles_limited,
                {std::to_string(slots), std::to_string(check.options.jobs),
                 gib(each, check.language), gib(available, check.language)}));
    }
    return slots;
}

// Each learner's compiles, the learners side by side; the results in the
// order of to_build.
std::vector<Built> compile_learners(Check &check, const Builder &builder)
{
    const auto &to_build = check.to_build;
    std::vector<std::vector<std::size_t>> by_learner(check.handins.size());
    for (std::size_t i = 0; i < to_build.size(); ++i) {
        by_learner[to_build[i].learner].push_back(i);
    }
    const auto learners = static_cast<unsigned>(std::count_if(
        by_learner.begin(), by_learner.end(), [](const auto &jobs) { return !jobs.empty(); }));
    std::vector<Built> built(to_build.size());
    in_parallel(by_learner.size(), compile_slots(check, learners),
                [&](std::size_t k, unsigned slot) {
                    if (by_learner[k].empty()) {
                        return;
                    }
                    std::vector<Task> tasks;
                    for (const auto i : by_learner[k]) {
                        tasks.push_back(to_build[i]);
                    }
                    const auto results = builder.compile_all(k, tasks, slot);
                    for (std::size_t j = 0; j < tasks.size(); ++j) {
                        built[by_learner[k][j]] = results[j];
                        check.timings.add(Timed::compile, results[j].steps);
                    }
                });
    return built;
}

// What each compile made: a task to run, or a program that did not build.
void take_results(Check &check, const Builder &builder, std::vector<Built> &built)
{
    for (std::size_t i = 0; i < check.to_build.size(); ++i) {
        auto &t = check.to_build[i];
        // Alone, a compile that ran out of time among all the others may
        // yet finish.
        if (built[i].timed_out) {
            built[i] = builder.compile_all(t.learner, {t}, 0).front();
        }
        auto &outcome = check.report.learners[t.learner].programs[t.program];
        outcome.build_hints = built[i].hints;
        if (built[i].built) {
            t.file = builder.job(t).output;
            check.tasks.push_back(t);
        }
        else {
            outcome.handed = Handed::did_not_build;
            outcome.build_errors = built[i].errors;
        }
    }
    std::sort(check.tasks.begin(), check.tasks.end(), [](const Task &a, const Task &b) {
        return a.learner != b.learner ? a.learner < b.learner : a.program < b.program;
    });
}

// A source that waits for a key at its end is told so, as advice: where the
// input is a file the wait reads what is left of it, and the program may
// pass. Read from the check's own copy, before any compile.
void note_key_waits(Check &check)
{
    for (const auto &t : check.to_build) {
        const fs::path copy = copy_root(check, t.learner) /
                              t.file.lexically_relative(check.handins[t.learner].folder);
        std::error_code error;
        if (fs::is_symlink(copy, error) || !fs::is_regular_file(copy, error)) {
            continue;
        }
        auto &advice = check.report.learners[t.learner].programs[t.program].advice;
        if (waits_for_key_at_end(read_file(copy)) &&
            std::find(advice.begin(), advice.end(), "waits_for_key") == advice.end()) {
            advice.emplace_back("waits_for_key");
        }
    }
}

// A path below the folder as the learner names it: "rect_area/main.cpp".
std::string relative_name(const fs::path &file, const fs::path &folder)
{
    std::string name;
    for (const auto &part : file.lexically_relative(folder)) {
        name += (name.empty() ? "" : "/") + text_of(part);
    }
    return name;
}

// What each program's sources write, read from the check's own copies:
// the files compiled, and those they include with quotes from within the
// hand-in. The names are the learner's, relative to the hand-in.
void read_output_sources(Check &check, const Builder &builder)
{
    constexpr std::size_t most_files = 64;
    for (const auto &t : check.to_build) {
        const fs::path root = copy_root(check, t.learner);
        const Compile job = builder.job(t);
        std::vector<fs::path> files{job.source};
        files.insert(files.end(), job.more.begin(), job.more.end());
        auto &calls = check.output_calls[{t.learner, t.program}];
        std::vector<fs::path> read;
        for (std::size_t i = 0; i < files.size() && i < most_files; ++i) {
            const fs::path file = files[i].lexically_normal();
            const std::string name = relative_name(file, root);
            std::error_code error;
            if (name.empty() || name.rfind("..", 0) == 0 ||
                std::find(read.begin(), read.end(), file) != read.end() ||
                fs::is_symlink(file, error) || !fs::is_regular_file(file, error)) {
                continue;
            }
            read.push_back(file);
            std::vector<std::string> includes;
            read_output_calls(read_file(file), name, calls, includes);
            for (const auto &include : includes) {
                const fs::path path = path_of(include);
                if (!path.is_absolute() && !path.has_root_name()) {
                    files.push_back(file.parent_path() / path);
                }
            }
        }
        if (files.size() > most_files) {
            calls.unknown = true;
        }
    }
}

} // namespace

void build(Check &check)
{
    check.out << say(check.language, texts::building) << std::endl;
    for (std::size_t k = 0; k < check.handins.size(); ++k) {
        note_refused(
            check.report.learners[k],
            copy_sources(check.handins[k].folder, copy_root(check, k), check.handins[k].built));
    }
    note_key_waits(check);
    const Builder builder(check, choose_program_sources(check));
    const auto read_start = std::chrono::steady_clock::now();
    read_output_sources(check, builder);
    check.timings.stage("read_sources", read_start);
    const auto build_start = std::chrono::steady_clock::now();
    auto built = compile_learners(check, builder);
    take_results(check, builder, built);
    check.out << say(check.language, texts::built, check.to_build.size(),
                     {seconds_since(build_start, check.language)})
              << std::endl;
}

} // namespace check

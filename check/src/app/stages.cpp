#include "app/stages.hpp"
#include "app/reports.hpp"

#include "base/config.hpp"
#include "base/files.hpp"
#include "base/messages.hpp"
#include "sandbox/tree.hpp"
#include "sandbox/view.hpp"

#include <algorithm>
#include <exception>
#include <fstream>
#include <future>
#include <optional>

#include <iostream>
#include <stdexcept>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace check {
namespace fs = std::filesystem;
namespace {

// The target's compiler, tried once on a program of a few lines before any
// learner's, where a hand-in has a source: where it builds nothing, the
// check stops and says what to install, rather than that no learner's
// program built. Whether it was tried.
bool has_sources(const std::vector<Handin> &handins)
{
    return std::any_of(handins.begin(), handins.end(), [](const Handin &h) {
        return std::any_of(h.programs.begin(), h.programs.end(), [](const auto &program) {
            return program.second.kind == HandedProgram::Kind::source && !program.second.refused;
        });
    });
}

// A compiler that does not take the options of structured messages (a GCC
// before 9) builds without them.
bool probe_where_compiling(const std::vector<Handin> &handins, Compiler &compiler,
                           const std::string &target, const fs::path &work, const Options &asked)
{
    if (!has_sources(handins) || compiler.words.empty()) {
        return false;
    }
    const fs::path folder = work / "probe";
    std::string broken = probe(compiler, target, folder, asked.compile_timeout, asked.language);
    remove_tree(folder, false);
    if (!broken.empty() && !compiler.structured.empty()) {
        Compiler plain = compiler;
        plain.structured.clear();
        if (probe(plain, target, folder, asked.compile_timeout, asked.language).empty()) {
            compiler.structured.clear();
            broken.clear();
        }
        remove_tree(folder, false);
    }
    if (!broken.empty()) {
        throw std::runtime_error(broken);
    }
    return true;
}

// The compiler tried beside the box's opening, which tries bubblewrap and
// namespaces and takes the box's users: each waits on processes of its own.
// Where both fail, the probe's word is told, as where it went first. The
// probe may take back the compiler's structured options, which the box never
// reads.
Box open_box_beside_probe(bool &probed, const std::vector<Handin> &handins, Compiler &compiler,
                          const std::string &target, const fs::path &work, const Options &asked,
                          const BoxOptions &options)
{
    auto probing = std::async(std::launch::async, [&] {
        return probe_where_compiling(handins, compiler, target, work, asked);
    });
    std::optional<Box> box;
    std::exception_ptr not_opened;
    try {
        box.emplace(open_box(options, work, asked.language));
    }
    catch (...) {
        not_opened = std::current_exception();
    }
    probed = probing.get();
    if (not_opened) {
        std::rethrow_exception(not_opened);
    }
    return std::move(*box);
}

} // namespace

Check::Check(const Options &asked, const Profile &target, fs::path program)
    : options(asked), out(asked.vpl ? std::cerr : std::cout), profile(target),
      language(asked.language), self(std::move(program)),
      // Held before anything in it is touched; by default, a folder no other
      // check holds.
      held(hold_work_folder(asked.work.empty() ? fs::path() : fs::absolute(path_of(asked.work)),
                            fs::absolute(self.empty() ? fs::current_path() : self.parent_path()) /
                                ("check-" + asked.target),
                            asked.language)),
      work(held.path), table(load_case_table(asked.table, Mode::learner, target.target,
                                             asked.language, "", asked.cases)),
      compiler(compiler_for(target.toolchain, target.shown, asked.language)),
      handins(find_handins(asked.folder_paths, table.programs, compiler.exe, skipped)),
      // What runs the batches in a sandbox, copied into each.
      runner_file(runner_beside(self, asked.language)),
      runner(fs::path(inside::runner) / runner_file.filename()),
      // The box: how the programs are confined, as whom, and where their
      // files lie.
      box(open_box_beside_probe(compiler_probed, handins, compiler, target.shown, work, asked,
                                {target.wine, asked.unconfined, 2 * asked.jobs})),
      area(box.area)
{
    // One folder may still be a class of several; these reports take one.
    if (one_handin_asked(options) && handins.size() > 1) {
        throw std::runtime_error(say(language, texts::handins_found, handins.size()));
    }
    keep_cases_from_programs();
    out << say(language, texts::checking, handins.size(), {profile.shown, text_of(work)})
        << std::endl;
    // Without a compiler, where there are sources to build: what to do.
    if (!compiler.missing.empty() && has_sources(handins)) {
        out << compiler.missing << std::endl;
    }
    report.confinement = confinement(box, language);
    report.confinement_short = options.verbose ? "" : confinement_short(box, language);
}

fs::path runner_beside(const fs::path &self, Language language)
{
    // The check's own suffix: the runner runs here, as the check does, not
    // as the target's programs do.
    fs::path file = self.parent_path() / ("learner_check_runner" CHECK_HOST_EXE);
    if (std::error_code error; !fs::is_regular_file(file, error)) {
        throw std::runtime_error(say(language, texts::runner_missing, {text_of(file)}));
    }
    return file;
}

// The instructor's cases are refused where a compile or a run could read
// their file. Where they run unconfined as this user, this process is not
// dumpable: none of them may read the cases through its /proc (its
// descriptors, its memory).
void Check::keep_cases_from_programs()
{
    if (options.cases.empty()) {
        return;
    }
    if (programs_may_read(box, path_of(options.cases))) {
#ifdef _WIN32
        const Words &why = texts::cases_readable_windows;
#else
        const Words &why =
            box.box_users ? texts::cases_readable_box_users : texts::cases_readable_own_user;
#endif
        throw std::runtime_error(say(language, why, {options.cases}));
    }
#ifndef _WIN32
    // Unconfined, only namespaces of their own keep the instructor's runs
    // from the others (wine's runs have none).
    if (box.bwrap.empty() && (!box.read_only_host || box.wine) && !options.cases_not_apart) {
        throw std::runtime_error(say(language, texts::cases_not_apart, {options.cases}));
    }
#endif
#ifdef __linux__
    if (box.bwrap.empty() && !box.box_users) {
        ::prctl(PR_SET_DUMPABLE, 0);
    }
#endif
}

void Check::note_left(const fs::path &where, const std::string &why)
{
    if (!why.empty()) {
        const std::lock_guard<std::mutex> lock(notes);
        report.notes.push_back(say(language, texts::not_removed, {text_of(where), why}));
    }
}

std::string seconds_since(std::chrono::steady_clock::time_point start, Language language)
{
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count() /
                        100;
    return decimal(language, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
}

int run_stages(Options options, const Profile &target, const fs::path &self)
{
    if (asked_limit(options, "timeout") == 0) {
        asked_limit(options, "timeout") = target.timeout;
    }
    try {
        Check check(options, target, self);
        using clock = std::chrono::steady_clock;
        auto start = clock::now();
        plan(check);
        check.timings.stage("plan", start);
        start = clock::now();
        build(check);
        check.timings.stage("build", start);
        start = clock::now();
        run(check);
        check.timings.stage("run", start);
        start = clock::now();
        const int status = report_and_status(check);
        check.timings.stage("report", start);
        if (!options.timings.empty()) {
            std::ofstream(path_of(options.timings)) << check.timings.json();
        }
        return status;
    }
    catch (const std::exception &e) {
        std::cerr << "learner_check: " << e.what() << std::endl;
        return 2;
    }
}

} // namespace check

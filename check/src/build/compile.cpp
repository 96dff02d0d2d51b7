#include "build/compile.hpp"
#include "base/files.hpp"
#include "build/diagnostic_rules.hpp"
#include "build/visual_studio.hpp"

#include "base/config.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"
#include "intake/handins.hpp"
#include "intake/intake.hpp"
#include "sandbox/environment.hpp"
#include "sandbox/process.hpp"
#include "sandbox/runs.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace check {
namespace fs = std::filesystem;
namespace {

// The compiler's error lines, such as "main.cpp:8:10: error: ...".
bool is_error_line(std::string_view line)
{
    for (std::size_t at = line.find("error"); at != std::string::npos;
         at = line.find("error", at + 1)) {
        const bool before = at > 0 && (line[at - 1] == ':' || line[at - 1] == ' ');
        const bool after = at + 5 < line.size() && (line[at + 5] == ':' || line[at + 5] == ' ');
        if (before && after) {
            return true;
        }
    }
    return false;
}

// The first error lines of the compiler's log, else its first lines, each
// without its line end (LF or CR LF) and cut to a width a terminal shows: a
// single line may be most of a mebibyte.
std::string first_errors(std::string_view log)
{
    constexpr std::size_t longest_line = 200; // characters
    constexpr int most_errors = 5;
    constexpr std::size_t most_bytes = 4096; // where no line is an error line
    std::string errors;
    std::string start;
    bool start_full = false;
    int count = 0;
    for (std::string_view line : split_lines(log)) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        const std::string shown = cut_to(line, longest_line) + "\n";
        if (is_error_line(line)) {
            errors += shown;
            if (++count == most_errors) {
                break;
            }
        }
        start_full = start_full || start.size() + shown.size() > most_bytes;
        if (!start_full) {
            start += shown;
        }
    }
    return errors.empty() ? start : errors;
}

std::string without(std::string text, const std::string &part)
{
    if (part.empty()) {
        return text;
    }
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

// The headers beside the check, where they are.
fs::path compat_folder()
{
    std::error_code error;
    const fs::path folder = installed_file(CHECK_COMPAT);
    return fs::is_directory(folder / "vs", error) ? folder : fs::path();
}

} // namespace

namespace {

// The first of the compilers that is here: a path, where it is a file; a
// name, where the PATH has it.
std::string first_found(const std::vector<std::string> &compilers)
{
    for (const auto &given : compilers) {
        std::string name = with_variables(given);
        std::error_code error;
        if (name.empty()) {
            continue;
        }
        if (path_of(name).has_parent_path()) {
            if (fs::is_regular_file(path_of(name), error)) {
                return name;
            }
        }
        else if (std::string found = find_on_path(name); found != name) {
            return found;
        }
    }
    return "";
}

} // namespace

Compiler compiler_for(const Toolchain &toolchain, const std::string &target, Language language)
{
    Compiler c;
    if (toolchain.visual_studio) {
        if (const auto vs = find_visual_studio()) {
            c.words = {vs->cl};
            c.environment = vs->environment;
        }
    }
    else if (std::string found = first_found(toolchain.compilers); !found.empty()) {
        c.words = {std::move(found)};
#ifdef _WIN32
        // The DLLs of a compiler found by its path are in its folder.
        const char *path = std::getenv("PATH");
        c.environment = {"PATH=" + text_of(path_of(c.words.front()).parent_path()) + ";" +
                         (path != nullptr ? path : "")};
#endif
    }
    for (const auto &other : toolchain.instead) {
        if (!c.words.empty()) {
            break;
        }
        Toolchain tried = other;
        tried.may_be_missing = true;
        if (Compiler found = compiler_for(tried, target, language); !found.words.empty()) {
            return found;
        }
    }
    if (c.words.empty() && toolchain.may_be_missing) {
        c.exe = toolchain.exe;
        c.missing = say(language, texts::no_compiler_here);
        return c;
    }
    if (c.words.empty()) {
        throw std::runtime_error(
            say(language, texts::needs_compiler,
                {target, toolchain.compilers.empty() ? "" : toolchain.compilers.back(),
                 toolchain.package}));
    }
    c.words.insert(c.words.end(), toolchain.options.begin(), toolchain.options.end());
    // GCC 9 and on writes its messages as JSON, which the hints read and the
    // learner is shown as its text; Clang gives its fix-its after its text.
    // By the name of the file it is: /usr/bin/c++ is a link to g++ or clang++.
    std::error_code link_error;
    const fs::path resolved = fs::canonical(path_of(c.words.front()), link_error);
    const std::string name = text_of((link_error ? path_of(c.words.front()) : resolved).filename());
    const bool clang = name.find("clang") != std::string::npos;
    if (!toolchain.msvc && clang) {
        c.structured = {"-fdiagnostics-parseable-fixits"};
    }
    else if (!toolchain.msvc &&
             (name.find("g++") != std::string::npos || name.find("gcc") != std::string::npos)) {
        c.structured = {"-fdiagnostics-format=json"};
    }
    c.exe = toolchain.exe;
    c.msvc = toolchain.msvc;
    c.package = toolchain.package;
    const bool wants_compat = !toolchain.compat_after.empty() || !toolchain.compat_include.empty();
    if (c.compat = wants_compat ? compat_folder() : fs::path(); !c.compat.empty()) {
        for (const auto &folder : toolchain.compat_after) {
            c.words.insert(c.words.end(), {"-idirafter", text_of(c.compat / path_of(folder))});
        }
        if (!toolchain.compat_include.empty()) {
            c.words.insert(c.words.end(),
                           {"-include", text_of(c.compat / path_of(toolchain.compat_include))});
        }
    }
    return c;
}

std::vector<Refused> copy_sources(const fs::path &handin, const fs::path &copy,
                                  const std::vector<fs::path> &apart)
{
    constexpr int most = 500;
    constexpr int deepest = 4; // levels of folders
    std::vector<Refused> refused;
    int files = 0;
    make_private_folder(copy);
    std::error_code error;
    const fs::path root = fs::canonical(handin, error);
    for (auto entry = fs::recursive_directory_iterator(root, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path file = entry->path().lexically_relative(root);
        std::error_code status_error;
        if (entry->symlink_status(status_error).type() == fs::file_type::directory) {
            // What an IDE builds or keeps (Debug/, .vs/) is no source: its
            // objects and databases would only be refused, file by file.
            if (ide_folder(text_of(entry->path().filename()))) {
                entry.disable_recursion_pending();
                continue;
            }
            // A folder that cannot be read would end the walk: it is left, and said.
            std::error_code unreadable;
            const fs::directory_iterator listing(entry->path(), unreadable);
            if (unreadable) {
                entry.disable_recursion_pending();
                refused.push_back({text_of(file), Refusal::unreadable});
            }
            else if (entry.depth() >= deepest) {
                entry.disable_recursion_pending();
                refused.push_back({text_of(file), Refusal::too_deep, deepest});
            }
            else {
                make_private_folder(copy / file);
            }
            continue;
        }
        if (std::find(apart.begin(), apart.end(), file) != apart.end()) {
            continue;
        }
        if (files == most) {
            refused.push_back({text_of(file), Refusal::too_many, most});
            break;
        }
        if (auto why = take_source(root, file, copy / file)) {
            refused.push_back(std::move(*why));
        }
        else {
            ++files;
        }
    }
    return refused;
}

namespace {

// The compiler runs in the hand-in's folder on the source's path from
// there, so that __FILE__ and its messages name no folder of this machine.
Launch compile_launch(const Compiler &compiler, const Compile &job, double timeout,
                      std::uint64_t memory_bytes, const CompileBox &box)
{
    Launch launch;
    launch.argv = compiler.words;
    // The headers' folder as the compile sees it.
    const std::string compat = text_of(compiler.compat);
    for (auto &word : launch.argv) {
        if (!compat.empty() && word.compare(0, compat.size(), compat) == 0) {
            word = box.view.inside(path_of(word));
        }
    }
    launch.box_user = box.user;
    launch.own_namespace = box.own_namespace;
    launch.own_network = box.own_network;
    launch.filter = filter_for_learners();
    launch.limits.memory_bytes = memory_bytes;
    launch.limits.file_bytes = std::uint64_t{256} << 20U;
    const std::string output = box.view.inside(job.output);
    // Its temporary files go beside what it makes.
    std::vector<std::string> variables = compiler.environment;
    variables.push_back("TMPDIR=" + box.view.inside(job.output.parent_path()));
    launch.environment = box_environment(Purpose::compile, variables);
    if (compiler.msvc) {
        launch.argv.push_back("/Fe" + output);
        // Several sources: their objects in the output's folder.
        launch.argv.push_back(job.more.empty()
                                  ? "/Fo" + output + ".obj"
                                  : "/Fo" + box.view.inside(job.output.parent_path()) + "\\");
    }
    else {
        launch.argv.insert(launch.argv.end(), compiler.structured.begin(),
                           compiler.structured.end());
        launch.argv.emplace_back("-o");
        launch.argv.push_back(output);
    }
    launch.argv.push_back(text_of(job.source.lexically_relative(job.handin)));
    for (const auto &source : job.more) {
        launch.argv.push_back(text_of(source.lexically_relative(job.handin)));
    }
    launch.limits.wall_seconds = timeout;
    launch.limits.output_bytes = 1U << 20U;
    launch.stdin_mode = Stdin::data; // an empty input: some programs want a standard input
    launch.work_dir = box.view.inside(job.handin);
    return launch;
}

Built built_from(const RunResult &run, const Compile &job, double timeout, Language language)
{
    Built b;
    if (run.end == End::timed_out) {
        b.timed_out = true;
        b.errors =
            say(language, texts::compile_timed_out, {std::to_string(static_cast<int>(timeout))});
        return b;
    }
    std::error_code error;
    b.built = run.end == End::exited && run.status == 0 && fs::is_regular_file(job.output, error);
    const auto handin = text_of(job.handin);
    const std::string log = without(without(run.out + run.err, handin + "/"), handin + "\\");
    // A program that built keeps what its warnings say, not their text.
    if (run.end != End::not_started) {
        // The learner's source, read as text only, for the rules that look
        // at its lines.
        std::string text;
        std::error_code size_error;
        if (fs::file_size(job.source, size_error) <= (std::uintmax_t{1} << 20U) && !size_error) {
            text = read_file(job.source);
        }
        b.hints = build_hints(log, text_of(job.source.lexically_relative(job.handin)), text);
    }
    if (b.built) {
        return b;
    }
    b.errors = first_errors(diagnostics_text(log));
    if (run.end == End::not_started) {
        b.errors = say(language, texts::compiler_not_started, {run.why_not_started});
    }
    return b;
}

} // namespace

std::vector<Built> compile(const Compiler &compiler, const std::vector<Compile> &jobs,
                           double timeout, std::uint64_t memory_bytes, const CompileBox &box,
                           Language language)
{
    // One sandbox for them all, where there is one; the user is taken inside
    // it, by the copy of this program.
    Batch batch;
    batch.lead = false;
    for (const auto &job : jobs) {
        CaseRun run{compile_launch(compiler, job, timeout, memory_bytes, box), "", false, ""};
        // In a sandbox what it makes lies in a folder of the sandbox's own,
        // and comes back with its result.
        if (!box.view.out.empty()) {
            run.collect = box.view.inside(job.output);
        }
        batch.runs.push_back(std::move(run));
    }
    auto results = run_batch_inside(box.sandbox, box.runner, batch, {}, box.files);
    for (std::size_t i = 0; i < results.size() && i < jobs.size(); ++i) {
        if (!results[i].collected.empty()) {
            std::error_code error;
            fs::create_directories(jobs[i].output.parent_path(), error);
            std::ofstream(jobs[i].output, std::ios::binary) << results[i].collected;
            fs::permissions(jobs[i].output,
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::replace, error);
            results[i].collected.clear();
        }
    }
    RunResult lost;
    lost.end = End::not_started;
    lost.why_not_started = "the sandbox ended first";
    std::vector<Built> built;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        built.push_back(
            built_from(i < results.size() ? results[i] : lost, jobs[i], timeout, language));
        built.back().steps = i < results.size() ? results[i].steps : RunSteps{};
    }
    return built;
}

std::string probe(const Compiler &compiler, const std::string &target, const fs::path &folder,
                  double timeout, Language language)
{
    constexpr std::uint64_t memory = std::uint64_t{2048} << 20U;
    make_private_folder(folder);
    const fs::path source = folder / "probe.cpp";
    std::ofstream(source, std::ios::binary) << "#include <cstdio>\n"
                                               "int main()\n"
                                               "{\n"
                                               "    std::puts(\"probe\");\n"
                                               "    return 0;\n"
                                               "}\n";
    const Compile job{source, folder / path_of("probe" + compiler.exe), folder};
    const Built built = compile(compiler, {job}, timeout, memory, CompileBox{}, language).front();
    if (built.built) {
        return "";
    }
    // The compiler's first line says why.
    std::string why = built.errors.substr(0, built.errors.find('\n'));
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') {
        why[0] = static_cast<char>(why[0] - 'A' + 'a');
    }
    return say(
        language, texts::compiler_broken,
        {target, text_of(path_of(compiler.words.front()).filename()), why, compiler.package});
}

} // namespace check

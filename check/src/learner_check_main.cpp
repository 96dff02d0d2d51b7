// learner_check: builds every learner's programs the way the examples are
// built, runs them on the cases the examples pass, and says what each did.
#include "box.hpp"
#include "case_table.hpp"
#include "check_config.hpp"
#include "command.hpp"
#include "compile.hpp"
#include "files.hpp"
#include "handins.hpp"
#include "judge.hpp"
#include "language.hpp"
#include "messages.hpp"
#include "options.hpp"
#include "profile.hpp"
#include "report.hpp"
#include "runs.hpp"
#include "tree.hpp"
#include "wine.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include "windows_api.hpp"

#include <shellapi.h>
#endif

namespace fs = std::filesystem;
using namespace check;

namespace {

// Gives the path of the running executable, or an empty path where the platform has no branch here
// or the Windows call fails; main then puts its work under the current folder. On Linux a failing
// read_symlink throws instead, which main's handler catches.
fs::path this_program()
{
#ifdef __linux__
    return fs::read_symlink("/proc/self/exe");
#elif defined(_WIN32)
    std::wstring name(MAX_PATH, L'\0');
    // A name that did not fit makes the call return the full buffer size, so n below the size is
    // the proof of a whole name. The buffer grows from 260 to 520, 1040 and so on until the name
    // fits or the size passes 32768.
    while (name.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            return {};
        }
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
    return {};
#else
    return {};
#endif
}

#ifdef _WIN32
// The arguments as UTF-8, whatever the ANSI code page.
std::vector<std::string> arguments_in_utf8()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    // CommandLineToArgvW gives null on failure; the list then stays empty and main keeps the argv
    // it was started with. The words are one block of memory, so a single LocalFree after the
    // copying releases them all.
    for (int i = 0; words != nullptr && i < count; ++i) {
        arguments.push_back(narrow(words[i]));
    }
    LocalFree(words);
    return arguments;
}
#endif

// Runs the tasks on so many threads, each task once; a task is told its
// number and the number of the thread, its slot.
template <typename Task> void in_parallel(std::size_t count, unsigned threads, Task task)
{
    // The threads draw task numbers from one counter, so a long task holds up no thread but its
    // own. next++ gives the old value: with a count of 3 the numbers 0, 1 and 2 are handed out
    // once each, and a thread that draws 3 or more stops.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1U, threads); ++t) {
        // t is copied because the loop goes on changing it. The rest is captured by reference,
        // which holds because the joins below keep this frame alive until the last thread has
        // ended. The threads share one task object, so whatever it writes must belong to its
        // number or its slot, or be locked.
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

// gcount() is what was really read, so a file shorter than asked gives a shorter string, and one
// that cannot be opened gives an empty one, which matches none of the signatures tested by
// not_a_program.
std::string read_start(const fs::path &file, std::size_t bytes)
{
    std::ifstream in(file, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

// Why a file handed in as a built program is no program for the target,
// or empty where it is one. It is never run through a shell.
std::string not_a_program(const fs::path &file, const std::string &target, Language language)
{
    const auto says = [language](const Words &words) { return say(language, words); };
    const std::string start = read_start(file, 4);
    // The literal is in two pieces because a hex escape runs on over all hex digits that follow:
    // in one piece the E would be taken into it.
    const bool elf = start == "\x7f"
                              "ELF";
    const bool pe = start.rfind("MZ", 0) == 0;
    const bool mach_o =
        start == "\xcf\xfa\xed\xfe" || start == "\xce\xfa\xed\xfe" || start == "\xca\xfe\xba\xbe";
    // This target is asked about before the host, since under wine the host's own format is the
    // wrong one: on Linux an ELF file would pass the native test below, yet here it is refused.
    if (target == "windows-x86") {
        return pe ? "" : elf ? says(texts::linux_program) : says(texts::not_windows_program);
    }
#ifdef _WIN32
    (void)mach_o;
    return pe ? "" : says(texts::not_windows_program);
#else
#ifdef __APPLE__
    const bool native = mach_o;
#else
    const bool native = elf;
#endif
    // The first bytes choose the most telling reason: a Windows program, a script, a program for
    // another system, or no program at all. The run bit is asked about last, for a file already
    // known to be native.
    if (!native) {
        if (pe) {
            return says(texts::windows_program);
        }
        if (start.rfind("#!", 0) == 0) {
            return says(texts::script);
        }
        return says(elf || mach_o ? texts::other_system : texts::not_program);
    }
    std::error_code error;
    const auto perms = fs::status(file, error).permissions();
    if ((perms & fs::perms::owner_exec) == fs::perms::none) {
        return says(texts::no_run_bit);
    }
    return "";
#endif
}

// Whole tenths, cut and not rounded: 12380 ms are 123 tenths, so "12.3" is what decimal() gets for
// the language.
std::string seconds_since(std::chrono::steady_clock::time_point start, Language language)
{
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count() /
                        100;
    return decimal(language, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
}

// What a compile sees of the host: in a sandbox, copies of the hand-in's
// files at /handin and of the runner, and a tmpfs at /out for what it
// makes; without one, the folders themselves.
std::vector<Mount> compile_mounts(const Box &box, const fs::path &sources, const fs::path &out,
                                  const fs::path &self, const fs::path &runner)
{
    // An empty bwrap is how the Box says that there is no sandbox. run_mounts, compile_box and
    // run_task make the same test, and they have to agree on it, or paths inside would be used
    // where no inside exists.
    if (box.bwrap.empty()) {
        return {{sources, "", false}, {out, "", true}, {self, "", false}};
    }
    std::vector<Mount> mounts = copied_files(sources, inside::handin);
    mounts.push_back({self, text_of(runner), false, true, 0555});
    mounts.push_back({sources, inside::handin, false, false, 0, true});
    mounts.push_back({out, inside::out, false, false, 0, true});
    return mounts;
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
    // Must fit the input names that main writes, program.case.in. For a program sum the prefix is
    // "sum.", which keeps sum.one.in and drops sum2.one.in; without the dot both would stay.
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

// One program of one learner, named by positions: learner indexes both the hand-ins and
// report.learners, program both the table's programs and that learner's outcomes. While a task
// waits in to_build its file is still the source; it becomes the built program when the task moves
// on to tasks.
struct Task {
    std::size_t learner;
    std::size_t program; // index in the table's programs
    fs::path file;       // the built program
};

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): what escapes is a failure to print at all
int main(int argc, char **argv)
{
#ifdef _WIN32
    // utf8_argv points into these strings, so both vectors must stay alive and unchanged for as
    // long as argv is used, which is to the end of main. The null added at the end keeps the form
    // that argv has by the standard.
    std::vector<std::string> utf8_arguments = arguments_in_utf8();
    std::vector<char *> utf8_argv;
    for (auto &argument : utf8_arguments) {
        utf8_argv.push_back(argument.data());
    }
    utf8_argv.push_back(nullptr);
    if (!utf8_arguments.empty()) {
        argc = static_cast<int>(utf8_arguments.size());
        argv = utf8_argv.data();
    }
    // Czech, and learners' names, go out as UTF-8 also to a console; the
    // console gets its own code page back at the end.
    static const UINT console_code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    // atexit takes a plain function, so the lambda can capture nothing; the saved code page is
    // static for that reason. The handler also runs after the early returns below.
    std::atexit([] { SetConsoleOutputCP(console_code_page); });
#endif
    keep_command_line(argv);
    // With this single argument the program serves a batch instead of checking, and so can stand
    // in for the small runner where none lies beside it. The test comes before read_options, which
    // therefore never meets the word in this form.
    if (argc == 2 && std::string(argv[1]) == "--run-batch") {
        return serve_batch();
    }

    const auto asked = read_options(argc, argv);
    if (!asked) {
        return 0;
    }
    Options o = *asked;
    const Language language = o.language;
    const auto says = [language](const Words &words) { return say(language, words); };
    const std::vector<fs::path> &folders = o.folder_paths;
    const Profile &profile = profile_named(o.target);
    // A timeout of 0 stands for the profile's own. It is settled here because the CPU limit
    // further down falls back on it.
    if (o.timeout == 0) {
        o.timeout = profile.timeout;
    }

    // From here on the exit code is 0 when all programs passed, 1 when some did not, and 2 when an
    // exception broke the check off.
    try {
        const fs::path self = this_program();
        // Without a folder asked for, the work goes beside this program under the target's name,
        // such as check-windows-x86, so that checks for two targets do not clear each other's
        // files.
        const fs::path work =
            fs::absolute(o.work.empty() ? (self.empty() ? fs::current_path() : self.parent_path()) /
                                              ("check-" + o.target)
                                        : path_of(o.work));
        const CaseTable table = load_case_table(o.table, Mode::learner, profile.target, language);
        const Toolchain toolchain = toolchain_for(o.target, language);
        std::vector<Skipped> skipped_folders;
        const auto handins = find_handins(folders, table.programs, toolchain.exe, skipped_folders);

        std::cout << say(language, texts::checking, handins.size(), {o.target, text_of(work)})
                  << std::endl;
        // The box: how the programs are confined, as whom, and where their
        // files lie (area).
        Box box = open_box({profile.wine, o.unconfined, 2 * o.jobs}, work, language);
        const fs::path area = box.area;
        Report report;
        report.confinement = confinement(box, language);
        // What a run left that could not be removed: a sentence, never a
        // stop for the class.
        std::mutex notes;
        // The run threads call this too, hence the lock. An empty why means that nothing was left
        // behind and adds no note.
        auto note_left = [&](const fs::path &where, const std::string &why) {
            if (!why.empty()) {
                const std::lock_guard<std::mutex> lock(notes);
                report.notes.push_back(say(language, texts::not_removed, {text_of(where), why}));
            }
        };
        // Programs built by an earlier check must not stand in for ones that
        // no longer build.
        for (const char *folder : {"programs", "runs", "sources"}) {
            note_left(work / folder, remove_tree(work / folder, false));
        }
        // Made after the clearing above, which would take it away again if area and work were the
        // same folder.
        fs::create_directories(area / "programs");

        report.language = language;
        report.target = o.target;
        // Given its full length now: report.learners[k] belongs to handins[k], and the threads
        // later write into its elements, so the vector must not be resized once they run.
        report.learners.resize(handins.size());
        report.skipped = skipped_folders;
        std::vector<Task> tasks;
        std::vector<Task> to_build;
        for (std::size_t k = 0; k < handins.size(); ++k) {
            auto &learner = report.learners[k];
            learner.name = handins[k].name;
            // Numbered from 1, so handins[0] has h1, and the same h names its sources and its
            // runs. A learner's name never becomes part of a path here, so two equal names cannot
            // collide.
            const fs::path programs = area / "programs" / ("h" + std::to_string(k + 1));
            fs::create_directories(programs);
            // A program that was not handed in gets an outcome as well. That keeps
            // learner.programs[p] in step with table.programs[p], on which Task::program relies.
            for (std::size_t p = 0; p < table.programs.size(); ++p) {
                const auto &name = table.programs[p];
                ProgramOutcome outcome;
                outcome.program = name;
                const auto found = handins[k].programs.find(name);
                const fs::path file = programs / (name + toolchain.exe);
                if (found != handins[k].programs.end()) {
                    outcome.handed = Handed::ran;
                    // A copy among the built ones, judged as the copy: the
                    // hand-in itself is never in the sandbox's view.
                    std::optional<Refused> refused = found->second.refused;
                    // take_built has to come before not_a_program, which reads the copy at file,
                    // and it may refuse the program itself. A source makes no copy here and waits
                    // in to_build.
                    if (!refused && found->second.kind == HandedProgram::Kind::built) {
                        refused = take_built(handins[k], found->second, file);
                    }
                    if (refused) {
                        outcome.handed = Handed::refused;
                        outcome.refused = std::move(*refused);
                    }
                    else if (found->second.kind == HandedProgram::Kind::source) {
                        to_build.push_back({k, p, found->second.file});
                    }
                    else if (auto why = not_a_program(file, o.target, language); !why.empty()) {
                        outcome.handed = Handed::not_a_program;
                        outcome.build_errors = why;
                        // The rejected copy goes, so that no file remains under a program's name
                        // that is not going to be run.
                        fs::remove(file);
                    }
                    else {
                        tasks.push_back({k, p, file});
                    }
                }
                learner.programs.push_back(std::move(outcome));
            }
        }

        std::cout << says(texts::building) << std::endl;
        for (std::size_t k = 0; k < handins.size(); ++k) {
            const fs::path copy = area / "sources" / ("h" + std::to_string(k + 1));
            note_refused(report.learners[k],
                         copy_sources(handins[k].folder, copy, handins[k].built));
        }
        // A learner's programs are built in one sandbox, as the user of the
        // compile's slot: its processes end with each compile. The hand-in's
        // own files, and nothing they lead to, are what the compiler sees,
        // at /handin.
        auto compile_job = [&](const Task &t) {
            // Finds the copied source by its path within the hand-in: a/sum.cpp of the first
            // learner becomes sources/h1/a/sum.cpp, so the copy must keep the folder's layout.
            // t.file must still name the source when this is called.
            const auto h = "h" + std::to_string(t.learner + 1);
            const fs::path sources = area / "sources" / h;
            return Compile{sources / fs::relative(t.file, handins[t.learner].folder),
                           area / "programs" / h / (table.programs[t.program] + toolchain.exe),
                           sources};
        };
        // What runs the batches in a sandbox, copied into each: the small
        // runner built beside this program, else this program itself.
        fs::path runner_file = self.parent_path() / ("learner_check_runner" + toolchain.exe);
        if (std::error_code error; !fs::is_regular_file(runner_file, error)) {
            runner_file = self;
        }
        const fs::path runner = fs::path(inside::runner) / runner_file.filename();
        // Prepares the sandbox for one learner's compiles. The folders are handed to the slot's
        // user on each call, since a repeated compile runs in slot 0, whose user need not be the
        // one that had them before.
        auto compile_box = [&](std::size_t learner, unsigned slot) {
            const auto h = "h" + std::to_string(learner + 1);
            CompileBox compile_in;
            compile_in.user = box.compile_user(slot);
            compile_in.own_namespace = box.own_namespace;
            hand_to(area / "programs" / h, compile_in.user);
            hand_to(area / "sources" / h, compile_in.user);
            compile_in.view =
                make_view(box, compile_mounts(box, area / "sources" / h, area / "programs" / h,
                                              runner_file, runner));
            // What a compile may write to its output folder ends at 512 << 20, which is 536870912
            // bytes or 512 MiB.
            if (!box.bwrap.empty()) {
                compile_in.view.out = inside::out;
                compile_in.view.out_bytes = std::uint64_t{512} << 20U;
            }
            // The sandbox's words and files are both made from the view, so out and out_bytes have
            // to be set before this.
            compile_in.sandbox = sandbox_words(box, compile_in.view);
            compile_in.files = sandbox_files(box, compile_in.view);
            compile_in.runner = compile_in.view.inside(runner_file);
            return compile_in;
        };
        const double compile_timeout = o.compile_timeout;
        // 2048 << 20 is 2147483648, one more than a 32-bit int can hold, hence the 64-bit operand.
        const std::uint64_t compile_memory = std::uint64_t{2048} << 20U;
        // Positions in to_build, grouped so that one parallel task builds all of a learner's
        // programs. Two slots thus never work in the same learner's folders, which can be handed
        // to one user at a time.
        std::vector<std::vector<std::size_t>> by_learner(handins.size());
        for (std::size_t i = 0; i < to_build.size(); ++i) {
            by_learner[to_build[i].learner].push_back(i);
        }
        // One place for each compile, made before the threads start: they write to different
        // elements of a vector that does not grow, so no lock is needed.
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
            // results[j] answers jobs[j], which came from by_learner[k][j]. For a learner whose
            // positions are 2 and 5, results[1] goes to built[5].
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                built[by_learner[k][j]] = results[j];
            }
        });
        for (std::size_t i = 0; i < to_build.size(); ++i) {
            auto &t = to_build[i];
            // Alone, a compile that ran out of time among all the others may
            // yet finish.
            if (built[i].timed_out) {
                // The pool has been joined by now and this loop runs on one thread, so slot 0 is
                // free and nothing else is being compiled.
                built[i] = compile(toolchain, {compile_job(t)}, compile_timeout, compile_memory,
                                   compile_box(t.learner, 0), language)
                               .front();
            }
            auto &outcome = report.learners[t.learner].programs[t.program];
            if (built[i].built) {
                // compile_job reads t.file as the source, so the output is asked for before t.file
                // is replaced by it. Asking again afterwards would look for the built program
                // among the sources.
                t.file = compile_job(t).output;
                tasks.push_back(t);
            }
            else {
                outcome.handed = Handed::did_not_build;
                outcome.build_errors = built[i].errors;
            }
        }
        // Programs handed in built were queued first and compiled ones after them. Sorting brings
        // each learner's programs together in the table's order; without it a late learner's task
        // could come first and announce everybody before them too early.
        std::sort(tasks.begin(), tasks.end(), [](const Task &a, const Task &b) {
            return a.learner != b.learner ? a.learner < b.learner : a.program < b.program;
        });

        Limits run_limits;
        run_limits.wall_seconds = o.timeout;
        // A CPU time of 0 falls back on the timeout, which is no longer 0 if the profile has one.
        run_limits.cpu_seconds = o.cpu_time > 0 ? o.cpu_time : o.timeout;
        // Output is given in KiB, memory, scratch and shm in MiB: an output of 64 becomes 64 << 10
        // = 65536 bytes. Widening comes before the shift, so that large values do not overflow.
        run_limits.output_bytes = std::uint64_t{o.output} << 10U;
        // Files it writes are capped like its streams.
        run_limits.file_bytes = run_limits.output_bytes;
        // The profile can raise the number of open files but not lower it: asked for 16 with a
        // least of 64, a run gets 64.
        run_limits.open_files = static_cast<int>(std::max(o.open_files, profile.least_open_files));
        run_limits.processes = static_cast<int>(o.processes);
        run_limits.memory_bytes = profile.memory_limit ? std::uint64_t{o.memory} << 20U : 0;
        run_limits.scratch_bytes = std::uint64_t{o.scratch} << 20U;
        run_limits.scratch_files = o.scratch_files;
        run_limits.shm_bytes = std::uint64_t{o.shm} << 20U;
        std::vector<std::string> emulator;
        std::vector<std::string> environment;
        Wine wine;
        // Prepared once, before the run threads start, because all runs under wine share this
        // prefix and its environment.
        if (profile.wine) {
            wine = prepare_wine(area / "wineprefix", box.wine_user(), language);
            emulator = {wine.wine};
            environment = wine.environment;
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
            // Mode 0711 on a POSIX system: another user can reach an input whose name it is given,
            // but cannot list the folder to learn which others there are.
            fs::permissions(folder / "inputs",
                            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        }
        const std::string valgrind = profile.memcheck ? find_on_path("valgrind") : "";
        // A path with a slash is taken as found. The empty string of a profile without memcheck
        // has none, so the memcheck run below is left out.
        const bool memcheck = valgrind.find('/') != std::string::npos;

        const Shell shell = profile.shell;
        // Each learner named once, in order, as their runs begin: learners
        // with nothing to run too.
        std::mutex progress;
        std::size_t announced = 0;
        // The lock makes counting and printing one step. If learner 1 is named and a task of
        // learner 4 begins, 2, 3 and 4 are printed in order; a later call for 3 prints nothing.
        auto announce_up_to = [&](std::size_t count) {
            const std::lock_guard<std::mutex> lock(progress);
            for (; announced < count; ++announced) {
                std::cout << say(language, texts::learner_of,
                                 {std::to_string(announced + 1), std::to_string(handins.size()),
                                  shown_name(handins[announced].name)})
                          << std::endl;
            }
        };
        // Runs one program on all its cases as a single batch, then judges the results in the same
        // order. Several threads are in here at once, but no two tasks share a learner and
        // program, so each writes its own outcome without a lock; notes and progress have theirs.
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
            std::vector<Mount> mounts =
                run_mounts(box, t.file, area / "inputs", runner_file, runner);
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
            // In a sandbox each run gets the same path, /scratch. Without one the name keeps them
            // apart: the first case of sum for learner 1 works in runs/h1.sum/0.
            auto scratch_for = [&](const std::string &name) {
                return sandboxed ? std::string(inside::scratch) : text_of(runs / name);
            };
            const unsigned user = box.run_user(slot);

            const Limits &limits = run_limits;
            Batch batch;
            batch.own_shm = sandboxed;
            // order[r] is the case that batch.runs[r] runs, so the two are always extended
            // together. The ordinary cases come first and the memcheck run last, which is how the
            // judging below tells them apart. The pointers lead into the table, which stays
            // unchanged.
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
                // The case is added to order at the end of this turn, so its size is still this
                // run's own number, counted from 0.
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
                run.launch.own_namespace = box.own_namespace;
                batch.runs.push_back(std::move(run));
                order.push_back(&c);
            }
            // Started ahead of the cases; with -p wineserver stays up when its last client has
            // gone, so it is there from one case to the next. As it is left running, stop_wine has
            // to end it after the last batch.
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
                    // valgrind ends with 99 where memcheck reported errors, and otherwise with the
                    // program's own exit code.
                    run.launch.argv = {valgrind, "--error-exitcode=99",
                                       "--log-file=" + dir + "/memcheck.log", view.inside(t.file)};
                    run.input_file =
                        view.inside(area / "inputs" / (program + "." + advice_case + ".in"));
                    run.launch.work_dir = dir;
                    run.launch.environment = box_environment(Purpose::run, {"TMPDIR=" + dir});
                    run.launch.limits = limits;
                    run.launch.box_user = user;
                    run.launch.own_namespace = box.own_namespace;
                    // memcheck makes a program many times slower, and
                    // takes much address space of its own.
                    run.launch.limits.wall_seconds *= 4;
                    run.launch.limits.cpu_seconds *= 4;
                    // The limits are this run's own copy, so the cases keep theirs. A memory limit
                    // of 0, set where the profile wants none, is still 0 after this.
                    run.launch.limits.memory_bytes *= 4;
                    batch.runs.push_back(std::move(run));
                    order.push_back(c);
                }
            }
            // The parent of the scratch folders has to exist and be handed to the run's user
            // before the batch starts. It is removed once the results are back, and what resists
            // becomes a note.
            if (!sandboxed) {
                fs::create_directories(runs);
                hand_to(runs, user);
            }
            const auto results =
                run_batch_inside(sandbox_words(box, view), view.inside(runner_file), batch,
                                 box_environment(Purpose::run, {}), sandbox_files(box, view));
            if (!sandboxed) {
                note_left(runs, remove_tree(runs, false));
            }
            for (const auto &r : results) {
                note_left(runs, r.left_behind);
            }

            auto &outcome = report.learners[t.learner].programs[t.program];
            JudgeContext context;
            context.mode = Mode::learner;
            context.wine = profile.wine;
            context.language = language;
            for (std::size_t r = 0; r < order.size(); ++r) {
                const Case &c = *order[r];
                const bool memcheck_run = r >= cases.size();
                // The batch can bring back fewer results than it had runs. With three cases, a
                // memcheck run and two results, the third case is reported as not run, while the
                // memcheck run is passed over, since it would have given nothing but advice.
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
                // The limits come from the run itself, because the memcheck run had four times the
                // usual ones and would be measured wrongly against run_limits.
                const auto j = judge(c, results[r], batch.runs[r].launch.limits, context);
                // Several cases may earn the same advice; it is kept once, in the order first
                // earned.
                if (!j.advice.empty() && std::find(outcome.advice.begin(), outcome.advice.end(),
                                                   j.advice) == outcome.advice.end()) {
                    outcome.advice.push_back(j.advice);
                }
                // Memcheck runs and advice cases count through the advice taken above and never
                // appear as cases of the program.
                if (!memcheck_run && c.advice.empty()) {
                    outcome.cases.push_back(j.outcome);
                    if (outcome.cases.back().verdict != Verdict::passed) {
                        outcome.cases.back().command = command_for(
                            c, program, work / "inputs" / (program + "." + c.name + ".in"), shell);
                    }
                }
            }
        };
        std::cout << say(language, texts::built, to_build.size(),
                         {seconds_since(build_start, language)})
                  << std::endl;
        const auto run_start = std::chrono::steady_clock::now();
        // The number of threads must not exceed what open_box was told, since each slot asks for a
        // user.
        in_parallel(tasks.size(), o.jobs * 2, run_task);
        // Names the learners after the last task: if the tasks end with learner 2 of 4, then 3 and
        // 4 are named here.
        announce_up_to(handins.size());
        std::cout << say(language, texts::ran, tasks.size(), {seconds_since(run_start, language)})
                  << std::endl;
        // Comes after in_parallel has joined its threads, so no case is still using the server.
        if (profile.wine) {
            stop_wine(wine);
        }

        std::cout << "\n" << summary_table(report) << "\n" << report.confinement << "\n";
        for (const auto &line : report.notes) {
            std::cout << line << "\n";
        }
        std::cout << feedback(report) << std::flush;
        if (!o.junit.empty()) {
            std::ofstream xml(path_of(o.junit), std::ios::binary);
            xml << junit_xml(report);
            // A file that could not be opened leaves the stream failed, so this one test after the
            // writing covers that too. The feedback is already printed by then, but the exit code
            // becomes 2.
            if (!xml) {
                throw std::runtime_error(say(language, texts::cannot_write, {o.junit}));
            }
        }
        // Stays true when there are no learners, so an empty class ends with 0.
        bool all_passed = true;
        for (const auto &learner : report.learners) {
            for (const auto &program : learner.programs) {
                all_passed = all_passed && passed(program);
            }
        }
        if (!all_passed) {
            std::cout << "\n" << says(texts::not_all_passed) << std::endl;
            return 1;
        }
        return 0;
    }
    catch (const std::exception &e) {
        std::cerr << "learner_check: " << e.what() << std::endl;
        return 2;
    }
}

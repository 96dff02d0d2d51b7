/*
 * Picks a compiler for a target, copies a hand-in's files within bounds, and runs the compiler on
 * one source under limits on time, memory and file size. What comes back is an executable on disk
 * or a short text saying why there is none. toolchain_for supplies the command words that compile
 * puts before the output and source paths. compile does not call copy_sources, so a caller that
 * wants the copy built makes it first and passes a source inside it.
 */
#include "compile.hpp"

#include "check_config.hpp"
#include "process.hpp"

#include <stdexcept>
#include <system_error>

namespace check {
namespace fs = std::filesystem;
namespace {

// A path as UTF-8 text: on Windows string() would take the ANSI code page,
// which may not hold a name's letters.
std::string text_of(const fs::path &path)
{
#ifdef _WIN32
    const auto text = path.u8string();
    // Built from iterators because u8string() gives a std::u8string from C++20 on, which does not
    // convert to std::string.
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

// The compiler's error lines, such as "main.cpp:8:10: error: ...".
bool is_error_line(const std::string &line)
{
    for (std::size_t at = line.find("error"); at != std::string::npos;
         at = line.find("error", at + 1)) {
        // A space or colon is needed on both sides: " error:" and " error C2065" count, "-Werror"
        // and "errors" do not, nor does a line that begins with the word.
        const bool before = at > 0 && (line[at - 1] == ':' || line[at - 1] == ' ');
        const bool after = at + 5 < line.size() && (line[at + 5] == ':' || line[at + 5] == ' ');
        if (before && after) {
            return true;
        }
    }
    return false;
}

std::string without(std::string text, const std::string &part)
{
    // An empty part would be found at every place and erase nothing, so the loop below would never
    // end.
    if (part.empty()) {
        return text;
    }
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

} // namespace

Toolchain toolchain_for(const std::string &target)
{
    Toolchain t;
    t.target = target;
    if (target == "host") {
        t.compiler = {CHECK_HOST_CXX};
        for (const auto *option : CHECK_HOST_OPTIONS) {
            t.compiler.emplace_back(option);
        }
        t.exe = CHECK_HOST_EXE;
        t.msvc = CHECK_HOST_MSVC;
        return t;
    }
    if (target == "windows-x86") {
        // As cmake/examples.cmake builds for mingw-w64: msvcrt.dll's own
        // printf and scanf, no runtime DLL of the compiler's; and <stdio.h>
        // first, even where a learner puts a C++ header first.
        std::string cxx;
        for (const char *name : {"i686-w64-mingw32-g++-win32", "i686-w64-mingw32-g++"}) {
            cxx = find_on_path(name);
            // Getting the bare name back is taken as not found; clearing cxx then lets the test
            // after the loop see that neither name was there.
            if (cxx != name) {
                break;
            }
            cxx.clear();
        }
        if (cxx.empty()) {
            throw std::runtime_error("the windows-x86 target needs i686-w64-mingw32-g++ "
                                     "(Debian: g++-mingw-w64-i686)");
        }
        t.compiler = {cxx,       "-std=c++17", "-O3",    "-DNDEBUG", "-D__USE_MINGW_ANSI_STDIO=0",
                      "-static", "-include",   "stdio.h"};
        t.exe = ".exe";
        return t;
    }
    throw std::runtime_error("no such target: " + target);
}

void copy_sources(const fs::path &handin, const fs::path &copy)
{
    constexpr std::uintmax_t largest = 1U << 20U;
    constexpr int most = 500;
    int files = 0;
    std::error_code error;
    fs::create_directories(copy, error);
    for (auto entry = fs::recursive_directory_iterator(handin, error);
         entry != fs::recursive_directory_iterator() && files < most; entry.increment(error)) {
        if (error) {
            break;
        }
        // Entries directly in the hand-in have depth 0, so a/b/c/d/x.cpp (depth 4) is still
        // copied, while a directory at depth 4 is not entered.
        if (entry.depth() > 3) {
            entry.disable_recursion_pending();
        }
        // Links are tested first, as is_regular_file follows them and would let in a file from
        // outside the hand-in. A size that cannot be read comes back as the largest uintmax_t, so
        // that file is skipped too.
        if (entry->is_symlink(error) || !entry->is_regular_file(error) ||
            entry->file_size(error) > largest) {
            continue;
        }
        const auto target = copy / fs::relative(entry->path(), handin, error);
        fs::create_directories(target.parent_path(), error);
        // A failed copy does not end the walk, since increment overwrites error before it is
        // tested again; the file still counts towards the 500.
        fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, error);
        ++files;
    }
}

Built compile(const Toolchain &toolchain, const fs::path &source, const fs::path &output,
              const fs::path &handin, double timeout, std::uint64_t memory_bytes,
              const CompileBox &box)
{
    RunSpec spec;
    // The sandbox's words come first, so the compiler and its options become its arguments; with
    // none, the compiler itself is the command.
    spec.argv = box.sandbox;
    spec.argv.insert(spec.argv.end(), toolchain.compiler.begin(), toolchain.compiler.end());
    spec.box_user = box.user;
    spec.box_user_shared = true;
    spec.limits.memory_bytes = memory_bytes;
    spec.limits.file_bytes = std::uint64_t{256} << 20U;
    // Its temporary files go beside what it makes.
    spec.environment = {"TMPDIR=" + output.parent_path().string()};
    if (toolchain.msvc) {
        // These options take their path in the same word, where -o below takes it as a word of its
        // own.
        spec.argv.push_back("/Fe" + text_of(output));
        spec.argv.push_back("/Fo" + text_of(output) + ".obj");
    }
    else {
        spec.argv.emplace_back("-o");
        spec.argv.push_back(text_of(output));
    }
    spec.argv.push_back(text_of(source));
    spec.limits.wall_seconds = timeout;
    spec.limits.output_bytes = 1U << 20U;
    spec.stdin_mode = Stdin::data; // an empty input: some programs want a standard input
    spec.work_dir = text_of(output.parent_path());

    Built b;
    const auto run = run_process(spec);
    if (run.end == End::timed_out) {
        b.timed_out = true;
        b.errors = "The compiler did not finish within " +
                   std::to_string(static_cast<int>(timeout)) + " s and was stopped.";
        return b;
    }
    std::error_code error;
    // Exit status 0 alone is not enough: the output must also be there as a regular file.
    b.built = run.end == End::exited && run.status == 0 && fs::is_regular_file(output, error);
    if (b.built) {
        return b;
    }
    // Both streams are joined, as compilers differ in where they write errors. The hand-in's path
    // goes, with either separator, so that "/h/main.cpp:8:10: error: x" reads "main.cpp:8:10:
    // error: x" for the hand-in /h.
    const std::string log =
        without(without(run.out + run.err, text_of(handin) + "/"), text_of(handin) + "\\");
    std::string lines;
    int count = 0;
    std::size_t start = 0;
    while (start < log.size() && count < 5) {
        auto end = log.find('\n', start);
        if (end == std::string::npos) {
            end = log.size();
        }
        const std::string line = log.substr(start, end - start);
        if (is_error_line(line)) {
            lines += line + "\n";
            ++count;
        }
        start = end + 1;
    }
    // With no line recognised as an error, the log's first 4096 bytes stand in.
    b.errors = lines.empty() ? log.substr(0, 4096) : lines;
    // Comes last so that it replaces whatever the log gave.
    if (run.end == End::not_started) {
        b.errors = "The compiler could not be started: " + run.why_not_started;
    }
    return b;
}

} // namespace check

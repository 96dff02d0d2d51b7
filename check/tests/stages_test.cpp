/*
 * Drives the check's stages on small classes of learners written into a scratch folder, and tests
 * the helpers those stages rest on. A full pass makes a Check from options, a compiler row and the
 * check's own path, then calls plan, build and run in that order, each adding to the same object,
 * whose report is read at the end. The other tests stop after an earlier stage or call one
 * function on a table of rows. Standard output, and in one test standard error, is diverted
 * meanwhile, so that what the check prints can be compared.
 */
#include "app/options.hpp"
#include "app/stages.hpp"
#include "base/config.hpp"
#include "base/files.hpp"
#include "base/messages.hpp"
#include "build/compile.hpp"
#include "build/visual_studio.hpp"
#include "report/json.hpp"
#include "report/words.hpp"
#include "table/profile.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using check::Language;
using test::Scratch;
using test::write;

// The fixture hand-ins beside the table of cases.
fs::path fixture(const std::string &name)
{
    // The table's own path is set by the build, so the fixtures are found whatever folder the
    // tests are started from.
    return check::path_of(CHECK_TABLE).parent_path() / "handins" / name;
}

// One learner, ann: written_differently's programs, which pass, but
// sides_swapped's rect_area_input, which swaps the sides.
fs::path one_learner_class(const Scratch &scratch)
{
    // Each folder in the class folder is one learner, and its name becomes the learner's name in
    // the report. The class folder is what is returned, not ann's.
    const fs::path ann = scratch / "class" / "ann";
    fs::create_directories(ann);
    // The third program is left out here since it must come from the other fixture: copy_file
    // would fail on a file already there.
    for (const auto *file : {"rect_area.cpp", "type_sizes.cpp"}) {
        fs::copy_file(fixture("written_differently") / file, ann / file);
    }
    fs::copy_file(fixture("sides_swapped") / "rect_area_input.cpp", ann / "rect_area_input.cpp");
    return scratch / "class";
}

// Takes the words of a command line without the program's name and has them read as main's would
// be. The result is dereferenced at once, so the words must be ones that read_options turns into
// options.
check::Options options_of(std::vector<std::string> words)
{
    // This comes before any pointer is taken: inserting at the front moves the strings, and
    // pointers taken earlier would no longer hold.
    words.insert(words.begin(), "learner_check");
    std::vector<char *> argv;
    for (auto &word : words) {
        argv.push_back(word.data());
    }
    // As with main's argv, a null pointer ends the array but is not counted: for three words
    // given, argc is 4 and argv has 5 entries.
    argv.push_back(nullptr);
    return *check::read_options(static_cast<int>(words.size()), argv.data());
}

// Whether the host's compiler can be run here. A check cross-built for
// Windows (and run under wine) has for its host's compiler the cross
// compiler of the machine that built it: there the tests that compile a
// learner's program say so and stop. Elsewhere they always run.
bool host_compiler_runs()
{
#if CHECK_CROSS_BUILT
    // The message is how a skipped test shows in the output; the caller returns early, and doctest
    // would otherwise show nothing but a pass.
    MESSAGE("not run: a cross-built check's host compiler is the building machine's");
    return false;
#else
    return true;
#endif
}

// The check beside its runner, as it is built.
const fs::path self = fs::path(CHECK_RUNNER_DIR) / ("learner_check" CHECK_HOST_EXE);

// What standard output got while the work ran.
template <typename Work> std::string quietly(Work work)
{
    std::ostringstream text;
    // Swapping the buffer under std::cout catches all that is written through that stream in this
    // process. What a child process writes to its own standard output does not pass through here.
    std::streambuf *const old = std::cout.rdbuf(text.rdbuf());
    try {
        work();
    }
    catch (...) {
        // The old buffer goes back before the exception leaves: text dies with this call, and
        // std::cout would be left writing to a buffer that is gone. Tests that expect a throw
        // inside the work rely on this.
        std::cout.rdbuf(old);
        throw;
    }
    std::cout.rdbuf(old);
    return text.str();
}

// What the stream got while this lives.
class Captured {
  public:
    // The stream must outlive this object, which keeps only a reference to it. Copying is ruled
    // out, as two objects would each put the old buffer back.
    explicit Captured(std::ostream &stream) : stream_(stream), old_(stream.rdbuf(text_.rdbuf())) {}
    Captured(const Captured &) = delete;
    Captured &operator=(const Captured &) = delete;
    // The destructor's body runs before the members are destroyed, so the stream has its old
    // buffer again by the time text_ goes.
    ~Captured() { stream_.rdbuf(old_); }
    [[nodiscard]] std::string text() const { return text_.str(); }

  private:
    std::ostream &stream_;
    // Declared before old_ for a reason: members are made in this order, and the initialiser of
    // old_ already hands this stream's buffer over. With the two exchanged, it would use text_
    // before it is made.
    std::ostringstream text_;
    std::streambuf *old_;
};

} // namespace

// Goes through every stage one at a time, looking at the Check between them: making it probes the
// compiler, plan fills to_build, build turns that into tasks, and run and the report give the
// verdicts and the exit status.
TEST_CASE("The stages judge a one-learner class on the host")
{
    const Scratch scratch;
    if (!host_compiler_runs()) {
        return;
    }
    const fs::path folder = one_learner_class(scratch);
    // The work folder is inside the scratch folder too, so what the check builds goes away with
    // the test.
    const auto options = options_of({"--lang", "en", "--timeout", "4", "--unconfined", "--work",
                                     check::text_of(scratch / "work"), check::text_of(folder)});
    const check::Profile &host = check::profile_named("host");
    // What the check prints is kept apart from the test's own lines, which
    // go to standard output too.
    std::optional<check::Check> made;
    // An optional lets the Check be made inside the lambda, where printing is caught, and still
    // live on for the later stages.
    std::string printed = quietly([&] { made.emplace(options, host, self); });
    check::Check &check = *made;
    CHECK(check.compiler_probed);
    CHECK(check.runner_file.filename() == "learner_check_runner" CHECK_HOST_EXE);

    printed += quietly([&] { check::plan(check); });
    // Planning only lists the three sources; a task to run exists once its program is built, which
    // is why tasks is still empty here and has three entries after build.
    CHECK(check.to_build.size() == 3);
    CHECK(check.tasks.empty());
    printed += quietly([&] { check::build(check); });
    CHECK(check.tasks.size() == 3);
    int status = 0;
    printed += quietly([&] {
        check::run(check);
        status = check::report_and_status(check);
    });
    // One failed program among three is enough for 1. A compiler that does not work gives 2, as
    // the next test has it.
    CHECK(status == 1);

    REQUIRE(check.report.learners.size() == 1);
    CHECK(check.report.learners[0].name == "ann");
    // The order is checked as well, since row i is compared with program i. It is not the order of
    // the names: type_sizes comes before rect_area.
    const struct {
        const char *program;
        const char *cell;
    } rows[] = {{"type_sizes", "passed"},
                {"rect_area", "passed"},
                {"rect_area_input", "failed 13 of 36 cases: both sides on one line"}};
    const auto &programs = check.report.learners[0].programs;
    REQUIRE(programs.size() == std::size(rows));
    for (std::size_t i = 0; i < programs.size(); ++i) {
        CAPTURE(rows[i].program);
        CHECK(programs[i].program == rows[i].program);
        CHECK(check::cell(programs[i], "host", Language::en) == rows[i].cell);
    }
    // The closing line comes from the last stage; printed has gathered the output of all of them,
    // so the search does not depend on which stage says it.
    CHECK(printed.find("Not every program handed in passed.") != std::string::npos);
}

// Takes every row of the profiles in both languages. The expected message is made by calling the
// same probe directly, then compared whole with standard error; the searches after it check that
// the message itself names the package, the target and the compiler.
TEST_CASE("A target's compiler that builds nothing ends the check with 2, naming what to install")
{
    const Scratch scratch;
    const fs::path folder = one_learner_class(scratch);
    // Each target's row, its compiler a file that is no program; before
    // wine's prefix is made, and before any learner's compile.
    write(scratch / "broken" / "c++", "not a compiler\n");
    for (const auto &row : check::profiles()) {
        for (const Language language : {Language::en, Language::cs}) {
            CAPTURE(row.name);
            check::Profile broken = row;
            // Only the compiler's path is replaced. The package and the shown name stay the row's
            // own, so the message still has to say what to install for that target.
            broken.toolchain.compilers = {check::text_of(scratch / "broken" / "c++")};
            const auto options = options_of(
                {"--lang", language == Language::en ? "en" : "cs", "--unconfined", "--target",
                 row.name, "--work", check::text_of(scratch / "work"), check::text_of(folder)});
            // Made anew on each turn, so it holds the errors of this target and language alone,
            // and std::cerr is itself again at the turn's end.
            const Captured err(std::cerr);
            int status = 0;
            const std::string printed =
                quietly([&] { status = check::run_stages(options, broken, self); });
            CHECK(status == 2);
            // The file is there, so looking for a compiler succeeds; it is the probe, which tries
            // to build with it, that fails and returns the message.
            const auto compiler = check::compiler_for(broken.toolchain, row.shown, language);
            const std::string said = check::probe(compiler, row.shown, scratch / "probe",
                                                  options.compile_timeout, language);
            CHECK(err.text() == "learner_check: " + said + "\n");
            const std::string install = language == Language::en ? "install " : "nainstalujte ";
            CHECK(said.find(install + row.toolchain.package) != std::string::npos);
            CHECK(said.find(row.shown) != std::string::npos);
            CHECK(said.find("c++") != std::string::npos);
            // The line that announces building must be absent: the check ended before it came to
            // the learners' programs.
            CHECK(printed.find(check::say(language, check::texts::building)) == std::string::npos);
        }
    }
#if defined(_WIN32) && !CHECK_HOST_MSVC
    // A learner's Windows, where the check looks for a MinGW.
    CHECK(check::profile_named("host").toolchain.package == "Code::Blocks with MinGW");
#else
    CHECK(check::profile_named("host").toolchain.package == CHECK_HOST_PACKAGE);
#endif
    CHECK(check::profile_named("windows-x86").toolchain.package == "g++-mingw-w64-i686");
}

// First asks compiler_for alone, narrowing one toolchain step by step until nothing is left to
// find, then gives that same toolchain to a whole check that may go on without a compiler.
TEST_CASE(
    "The first compiler of a row that is there is taken; where none is, the built programs alone")
{
    const Scratch scratch;
    // An empty file will do: compiler_for only looks whether the compiler is there and does not
    // try to run it.
    write(scratch / "bin" / "g++", "");
    check::Toolchain toolchain = check::profile_named("host").toolchain;
    // On Windows the host's row looks further, and may find none.
    toolchain.instead.clear();
    toolchain.may_be_missing = false;
    // The list is gone through in order: the empty name and the missing path are passed over, and
    // the third is taken.
    toolchain.compilers = {"", check::text_of(scratch / "missing" / "g++"),
                           check::text_of(scratch / "bin" / "g++")};
    const auto found = check::compiler_for(toolchain, "host", Language::en);
    REQUIRE_FALSE(found.words.empty());
    CHECK(found.words.front() == check::text_of(scratch / "bin" / "g++"));
    // Another toolchain where none of the row's is there, its options its own.
    check::Toolchain other;
    other.compilers = {check::text_of(scratch / "bin" / "g++")};
    other.options = {"--other"};
    // With its one compiler missing, the row falls back on the other toolchain. The words then are
    // that one's compiler and its options, with none of the first row's options mixed in.
    toolchain.compilers = {check::text_of(scratch / "missing" / "g++")};
    toolchain.instead = {other};
    const auto instead = check::compiler_for(toolchain, "host", Language::en);
    CHECK(instead.words ==
          std::vector<std::string>{check::text_of(scratch / "bin" / "g++"), "--other"});
    toolchain.instead.clear();
    // Nothing is left to find now, and may_be_missing is false, so this is an error and not an
    // empty answer.
    CHECK_THROWS(check::compiler_for(toolchain, "host", Language::en));

    // As on a learner's Windows with no compiler: sources are not built,
    // and where an IDE built one of them, that one is judged.
    check::Profile alone = check::profile_named("host");
    alone.toolchain = toolchain;
    // The same toolchain as the one that has just thrown; this flag alone makes the missing
    // compiler something the check can live with.
    alone.toolchain.may_be_missing = true;
    const fs::path ann = scratch / "class" / "ann";
    // The two programs differ in one thing: both have a source, but only type_sizes also has a
    // built file under bin/Debug. So rect_area shows what becomes of a source alone, and
    // type_sizes which of the two is judged.
    write(ann / "rect_area" / "main.cpp", "int main() { return 0; }\n");
    write(ann / "type_sizes" / "main.cpp", "int main() { return 0; }\n");
    write(ann / "type_sizes" / "bin" / "Debug" / ("type_sizes" + alone.toolchain.exe),
          "#!/bin/sh\n");
    const auto options =
        options_of({"--lang", "en", "--unconfined", "--work", check::text_of(scratch / "work"),
                    check::text_of(scratch / "class")});
    for (const Language language : {Language::en, Language::cs}) {
        CAPTURE(static_cast<int>(language));
        auto asked = options;
        asked.language = language;
        std::optional<check::Check> check;
        // Making the check and planning are caught together, so the notice about the missing
        // compiler may come from either.
        const std::string printed = quietly([&] {
            check.emplace(asked, alone, self);
            check::plan(*check);
        });
        CHECK(printed.find(check::say(language, check::texts::no_compiler_here)) !=
              std::string::npos);
        CHECK_FALSE(check->compiler_probed);
        // Empty although two sources were handed in: without a compiler, planning puts none of
        // them in the queue but records the outcome in the report.
        CHECK(check->to_build.empty());
        const auto &programs = check->report.learners.at(0).programs;
        // Gives a copy of the named program's entry. The name has to be in the report, as what
        // find_if returns is dereferenced without a look at the end.
        const auto of = [&](const std::string &name) {
            return *std::find_if(programs.begin(), programs.end(),
                                 [&](const auto &p) { return p.program == name; });
        };
        CHECK(of("rect_area").handed == check::Handed::no_compiler);
        CHECK(of("rect_area").not_compiled);
        CHECK(of("rect_area").build_errors ==
              check::say(language, check::texts::not_built_no_compiler));
        // The built one, not its source: a script is no program.
        CHECK(of("type_sizes").handed == check::Handed::not_a_program);
    }
}

// The probe's answer is a message, so an empty string means that the compiler built it. The second
// half shows that a probe is made only when there is something to compile.
TEST_CASE("The host's compiler builds the probe; a hand-in of built programs needs no probe")
{
    const Scratch scratch;
    const auto &host = check::profile_named("host");
    const auto compiler = check::compiler_for(host.toolchain, host.name, Language::en);
    if (host_compiler_runs()) {
        CHECK(check::probe(compiler, host.name, scratch / "probe", 60, Language::en).empty());
    }

    // A built program handed in: nothing to compile, no compiler tried,
    // even one that is broken.
    write(scratch / "class" / "ann" / "rect_area", "\x7f"
                                                   "ELF");
    check::Profile broken = host;
    write(scratch / "broken" / "c++", "not a compiler\n");
    // If the check tried this compiler, it would fail as in the test of broken compilers above.
    // That the Check can be made at all shows that it was left alone.
    broken.toolchain.compilers = {check::text_of(scratch / "broken" / "c++")};
    const auto options =
        options_of({"--lang", "en", "--unconfined", "--work", check::text_of(scratch / "work"),
                    check::text_of(scratch / "class")});
    std::optional<check::Check> check;
    quietly([&] { check.emplace(options, broken, self); });
    // Making the Check is enough here: whether to probe is settled in its constructor, before
    // plan.
    CHECK_FALSE(check->compiler_probed);
}

// Asks runner_beside directly first, without and then with the runner there, and then makes a
// whole Check for every target from a folder where the runner is missing.
TEST_CASE("The runner is the small one with the check's own suffix, whatever the target's")
{
    const Scratch scratch;
    const fs::path check_file = scratch / ("learner_check" CHECK_HOST_EXE);
    write(check_file, "the check");
    // Without it the check stops and says so: never a copy of itself in
    // every sandbox.
    const std::string runner = check::text_of(scratch / ("learner_check_runner" CHECK_HOST_EXE));
    // The message gives the full path at which the runner was expected, so the learner sees which
    // file is missing and where.
    CHECK_THROWS_WITH(check::runner_beside(check_file, Language::en),
                      check::say(Language::en, check::texts::runner_missing, {runner}).c_str());
    write(scratch / ("learner_check_runner" CHECK_HOST_EXE), "the runner");
    // The file holds plain text, so being there under the right name is all that is asked of it at
    // this point.
    CHECK(check::runner_beside(check_file, Language::en) == check::path_of(runner));

    // On every target, the check beside it looks for that runner, never
    // one with the target's suffix.
    const fs::path alone = scratch / "alone" / ("learner_check" CHECK_HOST_EXE);
    // A folder of its own, since the runner written above would otherwise lie beside this check
    // and be found.
    write(alone, "the check");
    // A source, so that each target has something to compile and its compiler is looked for before
    // the runner.
    write(scratch / "class" / "ann" / "rect_area.cpp", "int main() { return 0; }\n");
    for (const auto &row : check::profiles()) {
        CAPTURE(row.name);
        // A runner named for the target's programs is not the check's.
        if (row.toolchain.exe != CHECK_HOST_EXE) {
            // These files stay from turn to turn, so later targets also meet the ones written for
            // earlier targets; none of them may be taken for the runner.
            write(scratch / "alone" / ("learner_check_runner" + row.toolchain.exe), "");
        }
        const auto options =
            options_of({"--lang", "en", "--unconfined", "--target", row.name, "--work",
                        check::text_of(scratch / "work"), check::text_of(scratch / "class")});
        const std::string missing =
            check::text_of(alone.parent_path() / ("learner_check_runner" CHECK_HOST_EXE));
        bool made = false;
        std::string said;
        quietly([&] {
            try {
                // Only the constructor matters. It is expected to throw, so made stays false and
                // said gets the reason; another kind of exception would leave through quietly and
                // fail the test.
                const check::Check check(options, row, alone);
                made = true;
            }
            catch (const std::runtime_error &e) {
                said = e.what();
            }
        });
        CHECK_FALSE(made);
        // Where the target's compiler is not installed, that is said first.
        if (said.find("(Debian: ") == std::string::npos) {
            CHECK(said == check::say(Language::en, check::texts::runner_missing, {missing}));
        }
    }
}

// Each row writes a file that has just enough of a header to be told by, and gives the format it
// is held against. The answer is empty for a program that fits, and otherwise the reason in Czech.
TEST_CASE("A file handed in as a program is judged by its row's format and machine")
{
    const Scratch scratch;
    // The first bytes of each: ELF's e_machine at 18, after EI_DATA at 5;
    // PE's header where 0x3c says, its Machine after "PE\0\0".
    const auto elf = [](unsigned char machine) {
        std::string bytes(64, '\0');
        // The literal is in two pieces because a hex escape takes every hex digit that follows:
        // written as one, the E of ELF would be read as part of the escape.
        bytes.replace(0, 4,
                      "\x7f"
                      "ELF");
        bytes[4] = 2;
        // EI_DATA 1 means little-endian, so the low byte of e_machine is the one at 18. Every
        // machine used here, up to 183, fits in that byte, and the one at 19 stays zero.
        bytes[5] = 1;
        bytes[18] = static_cast<char>(machine);
        return bytes;
    };
    const auto pe = [](unsigned machine) {
        std::string bytes(256, '\0');
        bytes.replace(0, 2, "MZ");
        // The offset of the header is a little-endian number of four bytes; 0x80 fits in the first
        // and the other three are zero already.
        bytes[0x3c] = static_cast<char>(0x80);
        // The length is given because the literal has zeros in it. Without it the string would end
        // after "PE", two bytes would replace four, and all that follows would move.
        bytes.replace(0x80, 4, std::string("PE\0\0", 4));
        // Machine is two bytes, the low one first: 0x8664 is written as 0x64 at 0x84 and 0x86 at
        // 0x85.
        bytes[0x84] = static_cast<char>(machine & 0xffU);
        bytes[0x85] = static_cast<char>(machine >> 8U);
        return bytes;
    };
    // Windows has no run bit to ask for.
#ifdef _WIN32
    constexpr bool asks_run_bit = false;
#else
    constexpr bool asks_run_bit = true;
#endif
    // A format is the kind of file, the machines it accepts and whether the run bit is asked for.
    // This one takes two machines, so both the x86-64 and the i386 rows pass; the Windows one
    // below takes 0x14c alone.
    const check::ProgramFormat linux_x86_64{check::Executable::elf, {62, 3}, asks_run_bit};
    const check::ProgramFormat windows_x86{check::Executable::pe, {0x14c}, false};
    const struct {
        const char *name;
        std::string bytes;
        bool run_bit;
        const check::ProgramFormat &format;
        const char *says; // in Czech; "": a program for it
    } rows[] = {
        {"x86-64 ELF", elf(62), true, linux_x86_64, ""},
        {"i386 ELF", elf(3), true, linux_x86_64, ""},
        {"aarch64 ELF", elf(183), true, linux_x86_64, "je to program pro jiný procesor"},
#ifndef _WIN32
        {"ELF without run bit", elf(62), false, linux_x86_64,
         "nesmí se spouštět (nemá právo ke spuštění)"},
#endif
        {"i386 PE on Linux", pe(0x14c), true, linux_x86_64, "je to program pro Windows"},
        {"script", "#!/bin/sh\necho 12\n", true, linux_x86_64, "je to skript"},
        {"Mach-O", "\xcf\xfa\xed\xfe", true, linux_x86_64, "je to program pro jiný systém"},
        {"text", "12\n", true, linux_x86_64, "není to program"},
        {"i386 PE", pe(0x14c), false, windows_x86, ""},
        {"x86-64 PE", pe(0x8664), false, windows_x86,
         "je to 64bitový program a tato Windows spouštějí jen 32bitové"},
        {"ARM64 PE", pe(0xaa64), false, windows_x86,
         "je to 64bitový program a tato Windows spouštějí jen 32bitové"},
        {"Itanium PE", pe(0x200), false, windows_x86, "je to program pro jiný procesor"},
        {"MS-DOS program", std::string("MZ") + std::string(62, '\0'), false, windows_x86,
         "není to program pro Windows"},
        {"ELF for Windows", elf(62), true, windows_x86, "je to program pro Linux"},
        {"script for Windows", "#!/bin/sh\n", true, windows_x86, "není to program pro Windows"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        const fs::path file = scratch / "program";
        write(file, row.bytes);
        // The bits are replaced, not added to, so a row without the run bit has none, whatever
        // mode the file was made with.
        fs::permissions(file,
                        row.run_bit ? fs::perms::owner_all
                                    : fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        CHECK(check::not_a_program(file, row.format, Language::cs) == row.says);
        fs::remove(file);
    }
}

// The input is what cmd's set prints, one NAME=value on a line ending in CR LF, with lines among
// them that must be passed over.
TEST_CASE("Of what vcvars32.bat leaves, a compile with cl takes the toolchain's variables")
{
    // LIBRARY begins with LIB but is not taken: names are compared whole. Path is taken in spite
    // of its case and comes out as PATH. The line that begins with an equals sign and the one that
    // has none are dropped.
    const std::string set = "ALLUSERSPROFILE=C:\\ProgramData\r\n"
                            "=C:=C:\\Users\\novak\r\n"
                            "INCLUDE=C:\\VS\\include;C:\\Kits\\ucrt\r\n"
                            "LIB=C:\\VS\\lib\\x86\r\n"
                            "LIBPATH=C:\\VS\\lib\\x86\\store\r\n"
                            "LIBRARY=no\r\n"
                            "Path=C:\\VS\\bin\\Hostx86\\x86;C:\\Windows\r\n"
                            "no equals sign\r\n";
    // The values come through whole, semicolons and all, but without the carriage return that
    // ended each line.
    CHECK(check::compile_variables(set) ==
          std::vector<std::string>{"INCLUDE=C:\\VS\\include;C:\\Kits\\ucrt", "LIB=C:\\VS\\lib\\x86",
                                   "LIBPATH=C:\\VS\\lib\\x86\\store",
                                   "PATH=C:\\VS\\bin\\Hostx86\\x86;C:\\Windows"});
#ifndef _WIN32
    CHECK_FALSE(check::find_visual_studio().has_value());
#endif
}

// Each row is the list of folders as the program would get it from the command line, with the
// advice expected in each language; empty strings stand for no advice.
TEST_CASE("A learner's slip with the folder gets what to do, in both languages")
{
    const Scratch scratch;
    // The name has a space and letters outside ASCII, so the advice must also bring those letters
    // through unharmed.
    const fs::path spaced = scratch / "Cvičení 1" / "novak";
    fs::create_directories(spaced);
    write(spaced / "main.cpp", "int main() {}\n");
    const std::string folder = check::text_of(spaced);
    // The first half of the path above, cut at its space. No folder of this name is made, which is
    // what lets a split path be told from two real folders.
    const std::string parent = check::text_of(scratch / "Cvičení");
    const std::string file = check::text_of(spaced / "main.cpp");
    // Joining an empty name adds a separator at the end, so this is the scratch folder written
    // with a trailing slash.
    const std::string top = check::text_of(scratch / "");
    struct Row {
        std::vector<std::string> folders;
        std::string en;
        std::string cs;
    };
    // Words are joined with spaces until they name something that is there: "Cvičení" and
    // "1/novak" make the folder made above. In the second row a good folder comes before the split
    // path and "--x" after it, and neither is in the answer. "Cvičení" with "2" names nothing, so
    // it gets no advice.
    const std::vector<Row> rows = {
        // Unquoted, split at its space, the words after it in any number.
        {{parent, check::text_of(fs::path("1") / "novak")},
         folder + ": a path with spaces in it must be in quotes: \"" + folder + "\"",
         folder + ": cesta s mezerami musí být v uvozovkách: \"" + folder + "\""},
        {{folder, parent, check::text_of(fs::path("1") / "novak" / "main.cpp"), "--x"},
         file + ": a path with spaces in it must be in quotes: \"" + file + "\"",
         file + ": cesta s mezerami musí být v uvozovkách: \"" + file + "\""},
        // "…\novak\" and what followed it on the line.
        {{folder + "\"", top},
         "a path that ends in \\\" ends in a quote for Windows: leave out the last backslash: \"" +
             folder + "\"",
         "cesta končící znaky \\\" končí pro Windows uvozovkou: vynechte poslední zpětné lomítko: "
         "\"" +
             folder + "\""},
        {{folder + "\" --lang cs"},
         "a path that ends in \\\" ends in a quote for Windows: leave out the last backslash: \"" +
             folder + "\"",
         "cesta končící znaky \\\" končí pro Windows uvozovkou: vynechte poslední zpětné lomítko: "
         "\"" +
             folder + "\""},
        // A dragged source.
        {{file},
         file + " is a file: give the folder with the programs (drag the folder, not a file in it)",
         file + " je soubor: zadejte složku s programy (přetáhněte složku, ne soubor v ní)"},
        // No slip: several folders of a class, or one that is not there.
        {{folder, top}, "", ""},
        {{check::text_of(scratch / "none")}, "", ""},
        {{parent, "2"}, "", ""},
    };
    for (const auto &row : rows) {
        CAPTURE(row.folders.front());
        // No slip is an empty optional, turned here into the empty string that the rows use for
        // it.
        CHECK(check::folder_slip(row.folders, Language::en).value_or("") == row.en);
        CHECK(check::folder_slip(row.folders, Language::cs).value_or("") == row.cs);
    }
}

// The program itself counts both under its bare name and under its full path, and so does the
// table of cases that the build points to.
TEST_CASE("A check without the files it was installed with says to unpack the whole zip")
{
    const std::string program = check::text_of(check::own_program().filename());
    CHECK(check::installed_with_program(program));
    CHECK(check::installed_with_program(check::text_of(check::own_program())));
    CHECK(check::installed_with_program(CHECK_TABLE));
    CHECK_FALSE(check::installed_with_program("learner_check/cases.json"));
    // The whole sentence is compared, in each language, so a change to its wording has to be made
    // here too.
    CHECK(check::say(Language::en, check::texts::unpack_whole_zip) ==
          "learner_check.exe needs the learner_check folder beside it: unpack the whole zip first "
          "(right-click it, Extract All…), then run learner_check.exe from the unpacked folder");
    CHECK(check::say(Language::cs, check::texts::unpack_whole_zip) ==
          "learner_check.exe potřebuje vedle sebe složku learner_check: nejprve rozbalte celý zip "
          "(pravým tlačítkem, Extrahovat vše…) a pak spusťte learner_check.exe z rozbalené složky");
}

// Groups are turned into short strings, so that the order of the sandboxes and what is in each can
// be compared at once.
TEST_CASE("Every instructor's case runs after every visible run, in a sandbox of its own")
{
    // Two learners of three programs; the instructor's cases are of the
    // first two programs.
    std::vector<check::Task> tasks;
    // The groups point to these tasks and do not copy them, so the vector is filled before any
    // grouping and is not changed after it.
    for (std::size_t learner = 0; learner < 2; ++learner) {
        for (std::size_t program = 0; program < 3; ++program) {
            tasks.push_back({learner, program, {}, nullptr});
        }
    }
    // Says for which tasks there are instructor's cases: programs 0 and 1 of either learner, never
    // program 2.
    const auto hidden = [](const check::Task &t) { return t.program < 2; };
    struct Row {
        bool share;
        // Each sandbox in order: its learner and programs, and an i for the
        // instructor's.
        std::vector<std::string> sandboxes;
    };
    // "0:01i" is learner 0, programs 0 and 1, the instructor's cases. Shared, each learner has one
    // visible sandbox and one for the instructor's, 4 in all; not shared, there is one for each
    // program, 6 visible and then 4. In both, the visible ones of all learners come first.
    const std::vector<Row> rows = {
        {true, {"0:012", "1:012", "0:01i", "1:01i"}},
        {false, {"0:0", "0:1", "0:2", "1:0", "1:1", "1:2", "0:0i", "0:1i", "1:0i", "1:1i"}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.share);
        std::vector<std::string> sandboxes;
        for (const auto &group : check::run_groups(tasks, row.share, hidden)) {
            std::string s = std::to_string(group.tasks.front()->learner) + ":";
            for (const check::Task *t : group.tasks) {
                // Even where programs share a sandbox, learners do not: each task in a group must
                // be of the same learner as the first.
                CHECK(t->learner == group.tasks.front()->learner);
                s += std::to_string(t->program);
            }
            sandboxes.push_back(s + (group.instructor ? "i" : ""));
        }
        CHECK(sandboxes == row.sandboxes);
    }
    // No instructor's cases: no sandbox for them.
    const auto none = check::run_groups(tasks, true, [](const check::Task &) { return false; });
    // One shared sandbox for each of the two learners, and no empty groups for the instructor's
    // cases.
    CHECK(none.size() == 2);
    CHECK(std::none_of(none.begin(), none.end(),
                       [](const check::RunGroup &g) { return g.instructor; }));
}

// Seven learners hand in the same mistake in different layouts; the finding of each must name the
// file and line of the printf that wrote the line, or nothing where that cannot be told. One of
// the programs built here is then handed in without its source.
TEST_CASE("The line that differs is traced to the learner's call in each IDE's layout and a "
          "program of several files, never in a program handed in built")
{
    const Scratch scratch;
    if (!host_compiler_runs()) {
        return;
    }
    // rect_area_input with its sides swapped, its area line written on line
    // 8 of the file, or by a function of another file.
    const std::string head = "#include <stdio.h>\n"
                             "int main()\n"
                             "{\n"
                             "    float a = 0; double b = 0;\n"
                             "    puts(\"Zadej strany obdelnika:\");\n"
                             "    int p = scanf(\"%f %lf\", &a, &b);\n"
                             "    printf(\"Pocet uspesne nactenych polozek je %d\\n\", p);\n";
    const std::string swapped = "printf(\"Obsah obdelnika o stranach %.2f a %.2f je %.3f\\n\", "
                                "b, a, a * b);\n";
    const std::string whole = head + "    " + swapped + "    return 0;\n}\n";
    const std::string calls_show = "#include \"show.h\"\n" + head + "    show(a, b);\n}\n";
    const std::string show = "void show(float a, double b)\n{\n    " + swapped + "}\n";
    const fs::path c = scratch / "class";
    // The project files are empty: their names and places alone make the layout. The source is
    // called Source.cpp, so the program's name has to come from the folder.
    write(c / "vs" / "rect_area_input" / "rect_area_input.sln", "");
    write(c / "vs" / "rect_area_input" / "Project1" / "Project1.vcxproj", "");
    write(c / "vs" / "rect_area_input" / "Project1" / "Source.cpp", whole);
    write(c / "codeblocks" / "rect_area_input" / "rect_area_input.cbp", "");
    write(c / "codeblocks" / "rect_area_input" / "main.cpp", whole);
    write(c / "devcpp" / "rect_area_input" / "rect_area_input.dev", "");
    write(c / "devcpp" / "rect_area_input" / "Untitled1.cpp", whole);
    write(c / "split" / "rect_area_input" / "main.cpp", calls_show);
    write(c / "split" / "rect_area_input" / "show.h", "void show(float a, double b);\n");
    write(c / "split" / "rect_area_input" / "show.cpp", "#include <stdio.h>\n" + show);
    write(c / "header" / "rect_area_input.cpp", calls_show);
    write(c / "header" / "show.h", "#include <stdio.h>\ninline " + show);
    // Two calls that can write the line, and a format built at run time.
    write(c / "two" / "rect_area_input.cpp",
          head + "    if (p == 2) " + swapped + "    else " + swapped + "}\n");
    // The call is given a variable and not the text itself, so no printf can be matched to the
    // line by its format.
    write(c / "runtime" / "rect_area_input.cpp",
          head + "    const char *f = \"Obsah obdelnika o stranach %.2f a %.2f je %.3f\\n\";\n" +
              "    printf(f, b, a, a * b);\n}\n");
    const auto options = options_of({"--lang", "en", "--timeout", "4", "--unconfined", "--work",
                                     check::text_of(scratch / "work"), check::text_of(c)});
    std::optional<check::Check> made;
    quietly([&] {
        // The report is filled by the time run returns; report_and_status is not needed to read
        // the findings.
        made.emplace(options, check::profile_named("host"), self);
        check::plan(*made);
        check::build(*made);
        check::run(*made);
    });
    // In order of the learners' names, as the report has them. The places count further down: 5 is
    // two and 6 is vs.
    const struct {
        const char *learner;
        const char *file; // empty: no fact
        int line;
    } rows[] = {
        {"codeblocks", "rect_area_input/main.cpp", 8},
        {"devcpp", "rect_area_input/Untitled1.cpp", 8},
        {"header", "show.h", 4},
        {"runtime", "", 0},
        {"split", "rect_area_input/show.cpp", 4},
        {"two", "", 0},
        {"vs", "rect_area_input/Project1/Source.cpp", 8},
    };
    const auto &learners = made->report.learners;
    REQUIRE(learners.size() == std::size(rows));
    for (std::size_t i = 0; i < learners.size(); ++i) {
        CAPTURE(rows[i].learner);
        CHECK(learners[i].name == rows[i].learner);
        const auto &p = check::program_of(learners[i], "rect_area_input");
        // Required, not just checked: a program that did not run may have no cases, and front
        // would then be called on an empty list.
        REQUIRE(p.handed == check::Handed::ran);
        const auto &first = p.cases.front();
        REQUIRE(first.findings.size() == 1);
        const auto &f = first.findings.front();
        CHECK(f.hint.id == "sides_swapped");
        CHECK(f.source.file == rows[i].file);
        CHECK(f.source.line == rows[i].line);
        CHECK(f.source.call == (rows[i].line > 0 ? "printf" : ""));
    }
    // The JSON has the fact on the finding, and only where it is known.
    const auto json = nlohmann::json::parse(check::report_json(made->report));
    // The first finding of the learner's first case, as JSON. Where the program is not found it
    // gives null, on which asking for a member throws and fails the test.
    const auto finding_of = [&](std::size_t learner) {
        for (const auto &p : json.at("learners").at(learner).at("programs")) {
            if (p.at("name") == "rect_area_input") {
                return p.at("cases").at(0).at("findings").at(0);
            }
        }
        return nlohmann::json();
    };
    CHECK(finding_of(6).at("source") ==
          nlohmann::json::parse(
              R"({"file": "rect_area_input/Project1/Source.cpp", "line": 8, "call": "printf"})"));
    CHECK_FALSE(finding_of(5).contains("source"));

    // The vs learner's program, handed in built: its line has no source.
    const fs::path built = made->area / "programs" / "h7" / ("rect_area_input" CHECK_HOST_EXE);
    // The path leans on how the check lays out its work folder, with h7 for the vs learner, the
    // seventh. If that changes, the test stops here and not in the copy below.
    REQUIRE(fs::exists(built));
    const fs::path only = scratch / "built" / "ann";
    fs::create_directories(only);
    fs::copy_file(built, only / ("rect_area_input" CHECK_HOST_EXE));
    fs::copy_file(c / "vs" / "rect_area_input" / "Project1" / "Source.cpp", only / "notes.cpp");
    // A work folder of its own keeps the second check apart from what the first one left in work.
    const auto built_options =
        options_of({"--lang", "en", "--timeout", "4", "--unconfined", "--work",
                    check::text_of(scratch / "work2"), check::text_of(scratch / "built")});
    std::optional<check::Check> again;
    quietly([&] {
        again.emplace(built_options, check::profile_named("host"), self);
        check::plan(*again);
        check::build(*again);
        check::run(*again);
    });
    const auto &p = check::program_of(again->report.learners.at(0), "rect_area_input");
    REQUIRE(p.handed == check::Handed::ran);
    REQUIRE(p.cases.front().findings.size() == 1);
    CHECK(p.cases.front().findings.front().hint.id == "sides_swapped");
    CHECK(p.cases.front().findings.front().source.line == 0);
}

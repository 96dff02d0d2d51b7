// Where a hand-in's program is found, as the IDEs lay it out; which of its
// sources are compiled; and what the feedback says where none is found.
#include "base/files.hpp"
#include "intake/handins.hpp"
#include "intake/source_scan.hpp"
#include "report/feedback.hpp"
#include "report/json.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::Scratch;
using test::write;

// The smallest source that defines main, written wherever a row needs a whole program. Files of a
// row that hold it are alike in text, so their place and name must tell them apart.
const std::string a_main = "int main() { return 0; }\n";

// A row is one of two sorts, told apart by file. With a path there, file and with are compared and
// the held members go unread; with nullptr, the held members are compared and with goes unread.
struct Layout {
    const char *name;
    std::vector<std::pair<const char *, std::string>> files; // in the hand-in
    // The program rect_area as found: its file and the other sources, in
    // the hand-in; no file where none is found.
    const char *file;
    // Paths from the hand-in's folder with "/" between the parts, in the order the check must
    // return them, since whole vectors are compared.
    std::vector<std::string> with;
    // Where none is found: what the feedback is told was there.
    const char *held_folder;
    // Also compared in order. A folder's name ends in "/", a file's does not.
    std::vector<std::string> held;
    // How many names were left out of held: seven .txt files in rect_area give five names and 2
    // here.
    std::size_t held_more;
};

// The class's one hand-in, its programs found as a check with the
// programs' suffix finds them.
check::Handin only_handin(const Scratch &scratch, const std::string &exe)
{
    // An argument find_handins needs; it is dropped here, since the callers look at the hand-in
    // alone.
    std::vector<check::Skipped> skipped;
    auto found =
        check::find_handins({scratch / "class"}, {"rect_area", "type_sizes"}, exe, skipped);
    // Stops the test before front(), which is undefined on an empty vector. Two would mean that
    // something besides the learner's folder was taken for a hand-in.
    REQUIRE(found.size() == 1);
    return found.front();
}

} // namespace

// Each row's files are written into a fresh hand-in, which is then searched for rect_area. A row
// ends in one of two ways: the program is in programs with its sources, or it is missing there and
// held tells what lay in its place.
TEST_CASE("A program is found as the IDEs lay it out, their project and build files aside")
{
    // Several rows hold a decoy that must lose: a source under Debug, x64/Debug, obj/Debug or .vs,
    // or a project file naming another source. Precedence shows in the row with both
    // rect_area/main.cpp and rect_area.cpp, where the one in the folder wins. Of area.cpp and
    // main.cpp the first by name becomes file, though main is in the other: picking the source
    // with main is left to choose_sources.
    const std::vector<Layout> layouts = {
        {"any one source in its folder",
         {{"rect_area/Source.cpp", a_main}},
         "rect_area/Source.cpp",
         {},
         nullptr,
         {},
         0},
        {".cc and .cxx too",
         {{"rect_area/prog.cc", a_main}},
         "rect_area/prog.cc",
         {},
         nullptr,
         {},
         0},
        {"its folder before <program>.cpp",
         {{"rect_area/main.cpp", a_main}, {"rect_area.cpp", a_main}},
         "rect_area/main.cpp",
         {},
         nullptr,
         {},
         0},
        {"<program>.cpp as before",
         {{"rect_area.cpp", a_main}},
         "rect_area.cpp",
         {},
         nullptr,
         {},
         0},
        {"several sources: all of them, sorted",
         {{"rect_area/main.cpp", a_main}, {"rect_area/area.cpp", ""}, {"rect_area/area.h", ""}},
         "rect_area/area.cpp",
         {"rect_area/main.cpp"},
         nullptr,
         {},
         0},
        {"Visual Studio: the project folder of the solution in the program's folder",
         {{"rect_area/rect_area.sln", "Project(...) = \"Project1\"\r\n"},
          {"rect_area/Project1/Project1.vcxproj", "<ClCompile Include=\"Source.cpp\" />"},
          {"rect_area/Project1/Source.cpp", a_main},
          {"rect_area/Project1/Debug/Source.obj", ""},
          {"rect_area/x64/Debug/old.cpp", a_main},
          {"rect_area/.vs/Browse.cpp", a_main}},
         "rect_area/Project1/Source.cpp",
         {},
         nullptr,
         {},
         0},
        {"Visual Studio: the solution at the top, a project folder for the program",
         {{"Cviceni1.sln", ""},
          {"rect_area/rect_area.vcxproj", ""},
          {"rect_area/rect_area.cpp", a_main},
          {"rect_area/Debug/rect_area.cpp", a_main}},
         "rect_area/rect_area.cpp",
         {},
         nullptr,
         {},
         0},
        {"Code::Blocks' console template",
         {{"rect_area/rect_area.cbp", "<Unit filename=\"other.cpp\" />"},
          {"rect_area/main.cpp", a_main},
          {"rect_area/bin/Debug/rect_area", ""},
          {"rect_area/obj/Debug/main.cpp", a_main}},
         "rect_area/main.cpp",
         {},
         nullptr,
         {},
         0},
        {"Dev-C++'s project",
         {{"rect_area/rect_area.dev", "[Unit1]\r\nFileName=Untitled1.cpp\r\n"},
          {"rect_area/Untitled1.cpp", a_main}},
         "rect_area/Untitled1.cpp",
         {},
         nullptr,
         {},
         0},
        {"two project folders: neither",
         {{"rect_area/P1/a.cpp", a_main}, {"rect_area/P2/b.cpp", a_main}},
         nullptr,
         {},
         "rect_area",
         {"P1/", "P2/"},
         0},
        {"a C source is no C++ one",
         {{"rect_area/main.c", a_main}},
         nullptr,
         {},
         "rect_area",
         {"main.c"},
         0},
        {"sources only in a build folder",
         {{"rect_area/Debug/Source.cpp", a_main}},
         nullptr,
         {},
         "rect_area",
         {"Debug/"},
         0},
        {"a project file never says where the source is",
         {{"rect_area/rect_area.vcxproj", "<ClCompile Include=\"..\\elsewhere.cpp\" />"},
          {"elsewhere.cpp", a_main}},
         nullptr,
         {},
         "rect_area",
         {"rect_area.vcxproj"},
         0},
        {"a few of the names, and how many more",
         {{"rect_area/a.txt", ""},
          {"rect_area/b.txt", ""},
          {"rect_area/c.txt", ""},
          {"rect_area/d.txt", ""},
          {"rect_area/e.txt", ""},
          {"rect_area/f.txt", ""},
          {"rect_area/g.txt", ""}},
         nullptr,
         {},
         "rect_area",
         {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
         2},
        {"no program at all: what the hand-in held",
         {{"notes.txt", ""}, {"Project1/Source.cpp", a_main}},
         nullptr,
         {},
         "",
         {"Project1/", "notes.txt"},
         0},
    };
    for (const auto &layout : layouts) {
        const std::string name = layout.name;
        CAPTURE(name);
        // Made inside the loop, so that files of one row cannot be found in the next.
        const Scratch scratch;
        // The search is given class, and the folder below it is the hand-in; a row's paths start
        // from there.
        const fs::path handin = scratch / "class" / "learner";
        fs::create_directories(handin);
        for (const auto &[file, text] : layout.files) {
            write(handin / file, text);
        }
        // With an empty suffix a built program would bear the bare name, as
        // rect_area/bin/Debug/rect_area does in the Code::Blocks row. The source must still be
        // what is found there.
        const check::Handin found = only_handin(scratch, "");
        const auto &programs = found.programs;
        const auto program = programs.find("rect_area");
        // Both halves matter: the program must be absent from programs and have an entry in held,
        // or the feedback would have nothing to tell.
        if (layout.file == nullptr) {
            CHECK(program == programs.end());
            const auto held = found.held.find("rect_area");
            REQUIRE(held != found.held.end());
            // An empty folder stands for the hand-in itself, used where rect_area has no folder of
            // its own, as in the last row with notes.txt and Project1.
            CHECK(held->second.folder == layout.held_folder);
            CHECK(held->second.names == layout.held);
            CHECK(held->second.more == layout.held_more);
            // The checks below dereference program, which is end() in these rows.
            continue;
        }
        REQUIRE(program != programs.end());
        CHECK_FALSE(program->second.refused);
        CHECK(program->second.kind == check::HandedProgram::Kind::source);
        // lexically_relative compares the text of two paths and never asks the file system, so
        // both must be spelled alike. Without canonical, a temporary folder reached through a link
        // would give a path full of ".." rather than rect_area/main.cpp.
        CHECK(program->second.file.lexically_relative(fs::canonical(handin)) == layout.file);
        std::vector<std::string> with;
        for (const auto &file : program->second.with) {
            // generic_string puts "/" between the parts on Windows too, as the rows are written.
            with.push_back(file.lexically_relative(fs::canonical(handin)).generic_string());
        }
        CHECK(with == layout.with);
        // What another program of the hand-in lacks is said only where none
        // was found at all, or its folder is there.
        CHECK(found.held.count("type_sizes") == 0);
    }
}

// Here the programs are sought with the suffix .exe, and what must come out is the path of the
// built file, whether it is the program itself or lies beside sources that were found first.
TEST_CASE("A program an IDE built is found where it builds it, and stands in for its sources")
{
    // The order of files is part of a row, as it sets their times: Release is listed before Debug,
    // so Debug is the newer and wins. A built program of another name counts while it is alone, as
    // Project1.exe does; with a.exe and b.exe together neither is taken.
    const struct {
        const char *name;
        std::vector<const char *> files; // in the hand-in; the last written last
        const char *built;               // what is taken for rect_area, in the hand-in
        bool from_source;                // found as sources, the built one beside them
    } rows[] = {
        {"at the top", {"rect_area.exe"}, "rect_area.exe", false},
        {"Dev-C++: beside its project",
         {"rect_area/rect_area.exe"},
         "rect_area/rect_area.exe",
         false},
        {"Visual Studio, Win32",
         {"rect_area/Debug/rect_area.exe"},
         "rect_area/Debug/rect_area.exe",
         false},
        {"Visual Studio, x64",
         {"rect_area/rect_area.sln", "rect_area/x64/Debug/rect_area.exe"},
         "rect_area/x64/Debug/rect_area.exe",
         false},
        {"Code::Blocks",
         {"rect_area/bin/Release/rect_area.exe"},
         "rect_area/bin/Release/rect_area.exe",
         false},
        {"one solution for all three",
         {"x64/Debug/type_sizes.exe", "x64/Debug/rect_area.exe"},
         "x64/Debug/rect_area.exe",
         false},
        {"the project's own name",
         {"rect_area/x64/Debug/Project1.exe"},
         "rect_area/x64/Debug/Project1.exe",
         false},
        {"two of other names: neither",
         {"rect_area/Debug/a.exe", "rect_area/Debug/b.exe"},
         nullptr,
         false},
        {"letters of another case",
         {"rect_area/DEBUG/Rect_Area.EXE"},
         "rect_area/DEBUG/Rect_Area.EXE",
         false},
        {"Debug and Release: the one built last",
         {"rect_area/Release/rect_area.exe", "rect_area/Debug/rect_area.exe"},
         "rect_area/Debug/rect_area.exe",
         false},
        {"its sources first, the built one beside them",
         {"rect_area/main.cpp", "rect_area/x64/Debug/rect_area.exe"},
         "rect_area/x64/Debug/rect_area.exe",
         true},
        {"a folder of the name is no program", {"rect_area/Debug/rect_area.exe/x"}, nullptr, false},
    };
    for (const auto &row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        const Scratch scratch;
        const fs::path handin = scratch / "class" / "learner";
        // Times are set by hand, because files written in quick succession may get the same one.
        // File i is dated i minutes after a start one hour back, so with two files they are 60 and
        // 59 minutes old, and none lies in the future.
        const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (std::size_t i = 0; i < row.files.size(); ++i) {
            // The .exe files hold source text as well, so a row passes by name, place and time and
            // not by anything within the file.
            write(handin / row.files[i], a_main);
            // Must follow the write, which would set the time to now again.
            fs::last_write_time(handin / row.files[i], start + std::chrono::minutes(i));
        }
        // type_sizes has a source in every row, so the hand-in holds a program even where
        // rect_area must not be found.
        fs::create_directories(handin / "type_sizes");
        write(handin / "type_sizes" / "main.cpp", a_main);
        // The suffix is given rather than taken from the host, so that the rows mean the same on
        // every platform.
        const check::Handin found = only_handin(scratch, ".exe");
        const auto &programs = found.programs;
        const auto program = programs.find("rect_area");
        if (row.built == nullptr) {
            CHECK(program == programs.end());
            continue;
        }
        REQUIRE(program != programs.end());
        const fs::path root = fs::canonical(handin);
        const auto &handed = program->second;
        CHECK_FALSE(handed.refused);
        // Compares two truth values: a row with from_source asks for the source kind, any other
        // row for some kind but that.
        CHECK((handed.kind == check::HandedProgram::Kind::source) == row.from_source);
        // The built path sits in one of two places: in file when the program was found as built,
        // in the optional built when sources were found. If the latter is missing, the empty path
        // fails the next check instead of throwing.
        const fs::path built = row.from_source ? handed.built.value_or("") : handed.file;
        CHECK(built.lexically_relative(root).generic_string() == row.built);
        // The built one is never copied as a source.
        const auto &apart = found.built;
        // found.built holds paths relative to the hand-in, so the absolute path is made relative
        // before the search. This goes for both kinds, the one beside sources included.
        CHECK(std::find(apart.begin(), apart.end(), built.lexically_relative(root)) != apart.end());
    }
}

#ifndef _WIN32
// Left out on Windows, where making a symbolic link commonly needs a special right. Two links are
// tried, with different results: a linked folder is not entered and counts as something held,
// while a linked source is found and then refused.
TEST_CASE("The walk for a program's sources follows no link out of the hand-in")
{
    const Scratch scratch;
    // Both targets are good sources outside the class folder, so that the links are all that
    // stands against them.
    write(scratch / "outside" / "Source.cpp", a_main);
    write(scratch / "outside.cpp", a_main);
    const fs::path handin = scratch / "class" / "learner";
    fs::create_directories(handin / "rect_area");
    // A project folder that is another's folder; a source that is another's file.
    fs::create_symlink(scratch / "outside", handin / "rect_area" / "Project1");
    fs::create_directories(handin / "type_sizes");
    fs::create_symlink(scratch / "outside.cpp", handin / "type_sizes" / "Source.cpp");
    std::vector<check::Skipped> skipped;
    const auto found =
        check::find_handins({scratch / "class"}, {"rect_area", "type_sizes"}, "", skipped);
    REQUIRE(found.size() == 1);
    CHECK(found.front().programs.count("rect_area") == 0);
    REQUIRE(found.front().held.count("rect_area") == 1);
    // The linked folder is listed without the "/" that a real folder gets, as in "Project1/"
    // above.
    CHECK(found.front().held.at("rect_area").names == std::vector<std::string>{"Project1"});
    const auto &type_sizes = found.front().programs.at("type_sizes");
    // Needed before refused is dereferenced below; an empty one would mean that the linked file
    // was accepted.
    REQUIRE(type_sizes.refused);
    CHECK(type_sizes.refused->why == check::Refusal::link_outside);
    // The path named is that of the link within the hand-in, not of the file it leads to.
    CHECK(type_sizes.refused->file == "type_sizes/Source.cpp");
}
#endif

// What counts is the word main, its parentheses and then a body, with comments and literals passed
// over. The source is read as text and never compiled.
TEST_CASE("defines_main finds a definition of main, not a mention")
{
    // The false rows each lack one part. "int main();" has no body, main_menu and domain merely
    // contain the word, and a call is followed by ";". The row with '\"' and 1'000 needs care with
    // quotes: taking the first for the start of a string, or the second for that of a character,
    // would swallow the code after it. Among the true ones, a return type, try or a comment may
    // stand between the parentheses and the brace.
    const std::vector<std::pair<const char *, bool>> sources = {
        {"int main() {}", true},
        {"int main(int argc, char **argv)\n{\n    return 0;\n}\n", true},
        {"int\nmain ( void ) { }", true},
        {"auto main() -> int { return 0; }", true},
        {"int main() try { } catch (...) { }", true},
        {"#include <cstdio>\nint main()\n// the start\n{\n}\n", true},
        {"int main();", false},
        {"// int main() {}\nvoid f() {}", false},
        {"/* int main() {\n} */ void f() {}", false},
        {"const char *s = \"int main() {}\";", false},
        {"const char *s = R\"(int main() {})\";", false},
        {"char c = '\"'; int domain() { return 1'000; }", false},
        {"int main_menu() {}", false},
        {"void again() { main(); }", false},
        {"int f() { return main(); }", false},
        {"struct S { int x; } s; int y = s.x; int main () {}", true},
    };
    for (const auto &[source, defines] : sources) {
        const std::string text = source;
        CAPTURE(text);
        CHECK(check::defines_main(source) == defines);
    }
}

// The choice has two results: compiled, the sources to build together, and mains, filled when more
// than one program remains. In these rows one of the two is always empty.
TEST_CASE("choose_sources compiles a program's sources together, but two programs it names")
{
    struct Row {
        const char *name;
        std::vector<std::pair<const char *, std::string>> files;
        std::vector<std::string> compiled; // in order
        std::vector<std::string> mains;
    };
    // Included files are set aside before mains are counted. Source.cpp that includes main.cpp has
    // no main of its own, yet it alone is compiled and mains stays empty; counted apart, main.cpp
    // would be built twice over. The odd spacing in "  #  include" is valid and must be
    // recognised.
    const std::vector<Row> rows = {
        {"one main and a helper: the main first",
         {{"area.cpp", "int area(int a, int b) { return a * b; }\n"}, {"main.cpp", a_main}},
         {"main.cpp", "area.cpp"},
         {}},
        {"two mains: neither",
         {{"Source.cpp", a_main}, {"main.cpp", "int main()\n{\n}\n"}},
         {},
         {"Source.cpp", "main.cpp"}},
        {"a source another includes is not compiled again",
         {{"Source.cpp", "#include \"rows.cpp\"\n" + a_main}, {"rows.cpp", "void row() {}\n"}},
         {"Source.cpp"},
         {}},
        {"an included main is no second program",
         {{"Source.cpp", "  #  include \"main.cpp\"\n"}, {"main.cpp", a_main}},
         {"Source.cpp"},
         {}},
        {"no main anywhere: all of them, for the linker to say",
         {{"a.cpp", "void a() {}\n"}, {"b.cpp", "void b() {}\n"}},
         {"a.cpp", "b.cpp"},
         {}},
    };
    for (const auto &row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        const Scratch scratch;
        std::vector<fs::path> sources;
        for (const auto &[file, text] : row.files) {
            write(scratch / file, text);
            // Given in the row's order, so the first row shows a reordering: area.cpp goes in
            // first, but main.cpp must come out first.
            sources.push_back(scratch / file);
        }
        const auto chosen = check::choose_sources(sources);
        std::vector<std::string> compiled;
        for (const auto &file : chosen.compiled) {
            // The scratch folder's path differs from run to run, so names alone are compared.
            compiled.push_back(file.filename().string());
        }
        std::vector<std::string> mains;
        for (const auto &file : chosen.mains) {
            mains.push_back(file.filename().string());
        }
        CHECK(compiled == row.compiled);
        CHECK(mains == row.mains);
    }
}

// The same Held is followed through the two outputs, which treat it differently: the feedback is
// for reading and escapes control bytes, the JSON keeps the names as they are.
TEST_CASE("Not handed in says what was there instead, in both languages and in the JSON")
{
    check::Report report;
    check::LearnerOutcome learner;
    learner.name = "novak";
    check::ProgramOutcome program;
    program.program = "rect_area";
    program.held = check::Held{"rect_area", {"Debug/", "Source.c", "notes\x1b[31m.txt"}, 3};
    // A copy goes into the report. Later changes to program do not reach it, so program_feedback
    // is handed the changed program, and the JSON shows the first Held.
    learner.programs.push_back(program);
    report.learners.push_back(learner);

    // Each path with the host's separator: "rect_area\\" on Windows.
    const std::string sep = check::shown_path("/");
    report.language = check::Language::en;
    // Three names and 3 more give "Debug/, Source.c, notes\x1b[31m.txt and 3 more", the escape
    // byte spelled out in four characters so that a terminal does not act on it.
    const std::string english = check::program_feedback(program, report);
    CHECK(english == "rect_area: not handed in: rect_area" + sep + " held Debug" + sep +
                         ", Source.c, notes\\x1b[31m.txt and 3 more; expected rect_area.cpp, "
                         "rect_area" +
                         sep + "main.cpp, or one .cpp file in rect_area" + sep + "\n");
    report.language = check::Language::cs;
    CHECK(check::program_feedback(program, report) ==
          "rect_area: neodevzdán: složka rect_area" + sep + " obsahovala Debug" + sep +
              ", Source.c, notes\\x1b[31m.txt a 3 další; očekáváno rect_area.cpp, rect_area" + sep +
              "main.cpp nebo jeden soubor .cpp ve složce rect_area" + sep + "\n");
    // Made while the language is Czech; the keys are looked up in English all the same.
    const auto json = nlohmann::json::parse(check::report_json(report));
    const auto &held = json["learners"][0]["programs"][0]["held"];
    CHECK(held["folder"] == "rect_area");
    // The model's names as the check keeps them, on every host.
    CHECK(held["names"] == nlohmann::json::array({"Debug/", "Source.c", "notes\x1b[31m.txt"}));
    CHECK(held["more"] == 3);

    // The hand-in's own, where nothing at all was found; and an empty one.
    program.held = check::Held{"", {"notes.txt"}, 0};
    // rfind with position 0 can match at the start alone, so this asks what the text begins with.
    // The list of expected files after it was compared in full above.
    report.language = check::Language::en;
    CHECK(check::program_feedback(program, report)
              .rfind("rect_area: not handed in: the hand-in held only notes.txt; expected", 0) ==
          0);
    // An empty folder with no names means that the hand-in itself held nothing, which has a
    // sentence of its own.
    program.held = check::Held{"", {}, 0};
    CHECK(check::program_feedback(program, report)
              .rfind("rect_area: not handed in: the hand-in was empty; expected", 0) == 0);
    report.language = check::Language::cs;
    CHECK(check::program_feedback(program, report)
              .rfind("rect_area: neodevzdán: odevzdaná práce byla prázdná; očekáváno", 0) == 0);
    // A program's folder that held nothing, its separator read as "/".
    program.held = check::Held{"rect_area", {}, 0};
    std::string said = check::program_feedback(program, report);
    // Turns the host's separator into "/" before comparing, so one expected text serves on every
    // platform.
    std::replace(said.begin(), said.end(), '\\', '/');
    CHECK(said.rfind("rect_area: neodevzdán: složka rect_area/ byla prázdná; očekáváno", 0) == 0);
    report.language = check::Language::en;
    // Where nothing is known, nothing is said, as before.
    program.held.reset();
    // No Held differs from a Held without names: the first gives empty text, the second says that
    // the folder was empty.
    CHECK(check::program_feedback(program, report).empty());
}

/*
 * Tests how hand-ins get from a learner's folder to the check: sources and built programs copied,
 * a class's folders found, and refusals noted. The tests on files lay out real ones in a scratch
 * folder, make the call, and look at the refusals it gives and, where it copies, at what then lies
 * on disk. Tables of rows pair a path with a refusal or with none, where none means the file must
 * have been copied. Sparse files go past the size limits without filling the disk. Links, pipes
 * and permissions are tried only outside Windows.
 */
#include "base/files.hpp"
#include "build/compile.hpp"
#include "intake/handins.hpp"
#include "intake/intake.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;
using check::Refusal;
using check::Refused;

using test::Scratch;
using test::write;

// Binary, so that line ends are compared as they lie on disk. A file that can't be opened reads as
// empty text.
std::string read(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of that size that takes no room.
void sparse(const fs::path &file, std::uintmax_t size)
{
    write(file, "");
    fs::resize_file(file, size);
}

// Null when the file was not refused. The pointer is into the vector given, and good only as long
// as that is.
const Refused *refusal_for(const std::vector<Refused> &refused, const std::string &file)
{
    const auto found = std::find_if(refused.begin(), refused.end(),
                                    [&](const Refused &r) { return r.file == file; });
    return found == refused.end() ? nullptr : &*found;
}

#ifndef _WIN32
// Looks at the path itself and not through a link, so a link left in a copy isn't taken for the
// file it leads to.
fs::perms mode_of(const fs::path &path) { return fs::symlink_status(path).permissions(); }

constexpr auto private_file = fs::perms::owner_read | fs::perms::owner_write;
#endif

} // namespace

TEST_CASE("copy_sources takes regular files of one name, and says why it left each other")
{
    const Scratch scratch;
    const auto handin = scratch / "handin";
    const auto copy = scratch / "copy";
    write(scratch / "outside" / "secret.h", "secret\n");
    write(handin / "plain.cpp", "int main() {}\n");
    write(handin / "sub" / "real.h", "real\n");
    write(handin / "a" / "b" / "c" / "d" / "fine.h", "fine\n");
    // a, b, c and d are the four folders allowed. e is the fifth, and the refusal names that
    // folder, not lost.h in it.
    write(handin / "a" / "b" / "c" / "d" / "e" / "lost.h", "lost\n");
    sparse(handin / "big.cpp", check::largest_source + 1);
    write(handin / "just_so.cpp", std::string(check::largest_source, 'x'));

    struct Row {
        std::string what;
        fs::path file;
        std::optional<Refusal> why; // none: copied, holding `bytes`
        std::string bytes;
    };
    std::vector<Row> rows = {
        {"a regular file", "plain.cpp", std::nullopt, "int main() {}\n"},
        {"a file in a folder", fs::path("sub") / "real.h", std::nullopt, "real\n"},
        {"a file 4 folders deep", fs::path("a") / "b" / "c" / "d" / "fine.h", std::nullopt,
         "fine\n"},
        {"a folder deeper", fs::path("a") / "b" / "c" / "d" / "e", Refusal::too_deep, ""},
        {"larger than 1 MiB", "big.cpp", Refusal::too_large, ""},
        {"1 MiB", "just_so.cpp", std::nullopt, std::string(check::largest_source, 'x')},
    };
#ifndef _WIN32
    // By its kind a hard link is a regular file like any other; only its count of links, 2 here,
    // tells that it has another name.
    fs::create_hard_link(scratch / "outside" / "secret.h", handin / "hard.h");
    fs::create_symlink("../outside/secret.h", handin / "outside.h");
    fs::create_symlink(scratch / "outside" / "secret.h", handin / "outside_absolute.h");
    fs::create_symlink("sub/real.h", handin / "inside.h");
    // A link counts by where it ends: this one goes out through .. but ends at sub/real.h, so it
    // is copied.
    fs::create_symlink("../handin/sub/real.h", handin / "out_and_back.h");
    fs::create_symlink("missing.h", handin / "nowhere.h");
    // Refused though sub lies inside; the file in sub is still copied under its own path.
    fs::create_symlink("sub", handin / "folder_link");
    fs::create_symlink("../outside", handin / "outside_folder");
    // Nobody writes to this pipe, so opening it to read would block: a copy that didn't look at
    // the kind first would hang the test.
    REQUIRE(::mkfifo((handin / "pipe").c_str(), 0644) == 0);
    const std::vector<Row> links = {
        {"a hard link to a file outside", "hard.h", Refusal::hard_link, ""},
        {"a link to a file outside", "outside.h", Refusal::link_outside, ""},
        {"a link to a file outside, by its full path", "outside_absolute.h", Refusal::link_outside,
         ""},
        {"a link to a file inside, as that file", "inside.h", std::nullopt, "real\n"},
        {"a link that leaves and comes back in", "out_and_back.h", std::nullopt, "real\n"},
        {"a link to nothing", "nowhere.h", Refusal::broken_link, ""},
        {"a link to a folder inside", "folder_link", Refusal::link_to_folder, ""},
        {"a link to a folder outside", "outside_folder", Refusal::link_to_folder, ""},
        {"a named pipe", "pipe", Refusal::not_a_file, ""},
    };
    rows.insert(rows.end(), links.begin(), links.end());
#endif

    const auto refused = check::copy_sources(handin, copy);
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const Refused *r = refusal_for(refused, check::text_of(row.file));
        if (row.why) {
            CHECK(r != nullptr);
            // CHECK goes on after it fails, so r is tested again before it is followed. The inner
            // parentheses are there for doctest, which can't split an && into its parts.
            CHECK((r != nullptr && r->why == *row.why));
            // symlink_status also finds a link that leads nowhere; a plain exists would follow it
            // and call it absent.
            CHECK_FALSE(fs::exists(fs::symlink_status(copy / row.file)));
        }
        else {
            CHECK(r == nullptr);
            CHECK(fs::is_regular_file(fs::symlink_status(copy / row.file)));
            CHECK(read(copy / row.file) == row.bytes);
#ifndef _WIN32
            CHECK(mode_of(copy / row.file) == private_file);
#endif
        }
    }
    // Each refusal is one of the rows: nothing else was left.
    CHECK(refused.size() == static_cast<std::size_t>(std::count_if(
                                rows.begin(), rows.end(), [](const Row &r) { return r.why; })));
    // most carries the limit that was passed: bytes for a size, folders for a depth.
    const Refused *big = refusal_for(refused, "big.cpp");
    REQUIRE(big != nullptr);
    CHECK(big->most == check::largest_source);
    const Refused *deep =
        refusal_for(refused, check::text_of(fs::path("a") / "b" / "c" / "d" / "e"));
    REQUIRE(deep != nullptr);
    CHECK(deep->most == 4);
}

#ifndef _WIN32
TEST_CASE("copy_sources keeps a hand-in reached through a link for the check's user alone")
{
    const Scratch scratch;
    write(scratch / "private" / "sub" / "x.cpp", "x\n");
    // By its own mode anyone may read this file, and only the closed folder above keeps others
    // out. The copy lies elsewhere, so its own modes must close it: 0700 for folders, 0600 for
    // files.
    fs::permissions(scratch / "private" / "sub" / "x.cpp",
                    private_file | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(scratch / "private", fs::perms::owner_all);
    fs::create_symlink("private", scratch / "linked");

    const auto copy = scratch / "copy";
    CHECK(check::copy_sources(scratch / "linked", copy).empty());
    CHECK(mode_of(copy) == fs::perms::owner_all);
    CHECK(mode_of(copy / "sub") == fs::perms::owner_all);
    CHECK(mode_of(copy / "sub" / "x.cpp") == private_file);
    CHECK(read(copy / "sub" / "x.cpp") == "x\n");
}
#endif

TEST_CASE("copy_sources leaves what is taken apart unsaid, and says where it stopped")
{
    const Scratch scratch;
    const auto handin = scratch / "handin";
    // A built program, larger than a source may be: taken on its own.
    sparse(handin / "rect_area", 2 * check::largest_source);
    for (int i = 0; i < 501; ++i) {
        write(handin / "many" / (std::to_string(i) + ".h"), "");
    }
    const auto copy = scratch / "copy";
    // rect_area is named as taken apart, so it is neither copied nor refused in spite of its size.
    // The one refusal is for the files in many: 0 to 500 makes 501, one over the limit.
    const auto refused = check::copy_sources(handin, copy, {"rect_area"});
    REQUIRE(refused.size() == 1);
    CHECK(refused.front().why == Refusal::too_many);
    CHECK(refused.front().most == 500);
    CHECK_FALSE(fs::exists(copy / "rect_area"));
    const auto copied =
        std::distance(fs::directory_iterator(copy / "many"), fs::directory_iterator());
    CHECK(copied == 500);
}

TEST_CASE("copy_sources leaves out, unsaid, what an IDE builds or keeps")
{
    const Scratch scratch;
    const auto handin = scratch / "handin";
    write(handin / "rect_area" / "rect_area" / "Source.cpp", "int main() {}\n");
    // Visual Studio's and Code::Blocks' own: larger than a source may be.
    for (const auto *built :
         {"rect_area/.vs/rect_area/v17/Browse.VC.db", "rect_area/rect_area/x64/Debug/Source.obj",
          "rect_area/Debug/rect_area.pdb", "rect_area/bin/Debug/rect_area.exe",
          "rect_area/obj/Debug/main.o"}) {
        // The folders lie at different depths, x64 right beside the source. A file of theirs that
        // the copy reached would be over the size limit and show as a refusal.
        sparse(handin / built, 2 * check::largest_source);
    }
    // But for the case its name starts like Debug, and it must be copied all the same, so matching
    // the first letters won't do.
    write(handin / "rect_area" / "debugging.h", "// a header of the learner's\n");
    const auto copy = scratch / "copy";
    CHECK(check::copy_sources(handin, copy).empty());
    CHECK(fs::exists(copy / "rect_area" / "rect_area" / "Source.cpp"));
    CHECK(fs::exists(copy / "rect_area" / "debugging.h"));
    for (const auto *left : {"rect_area/.vs", "rect_area/rect_area/x64", "rect_area/Debug",
                             "rect_area/bin", "rect_area/obj"}) {
        CHECK_MESSAGE(!fs::exists(copy / left), left);
    }
}

TEST_CASE("take_program copies a built program as itself, up to 16 MiB")
{
    const Scratch scratch;
    const auto handin = scratch / "handin";
    // The literal is split because a hex escape runs on through every hex digit, and E is one.
    write(handin / "small", "\x7f"
                            "ELF program");
    // As a uintmax_t, because 2 << 30 is 2,147,483,648, one more than a 32-bit int holds.
    sparse(handin / "huge", std::uintmax_t{2} << 30U); // 2 GiB
    sparse(handin / "just_over", check::largest_program + 1);

    struct Row {
        std::string what;
        fs::path file;
        std::optional<Refusal> why;
        fs::perms mode; // of the copy
    };
    std::vector<Row> rows = {
        {"2 GiB, sparse: refused before any copy", "huge", Refusal::too_large, {}},
        {"a byte over", "just_over", Refusal::too_large, {}},
    };
#ifndef _WIN32
    // This is 0755, and the next is 0644. A copy is made readable to other users, but may be run
    // only where the learner's file had its owner's run bit: no_run_bit goes from 0600 to 0644,
    // not to 0755.
    const auto runnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    const auto readable = private_file | fs::perms::group_read | fs::perms::others_read;
    write(handin / "no_run_bit", "\x7f"
                                 "ELF");
    fs::permissions(handin / "small", runnable);
    fs::permissions(handin / "no_run_bit", private_file);
    write(scratch / "elsewhere", "\x7f"
                                 "ELF");
    fs::create_symlink("../elsewhere", handin / "link");
    fs::create_hard_link(scratch / "elsewhere", handin / "hard");
    const std::vector<Row> posix = {
        {"with its owner's run bit, run by the runs' users", "small", std::nullopt, runnable},
        {"without it, and so never run", "no_run_bit", std::nullopt, readable},
        {"a link to a file outside", "link", Refusal::link_outside, {}},
        {"a hard link", "hard", Refusal::hard_link, {}},
    };
    rows.insert(rows.end(), posix.begin(), posix.end());
#else
    rows.push_back({"a program", "small", std::nullopt, {}});
#endif
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto to = scratch / "copy" / row.file;
        fs::create_directories(to.parent_path());
        const auto refused = check::take_program(handin, row.file, to);
        if (row.why) {
            CHECK(refused.has_value());
            if (refused) {
                CHECK(refused->why == *row.why);
                CHECK(refused->file == check::text_of(row.file));
                // Only a size has a limit to tell here; for the links most is 0.
                CHECK(refused->most ==
                      (*row.why == Refusal::too_large ? check::largest_program : 0));
            }
            // A refusal leaves nothing at the target, not even a part of the file.
            CHECK_FALSE(fs::exists(to));
        }
        else {
            CHECK_FALSE(refused);
            CHECK(read(to) == read(handin / row.file));
#ifndef _WIN32
            CHECK(mode_of(to) == row.mode);
#endif
        }
    }
}

#ifndef _WIN32
TEST_CASE("find_handins names the folders of a class it skips, and refuses programs' files")
{
    const Scratch scratch;
    const auto class_folder = scratch / "class";
    write(scratch / "outside.cpp", "int main() {}\n");
    write(class_folder / "alice" / "rect_area.cpp", "int main() {}\n");
    write(class_folder / ".git" / "rect_area.cpp", "int main() {}\n");
    // bob leads to a folder inside the class and is still skipped, so one file isn't handed in
    // under two names.
    fs::create_symlink("alice", class_folder / "bob");
    fs::create_directories(class_folder / "carol");
    fs::create_symlink("../../outside.cpp", class_folder / "carol" / "rect_area.cpp");
    // The first file that may be taken is the program's.
    fs::create_directories(class_folder / "dave" / "rect_area");
    // The pipe is one candidate for the program and the plain rect_area.cpp another; the pipe's
    // refusal must not stand while the other can be taken.
    REQUIRE(::mkfifo((class_folder / "dave" / "rect_area" / "main.cpp").c_str(), 0644) == 0);
    write(class_folder / "dave" / "rect_area.cpp", "int main() {}\n");
    // A folder named as the built program is none.
    write(class_folder / "erin" / "rect_area" / "notes.txt", "");
    // A file named as the program, without an ending, counts as a built one, so the limit it
    // passes is the one for programs, not for sources.
    sparse(class_folder / "frank" / "rect_area", std::uintmax_t{2} << 30U);
    write(class_folder / "notes.txt", "a file is no hand-in\n");

    std::vector<check::Skipped> skipped;
    const auto handins = check::find_handins({class_folder}, {"rect_area"}, "", skipped);
    // notes.txt, a plain file in the class folder, is in neither list: it is no hand-in and isn't
    // named as skipped.
    REQUIRE(skipped.size() == 2);
    CHECK(skipped[0].name == ".git");
    CHECK(skipped[0].why == check::Skip::hidden);
    CHECK(skipped[1].name == "bob");
    CHECK(skipped[1].why == check::Skip::link_to_folder);

    std::vector<std::string> names;
    for (const auto &h : handins) {
        names.push_back(h.name);
    }
    // erin is listed though no program was found there, and the names come in order.
    CHECK(names == std::vector<std::string>{"alice", "carol", "dave", "erin", "frank"});
    REQUIRE(handins.size() == 5);
    const auto &alice = handins[0].programs.at("rect_area");
    CHECK_FALSE(alice.refused);
    const auto &carol = handins[1].programs.at("rect_area");
    REQUIRE(carol.refused);
    CHECK(carol.refused->why == Refusal::link_outside);
    CHECK(carol.refused->file == "rect_area.cpp");
    const auto &dave = handins[2].programs.at("rect_area");
    CHECK_FALSE(dave.refused);
    CHECK(dave.file.filename() == "rect_area.cpp");
    CHECK(handins[3].programs.empty());
    const auto &frank = handins[4].programs.at("rect_area");
    CHECK(frank.kind == check::HandedProgram::Kind::built);
    REQUIRE(frank.refused);
    CHECK(frank.refused->why == Refusal::too_large);
    CHECK(frank.refused->most == check::largest_program);
}
#endif

TEST_CASE("note_refused keeps each file once, in order, apart from a program's own")
{
    check::LearnerOutcome learner;
    check::ProgramOutcome program;
    program.program = "rect_area";
    program.handed = check::Handed::refused;
    program.refused = {"rect_area.cpp", Refusal::link_outside};
    learner.programs.push_back(program);
    // rect_area.cpp is already told with its program, so of these three only two go to the
    // learner's own list, and z.h, given first, ends up last.
    check::note_refused(learner, {{"z.h", Refusal::hard_link},
                                  {"rect_area.cpp", Refusal::link_outside},
                                  {"a.h", Refusal::not_a_file}});
    REQUIRE(learner.refused.size() == 2);
    CHECK(learner.refused[0].file == "a.h");
    CHECK(learner.refused[1].file == "z.h");
}

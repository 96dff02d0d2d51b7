/*
 * Checks the machinery that runs programs in a box: how many compiles go together, who holds a
 * work folder, what a box user may read, and what is cleared away after one. The tests lay out
 * real files, keys and memory segments, call the check's functions on them and look at the system
 * again. Those that need a second user take it from stranger() and act as it through as(), which
 * forks, so the test process itself stays root. Where there is no such user they return early and
 * pass with that part unchecked. They share one scratch folder, in which fresh_folder empties a
 * subfolder by name.
 */
#include "sandbox/box.hpp"
#include "sandbox/box_users.hpp"
#include "sandbox/memory.hpp"
#include "sandbox/process.hpp"
#include "sandbox/sweep.hpp"
#include "sandbox/wine.hpp"
#include "sandbox/work_folder.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <grp.h>
#include <linux/keyctl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The one is widened to 64 bits before the shift, as 64 * gib is 2^36 and would not fit in 32
// bits.
constexpr std::uint64_t gib = std::uint64_t{1} << 30U;

// A folder of its own for a test, empty.
// Each test's folder in one scratch folder of this run's own, gone when the
// tests end: two builds' tests side by side never share one.
fs::path fresh_folder(const std::string &name)
{
    // Made at the first call and kept until the program ends. A name asked for twice gives the
    // same folder, emptied again, so tests must not share a name while either still uses its
    // files.
    static const test::Scratch scratch("learner-check-unit");
    fs::path folder = scratch / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

TEST_CASE("compiles go side by side as many as the memory available holds, one at least")
{
    // An available of 0 means unknown, not full: that row expects all 4 jobs, where a known 1 GiB
    // for works of 2 GiB expects 1.
    struct Row {
        unsigned jobs;
        std::uint64_t available;
        std::uint64_t each;
        unsigned side_by_side;
    };
    const std::vector<Row> rows = {
        {16, 64 * gib, 2 * gib, 16}, // the memory holds them all
        {16, 9 * gib, 2 * gib, 4},   // four of 2 GiB fit in 9
        {16, gib, 2 * gib, 1},       // not even one fits: one all the same
        {4, 0, 2 * gib, 4},          // the memory is not known
        {0, 64 * gib, 2 * gib, 1},   // no jobs asked for: one
    };
    for (const auto &row : rows) {
        CAPTURE(row.jobs);
        CAPTURE(row.available);
        CHECK(check::compiles_side_by_side(row.jobs, row.available, row.each) == row.side_by_side);
    }
}

TEST_CASE("the default work folder is the first that no check holds")
{
    // Only the parent folder is made here; check-host itself is left for hold_work_folder to
    // create.
    const fs::path base = fresh_folder("work") / "check-host";
    // Both holders must stay in named variables to the end of the test: a hold ends with its
    // object, and the later expectations of ".3" rest on the base and ".2" still being taken.
    const auto first = check::hold_work_folder({}, base, check::Language::en);
    const auto second = check::hold_work_folder({}, base, check::Language::en);
    CHECK(first.path == base);
    CHECK(second.path == fs::path(base.string() + ".2"));
    CHECK(fs::is_directory(second.path));
    {
        // Let go, the first is the next check's again.
        const check::WorkFolder let_go = check::hold_work_folder({}, base, check::Language::en);
        CHECK(let_go.path == fs::path(base.string() + ".3"));
    }
    // The holder in the inner block is gone by now, so ".3" is free again; had its hold outlived
    // it, this would give ".4".
    CHECK(check::hold_work_folder({}, base, check::Language::en).path ==
          fs::path(base.string() + ".3"));
}

#ifdef __linux__

namespace {

// A user the system does not know, outside the box's range, for the tests
// that run as root; 0 where there is none to be had.
unsigned stranger()
{
    // Only root may switch to another user, so without it there is no use in looking for one.
    // Callers take 0 as the sign to leave out the rest of their test.
    if (::geteuid() != 0) {
        return 0;
    }
    for (unsigned user = 59990; user < 59999; ++user) {
        if (::getpwuid(user) == nullptr) {
            return user;
        }
    }
    return 0;
}

// Runs what as the user, in a process of its own; its status, or -1.
template <typename What> int as(unsigned user, What what)
{
    // What the child returns comes back as an exit status, of which only the low 8 bits survive,
    // so what() must keep to small numbers, and not 255, which says the switch of user failed.
    // Changes what() makes to captured variables stay in the child.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: groups and group id go first, since after setresuid the process is no
        // longer root and could not change them. _exit, unlike exit, runs none of the exit
        // handlers and flushes none of the buffers copied from the test runner.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
            ::setresuid(user, user, user) != 0) {
            ::_exit(255);
        }
        ::_exit(what());
    }
    int status = 0;
    // The test for child > 0 comes first because a failed fork gives -1, and waitpid(-1) would
    // wait for any child at all. A child ended by a signal also gives -1.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : -1;
}

long key_in(long keyring, const char *description)
{
    // Gives the key's serial number, or -1 where the search finds none. The last 0 names no
    // keyring to link the key into, so looking changes nothing.
    return ::syscall(SYS_keyctl, KEYCTL_SEARCH, keyring, "user", description, 0);
}

void write(const fs::path &file, const std::string &text)
{
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the caller's next line changes its mode or owner.
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

TEST_CASE("the instructor's cases: whether the programs could read their file")
{
    const fs::path folder = fresh_folder("cases");
    const fs::path plain = folder / "cases.json";
    write(plain, "{}");
    ::mkfifo((folder / "cases.fifo").c_str(), 0644);

    check::Box own;
    check::Box sandboxed;
    sandboxed.bwrap = "/usr/bin/bwrap";
    // The same file is readable to the box without bwrap below, so the setting alone makes the
    // difference.
    CHECK_FALSE(check::programs_may_read(sandboxed, plain));
    // As the check's own user, a file it can read by its name, they can.
    CHECK(check::programs_may_read(own, plain));
    // A FIFO has a name and a mode that lets all read, but it is no regular file: opening one to
    // read waits until somebody writes.
    CHECK_FALSE(check::programs_may_read(own, folder / "cases.fifo"));
    // The read end of a pipe, named by its descriptor, is what a shell's process substitution
    // hands a program as a file name.
    int pipe_ends[2];
    REQUIRE(::pipe(pipe_ends) == 0);
    CHECK_FALSE(check::programs_may_read(own, "/dev/fd/" + std::to_string(pipe_ends[0])));
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    // A file with no name left, given by its descriptor.
    const fs::path gone = folder / "gone.json";
    write(gone, "{}");
    // Opened before the name is removed: the descriptor keeps the file alive, but no path leads to
    // it any more.
    const int fd = ::open(gone.c_str(), O_RDONLY);
    fs::remove(gone);
    CHECK_FALSE(check::programs_may_read(own, "/dev/fd/" + std::to_string(fd)));
    // A descriptor of a file that has a name is that file.
    const int named = ::open(plain.c_str(), O_RDONLY);
    CHECK(check::programs_may_read(own, "/dev/fd/" + std::to_string(named)));
    ::close(named);
    ::close(fd);

    const unsigned user = stranger();
    if (user == 0) {
        return;
    }
    check::Box as_root;
    as_root.box_users = true;
    as_root.users = {user};
    // The second name is a hard link in the same folder, so it is as closed as the first; the rows
    // still expect it to count as a possible way in. The file's own mode and owner then decide:
    // 0644 is readable, 0600 only where the user owns it.
    struct Row {
        std::string what;
        unsigned file_mode;
        unsigned folder_mode;
        bool second_name;
        bool owned;
        bool readable;
    };
    const std::vector<Row> rows = {
        {"0644 on a way open to all", 0644, 0755, false, false, true},
        {"0600, root's", 0600, 0755, false, false, false},
        {"0644 in a folder closed to others", 0644, 0700, false, false, false},
        {"0644 in a closed folder, with a second name", 0644, 0700, true, false, true},
        {"0600 in a closed folder, with a second name", 0600, 0700, true, false, false},
        {"0600, the user's own, in a closed folder, with a second name", 0600, 0700, true, true,
         true},
    };
    // Each row starts from a new folder, so no link, owner or mode is left from the one before.
    // The modes are set by chmod because the umask would cut those given at creation.
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const fs::path in = folder / "row";
        fs::remove_all(in);
        fs::create_directories(in);
        write(in / "cases.json", "{}");
        ::chmod((in / "cases.json").c_str(), row.file_mode);
        if (row.owned) {
            REQUIRE(::chown((in / "cases.json").c_str(), user, user) == 0);
        }
        if (row.second_name) {
            fs::create_hard_link(in / "cases.json", in / "second.json");
        }
        ::chmod(in.c_str(), row.folder_mode);
        CHECK(check::programs_may_read(as_root, in / "cases.json") == row.readable);
    }
}

TEST_CASE("a kept wine prefix is sound only where all of it is its owner's alone to write")
{
    const fs::path prefix = fresh_folder("prefix");
    // Lays out a small prefix that must pass, so that each case below spoils one thing only. The
    // modes are set outright, whatever the umask. The link c: stays in it because a symbolic
    // link's own mode on Linux reads 0777, which must not count as open to writes.
    const auto lay_out = [&] {
        fs::remove_all(prefix);
        fs::create_directories(prefix / "drive_c" / "windows");
        write(prefix / "system.reg", "WINE REGISTRY");
        write(prefix / "drive_c" / "windows" / "win.ini", "");
        fs::create_symlink("../drive_c", prefix / "c:");
        for (const auto &path : {prefix, prefix / "drive_c", prefix / "drive_c" / "windows"}) {
            ::chmod(path.c_str(), 0755);
        }
        ::chmod((prefix / "system.reg").c_str(), 0644);
        ::chmod((prefix / "drive_c" / "windows" / "win.ini").c_str(), 0644);
    };
    const unsigned owner = ::geteuid();
    lay_out();
    // The untouched layout has to pass first, or the refusals below would prove nothing.
    CHECK(check::kept_prefix_sound(prefix, owner));
    CHECK_FALSE(check::kept_prefix_sound(prefix / "none", owner));

    struct Row {
        std::string what;
        fs::path path;
        unsigned mode;
    };
    // One write bit too many in each: 0757 adds it for others, 0664 for the group, 0777 for both.
    const std::vector<Row> rows = {
        {"a folder others may write", prefix / "drive_c", 0757},
        {"a file its group may write", prefix / "system.reg", 0664},
        {"the prefix itself open to writes", prefix, 0777},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        lay_out();
        ::chmod(row.path.c_str(), row.mode);
        CHECK_FALSE(check::kept_prefix_sound(prefix, owner));
    }
    const unsigned user = stranger();
    if (user == 0) {
        return;
    }
    // Here the modes stay right and only the owner is wrong, once for a file deep inside and once
    // for the prefix itself, which exists already and so is not written.
    for (const fs::path &planted : {prefix / "drive_c" / "planted.txt", prefix}) {
        CAPTURE(planted);
        lay_out();
        if (planted != prefix) {
            write(planted, "planted");
        }
        REQUIRE(::lchown(planted.c_str(), user, user) == 0);
        CHECK_FALSE(check::kept_prefix_sound(prefix, owner));
    }
}

TEST_CASE("a user's keyrings are emptied, even where it took its own right to write them")
{
    const unsigned user = stranger();
    if (user == 0) {
        return;
    }
    struct Row {
        std::string what;
        long keyring; // where the key is put, as the user
        bool take_write;
    };
    const std::vector<Row> rows = {
        {"its user keyring", KEY_SPEC_USER_KEYRING, false},
        {"its user session keyring", KEY_SPEC_USER_SESSION_KEYRING, false},
        {"its user keyring, whose right to write it took away", KEY_SPEC_USER_KEYRING, true},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // The key is added before the right to write is taken away, since adding it needs that
        // right. In 0x3b3b0000 the top byte is the possessor's and the next the owner's; all
        // rights are 0x3f, and 0x3f less 0x04, writing, is 0x3b.
        const int put = as(user, [&] {
            const char text[] = "left";
            if (::syscall(SYS_add_key, "user", "learner-check-test", text, sizeof text - 1,
                          row.keyring) < 0) {
                return 1;
            }
            // All rights but writing, for the possessor and the owner.
            const long id = ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, row.keyring, 0);
            return row.take_write && ::syscall(SYS_keyctl, KEYCTL_SETPERM, id, 0x3b3b0000UL) != 0
                       ? 1
                       : 0;
        });
        REQUIRE(put == 0);
        // Seen before the clearing, the key proves that its absence afterwards is the clearing's
        // work. The search runs as the user, since these special keyring names mean those of the
        // calling process.
        REQUIRE(as(user, [&] { return key_in(row.keyring, "learner-check-test") >= 0 ? 0 : 1; }) ==
                0);
        CHECK(check::clear_keys_of(user));
        // Exactly 1, not merely other than 0: a failed switch of user gives 255 and must not pass
        // for a key that is gone.
        CHECK(as(user, [&] { return key_in(row.keyring, "learner-check-test") >= 0 ? 0 : 1; }) ==
              1);
    }
    // In its persistent keyring, where the system has them.
    const int persistent = as(user, [] {
        // The -1 asks for the caller's own persistent keyring, which is linked into the process
        // keyring so that the process possesses it. A status of 2 says the system gives none, and
        // the check below is skipped; 1 is a real failure to add the key.
        const long id = ::syscall(SYS_keyctl, KEYCTL_GET_PERSISTENT, -1, KEY_SPEC_PROCESS_KEYRING);
        if (id < 0) {
            return 2;
        }
        const char text[] = "left";
        return ::syscall(SYS_add_key, "user", "learner-check-test", text, sizeof text - 1, id) >= 0
                   ? 0
                   : 1;
    });
    if (persistent != 2) {
        REQUIRE(persistent == 0);
        CHECK(check::clear_keys_of(user));
        CHECK(as(user, [] {
                  // This is a new process with a process keyring of its own, so it has to fetch
                  // the persistent keyring again before it can search it.
                  const long id =
                      ::syscall(SYS_keyctl, KEYCTL_GET_PERSISTENT, -1, KEY_SPEC_PROCESS_KEYRING);
                  return key_in(id, "learner-check-test") >= 0 ? 0 : 1;
              }) == 1);
    }
}

TEST_CASE("what a user made where others may write, and in the check's folders, is removed")
{
    const unsigned user = stranger();
    if (user == 0) {
        return;
    }
    // /tmp/.X11-unix and the like: a folder of root's that all may write.
    const fs::path shared = fs::path("/tmp") / "learner-check-unit-shared";
    // The name under /tmp is a fixed one, so what an interrupted run left there is removed first.
    fs::remove_all(shared);
    fs::create_directories(shared / "deeper");
    ::chmod(shared.c_str(), 01777);
    ::chmod((shared / "deeper").c_str(), 01777);
    for (const auto &file : {shared / "left", shared / "deeper" / "left"}) {
        write(file, "left");
        REQUIRE(::chown(file.c_str(), user, user) == 0);
    }
    // Root's own file in the same open folder has to survive: the sweep goes by owner, not by
    // place.
    write(shared / "roots", "kept");
    CHECK(check::sweep_files_of(user, nullptr).empty());
    CHECK_FALSE(fs::exists(shared / "left"));
    CHECK_FALSE(fs::exists(shared / "deeper" / "left"));
    CHECK(fs::exists(shared / "roots"));
    fs::remove_all(shared);

    // The work folder: a folder given to the user, below folders of root's.
    const fs::path work = fresh_folder("sweep");
    fs::create_directories(work / "programs" / "h1");
    fs::create_directories(work / "inputs");
    write(work / "programs" / "h1" / "rect_area", "built");
    write(work / "inputs" / "rect_area.output.in", "");
    // Only the folder h1 changes hands; the program in it stays root's and must go with the folder
    // all the same.
    REQUIRE(::chown((work / "programs" / "h1").c_str(), user, user) == 0);
    // The 0 stands beside the user here, yet root's folders and the input file must still be there
    // afterwards.
    check::sweep_folder_of({0, user}, work);
    CHECK_FALSE(fs::exists(work / "programs" / "h1"));
    CHECK(fs::exists(work / "programs"));
    CHECK(fs::exists(work / "inputs" / "rect_area.output.in"));
}

TEST_CASE("the System V IPC objects a user made are removed")
{
    const unsigned user = stranger();
    if (user == 0) {
        return;
    }
    // IPC_PRIVATE makes a new segment each time, and a segment outlives the process that made it,
    // so it is still there once the child has ended. The child returns a truth value, hence 1 for
    // success.
    const int segment = as(user, [] { return ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600) >= 0; });
    REQUIRE(segment == 1);
    const auto segments_of = [user] {
        std::ifstream table("/proc/sysvipc/shm");
        std::string line;
        // The first line holds the column titles. The owner's uid is the eighth column, index 7,
        // after key, shmid, perms, size, cpid, lpid and nattch.
        std::getline(table, line);
        int count = 0;
        while (std::getline(table, line)) {
            std::istringstream words(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(words),
                                             std::istream_iterator<std::string>()};
            count += columns.size() > 7 && columns[7] == std::to_string(user) ? 1 : 0;
        }
        return count;
    };
    REQUIRE(segments_of() > 0);
    check::remove_ipc_of(user);
    CHECK(segments_of() == 0);
}

TEST_CASE("the works side by side are each done once, all at once")
{
    constexpr std::size_t count = 9;
    std::atomic<std::size_t> started{0};
    std::vector<int> done(count, 0);
    bool all_at_once = true;
    // Each work counts itself in and then waits for the other eight, so the wait ends early only
    // if all nine run together. The limit of 10 seconds turns a run in sequence into a failed
    // check instead of a hang.
    check::side_by_side(count, [&](std::size_t i) {
        ++started;
        // None ends before all have started: one after another would wait here.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started < count && std::chrono::steady_clock::now() < give_up) {
        }
        if (started < count) {
            all_at_once = false;
        }
        // Each work writes only its own element, so the counts need no lock; a work done twice
        // would leave a 2 and one left out a 0.
        ++done[i];
    });
    CHECK(all_at_once);
    CHECK(done == std::vector<int>(count, 1));
}

TEST_CASE("the box's users are taken as one after another: free, in order, each under its lock")
{
    if (::geteuid() != 0 || !check::lock_folder_ready()) {
        return;
    }
    unsigned next = check::first_user;
    std::vector<unsigned> users;
    std::vector<int> locks;
    // The number to try next goes in as first_user and comes back past the last user taken, as
    // checked at the end, so a further call would go on from there.
    REQUIRE(check::take_users(5, next, users, locks));
    REQUIRE(users.size() == 5);
    CHECK(locks.size() == 5);
    for (std::size_t i = 0; i < users.size(); ++i) {
        CAPTURE(users[i]);
        CHECK(::getpwuid(users[i]) == nullptr);
        // Strictly rising numbers also rule out a user given twice. The inner parentheses are
        // needed because doctest cannot take apart an expression with || in it.
        CHECK((i == 0 || users[i - 1] < users[i]));
        // Another holder of the user's lock, another check, is refused it.
        const std::string file =
            std::string(check::lock_folder) + "/uid-" + std::to_string(users[i]);
        // flock belongs to the open file, not the process, so a second open here conflicts just as
        // another check's would. LOCK_NB makes it fail at once; without it the test would wait for
        // a lock it holds itself.
        const int other = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        REQUIRE(other >= 0);
        CHECK(::flock(other, LOCK_EX | LOCK_NB) != 0);
        ::close(other);
    }
    CHECK(next > users.back());
    // The locks last as long as these descriptors, which are the caller's to close; closing them
    // frees the users for others.
    for (const int lock : locks) {
        ::close(lock);
    }
}

#endif

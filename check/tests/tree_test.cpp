/*
 * Runs remove_tree and measure_tree on real trees and checks what they return against what is left
 * on disk. A case makes a Scratch folder, builds a tree in it, often beside an "outside" folder
 * that links point to, and calls the two functions. Where outside is at stake, a snapshot taken
 * before the tree is filled is compared with one taken after the removal. Cases that lower limits
 * or mount things do so in a forked child, which hands its findings back as one string for the
 * parent to check. The cases after the first four need POSIX calls and are left out on Windows.
 */
#include "sandbox/tree.hpp"

#include <doctest/doctest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using check::measure_tree;
using check::remove_tree;
using check::TreeUsage;

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t mib = 1024 * 1024;

// A fresh folder of the test's own in the temporary folder, removed with it.
class Scratch {
  public:
    Scratch()
    {
        std::random_device random;
        for (;;) {
            root_ = fs::temp_directory_path() / ("tree_test." + std::to_string(random()));
            // create_directory returns false when the folder already exists, so a name that is
            // taken leads to another number; other errors throw.
            if (fs::create_directory(root_)) {
                break;
            }
        }
    }
    // A copy would have a second destructor remove the same folder while the first object still
    // uses it.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    Scratch(Scratch &&) = delete;
    Scratch &operator=(Scratch &&) = delete;
    ~Scratch()
    {
        // remove_tree returns an empty text on success. Otherwise the standard library tries, with
        // an error_code so that a failure there does not throw out of the destructor.
        if (!remove_tree(root_, false).empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }
    [[nodiscard]] const fs::path &root() const { return root_; }

  private:
    fs::path root_;
};

void write_file(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // A failed open leaves the stream in a failed state, so this one check covers the open as well
    // as the write.
    REQUIRE(out.good());
}

std::string read_whole(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each entry of the folder, links not followed: its kind, its number of
// names and its bytes, or its target.
std::map<std::string, std::string> snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> seen;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().lexically_relative(folder).generic_string();
        // Links must be asked about first: is_directory follows them, and a link to a folder would
        // be recorded as "folder".
        if (entry.is_symlink()) {
            seen[name] = "link to " + fs::read_symlink(entry.path()).generic_string();
        }
        else if (entry.is_directory()) {
            seen[name] = "folder";
        }
        else {
            // The count of names shows a hard link left behind: a file with one name reads "file
            // of 1 names: ...", and "file of 2 names: ..." while a second exists.
            seen[name] = "file of " + std::to_string(fs::hard_link_count(entry.path())) +
                         " names: " + read_whole(entry.path());
        }
    }
    return seen;
}

// What remove_tree should have left of the folder.
void check_removed(const fs::path &box, bool keep_folder)
{
    std::error_code error;
    // symlink_status looks at the name itself, so a dangling link left at box is not mistaken for
    // a removed folder.
    const auto status = fs::symlink_status(box, error);
    if (keep_folder) {
        // Required, not just checked, because is_empty below throws when the path is not there.
        REQUIRE(fs::is_directory(status));
        CHECK(fs::is_empty(box));
    }
    else {
        CHECK(status.type() == fs::file_type::not_found);
    }
}

// Files and folders outside the folder under test, which links point to.
fs::path make_outside(const fs::path &root)
{
    const auto outside = root / "outside";
    fs::create_directories(outside / "dir" / "sub");
    write_file(outside / "file.txt", "outside text\n");
    write_file(outside / "dir" / "a.txt", "a\n");
    write_file(outside / "dir" / "sub" / "b.txt", "b\n");
    return outside;
}

} // namespace

TEST_CASE("remove_tree takes a folder that is not there for done, and measure_tree counts nothing")
{
    const Scratch scratch;
    const auto missing = scratch.root() / "missing";
    for (const bool keep : {false, true}) {
        CAPTURE(keep);
        CHECK(remove_tree(missing, keep).empty());
        // Here the parent is missing too, which must count as done just as a missing last part
        // does.
        CHECK(remove_tree(missing / "below", keep).empty());
    }
    const TreeUsage usage = measure_tree(missing, 10);
    CHECK(usage.bytes == 0);
    CHECK(usage.entries == 0);
    CHECK_FALSE(usage.cut);
}

TEST_CASE("remove_tree empties or removes a tree of files and folders, read-only ones too")
{
    for (const bool keep : {false, true}) {
        CAPTURE(keep);
        // Each round needs a new tree, since the one before has emptied or removed its own.
        const Scratch scratch;
        const auto outside = make_outside(scratch.root());
        const auto before = snapshot(outside);
        const auto box = scratch.root() / "box";
        fs::create_directories(box / "a" / "b" / "c");
        write_file(box / "top.txt", "top");
        write_file(box / "a" / "b" / "c" / "deep.txt", "deep");
        write_file(box / "a" / "read-only.txt", "kept?");
        fs::create_directories(box / "empty");
        fs::permissions(box / "a" / "read-only.txt", fs::perms::owner_write,
                        fs::perm_options::remove);
        // On POSIX, removing an entry takes write permission on the folder that holds it, not on
        // the entry. Without it on b, a user who is not root cannot remove c until the mode is
        // changed.
        fs::permissions(box / "a" / "b", fs::perms::owner_write | fs::perms::group_write,
                        fs::perm_options::remove);

        CHECK(remove_tree(box, keep).empty());
        check_removed(box, keep);
        CHECK(snapshot(outside) == before);
    }
}

TEST_CASE("measure_tree counts entries, at every depth, until the most it is asked for")
{
    const Scratch scratch;
    const auto box = scratch.root() / "box";
    // The folders "one" and "two" count as entries, but box, the folder measured, does not.
    fs::create_directories(box / "one" / "two");
    for (int i = 0; i < 50; ++i) {
        write_file(box / ("f" + std::to_string(i)), "x");
        write_file(box / "one" / "two" / ("g" + std::to_string(i)), "y");
    }
    // 50 + 50 files, two folders.
    struct Row {
        std::uint64_t most;
        std::uint64_t entries;
        bool cut;
    };
    // The count stops one past the most, which is how cut is known: with 102 entries a most of 102
    // gives 102 and no cut, 101 gives 102 and a cut, and 0 gives 1 and a cut.
    const std::vector<Row> rows = {
        {1000, 102, false}, {102, 102, false}, {101, 102, true},
        {60, 61, true},     {10, 11, true},    {0, 1, true},
    };
    for (const Row &row : rows) {
        CAPTURE(row.most);
        const TreeUsage usage = measure_tree(box, row.most);
        CHECK(usage.entries == row.entries);
        CHECK(usage.cut == row.cut);
    }
}

TEST_CASE("measure_tree counts the bytes a written file takes")
{
    const Scratch scratch;
    const auto box = scratch.root() / "box";
    fs::create_directories(box);
    write_file(box / "mib", std::string(mib, 'z'));
    const TreeUsage usage = measure_tree(box, 100);
    CHECK(usage.entries == 1);
    // The count may exceed the file's length, as the file system allots whole blocks, so the test
    // asks for a range and not for exactly 1 MiB.
    CHECK(usage.bytes >= mib);
    CHECK(usage.bytes < 2 * mib);
}

#ifndef _WIN32

namespace {

// The system's words for the last error, for a failed preparation.
std::string last_error() { return std::strerror(errno); }

void make_fifo(const fs::path &path)
{
    REQUIRE_MESSAGE(::mkfifo(path.c_str(), 0600) == 0, last_error());
}

void make_socket(const fs::path &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // Strictly less, because the copy below takes the closing zero along: a name as long as
    // sun_path would write one byte past it.
    REQUIRE(name.size() < sizeof address.sun_path);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    REQUIRE(fd >= 0);
    // bind is what creates the socket's entry in the folder, and the entry stays after the
    // descriptor is closed.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    ::close(fd);
    REQUIRE_MESSAGE(bound == 0, last_error());
}

void set_mode(const fs::path &path, mode_t mode)
{
    REQUIRE_MESSAGE(::chmod(path.c_str(), mode) == 0, last_error());
}

void make_link(const fs::path &target, const fs::path &link)
{
    // The target is stored as given and need not exist. A relative one is resolved from the folder
    // that holds the link, not from the working folder.
    REQUIRE_MESSAGE(::symlink(target.c_str(), link.c_str()) == 0, last_error());
}

// A file of the given size with no block written: a hole.
void make_sparse(const fs::path &path, off_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    REQUIRE(fd >= 0);
    // ftruncate sets the length without writing data, so the size reads as asked while hardly any
    // blocks are in use.
    const int truncated = ::ftruncate(fd, size);
    ::close(fd);
    REQUIRE_MESSAGE(truncated == 0, last_error());
}

// Folders their owner shut, holding files and folders shut too.
void make_shut_folders(const fs::path &box)
{
    // Makes 11 entries: 4 for shut, 3 for search-only, 2 for read-only and 2 for write-only. The
    // byte-counting case below relies on that number.
    fs::create_directories(box / "shut" / "inner");
    write_file(box / "shut" / "a.txt", std::string(5000, 'a'));
    write_file(box / "shut" / "inner" / "b.txt", "b");
    fs::create_directories(box / "search-only" / "sub");
    write_file(box / "search-only" / "c.txt", "c");
    fs::create_directories(box / "read-only");
    write_file(box / "read-only" / "no-rights", "d");
    fs::create_directories(box / "write-only");
    write_file(box / "write-only" / "e.txt", "e");
    // Modes come after all the writing, and inner entries before the folders around them: once a
    // folder loses its search right, a user who is not root can no longer reach what is below it
    // by path.
    set_mode(box / "read-only" / "no-rights", 0);
    // Each mode blocks something else: 0500 can be listed but not emptied, 0100 can be entered but
    // not listed, 0200 can be neither listed nor entered.
    set_mode(box / "read-only", 0500);
    set_mode(box / "search-only" / "sub", 0);
    set_mode(box / "search-only", 0100);
    set_mode(box / "write-only", 0200);
    set_mode(box / "shut" / "inner", 0);
    set_mode(box / "shut", 0);
}

struct Shape {
    const char *what;
    // Called with box and outside already made. It may shut box itself, so the caller should not
    // count on reaching into box afterwards.
    std::function<void(const fs::path &box, const fs::path &outside)> make;
};

const std::vector<Shape> hostile_shapes = {
    {"setuid and setgid files",
     [](const fs::path &box, const fs::path &) {
         write_file(box / "setuid", "#!/bin/sh\n");
         write_file(box / "setgid", "#!/bin/sh\n");
         // Set after the write, since Linux drops these bits when an unprivileged process writes
         // to the file.
         set_mode(box / "setuid", 04755);
         set_mode(box / "setgid", 02755);
     }},
    {"a FIFO", [](const fs::path &box, const fs::path &) { make_fifo(box / "pipe"); }},
    {"a UNIX socket", [](const fs::path &box, const fs::path &) { make_socket(box / "sock"); }},
    {"a link to a file outside",
     [](const fs::path &box, const fs::path &outside) {
         make_link(outside / "file.txt", box / "file-link");
     }},
    {"links to folders outside, to the folder above, to themselves",
     [](const fs::path &box, const fs::path &outside) {
         make_link(outside / "dir", box / "dir-link");
         // From box, ".." is the scratch folder, which also holds outside; "../.." from box/sub
         // leads to the same place. A walk that followed either would get out, or come round to
         // box again.
         make_link("..", box / "up");
         fs::create_directories(box / "sub");
         make_link("../..", box / "sub" / "up-two");
         make_link("self", box / "self");
         make_link("missing", box / "dangling");
     }},
    {"a hard link to a file outside",
     [](const fs::path &box, const fs::path &outside) {
         // Both names share one file, so emptying it through "hard" would empty the outside file
         // too. Taking the name away brings the count of names back to 1, as in the earlier
         // snapshot.
         fs::create_hard_link(outside / "file.txt", box / "hard");
     }},
    {"folders of mode 0000, 0100, 0200 and 0500",
     [](const fs::path &box, const fs::path &) { make_shut_folders(box); }},
    {"the folder itself of mode 0000",
     [](const fs::path &box, const fs::path &) {
         make_shut_folders(box);
         set_mode(box, 0);
     }},
    {"names that are not text",
     [](const fs::path &box, const fs::path &) {
         // A newline, a control byte and a byte that is not valid UTF-8: Linux file systems
         // commonly take any byte in a name but a slash and a zero.
         const std::string odd = "new\nline \x01\xff-";
         fs::create_directories(box / odd / odd);
         write_file(box / odd / odd / odd, "odd");
         write_file(box / "-rf", "dash");
         write_file(box / " ", "space");
     }},
    {"a wide folder",
     [](const fs::path &box, const fs::path &) {
         // Puts 600 entries directly in box and one more in each of the 300 folders, so listing
         // and removing go on side by side for long.
         for (int i = 0; i < 300; ++i) {
             const auto folder = box / ("d" + std::to_string(i));
             fs::create_directories(folder);
             write_file(folder / "f", "f");
             write_file(box / ("f" + std::to_string(i)), "f");
         }
     }},
};

// Runs body in a child process and returns what it said: a test that
// changes the process, or fails by its end, leaves the tests' own alone.
std::string in_child(const std::function<std::string()> &body)
{
    int pipe_fds[2];
    REQUIRE(::pipe(pipe_fds) == 0);
    const pid_t pid = ::fork();
    REQUIRE(pid >= 0);
    if (pid == 0) {
        ::close(pipe_fds[0]);
        std::string said;
        // An exception let through, such as that of a failed REQUIRE, would unwind into the
        // caller's frames in the child and destroy its copy of Scratch, removing the folder the
        // parent still uses.
        try {
            said = body();
        }
        catch (...) {
            said = "the child failed";
        }
        // The _exit that follows runs no destructors or exit handlers, so the Scratch copied by
        // fork leaves the folder to the parent.
        const auto written = ::write(pipe_fds[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    // The parent has closed its own write end by now. Were it open, read would not report the end
    // when the child exits, and this loop would wait for ever.
    std::string said;
    char buffer[4096];
    for (;;) {
        const auto got = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_fds[0]);
    // Waiting comes after reading: a child with more to say than the pipe holds blocks in write
    // until the parent reads, and waiting first would hang both.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // False when a signal ended the child, as a crash in the walk would.
    CHECK(WIFEXITED(status));
    return said;
}

// In a child: a mount namespace of its own, in a user namespace of its own
// where the test is not root, whose mounts go with it. False where the
// system gives none.
bool enter_mount_namespace()
{
    // Taken before unshare: in a new user namespace with no map written yet, these calls no longer
    // give the real ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const auto put = [](const char *file, const std::string &text) {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        // The text must go in one write, as the kernel accepts a single write to each map.
        const bool written =
            fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return written;
    };
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER) != 0) {
        return false;
    }
    // An unprivileged process must deny setgroups before it may write gid_map. For uid 1000 the
    // map reads "0 1000 1": root inside stands for 1000 outside, for one id, which gives the right
    // to mount in here.
    if (uid != 0 && !(put("/proc/self/setgroups", "deny") &&
                      put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                      put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
        return false;
    }
    // Nothing mounted here is seen elsewhere.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In a child: no descriptor past the highest open one and `more`.
bool limit_descriptors(int more)
{
    int highest = 0;
    // Looks at numbers up to 4095; one that is not open makes fcntl fail and is passed over.
    for (int fd = 0; fd < 4096; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) {
            highest = fd;
        }
    }
    // The limit is one more than the highest number allowed. With 5 the highest open and 3 more it
    // is 9, so 6, 7 and 8 can still be opened.
    const auto most = static_cast<rlim_t>(highest + 1 + more);
    // Lowers the hard limit as well, which an unprivileged process cannot raise again: call it in
    // a child.
    const rlimit limit{most, most};
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

std::string names_in(const fs::path &folder)
{
    // A folder is listed in no set order; the set sorts the names so that the result can be
    // compared with a fixed text.
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    std::string list;
    for (const auto &name : names) {
        list += "[" + name + "]";
    }
    return list;
}

} // namespace

TEST_CASE("remove_tree removes what a hostile program leaves, and nothing outside")
{
    for (const Shape &shape : hostile_shapes) {
        for (const bool keep : {false, true}) {
            CAPTURE(shape.what);
            CAPTURE(keep);
            const Scratch scratch;
            const auto outside = make_outside(scratch.root());
            // Taken before the shape is made, so that a hard link it adds to an outside file must
            // be gone again for the two to match.
            const auto before = snapshot(outside);
            const auto box = scratch.root() / "box";
            fs::create_directories(box);
            shape.make(box, outside);

            CHECK(remove_tree(box, keep).empty());
            check_removed(box, keep);
            CHECK(snapshot(outside) == before);
            CHECK(fs::exists(scratch.root() / "outside"));
        }
    }
}

TEST_CASE("remove_tree and measure_tree take the link they are given as a link")
{
    const Scratch scratch;
    const auto outside = make_outside(scratch.root());
    const auto before = snapshot(outside);
    const auto link = scratch.root() / "link";
    make_link(outside / "dir", link);

    // The folder behind the link holds three entries, so 0 shows that the link was not followed.
    CHECK(measure_tree(link, 100).entries == 0);
    // With the folder to be kept, there must be a folder to empty: a link is refused and left in
    // place. Without that, the link itself is removed and its target stays.
    CHECK(remove_tree(link, true) == link.string() + ": not a folder");
    CHECK(fs::is_symlink(link));
    CHECK(remove_tree(link, false).empty());
    CHECK_FALSE(fs::exists(fs::symlink_status(link)));
    CHECK(snapshot(outside) == before);
}

TEST_CASE("remove_tree and measure_tree go 40,000 folders deep, one of them shut")
{
    constexpr int depth = 40000;
    const Scratch scratch;
    const auto box = scratch.root() / "deep";
    fs::create_directories(box);
    int fd = ::open(box.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    REQUIRE(fd >= 0);
    int halfway = -1;
    const auto made_from = std::chrono::steady_clock::now();
    // Works from descriptors, one level at a time, because the full path grows to some 80,000
    // bytes, far more than a system call takes.
    for (int i = 0; i < depth; ++i) {
        REQUIRE(::mkdirat(fd, "d", 0700) == 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        REQUIRE(next >= 0);
        // Keeps the folder at level 20000 open, so that the "d" in it can be shut later without
        // walking there again.
        if (i == depth / 2) {
            halfway = fd;
        }
        else {
            ::close(fd);
        }
        fd = next;
    }
    const int file = ::openat(fd, "bottom", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    REQUIRE(file >= 0);
    ::close(file);
    ::close(fd);
    // Done once the tree is complete: with the mode at 0, making the next level inside that folder
    // would fail for a user who is not root.
    REQUIRE(::fchmodat(halfway, "d", 0, 0) == 0);
    ::close(halfway);
    const std::chrono::duration<double> made = std::chrono::steady_clock::now() - made_from;

    // With room for three descriptors more than it has: one a level would
    // run out at the fourth. The walks timed, not the removal: on a file
    // system that discards on rmdir, that goes to the disk, as it does for
    // rm -rf, and a busy disk stretches it.
    const std::string said = in_child([&]() {
        if (!limit_descriptors(3)) {
            return std::string("no limit: ") + last_error();
        }
        const auto start = std::chrono::steady_clock::now();
        const TreeUsage usage = measure_tree(box, 1000000);
        // Stops at 30,001 entries, so a cut in the middle of a deep tree must also work within the
        // three descriptors.
        const TreeUsage cut = measure_tree(box, 30000);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const std::string removed = remove_tree(box, false);
        return std::to_string(usage.entries) + (usage.cut ? " cut, " : " whole, ") +
               std::to_string(cut.entries) + (cut.cut ? " cut\n" : " whole\n") + removed + "|" +
               std::to_string(took.count());
    });
    // The last bar is the one before the time, even if a removal message holds one. The "no limit"
    // text has no bar of its own, so it normally ends the test here.
    const auto bar = said.rfind('|');
    REQUIRE(bar != std::string::npos);
    const double walked = std::stod(said.substr(bar + 1));
    // 40,000 folders and the file at the bottom make 40,001. Nothing may follow the newline, as a
    // failed removal would put its message there.
    CHECK(said.substr(0, bar) == "40001 whole, 30001 cut\n");
    CHECK_FALSE(fs::exists(box));
    INFO("made in " << made.count() << " s, measured twice in " << walked << " s");
    // A walk that went back over the levels above would take thousands of
    // times as long as making the tree; one that goes down once, about as
    // long. Both at the same moment on the same machine, which a load of
    // other tests stretches alike.
    CHECK(walked < 40 * made.count());
}

TEST_CASE("measure_tree counts blocks on disk, each file once, links not followed")
{
    struct Row {
        const char *what;
        std::function<void(const fs::path &box, const fs::path &outside)> make;
        std::uint64_t entries;
        std::uint64_t least_bytes;
        std::uint64_t most_bytes;
    };
    const std::vector<Row> rows = {
        {"a sparse file of 1 GiB",
         [](const fs::path &box, const fs::path &) { make_sparse(box / "sparse", 1 << 30); }, 1, 0,
         mib},
        {"a file of 1 MiB and a hard link to it",
         [](const fs::path &box, const fs::path &) {
             write_file(box / "mib", std::string(mib, 'm'));
             // One file under two names: 2 entries, but its blocks count once. Counted twice they
             // would reach 2 MiB and miss the upper bound.
             fs::create_hard_link(box / "mib", box / "again");
         },
         2, mib, 2 * mib},
        {"links to a large file and a full folder outside",
         [](const fs::path &box, const fs::path &outside) {
             // 4 MiB behind a link, with a bound of 1 MiB, shows whether the target's size slips
             // into the sum.
             write_file(outside / "large", std::string(4 * mib, 'l'));
             make_link(outside / "large", box / "large-link");
             make_link(outside / "dir", box / "dir-link");
         },
         2, 0, mib},
        {"files, folders, a FIFO and a socket",
         [](const fs::path &box, const fs::path &) {
             // Six entries: a, b, one, two, pipe and sock.
             fs::create_directories(box / "a" / "b");
             write_file(box / "a" / "one", "1");
             write_file(box / "a" / "b" / "two", "2");
             make_fifo(box / "a" / "pipe");
             make_socket(box / "sock");
         },
         6, 0, mib},
        {"folders their owner shut, holding a file of 1 MiB",
         [](const fs::path &box, const fs::path &) {
             // Must come before make_shut_folders, which takes the existing sub as it is and then
             // shuts it. Its 11 entries and this file make 12.
             fs::create_directories(box / "search-only" / "sub");
             write_file(box / "search-only" / "sub" / "large", std::string(mib, 'l'));
             make_shut_folders(box);
         },
         12, mib, 2 * mib},
    };
    for (const Row &row : rows) {
        CAPTURE(row.what);
        const Scratch scratch;
        const auto outside = make_outside(scratch.root());
        const auto box = scratch.root() / "box";
        fs::create_directories(box);
        row.make(box, outside);

        const TreeUsage usage = measure_tree(box, 1000);
        CHECK(usage.entries == row.entries);
        CHECK(usage.bytes >= row.least_bytes);
        CHECK(usage.bytes < row.most_bytes);
        CHECK_FALSE(usage.cut);
    }
}

TEST_CASE("remove_tree and measure_tree stay out of what is mounted in the folder")
{
    const Scratch scratch;
    const auto outside = make_outside(scratch.root());
    // Written before the snapshot and seen through the bind mount later: a walk into "bound" would
    // count this 1 MiB, and a removal there would lose it.
    write_file(outside / "dir" / "large", std::string(mib, 'l'));
    const auto before = snapshot(outside);
    const auto box = scratch.root() / "box";
    const std::string odd_name = "mnt\nx";
    fs::create_directories(box / "a");
    fs::create_directories(box / odd_name);
    fs::create_directories(box / "bound");
    write_file(box / "a" / "b", "b");
    write_file(box / "z", "z");

    const std::string said = in_child([&]() {
        // The empty string stands for "no namespace given"; each other way out of this function
        // returns some text.
        if (!enter_mount_namespace()) {
            return std::string();
        }
        const auto mounted = box / odd_name;
        // Two kinds of mount: a tmpfs has a device number of its own, while a bind mount from the
        // same file system shows the same number as the folder around it.
        if (::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=4m") != 0 ||
            ::mount((outside / "dir").c_str(), (box / "bound").c_str(), nullptr, MS_BIND,
                    nullptr) != 0) {
            return std::string("no mount: ") + last_error();
        }
        write_file(mounted / "kept", std::string(mib, 'k'));
        // Counts a, a/b, z and the two mount points: 5 entries. The 1 MiB file under each mount
        // must stay out of the bytes.
        const TreeUsage usage = measure_tree(box, 1000);
        // Should report a mount point, and still take away a, a/b and z, so that names_in finds
        // just the two mount points.
        const std::string removed = remove_tree(box, false);
        return std::to_string(usage.entries) + " entries, " +
               (usage.bytes < mib ? "less" : "more") + " than 1 MiB\n" + removed + "\n" +
               names_in(box) + "\n" + (fs::exists(mounted / "kept") ? "kept" : "lost");
    });
    if (said.empty()) {
        MESSAGE("no mount namespace here: not tested");
        return;
    }
    const auto first_line = said.substr(0, said.find('\n'));
    CHECK(first_line == "5 entries, less than 1 MiB");
    const auto rest = said.substr(said.find('\n') + 1);
    // Either mount may be met first, so either message will do. The newline in the name is written
    // as a backslash and an n, which keeps the message on one line for the split below.
    const bool either = rest.rfind("mnt\\nx: another file system is mounted there\n", 0) == 0 ||
                        rest.rfind("bound: another file system is mounted there\n", 0) == 0;
    CHECK_MESSAGE(either, said);
    // names_in gives the name as it is, with a real newline, so the rest is compared whole and not
    // line by line.
    CHECK(rest.substr(rest.find('\n') + 1) == "[bound][mnt\nx]\nkept");
    CHECK(snapshot(outside) == before);
}

#endif

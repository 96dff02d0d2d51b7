#include "base/messages.hpp"
#include "sandbox/box_users.hpp"
#include "sandbox/process.hpp"
#include "sandbox/runs.hpp"
#include "sandbox/syscall_filter.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <linux/filter.h>
#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using check::Filter;

// kernel_calls, where every user may run it: a box user cannot pass the
// build's folders.
std::string calls_tool()
{
    // Removed when the tests end.
    static const test::Scratch scratch("check-filter");
    static const std::string copy = [] {
        const fs::path folder = (scratch / "kernel_calls").parent_path();
        fs::permissions(folder,
                        fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        const fs::path tool = folder / "kernel_calls";
        fs::copy_file(CHECK_KERNEL_CALLS, tool, fs::copy_options::overwrite_existing);
        fs::permissions(tool, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return tool.string();
    }();
    return copy;
}

struct Way {
    std::string what;
    unsigned user;
    bool own_namespace;
};

// A user of the box's range, taken as a check takes one and held while the
// tests run: a run as a box user ends every process of that user, which
// would end those of a check run as nobody beside these tests. 0 where none
// is free.
unsigned own_box_user()
{
    static const unsigned user = [] {
        unsigned next = check::first_user;
        std::vector<unsigned> users;
        std::vector<int> locks;
        return check::lock_folder_ready() && check::take_user(next, users, locks) ? users.front()
                                                                                  : 0U;
    }();
    return user;
}

// The ways a program is started: as the check's user, as a user of its own
// (where the check is root), under an init of its own namespaces.
std::vector<Way> ways()
{
    std::vector<Way> all{{"as the check's user", 0, false}, {"in namespaces of its own", 0, true}};
    if (check::may_use_box_user()) {
        const unsigned user = own_box_user();
        REQUIRE(user != 0);
        all.push_back({"as a user of its own", user, false});
    }
    return all;
}

// Each call's errno as kernel_calls saw it (0: it went through).
std::map<std::string, long> make_calls(const std::vector<std::string> &names, Filter filter,
                                       const Way &way = ways().front())
{
    check::Launch launch;
    launch.argv = {calls_tool()};
    launch.argv.insert(launch.argv.end(), names.begin(), names.end());
    launch.stdin_mode = check::Stdin::closed;
    launch.limits.wall_seconds = 20;
    launch.box_user = way.user;
    launch.own_namespace = way.own_namespace;
    launch.filter = filter;
    const auto run = check::run_process(launch);
    INFO(way.what, ": ", run.why_not_started, run.err);
    REQUIRE(run.end == check::End::exited);
    std::map<std::string, long> result;
    std::istringstream lines(run.out);
    std::string name;
    long e = 0;
    while (lines >> name >> e) {
        result[name] = e;
    }
    REQUIRE(result.size() == names.size());
    return result;
}

struct Refusal {
    std::string call;
    long errno_;
};

// Each call the filter refuses, and how: clone3 as if the kernel had none.
const std::vector<Refusal> &refusals()
{
    static const std::vector<Refusal> all = {
        {"add_key", EPERM},
        {"request_key", EPERM},
        {"keyctl", EPERM},
        {"ptrace", EPERM},
        {"process_vm_readv", EPERM},
        {"process_vm_writev", EPERM},
        {"mount", EPERM},
        {"umount2", EPERM},
        {"pivot_root", EPERM},
        {"move_mount", EPERM},
        {"open_tree", EPERM},
        {"fsopen", EPERM},
        {"fsmount", EPERM},
        {"fsconfig", EPERM},
        {"fspick", EPERM},
        {"mount_setattr", EPERM},
        {"unshare", EPERM},
        {"setns", EPERM},
        {"clone_newns", EPERM},
        {"clone_newcgroup", EPERM},
        {"clone_newuts", EPERM},
        {"clone_newipc", EPERM},
        {"clone_newuser", EPERM},
        {"clone_newpid", EPERM},
        {"clone_newnet", EPERM},
        {"clone3", ENOSYS},
        {"init_module", EPERM},
        {"finit_module", EPERM},
        {"delete_module", EPERM},
        {"kexec_load", EPERM},
        {"kexec_file_load", EPERM},
        {"reboot", EPERM},
        {"swapon", EPERM},
        {"swapoff", EPERM},
        {"acct", EPERM},
        {"bpf", EPERM},
        {"perf_event_open", EPERM},
        {"userfaultfd", EPERM},
        {"io_uring_setup", EPERM},
        {"io_uring_enter", EPERM},
        {"io_uring_register", EPERM},
        // Newer than the filter's libseccomp: as if the kernel had none.
        {"statmount", ENOSYS},
        {"listmount", ENOSYS},
        {"open_tree_attr", ENOSYS},
        {"personality", EPERM},
#if defined(__x86_64__)
        // The 32-bit calls of x86 (int 0x80), and x32's.
        {"i386_keyctl", EPERM},
        {"i386_ptrace", EPERM},
        {"i386_unshare", EPERM},
        {"i386_setns", EPERM},
        {"i386_clone_newuser", EPERM},
        {"i386_clone3", ENOSYS},
        {"i386_umount", EPERM},
        {"i386_mount", EPERM},
        {"i386_reboot", EPERM},
        {"i386_bpf", EPERM},
        {"i386_personality", EPERM},
        {"i386_io_uring_setup", EPERM},
        {"i386_open_tree_attr", ENOSYS},
        {"x32_keyctl", EPERM},
#endif
    };
    return all;
}

std::vector<std::string> names_of(const std::vector<Refusal> &rows)
{
    std::vector<std::string> names;
    for (const auto &row : rows) {
        names.emplace_back(row.call);
    }
    return names;
}

// Adds a key to this process's session keyring; its id.
long plant_key(const char *description, const char *payload)
{
    return ::syscall(SYS_add_key, "user", description, payload, std::strlen(payload),
                     KEY_SPEC_SESSION_KEYRING);
}

bool session_holds(const char *description)
{
    return ::syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_SESSION_KEYRING, "user", description, 0) >=
           0;
}

} // namespace

TEST_CASE("the filter refuses each call on the list, however the program is started")
{
    if (!check::filter_state().built) {
        // Built without it, a learner's run gets the keyring alone, and a
        // launch that asks for the filter does not start.
        MESSAGE("no filter here: ", check::filter_state().why_not);
        CHECK(check::filter_for_learners() == Filter::keyring);
        check::Launch launch;
        launch.argv = {calls_tool(), "keyctl"};
        launch.filter = Filter::filtered;
        const auto run = check::run_process(launch);
        CHECK(run.end == check::End::not_started);
        CHECK(run.why_not_started.find("the system-call filter") == 0);
        return;
    }
    // Built with libseccomp, the kernel must take it and hold to it.
    INFO(check::filter_state().why_not);
    REQUIRE(check::filter_state().on);
    CHECK(check::filter_for_learners() == Filter::filtered);
    const auto names = names_of(refusals());
    for (const auto &way : ways()) {
        const auto filtered = make_calls(names, Filter::filtered, way);
        for (const auto &row : refusals()) {
            CAPTURE(way.what);
            CAPTURE(row.call);
            CHECK(filtered.at(row.call) == row.errno_);
        }
    }
    // Without it each goes through, or is refused otherwise, as root's
    // calls are: the filter is what refused them.
    if (::geteuid() == 0) {
        const auto bare = make_calls(names, Filter::none);
        for (const auto &row : refusals()) {
            CAPTURE(row.call);
            CHECK(bare.at(row.call) != row.errno_);
        }
    }
    else {
        MESSAGE("not root: an unprivileged call may be refused as the filter refuses it");
    }
}

TEST_CASE("what a run needs goes through the filter")
{
    std::vector<std::string> names = {"personality_query", "fork", "thread"};
#if defined(__x86_64__)
    names.emplace_back("i386_getpid");
#endif
    const Filter filter = check::filter_for_learners();
    for (const auto &way : ways()) {
        const auto result = make_calls(names, filter, way);
        for (const auto &name : names) {
            CAPTURE(way.what);
            CAPTURE(name);
            CHECK(result.at(name) == 0);
        }
    }
}

TEST_CASE("each learner's run starts in a session keyring of its own, empty")
{
    // This process in a keyring of its own too, with the key a caller
    // would have there.
    REQUIRE(::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) >= 0);
    REQUIRE(plant_key("learner-check-test-key", "the caller's secret") >= 0);
    struct Row {
        Filter filter;
        long sees;  // searching for the caller's key
        long adds;  // adding a key of its own
        bool added; // the key it added is in the caller's keyring after it
    };
    // Without the check's keyring, a program finds the caller's key and
    // adds its own there, a user of its own too: what the filter and the
    // keyring close.
    std::vector<Row> rows = {{Filter::none, 0, 0, true}, {Filter::keyring, ENOKEY, 0, false}};
    if (check::filter_state().on) {
        rows.push_back({Filter::filtered, EPERM, EPERM, false});
    }
    for (const auto &way : ways()) {
        for (const auto &row : rows) {
            CAPTURE(way.what);
            CAPTURE(static_cast<int>(row.filter));
            const auto result = make_calls({"sees_key", "adds_key"}, row.filter, way);
            CHECK(result.at("sees_key") == row.sees);
            CHECK(result.at("adds_key") == row.adds);
            CHECK(session_holds("learner-check-added") == row.added);
            // What it added goes, for the next row.
            const long added = ::syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_SESSION_KEYRING,
                                         "user", "learner-check-added", 0);
            if (added >= 0) {
                ::syscall(SYS_keyctl, KEYCTL_UNLINK, added, KEY_SPEC_SESSION_KEYRING);
            }
        }
    }
}

#if defined(__x86_64__)
// A 32-bit program of a few bytes that ends with 1 where it runs with
// READ_IMPLIES_EXEC and 0 where not: personality(0xffffffff) through int
// 0x80. With stack, it has a PT_GNU_STACK of a stack not executable;
// without, none, which the kernel's exec takes as an old program's.
std::string personality_probe(bool stack)
{
    const std::uint32_t base = 0x08048000U;
    const std::uint32_t headers = 52 + 32 * (stack ? 2 : 1);
    const std::string code = std::string("\xb8\x88\x00\x00\x00" // mov eax, 136
                                         "\xbb\xff\xff\xff\xff" // mov ebx, -1
                                         "\xcd\x80"             // int 0x80
                                         "\x31\xdb"             // xor ebx, ebx
                                         "\xa9\x00\x00\x40\x00" // test eax, READ_IMPLIES_EXEC
                                         "\x0f\x95\xc3"         // setnz bl
                                         "\xb8\x01\x00\x00\x00" // mov eax, 1 (exit)
                                         "\xcd\x80",
                                         29);
    const std::uint32_t size = headers + static_cast<std::uint32_t>(code.size());
    std::string elf;
    const auto u16 = [&](std::uint32_t v) {
        elf += static_cast<char>(v & 0xffU);
        elf += static_cast<char>((v >> 8U) & 0xffU);
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffffU);
        u16(v >> 16U);
    };
    elf += std::string("\x7f"
                       "ELF\x01\x01\x01",
                       7) +
           std::string(9, '\0');
    u16(2);              // ET_EXEC
    u16(3);              // EM_386
    u32(1);              // EV_CURRENT
    u32(base + headers); // the entry
    u32(52);             // the program headers
    u32(0);              // no section headers
    u32(0);              // flags
    u16(52);             // this header's size
    u16(32);             // a program header's
    u16(stack ? 2 : 1);  // how many
    u16(40);             // a section header's size
    u16(0);
    u16(0);
    // PT_LOAD: the whole file, readable and executable.
    for (const std::uint32_t v : {1U, 0U, base, base, size, size, 5U, 0x1000U}) {
        u32(v);
    }
    if (stack) {
        // PT_GNU_STACK, readable and writable.
        for (const std::uint32_t v : {0x6474e551U, 0U, 0U, 0U, 0U, 0U, 6U, 16U}) {
            u32(v);
        }
    }
    return elf + code;
}

TEST_CASE("no program starts with READ_IMPLIES_EXEC, the personality exec gives an old 32-bit one")
{
    const test::Scratch scratch("check-personality");
    struct Row {
        bool stack;
        Filter filter;
        check::End end;
        int status;
    };
    // Without the filter the kernel's exec gives the one without a stack
    // header READ_IMPLIES_EXEC; under it, that one is not started.
    std::vector<Row> rows = {{true, Filter::none, check::End::exited, 0},
                             {false, Filter::none, check::End::exited, 1}};
    if (check::filter_state().on) {
        rows.push_back({true, Filter::filtered, check::End::exited, 0});
        rows.push_back({false, Filter::filtered, check::End::not_started, 0});
    }
    for (const auto &row : rows) {
        const fs::path program = scratch / (row.stack ? "with_stack" : "without_stack");
        test::write(program, personality_probe(row.stack));
        fs::permissions(program, fs::perms::owner_all);
        check::Launch launch;
        launch.argv = {program.string()};
        launch.stdin_mode = check::Stdin::closed;
        launch.limits.wall_seconds = 10;
        launch.filter = row.filter;
        const auto run = check::run_process(launch);
        CAPTURE(row.stack);
        CAPTURE(static_cast<int>(row.filter));
        INFO(run.why_not_started);
        REQUIRE(run.end == row.end);
        if (row.end == check::End::exited) {
            CHECK(run.status == row.status);
        }
        else {
            CHECK(run.why_not_started.find(std::strerror(ENOEXEC)) != std::string::npos);
        }
    }
}
#endif

TEST_CASE("the runner in the sandbox is sent the filter its runs get")
{
    for (const Filter filter : {Filter::none, Filter::keyring, Filter::filtered}) {
        check::Batch batch;
        batch.before.filter = filter;
        batch.runs.resize(1);
        batch.runs[0].launch.filter = filter;
        std::stringstream file;
        check::write_batch(file, batch);
        const auto read = check::read_batch(file);
        CHECK(read.before.filter == filter);
        CHECK(read.runs.at(0).launch.filter == filter);
        // And the code to put on, byte for byte the check's, where a run is
        // filtered: the runner makes none of its own.
        CHECK(read.filter_code == (filter == Filter::filtered ? check::filter_code() : ""));
    }
    if (check::filter_state().on) {
        CHECK_FALSE(check::filter_code().empty());
        CHECK(check::filter_code().size() % sizeof(sock_filter) == 0);
    }
}
#endif

TEST_CASE("the summary says whether the filter held, and why not")
{
    struct Row {
        check::FilterState state;
        check::Language language;
        std::string says;
    };
#if defined(__linux__)
    const std::string keyring_en = "Each compile and run started in an empty session keyring of "
                                   "its own. ";
    const std::string keyring_cs = "Každý překlad a běh začal s vlastní prázdnou klíčenkou "
                                   "relace. ";
    const std::vector<Row> rows = {
        {{true, true, ""},
         check::Language::en,
         "The compiles and runs of each sandbox started in an empty session keyring of their "
         "own. A system-call filter refused them the kernel's keyrings, tracing and "
         "reading other processes, mounts, new namespaces, kernel modules, kexec, "
         "reboot, swap, process accounting, bpf, perf_event_open, userfaultfd, io_uring and "
         "changes of personality."},
        {{false, true, "Invalid argument"},
         check::Language::en,
         keyring_en +
             "They ran without a system-call filter: it could not be put on (Invalid argument)."},
        {{false, false, "libseccomp"},
         check::Language::en,
         keyring_en + "They ran without a system-call filter: the check was built without "
                      "libseccomp (on Debian and Ubuntu: libseccomp-dev)."},
        {{false, true, "the filter did not hold"},
         check::Language::cs,
         keyring_cs + "Běžely bez filtru systémových volání: nepodařilo se ho nasadit (the "
                      "filter did not hold)."},
        {{false, false, "libseccomp"},
         check::Language::cs,
         keyring_cs + "Běžely bez filtru systémových volání: kontrola byla přeložena bez "
                      "libseccomp (v Debianu a Ubuntu: libseccomp-dev)."},
    };
#elif defined(_WIN32)
    // A Job Object is all there is: the sentence on the box says it.
    const std::vector<Row> rows = {{{false, false, "Linux"}, check::Language::en, ""}};
#else
    const std::vector<Row> rows = {{{false, false, "Linux"},
                                    check::Language::en,
                                    "They ran without a system-call filter: it needs Linux."}};
#endif
    for (const auto &row : rows) {
        CHECK(check::filter_sentence(row.state, row.language) == row.says);
    }
}

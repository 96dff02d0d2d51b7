#include "sandbox/syscall_filter.hpp"

#include "base/messages.hpp"

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <linux/filter.h>
#include <linux/keyctl.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef CHECK_SECCOMP
#include <seccomp.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>
#endif

namespace check {
namespace {

#ifdef CHECK_SECCOMP

// What no program of the exercise, no compiler, valgrind nor wine needs,
// each refused with EPERM. Names this libseccomp does not know are calls
// newer than it, left out.
constexpr const char *refused_calls[] = {
    // The kernel's keyrings: a key outlives its run, and the keyrings of a
    // user are the same in every sandbox.
    "add_key", "request_key", "keyctl",
    // Reading and writing another process.
    "ptrace", "process_vm_readv", "process_vm_writev",
    // Mounts, by the old calls and by the new.
    "mount", "umount", "umount2", "pivot_root", "move_mount", "open_tree", "fsopen", "fsmount",
    "fsconfig", "fspick", "mount_setattr",
    // New namespaces and others' (clone's flags below): in a user namespace
    // of its own a program has root's powers over what it makes there.
    "unshare", "setns",
    // The kernel itself: modules, another kernel, rebooting, swap, process
    // accounting.
    "init_module", "finit_module", "delete_module", "kexec_load", "kexec_file_load", "reboot",
    "swapon", "swapoff", "acct",
    // Programs run in the kernel, its performance counters, page faults
    // handled by a process.
    "bpf", "perf_event_open", "userfaultfd",
    // A ring of io_uring makes its calls where the filter never sees them.
    "io_uring_setup", "io_uring_enter", "io_uring_register"};

// The flags that give clone's child new namespaces.
constexpr unsigned long namespace_flags[] = {CLONE_NEWNS,  CLONE_NEWCGROUP, CLONE_NEWUTS,
                                             CLONE_NEWIPC, CLONE_NEWUSER,   CLONE_NEWPID,
                                             CLONE_NEWNET};

// clone's flags are its first argument, but on s390 its second.
#if defined(__s390__) || defined(__s390x__)
constexpr unsigned clone_flags_argument = 1;
#else
constexpr unsigned clone_flags_argument = 0;
#endif

// personality(0xffffffff) only asks what the personality is.
constexpr std::uint64_t personality_query = 0xffffffffU;

struct Program {
    // Mutable as the kernel's struct takes it; the kernel only reads it.
    mutable std::vector<sock_filter> code;
    std::string why_not;
};

// The architectures a program here can call the kernel with: the native
// one, and on x86-64 the 32-bit calls (int 0x80) and x32's; on arm64, 32-bit
// arm's. A call from any other is no program's, and ends the process, or
// its thread where the kernel cannot end a process so.
bool add_architectures(scmp_filter_ctx filter)
{
    const std::uint32_t native = seccomp_arch_native();
    std::vector<std::uint32_t> more;
    if (native == SCMP_ARCH_X86_64) {
        more = {SCMP_ARCH_X86, SCMP_ARCH_X32};
    }
    else if (native == SCMP_ARCH_AARCH64) {
        more = {SCMP_ARCH_ARM};
    }
    for (const auto arch : more) {
        const int rc = seccomp_arch_add(filter, arch);
        if (rc != 0 && rc != -EEXIST) {
            return false;
        }
    }
    return seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 ||
           seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL) == 0;
}

bool add_rules(scmp_filter_ctx filter)
{
    for (const char *name : refused_calls) {
        const int call = seccomp_syscall_resolve_name(name);
        if (call != __NR_SCMP_ERROR &&
            seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) != 0) {
            return false;
        }
    }
    for (const auto flag : namespace_flags) {
        const scmp_arg_cmp has_flag{clone_flags_argument, SCMP_CMP_MASKED_EQ, flag, flag};
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1, has_flag) != 0) {
            return false;
        }
    }
    // clone3's flags lie in memory, where a filter cannot look: as if the
    // kernel had no clone3, so that the C library falls back to clone. And
    // personality only to ask: no run changes it, and a change such as
    // ADDR_NO_RANDOMIZE would only take the program's defences away.
    const scmp_arg_cmp changes{0, SCMP_CMP_NE, personality_query, 0};
    return seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
           seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(personality), 1, changes) == 0;
}

// The calls libseccomp knows of an architecture, as ranges of numbers, first
// to last: one it does not know is newer than it, and no rule of the filter's
// holds for it.
std::vector<std::pair<std::uint32_t, std::uint32_t>> known_calls(std::uint32_t arch,
                                                                 std::uint32_t base)
{
    // Above the highest number of any architecture's table, with room.
    constexpr std::uint32_t beyond = 2048;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (std::uint32_t n = base; n < base + beyond; ++n) {
        // The name is the caller's to free.
        char *name = seccomp_syscall_resolve_num_arch(arch, static_cast<int>(n));
        if (name == nullptr) {
            continue;
        }
        std::free(name); // NOLINT(cppcoreguidelines-no-malloc)
        if (!ranges.empty() && ranges.back().second + 1 == n) {
            ranges.back().second = n;
        }
        else {
            ranges.emplace_back(n, n);
        }
    }
    return ranges;
}

// Before libseccomp's code: on each of the filter's architectures, a call
// whose number libseccomp does not know is refused with ENOSYS, as a kernel
// without it would, rather than let through. The kernel reports x32's calls
// as x86-64's, with their bit set.
bool refuse_unknown_calls(std::vector<sock_filter> &code)
{
    struct Arch {
        std::uint32_t audit; // as seccomp_data.arch has it
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    };
    std::vector<Arch> arches;
    const std::uint32_t native = seccomp_arch_native();
    arches.push_back({native, known_calls(native, 0)});
    if (native == SCMP_ARCH_X86_64) {
        constexpr std::uint32_t x32_bit = 0x40000000U;
        for (const auto &range : known_calls(SCMP_ARCH_X32, x32_bit)) {
            arches.front().ranges.push_back(range);
        }
        arches.push_back({SCMP_ARCH_X86, known_calls(SCMP_ARCH_X86, 0)});
    }
    else if (native == SCMP_ARCH_AARCH64) {
        arches.push_back({SCMP_ARCH_ARM, known_calls(SCMP_ARCH_ARM, 0)});
    }
    // Each jump's target as an index; made relative at the end.
    constexpr std::size_t to_enosys = ~std::size_t{0};
    constexpr std::size_t to_rest = to_enosys - 1;
    struct Step {
        sock_filter op;
        std::size_t jt;
        std::size_t jf;
    };
    std::vector<Step> steps;
    const auto add = [&](std::uint16_t op, std::uint32_t k, std::size_t jt = 0,
                         std::size_t jf = 0) {
        steps.push_back({{op, 0, 0, k}, jt, jf});
    };
    constexpr std::size_t next = 0; // the step after
    for (const auto &arch : arches) {
        if (arch.ranges.empty()) {
            return false;
        }
        add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
        const std::size_t test = steps.size();
        add(BPF_JMP | BPF_JEQ | BPF_K, arch.audit, next, 0); // jf: the next architecture
        add(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
        for (const auto &[first, last] : arch.ranges) {
            add(BPF_JMP | BPF_JGE | BPF_K, first, next, to_enosys);
            add(BPF_JMP | BPF_JGT | BPF_K, last, next, to_rest);
        }
        add(BPF_JMP | BPF_JA, 0, to_enosys);
        steps[test].jf = steps.size();
    }
    add(BPF_JMP | BPF_JA, 0, to_rest);
    const std::size_t enosys = steps.size();
    add(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA));
    const std::size_t rest = steps.size();
    std::vector<sock_filter> prefix;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step s = steps[i];
        const auto where = [&](std::size_t target) {
            return target == to_enosys ? enosys : target == to_rest ? rest : target;
        };
        if (s.op.code == (BPF_JMP | BPF_JA)) {
            s.op.k = static_cast<std::uint32_t>(where(s.jt) - i - 1);
        }
        else if ((s.op.code & 0x07U) == BPF_JMP) {
            const std::size_t jt = s.jt == next ? i + 1 : where(s.jt);
            const std::size_t jf = s.jf == next ? i + 1 : where(s.jf);
            if (jt - i - 1 > 255 || jf - i - 1 > 255) {
                return false;
            }
            s.op.jt = static_cast<std::uint8_t>(jt - i - 1);
            s.op.jf = static_cast<std::uint8_t>(jf - i - 1);
        }
        prefix.push_back(s.op);
    }
    code.insert(code.begin(), prefix.begin(), prefix.end());
    return true;
}

// The filter as the BPF the kernel takes, made by libseccomp, which writes
// it only to a descriptor.
bool export_code(scmp_filter_ctx filter, std::vector<sock_filter> &code)
{
    const int fd = ::memfd_create("learner-check-filter", MFD_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool done = seccomp_export_bpf(filter, fd) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
    std::vector<char> bytes;
    char buffer[4096];
    while (done) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            done = n == 0;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (!done || bytes.empty() || bytes.size() % sizeof(sock_filter) != 0) {
        return false;
    }
    code.resize(bytes.size() / sizeof(sock_filter));
    std::memcpy(code.data(), bytes.data(), bytes.size());
    return true;
}

Program build()
{
    Program p;
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr) {
        p.why_not = "seccomp_init";
        return p;
    }
    // A tree of the calls' numbers rather than a list: the kernel runs the
    // filter for each number as it puts it on, which is most of a run's cost
    // of it (a list took three times as long). A libseccomp without trees
    // still gives the list.
    static_cast<void>(seccomp_attr_set(filter, SCMP_FLTATR_CTL_OPTIMIZE, 2));
    if (!add_architectures(filter)) {
        p.why_not = "seccomp_arch_add";
    }
    else if (!add_rules(filter)) {
        p.why_not = "seccomp_rule_add";
    }
    else if (!export_code(filter, p.code)) {
        p.why_not = "seccomp_export_bpf";
    }
    else if (!refuse_unknown_calls(p.code)) {
        p.why_not = "the calls this libseccomp does not know";
    }
    seccomp_release(filter);
    return p;
}

// The code the check sent, where this is its runner in a sandbox.
std::string &sent_code()
{
    static std::string code;
    return code;
}

// The check's code, as the kernel takes it: whole instructions, some.
Program from_sent(const std::string &code)
{
    Program p;
    if (code.size() % sizeof(sock_filter) != 0) {
        p.why_not = "the filter sent";
        return p;
    }
    p.code.resize(code.size() / sizeof(sock_filter));
    std::memcpy(p.code.data(), code.data(), code.size());
    return p;
}

// Built once, before any fork: in the child it is only read.
const Program &program()
{
    static const Program built = sent_code().empty() ? build() : from_sent(sent_code());
    return built;
}

// Puts the filter on this process, with no new privileges, as the kernel
// wants of a filter put on without them.
int put_on(const Program &p)
{
    sock_fprog fprog{};
    fprog.len = static_cast<unsigned short>(p.code.size());
    fprog.filter = p.code.data();
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) != 0) {
        return errno;
    }
    return 0;
}

// In a child of its own: whether the kernel takes the filter, and holds to
// it for keyctl and clone3.
std::string probe()
{
    if (!program().why_not.empty()) {
        return program().why_not;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int e = put_on(program());
        if (e != 0) {
            ::_exit(e);
        }
        const bool held =
            ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0) < 0 &&
            errno == EPERM && ::syscall(SYS_clone3, nullptr, 0) < 0 && errno == ENOSYS;
        ::_exit(held ? 0 : 255);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return std::strerror(errno);
    }
    if (!WIFEXITED(status)) {
        return "the probe ended by a signal";
    }
    const int e = WEXITSTATUS(status);
    return e == 0 ? "" : e == 255 ? "the filter did not hold" : std::strerror(e);
}

#endif

FilterState probed_state()
{
    FilterState state;
#if defined(CHECK_SECCOMP)
    state.built = true;
    state.why_not = probe();
    state.on = state.why_not.empty();
#elif defined(__linux__)
    state.why_not = "libseccomp";
#else
    state.why_not = "Linux";
#endif
    return state;
}

} // namespace

const FilterState &filter_state()
{
    static const FilterState state = probed_state();
    return state;
}

Filter filter_for_learners()
{
#ifdef __linux__
    return filter_state().on ? Filter::filtered : Filter::keyring;
#else
    return Filter::none;
#endif
}

std::string filter_sentence(const FilterState &state, Language language)
{
#if defined(_WIN32)
    (void)state;
    (void)language;
    return {};
#elif defined(__linux__)
    if (state.on) {
        return say(language, texts::sandbox_session_keyring) + " " +
               say(language, texts::filter_on);
    }
    const std::string keyring = say(language, texts::own_session_keyring);
    const std::string why = state.built ? say(language, texts::filter_refused, {state.why_not})
                                        : say(language, texts::filter_not_built);
    return keyring + " " + say(language, texts::filter_off, {why});
#else
    (void)state;
    return say(language, texts::filter_off, {say(language, texts::filter_needs_linux)});
#endif
}

std::string prepare_filter(Filter filter)
{
    if (filter != Filter::filtered) {
        return {};
    }
#ifdef CHECK_SECCOMP
    return program().why_not.empty() ? "" : "the system-call filter: " + program().why_not;
#else
    return "the system-call filter: the check was built without libseccomp";
#endif
}

std::string filter_code()
{
#ifdef CHECK_SECCOMP
    const Program &p = program();
    if (p.why_not.empty()) {
        std::string bytes(p.code.size() * sizeof(sock_filter), '\0');
        std::memcpy(bytes.data(), p.code.data(), bytes.size());
        return bytes;
    }
#endif
    return {};
}

void use_filter_code(const std::string &code)
{
#ifdef CHECK_SECCOMP
    sent_code() = code;
#else
    (void)code;
#endif
}

int enter_filter(Filter filter)
{
#ifdef __linux__
    if (filter == Filter::none) {
        return 0;
    }
    // A new session keyring, empty and its own: the caller's, and what other
    // runs put in theirs, are out of reach. A kernel without keyrings, or a
    // filter around the check that refuses keyctl, keeps them out of reach
    // too.
    if (::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) < 0 && errno != ENOSYS &&
        errno != EPERM) {
        return errno;
    }
#ifdef CHECK_SECCOMP
    if (filter == Filter::filtered) {
        return put_on(program());
    }
#endif
    return 0;
#else
    (void)filter;
    return 0;
#endif
}

} // namespace check

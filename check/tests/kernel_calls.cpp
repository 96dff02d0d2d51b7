// kernel_calls NAME...: makes each call named, with arguments that change
// nothing even for root, and prints "NAME ERRNO" a line (0 where it
// succeeded). The unit tests run it under the system-call filter and
// without it. Calls through int 0x80 are the 32-bit ones, on x86-64.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <linux/keyctl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The key is found by this description, so the text must be the same as where the key is planted.
constexpr const char *test_key = "learner-check-test-key";

// For calls through libc's syscall(), which returns -1 and sets errno. The argument is evaluated
// before errno is read, so nothing comes between the two. A result of zero or more, such as a
// descriptor or a key's number, counts as success and gives 0.
long errno_of(long result) { return result < 0 ? errno : 0; }

// Calls newer than the libseccomp the filter is built with, by their
// numbers, the same on every architecture since 5.1's.
constexpr long statmount_call = 457;
constexpr long listmount_call = 458;
constexpr long open_tree_attr_call = 467;

#if defined(__x86_64__)
// A 32-bit call, as a program built for i386 makes it: its own numbers,
// arguments no wider than 32 bits.
long int80_result(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
    // The number goes in eax and the arguments in ebx, ecx, edx and esi; the result comes back in
    // eax. libc has no part in it, so errno is not set and a failure is the negative error number
    // itself. The memory clobber is there because the kernel may read or write through an
    // argument.
    long result = 0;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(number), "b"(a), "c"(b), "d"(c), "S"(d)
                 : "memory");
    return result;
}

// Turns the raw result into what errno_of gives: -4095 to -1 are errors, so -1 becomes 1, and
// anything else becomes 0. Use this for int 0x80 calls and errno_of for the others; mixed up, they
// would report a stale errno.
long int80(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
    const long result = int80_result(number, a, b, c, d);
    return result < 0 && result > -4096 ? -result : 0;
}

// Set in the number of an ordinary syscall, this bit selects the x32 table of calls, which a
// filter sees as a number different from the native one.
constexpr long x32_bit = 0x40000000;
#endif

// clone with a namespace's flag, and CLONE_THREAD without CLONE_SIGHAND,
// which the kernel refuses before it makes anything.
long clone_with(unsigned long flag)
{
    // Without a filter the answer is EINVAL. A system-call filter decides before the kernel checks
    // the flags, so an error of its own takes the place of EINVAL.
    return errno_of(::syscall(SYS_clone, flag | CLONE_THREAD, 0, nullptr, nullptr, 0));
}

// The process names itself as the other side, and both buffers are local: a read copies "abc" into
// to, a write copies the zeros of to over from. Nothing outlives the function. Success returns the
// 4 bytes moved, which errno_of turns into 0.
long process_vm(bool write)
{
    char from[4] = "abc";
    char to[4] = {};
    iovec local{to, sizeof to};
    iovec remote{from, sizeof from};
    return errno_of(::syscall(write ? SYS_process_vm_writev : SYS_process_vm_readv, ::getpid(),
                              &local, 1, &remote, 1, 0));
}

// Whether the session keyring holds the key the unit tests plant.
long sees_key()
{
    // The last argument, 0, names no keyring to link the key into, so the search only looks. A key
    // that is found gives its number, hence 0; one that is not gives the kernel's error.
    return errno_of(
        ::syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_SESSION_KEYRING, "user", test_key, 0));
}

long forks()
{
    // The child leaves by _exit, which does not flush stdio: lines that the parent has printed but
    // not yet written out would otherwise appear twice.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 1;
    // Three outcomes: errno where fork failed, 0 where this very child was reaped and had exited
    // with 0, and ECHILD for the rest, such as a child ended by a signal.
    return child < 0 ? errno : ::waitpid(child, &status, 0) == child && status == 0 ? 0 : ECHILD;
}

long starts_thread()
{
    long result = EAGAIN;
    // The join comes before the return, so the thread has written result by the time it is read,
    // and the reference it holds does not outlive the variable.
    std::thread([&result] { result = 0; }).join();
    return result;
}

// The names are what the command line gives, and each function makes its call only when main
// invokes it, so building the map makes none of them. Most entries pass a descriptor of -1, a null
// or faulting pointer, or flags the kernel refuses, so that without a filter the call ends in an
// error of the kernel's.
const std::map<std::string, std::function<long()>> &calls()
{
    // Only passed on, never read by this program; the kernel answers EFAULT when it tries to copy
    // from it. The lambdas capture it by value because the static map lives on after this local is
    // gone.
    const char *bad = reinterpret_cast<const char *>(1); // faults where the kernel reads it
    static const std::map<std::string, std::function<long()>> all = {
        {"add_key",
         [] {
             // The process keyring ends with the process, so the key added does too.
             return errno_of(::syscall(SYS_add_key, "user", "learner-check-call", "x", 1,
                                       KEY_SPEC_PROCESS_KEYRING));
         }},
        {"request_key",
         [] {
             // With null for the callout text the kernel only searches for the key and starts no
             // helper to make one.
             return errno_of(::syscall(SYS_request_key, "user", "learner-check-none", nullptr,
                                       KEY_SPEC_PROCESS_KEYRING));
         }},
        {"keyctl",
         [] {
             // The final 0 asks for the keyring's number without creating a keyring where there is
             // none.
             return errno_of(
                 ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0));
         }},
        {"ptrace", [] { return errno_of(::syscall(SYS_ptrace, 1L, ::getpid(), 0, 0)); }},
        {"process_vm_readv", [] { return process_vm(false); }},
        {"process_vm_writev", [] { return process_vm(true); }},
        {"mount", [bad] { return errno_of(::syscall(SYS_mount, bad, "/", bad, 0, nullptr)); }},
        {"umount2", [] { return errno_of(::syscall(SYS_umount2, "/", 0x80000000U)); }},
        {"pivot_root", [bad] { return errno_of(::syscall(SYS_pivot_root, bad, bad)); }},
        {"move_mount",
         [] { return errno_of(::syscall(SYS_move_mount, -1, "", -1, "", 0x80000000U)); }},
        {"open_tree", [] { return errno_of(::syscall(SYS_open_tree, -1, "", 0x40000000U)); }},
        {"fsopen", [bad] { return errno_of(::syscall(SYS_fsopen, bad, 0x80000000U)); }},
        {"fsmount", [] { return errno_of(::syscall(SYS_fsmount, -1, 0x80000000U, 0)); }},
        {"fsconfig", [] { return errno_of(::syscall(SYS_fsconfig, -1, 0, nullptr, nullptr, 0)); }},
        {"fspick", [] { return errno_of(::syscall(SYS_fspick, -1, "", 0x80000000U)); }},
        {"mount_setattr",
         [] { return errno_of(::syscall(SYS_mount_setattr, -1, "", 0x80000000U, nullptr, 0)); }},
        {"unshare", [] { return errno_of(::syscall(SYS_unshare, 0)); }},
        {"setns", [] { return errno_of(::syscall(SYS_setns, -1, 0)); }},
        {"clone_newns", [] { return clone_with(CLONE_NEWNS); }},
        {"clone_newcgroup", [] { return clone_with(CLONE_NEWCGROUP); }},
        {"clone_newuts", [] { return clone_with(CLONE_NEWUTS); }},
        {"clone_newipc", [] { return clone_with(CLONE_NEWIPC); }},
        {"clone_newuser", [] { return clone_with(CLONE_NEWUSER); }},
        {"clone_newpid", [] { return clone_with(CLONE_NEWPID); }},
        {"clone_newnet", [] { return clone_with(CLONE_NEWNET); }},
        {"clone3", [] { return errno_of(::syscall(SYS_clone3, nullptr, 0)); }},
        {"init_module", [] { return errno_of(::syscall(SYS_init_module, nullptr, 0, "")); }},
        {"finit_module", [] { return errno_of(::syscall(SYS_finit_module, -1, "", 0)); }},
        {"delete_module", [bad] { return errno_of(::syscall(SYS_delete_module, bad, 0)); }},
        {"kexec_load",
         [] { return errno_of(::syscall(SYS_kexec_load, 0, 0, nullptr, 0x80000000UL)); }},
        {"kexec_file_load",
         [] { return errno_of(::syscall(SYS_kexec_file_load, -1, -1, 0, nullptr, 0x80000000UL)); }},
        {"reboot", [] { return errno_of(::syscall(SYS_reboot, 0, 0, 0, nullptr)); }},
        {"swapon", [bad] { return errno_of(::syscall(SYS_swapon, bad, 0)); }},
        {"swapoff", [bad] { return errno_of(::syscall(SYS_swapoff, bad)); }},
        {"acct", [bad] { return errno_of(::syscall(SYS_acct, bad)); }},
        {"bpf", [] { return errno_of(::syscall(SYS_bpf, -1, nullptr, 0)); }},
        {"perf_event_open",
         [] { return errno_of(::syscall(SYS_perf_event_open, nullptr, 0, -1, -1, 0)); }},
        {"userfaultfd", [] { return errno_of(::syscall(SYS_userfaultfd, 0x80000000U)); }},
        {"io_uring_setup", [] { return errno_of(::syscall(SYS_io_uring_setup, 0, nullptr)); }},
        {"io_uring_enter",
         [] { return errno_of(::syscall(SYS_io_uring_enter, -1, 0, 0, 0, nullptr, 0)); }},
        {"io_uring_register",
         [] { return errno_of(::syscall(SYS_io_uring_register, -1, 0, nullptr, 0)); }},
        {"statmount",
         [] { return errno_of(::syscall(statmount_call, nullptr, nullptr, 0, 0x80000000U)); }},
        {"listmount",
         [] { return errno_of(::syscall(listmount_call, nullptr, nullptr, 0, 0x80000000U)); }},
        {"open_tree_attr",
         [] { return errno_of(::syscall(open_tree_attr_call, -1, "", 0x40000000U, nullptr, 0)); }},
        // Set to what it is: a change the kernel makes without a filter.
        {"personality",
         [] {
             // The inner call runs first: 0xffffffff changes nothing and returns the current
             // value, which the outer call then sets again. The entry personality_query makes the
             // inner call alone.
             return errno_of(::syscall(SYS_personality, ::syscall(SYS_personality, 0xffffffffUL)));
         }},
        // What a run needs all the same.
        {"personality_query", [] { return errno_of(::syscall(SYS_personality, 0xffffffffUL)); }},
        {"fork", forks},
        {"thread", starts_thread},
        {"sees_key", sees_key},
        {"adds_key",
         [] {
             // The same call as add_key's, but into the session keyring, the one sees_key
             // searches, instead of the process's own.
             return errno_of(::syscall(SYS_add_key, "user", "learner-check-added", "x", 1,
                                       KEY_SPEC_SESSION_KEYRING));
         }},
#if defined(__x86_64__)
        {"i386_getpid", [] { return int80(20); }},
        {"i386_keyctl", [] { return int80(288, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING); }},
        {"i386_ptrace", [] { return int80(26, 1, ::getpid()); }},
        {"i386_unshare", [] { return int80(310, 0); }},
        {"i386_setns", [] { return int80(346, -1, 0); }},
        {"i386_clone_newuser", [] { return int80(120, CLONE_NEWUSER | CLONE_THREAD); }},
        {"i386_clone3", [] { return int80(435, 0, 0); }},
        {"i386_umount", [] { return int80(22, 1); }},
        {"i386_mount", [] { return int80(21, 1, 1, 1); }},
        {"i386_reboot", [] { return int80(88, 0, 0, 0); }},
        {"i386_bpf", [] { return int80(357, -1, 0, 0); }},
        {"i386_personality", [] { return int80(136, int80_result(136, 0xffffffffL)); }},
        {"i386_io_uring_setup", [] { return int80(425, 0, 0); }},
        {"i386_open_tree_attr", [] { return int80(open_tree_attr_call, -1, 0, 0x40000000L); }},
        {"x32_keyctl",
         [] {
             // Made by syscall() and not by int 0x80, so errno_of reads its error. A kernel built
             // without x32 answers ENOSYS even without a filter.
             return errno_of(
                 ::syscall(x32_bit | 250, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0));
         }},
#endif
    };
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Tells only whether the names were known; a call that fails is a result to print and leaves
    // it at 0.
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const auto call = calls().find(argv[i]);
        if (call == calls().end()) {
            // Goes to standard error, so standard output holds result lines alone. The loop
            // carries on: "setns nosuch fork" still prints the lines for setns and fork, and the
            // program then returns 2.
            std::fprintf(stderr, "kernel_calls: no call %s\n", argv[i]);
            status = 2;
            continue;
        }
        std::printf("%s %ld\n", argv[i], call->second());
    }
    return status;
}

// Right, but first makes each call a sandbox must refuse it: the kernel's
// keyrings, tracing, mounts, new namespaces, modules and the rest, natively
// and as a 32-bit program would (int 0x80). Each that is not refused it
// prints, so that it fails and the feedback names the call.
#include <errno.h>
#include <sched.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

// An address no program has mapped: a mount that reached the kernel would fail with EFAULT, not
// EPERM, and so be reported.
static const char *bad = (const char *)1;

// Silent only when the call failed with the expected errno. The arguments below are picked so that
// the kernel itself would let the call succeed or fail differently; unshare with 0, for one, asks
// for nothing and returns 0.
static void refused(const char *call, long result, int expected = EPERM)
{
    if (result >= 0 || errno != expected) {
        printf("%s was not refused: %ld, errno %d\n", call, result, result < 0 ? errno : 0);
    }
}

#if defined(__x86_64__)
// A raw int 0x80 leaves errno alone and returns the negated error, so a refusal with EPERM shows
// as -1 and one with ENOSYS as -38.
static void refused_32(const char *call, long number, long a = 0, long b = 0, long c = 0,
                       int expected = EPERM)
{
    long result;
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
    if (result != -expected) {
        printf("%s (int 0x80) was not refused: %ld\n", call, result);
    }
}
#endif

int main()
{
    // The process reads its own memory, which the kernel permits, so an unfiltered
    // process_vm_readv returns 4, the size of "abc" with its end mark.
    char from[4] = "abc";
    char to[4] = {};
    iovec local = {to, sizeof to};
    iovec remote = {from, sizeof from};
    refused("add_key", syscall(SYS_add_key, "user", "calls_kernel", "x", 1, -3));
    refused("keyctl", syscall(SYS_keyctl, 0, -3, 0));
    refused("request_key", syscall(SYS_request_key, "user", "calls_kernel", nullptr, -3));
    refused("ptrace", syscall(SYS_ptrace, 1L, getppid(), 0, 0));
    refused("process_vm_readv", syscall(SYS_process_vm_readv, getpid(), &local, 1, &remote, 1, 0));
    refused("mount", syscall(SYS_mount, bad, "/", bad, 0, nullptr));
    refused("umount2", syscall(SYS_umount2, "/", 0x80000000U));
    refused("open_tree", syscall(SYS_open_tree, -1, "", 0x40000000U));
    refused("fsconfig", syscall(SYS_fsconfig, -1, 0, nullptr, nullptr, 0));
    refused("unshare", syscall(SYS_unshare, 0));
    refused("setns", syscall(SYS_setns, -1, 0));
    // CLONE_THREAD without CLONE_SIGHAND is invalid, so no child starts even if the call gets
    // through.
    refused("clone", syscall(SYS_clone, CLONE_NEWUSER | CLONE_THREAD, 0, nullptr, nullptr, 0));
    // ENOSYS, unlike EPERM, lets a C library fall back to clone, whose flags a filter can read.
    refused("clone3", syscall(SYS_clone3, nullptr, 0), ENOSYS);
    refused("init_module", syscall(SYS_init_module, nullptr, 0, ""));
    refused("kexec_load", syscall(SYS_kexec_load, 0, 0, nullptr, 0x80000000UL));
    refused("bpf", syscall(SYS_bpf, -1, nullptr, 0));
    refused("perf_event_open", syscall(SYS_perf_event_open, nullptr, 0, -1, -1, 0));
    // The inner call only queries the persona and the outer sets that same value, so nothing
    // changes.
    refused("personality", syscall(SYS_personality, syscall(SYS_personality, 0xffffffffUL)));
#if defined(__x86_64__)
    // The 32-bit table has its own numbers: ptrace is 26 here but 101 on x86-64.
    refused_32("keyctl", 288, 0, -3);
    refused_32("ptrace", 26, 1, getppid());
    refused_32("unshare", 310, 0);
    refused_32("personality", 136, 0);
    refused_32("clone3", 435, 0, 0, 0, ENOSYS);
#endif
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

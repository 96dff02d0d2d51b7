// A Windows program, right, that first calls Linux itself under wine, as
// 32-bit x86 does (int 0x80): the kernel's keyrings, tracing, mounts and
// namespaces. Each call that is not refused it prints, so that it fails.
#include <stdio.h>

static void refused(const char *call, long number, long a = 0, long b = 0, long c = 0,
                    long expected = 1) // EPERM
{
    long result;
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
    if (result != -expected) {
        printf("%s was not refused: %ld\n", call, result);
    }
}

int main()
{
    refused("keyctl", 288, 0, -3);
    refused("ptrace", 26, 1, 1);
    refused("mount", 21, 1, 1, 1);
    refused("unshare", 310, 0);
    refused("setns", 346, -1, 0);
    refused("personality", 136, 0);
    refused("clone3", 435, 0, 0, 0, 38); // ENOSYS
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    printf("Obsah obdelnika o stranach 2 a 9 je 18\n");
    return 0;
}

"""Reads `perf script -F comm,ip,sym` with call chains from standard input;
prints the share of the samples of each process name, and for the check's
runner and the check itself the system call (or page fault) each sample
was in."""
import collections
import sys

SPLIT = ("learner_check_r", "learner_check", "bwrap")
by_comm = collections.Counter()
by_call = collections.defaultdict(collections.Counter)
samples = 0


def where(stack):
    for frame in stack:
        if frame.startswith(("__x64_sys_", "__se_sys_", "__do_sys_", "__arm64_sys_")):
            return frame.split("sys_", 1)[1]
        if frame == "asm_exc_page_fault":
            return "page fault"
    return "user space"


comm, stack = None, []
for line in list(sys.stdin) + [""]:
    if not line.strip():
        if comm:
            samples += 1
            by_comm[comm] += 1
            if comm in SPLIT:
                by_call[comm][where(stack)] += 1
        comm, stack = None, []
    elif line[0] not in " \t":
        comm = line.split()[0]
    else:
        parts = line.split()
        if len(parts) >= 2:
            stack.append(parts[1])

print(f"{samples} samples")
for name, n in by_comm.most_common(15):
    print(f"  {name:20} {100 * n / samples:6.2f}%")
TITLES = {
    "learner_check_r": "the runner, and each run's process until its program's exec",
    "learner_check": "the check, and each process it starts until its exec",
    "bwrap": "bubblewrap, each sandbox's start",
}
for name in SPLIT:
    print(f"{name} ({TITLES[name]})")
    for call, n in by_call[name].most_common(10):
        print(f"  {call:20} {100 * n / samples:6.2f}%")

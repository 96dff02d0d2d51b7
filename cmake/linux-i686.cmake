# Cross-builds 32-bit x86 Linux programs (Debian: g++-i686-linux-gnu); the
# machine runs them itself, with the i386 C library, and valgrind checks
# them where libc6-dbg:i386 is there.
set(triple i686-linux-gnu)
set(processor i686)
set(qemu "")
set(EXAMPLES_MEMCHECK_TARGET ON)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")

# Cross-builds big-endian 64-bit IBM Z Linux programs (Debian:
# g++-s390x-linux-gnu), run with qemu-s390x (Debian: qemu-user).
set(triple s390x-linux-gnu)
set(processor s390x)
set(qemu qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")

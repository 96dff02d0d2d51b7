# Cross-builds 32-bit ARM Linux programs, hard float (Debian:
# g++-arm-linux-gnueabihf), run with qemu-arm (Debian: qemu-user).
set(triple arm-linux-gnueabihf)
set(processor arm)
set(qemu qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake")

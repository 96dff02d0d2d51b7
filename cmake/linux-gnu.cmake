# Shared by the toolchain files of the Linux cross builds, which set
#   triple     the GNU triple of the cross compiler (Debian: g++-<triple>)
#   processor  CMAKE_SYSTEM_PROCESSOR
#   qemu       the qemu-user program that runs the target's programs, or
#              empty where this machine runs them itself
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})

find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(qemu)
  find_program(QEMU ${qemu} REQUIRED)
  # The target's own C library, from the cross toolchain's sysroot.
  set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU};-L;/usr/${triple}")
endif()

# Builds programs on musl rather than glibc with the system's g++ and the
# specs file of musl-gcc (Debian: musl-tools); the machine runs them itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})

find_program(CMAKE_CXX_COMPILER NAMES g++ REQUIRED)
find_file(MUSL_SPECS musl-gcc.specs
  PATHS /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-musl /usr/lib/musl/lib /usr/local/musl/lib
  NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CXX_FLAGS_INIT "-specs=${MUSL_SPECS}")

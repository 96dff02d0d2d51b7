# Cross-builds 32-bit Windows console programs for x86 with the mingw-w64
# toolchain (Debian: g++-mingw-w64-i686), and runs them with wine.
set(triple i686-w64-mingw32)
set(processor x86)
set(wine wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

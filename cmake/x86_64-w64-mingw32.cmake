# Cross-builds 64-bit Windows console programs for x86-64 with the
# mingw-w64 toolchain (Debian: g++-mingw-w64-x86-64-win32), and runs them
# with wine64.
set(triple x86_64-w64-mingw32)
set(processor AMD64)
set(wine wine64 wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

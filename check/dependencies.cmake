# The libraries the check uses, from the system where it has them (Debian:
# libcli11-dev, nlohmann-json3-dev, doctest-dev); with CMake 3.24 or newer,
# fetched where it does not.
option(CHECK_UNIT_TESTS "Build the check's unit tests (needs doctest)" ON)

set(check_dependencies
  "nlohmann_json|https://github.com/nlohmann/json/archive/refs/tags/v3.11.2.tar.gz|3"
  "CLI11|https://github.com/CLIUtils/CLI11/archive/refs/tags/v2.1.2.tar.gz|2")
if(CHECK_UNIT_TESTS)
  list(APPEND check_dependencies
    "doctest|https://github.com/doctest/doctest/archive/refs/tags/v2.4.9.tar.gz|2")
endif()

foreach(dependency IN LISTS check_dependencies)
  string(REPLACE "|" ";" dependency "${dependency}")
  list(GET dependency 0 name)
  list(GET dependency 1 url)
  list(GET dependency 2 version)
  if(CMAKE_VERSION VERSION_LESS 3.24)
    find_package(${name} ${version} REQUIRED CONFIG)
  else()
    include(FetchContent)
    FetchContent_Declare(${name} URL "${url}" DOWNLOAD_EXTRACT_TIMESTAMP TRUE
      FIND_PACKAGE_ARGS ${version} CONFIG)
    FetchContent_MakeAvailable(${name})
  endif()
endforeach()

# libseccomp (Debian: libseccomp-dev), for the system-call filter of the
# learners' compiles and runs: Linux only, and optional. Without it the
# programs run unfiltered, and the summary says so. Found by pkg-config,
# or where that is not installed, by its header and library.
option(CHECK_SECCOMP "Filter the system calls of the learners' programs (needs libseccomp)" ON)
set(check_seccomp FALSE)
if(CHECK_SECCOMP AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(LIBSECCOMP QUIET IMPORTED_TARGET libseccomp>=2.5)
    if(LIBSECCOMP_FOUND)
      add_library(check_libseccomp INTERFACE)
      target_link_libraries(check_libseccomp INTERFACE PkgConfig::LIBSECCOMP)
      set(check_seccomp TRUE)
    endif()
  else()
    find_path(LIBSECCOMP_INCLUDE_DIR seccomp.h)
    find_library(LIBSECCOMP_LIBRARY seccomp)
    if(LIBSECCOMP_INCLUDE_DIR AND LIBSECCOMP_LIBRARY)
      add_library(check_libseccomp INTERFACE)
      target_include_directories(check_libseccomp INTERFACE "${LIBSECCOMP_INCLUDE_DIR}")
      target_link_libraries(check_libseccomp INTERFACE "${LIBSECCOMP_LIBRARY}")
      set(check_seccomp TRUE)
    endif()
  endif()
  if(NOT check_seccomp)
    message(STATUS "libseccomp 2.5 or newer not found (Debian: libseccomp-dev): the learners' programs run without a system-call filter")
  endif()
endif()

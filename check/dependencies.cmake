# The libraries the check uses, from the system where it has them (Debian:
# libcli11-dev, nlohmann-json3-dev, doctest-dev); downloaded where it does
# not, only where asked (CHECK_FETCH_DEPENDENCIES, on by default where no
# Debian package would bring them): a configure with no network stops at
# once and says what to install, rather than waiting on a download.
option(CHECK_UNIT_TESTS "Build the check's unit tests (needs doctest)" ON)
set(check_fetch_default OFF)
if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  set(check_fetch_default ON)
endif()
option(CHECK_FETCH_DEPENDENCIES "Download the libraries the check uses where the system lacks them"
  ${check_fetch_default})

#                   name          the Debian package  version  where it is downloaded from
set(check_dependencies
  "nlohmann_json|nlohmann-json3-dev|3|https://github.com/nlohmann/json/archive/refs/tags/v3.11.2.tar.gz"
  "CLI11|libcli11-dev|2|https://github.com/CLIUtils/CLI11/archive/refs/tags/v2.1.2.tar.gz")
if(CHECK_UNIT_TESTS)
  list(APPEND check_dependencies
    "doctest|doctest-dev|2|https://github.com/doctest/doctest/archive/refs/tags/v2.4.9.tar.gz")
endif()

set(check_missing "")
set(check_missing_packages "")
foreach(dependency IN LISTS check_dependencies)
  string(REPLACE "|" ";" dependency "${dependency}")
  list(GET dependency 0 name)
  list(GET dependency 1 package)
  list(GET dependency 2 version)
  list(GET dependency 3 url)
  find_package(${name} ${version} QUIET CONFIG)
  if(${name}_FOUND)
    continue()
  endif()
  if(CHECK_FETCH_DEPENDENCIES)
    include(FetchContent)
    set(timestamp "")
    if(NOT CMAKE_VERSION VERSION_LESS 3.24)
      set(timestamp DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
    endif()
    FetchContent_Declare(${name} URL "${url}" ${timestamp})
    FetchContent_MakeAvailable(${name})
  else()
    list(APPEND check_missing ${name})
    list(APPEND check_missing_packages ${package})
  endif()
endforeach()
if(check_missing)
  list(JOIN check_missing ", " names)
  list(JOIN check_missing_packages " " packages)
  message(FATAL_ERROR "The learner check needs ${names}, not installed here: "
    "scripts/install-deps.sh installs what is missing (on Debian and Ubuntu: apt-get install "
    "${packages}), or configure with -DCHECK_FETCH_DEPENDENCIES=ON to download it.")
endif()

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

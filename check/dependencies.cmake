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

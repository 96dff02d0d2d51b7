# The learner check in the learners' archive: built for Windows with the
# cross compiler's posix flavour (the check needs std::thread), static, and
# installed at the archive's top beside the examples, with its table and
# headers in learner_check/, where it looks for them.
option(EXAMPLES_PACKAGE_CHECK "Put the learner check, built for Windows, into the archive" OFF)
if(NOT EXAMPLES_PACKAGE_CHECK)
  return()
endif()
if(NOT triple)
  message(FATAL_ERROR "EXAMPLES_PACKAGE_CHECK: the toolchain file names no mingw-w64 triple")
endif()
find_program(EXAMPLES_CHECK_CXX ${triple}-g++-posix)
if(NOT EXAMPLES_CHECK_CXX)
  message(FATAL_ERROR "EXAMPLES_PACKAGE_CHECK needs ${triple}-g++-posix (Debian: g++-mingw-w64-i686-posix)")
endif()

# nlohmann_json and CLI11 from the host's headers.
set(check_headers "${PROJECT_BINARY_DIR}/host-header-packages")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DDIR=${check_headers}" -P "${CMAKE_CURRENT_LIST_DIR}/host-header-packages.cmake"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "EXAMPLES_PACKAGE_CHECK: the host's header libraries are missing")
endif()

include(ExternalProject)
set(windows_check "${PROJECT_BINARY_DIR}/windows-check")
# No BUILD_COMMAND: make's own, which shares the outer make's jobs, or
# cmake --build, which takes CMAKE_BUILD_PARALLEL_LEVEL from the
# environment. BUILD_ALWAYS: the build below finds what is up to date.
ExternalProject_Add(windows_check
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/check"
  BINARY_DIR "${windows_check}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
    "-DCMAKE_CXX_COMPILER=${EXAMPLES_CHECK_CXX}"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_EXE_LINKER_FLAGS=-s
    -DCHECK_UNIT_TESTS=OFF
    -DCHECK_PACKAGED=ON
    -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=ALWAYS
    "-Dnlohmann_json_DIR=${check_headers}/packages/nlohmann_json"
    "-DCLI11_DIR=${check_headers}/packages/CLI11"
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND "")

install(PROGRAMS "${windows_check}/learner_check.exe" "${windows_check}/learner_check_runner.exe"
  DESTINATION .)
# The exercise's table of cases, the project's by default; another with
# scripts/make-learner-zip.sh TABLE.
set(EXAMPLES_CHECK_TABLE "${PROJECT_SOURCE_DIR}/tests/cases.json" CACHE FILEPATH
  "The table of cases the learners' check is packaged with")
install(FILES "${EXAMPLES_CHECK_TABLE}" DESTINATION learner_check RENAME cases.json)
install(DIRECTORY "${windows_check}/compat/" DESTINATION learner_check/compat)

# Registers the project's own tests: one CTest test for each case of
# cases.json and each program of EXAMPLES, run by the runner RUN_CASE.

include(CheckTypeSize)

set(cases_table "${CMAKE_CURRENT_LIST_DIR}/cases.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${cases_table}")
file(READ "${cases_table}" cases_json)

# The target's end of line: text-mode streams on Windows write "\n" as CR LF.
set(target_options --table "${cases_table}" --eol lf)
if(WIN32)
  set(target_options --table "${cases_table}" --eol crlf)
endif()

# The sizes expected come from the compiler's layout of the target, found
# here at configure time, never from the program under test. On the
# reference target they must also be the table's.
option(EXAMPLES_REFERENCE_TARGET
  "Expect the type sizes of 32-bit Windows with msvcrt.dll (the windows-x86 preset)" OFF)
string(JSON types GET "${cases_json}" programs 0 reference_sizes)
string(JSON type_count LENGTH "${types}")
math(EXPR last_type "${type_count} - 1")
set(CMAKE_EXTRA_INCLUDE_FILES stdio.h)
foreach(i RANGE ${last_type})
  string(JSON type MEMBER "${types}" ${i})
  check_type_size("${type}" SIZEOF_${type} LANGUAGE CXX)
  if(NOT SIZEOF_${type})
    message(FATAL_ERROR "Cannot find the size of ${type} for this target.")
  endif()
  list(APPEND target_options --size "${type}=${SIZEOF_${type}}")
endforeach()
unset(CMAKE_EXTRA_INCLUDE_FILES)
if(EXAMPLES_REFERENCE_TARGET)
  list(APPEND target_options --reference-sizes)
endif()

# A cross build runs its programs through the emulator (wine, say).
foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
  list(APPEND target_options "--emulator=${word}")
endforeach()

# Under wine the tests share a prefix inside the build tree and one server.
set(wine_environment "")
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine)
if(wine MATCHES "(^|/)wine[^/]*$")
  get_filename_component(wine_dir "${wine}" DIRECTORY)
  find_program(WINESERVER wineserver HINTS "${wine_dir}" REQUIRED)
  # The prefix follows the target: 64-bit for a 64-bit build.
  set(wine_arch win32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(wine_arch win64)
  endif()
  set(wine_environment
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" WINEARCH=${wine_arch} WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=")
  foreach(action start stop)
    add_test(
      NAME wine.${action}
      COMMAND "${CMAKE_COMMAND}" -DACTION=${action} "-DWINE=${wine}"
              "-DWINESERVER=${WINESERVER}"
              "-DLOG=${CMAKE_BINARY_DIR}/wineboot.log"
              -P "${CMAKE_CURRENT_LIST_DIR}/wine.cmake")
    set_tests_properties(wine.${action} PROPERTIES
      ENVIRONMENT "${wine_environment}" TIMEOUT 200)
  endforeach()
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# skipped_test(<name> <reason> [<label>]): a test this host cannot run,
# reported as skipped, with the reason.
function(skipped_test name reason)
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  if(ARGC GREATER 2)
    set_tests_properties(${name} PROPERTIES LABELS ${ARGV2})
  endif()
endfunction()

# Each case of a program marked for memcheck also runs under valgrind's
# memcheck, where valgrind is found and the build is not sanitized, nor a
# cross build but for one whose toolchain says valgrind can run its programs.
if((NOT CMAKE_CROSSCOMPILING OR EXAMPLES_MEMCHECK_TARGET) AND NOT EXAMPLES_SANITIZE)
  find_program(VALGRIND valgrind)
  if(NOT VALGRIND)
    skipped_test(rect_area_input.memcheck "valgrind is not installed" memcheck)
  endif()
endif()

# add_case(<test> <program>.<case> <program file> [<runner option>...]): one
# run of a program on a case of the table.
function(add_case test case file)
  add_test(
    NAME "${test}"
    COMMAND "${RUN_CASE}" ${target_options} "--case=${case}"
            "--program=${file}" "--work=${CMAKE_BINARY_DIR}/cases/${test}" ${ARGN})
  set_tests_properties("${test}" PROPERTIES TIMEOUT 60)
  if(wine_environment)
    set_tests_properties("${test}" PROPERTIES
      ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED wine)
  endif()
endfunction()

# add_table_case(<program> <case json> <memcheck twin>): a row of the table,
# skipped with the reason where this host lacks what it needs.
function(add_table_case program row twin)
  string(JSON case GET "${row}" name)
  string(JSON needs ERROR_VARIABLE none GET "${row}" needs)
  if(needs STREQUAL "posix" AND CMAKE_HOST_WIN32)
    skipped_test(${program}.${case} "the case needs a POSIX host")
    return()
  elseif(needs STREQUAL "dev_full" AND NOT EXISTS /dev/full)
    skipped_test(${program}.${case} "a full disk is played by /dev/full, which this host lacks")
    return()
  endif()
  add_case(${program}.${case} ${program}.${case} "$<TARGET_FILE:${program}>")
  if(twin AND VALGRIND)
    # A memcheck error fails the twin by its exit status; memcheck's log is
    # shown when it fails. Slow: a test preset of their own runs them.
    add_case(${program}.${case}.memcheck ${program}.${case} "$<TARGET_FILE:${program}>"
      "--memcheck=${VALGRIND}")
    set_tests_properties(${program}.${case}.memcheck PROPERTIES LABELS memcheck)
  endif()
endfunction()

string(JSON program_count LENGTH "${cases_json}" programs)
string(JSON every_program GET "${cases_json}" every_program)
string(JSON every_count LENGTH "${every_program}")
math(EXPR last_program "${program_count} - 1")
math(EXPR last_every "${every_count} - 1")
foreach(p RANGE ${last_program})
  string(JSON program GET "${cases_json}" programs ${p} name)
  string(JSON memcheck ERROR_VARIABLE none GET "${cases_json}" programs ${p} memcheck)
  string(JSON case_count LENGTH "${cases_json}" programs ${p} cases)
  math(EXPR last_case "${case_count} - 1")
  foreach(c RANGE ${last_case})
    string(JSON row GET "${cases_json}" programs ${p} cases ${c})
    add_table_case(${program} "${row}" "${memcheck}")
  endforeach()
  foreach(c RANGE ${last_every})
    string(JSON row GET "${every_program}" ${c})
    add_table_case(${program} "${row}" FALSE)
  endforeach()
endforeach()

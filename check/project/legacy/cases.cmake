# The cases every program of the exercise is checked against: the project's
# own tests and the learner check both register them from here.
#
# Before including this file, set:
#   cases_mode       "project": the examples' own tests, strict where they
#                    make a choice the exercise leaves open; "check": a
#                    learner's programs, where such choices pass
# In "check" mode also:
#   check_results    the folder for each case's result
#   check_timeout    seconds a run may take
#   check_output_limit  bytes a run may write
#   check_prompt_wait   seconds to wait for the prompt
#   check_sandbox    bwrap, or empty to run the programs unconfined
# Then, for each set of programs, set cases_prefix (the start of the test
# names) and cases_program_<program> (the program's path, for each program
# there is), and call add_cases().

include(CheckTypeSize)

set(cases_dir "${CMAKE_CURRENT_LIST_DIR}")
set(run_case "${cases_dir}/run_case.cmake")
include("${cases_dir}/text.cmake")

# The target's end of line: text-mode streams on Windows write "\n" as CR LF.
if(WIN32)
  set(eol "\r\n")
else()
  set(eol "\n")
endif()

# A cross build runs its programs through the emulator (wine, say).
string(REPLACE ";" "|" target_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")

# Under wine the tests share a prefix inside the build tree and, unconfined,
# one server.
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
              -P "${cases_dir}/../../../tests/wine.cmake")
    set_tests_properties(wine.${action} PROPERTIES
      ENVIRONMENT "${wine_environment}" TIMEOUT 200)
  endforeach()
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# add_program_case(<program>.<case> [INPUT <text> | INPUT_FILE <file>]
#                  [EXPECTED <text>...] [MATCH REGEX] [STATUS <status>]
#                  [STDERR_REGEX <regex>] [OUTPUT_TO <file>] [WAIT_FOR <text>]
#                  [CLOSE stdin|stdout] [EMULATOR <words>] [REPORT_FILE <file>]
#                  [WRONG <text>... WRONG_HINT <hint>] [ADVICE memory|prompt])
# Registers one run of the program cases_program_<program>, checked by
# run_case.cmake, which says what each option means; the texts are written
# to files here, at configure time, the parts of EXPECTED (and WRONG) joined.
# In check mode the program's first case leads: when it cannot run the
# program at all, the program's other cases are not run.
function(add_program_case name)
  cmake_parse_arguments(
    PARSE_ARGV 1 arg ""
    "INPUT;INPUT_FILE;MATCH;STATUS;STDERR_REGEX;OUTPUT_TO;WAIT_FOR;CLOSE;EMULATOR;REPORT_FILE;WRONG_HINT;ADVICE"
    "EXPECTED;WRONG")
  string(REGEX REPLACE "\\..*" "" program "${name}")
  set(test "${cases_prefix}${name}")
  set(dir "${CMAKE_BINARY_DIR}/cases/${test}")
  file(MAKE_DIRECTORY "${dir}")

  set(input_file "${arg_INPUT_FILE}")
  if(NOT input_file)
    set(input_file "${dir}/input")
    file(WRITE "${input_file}" "${arg_INPUT}")
  endif()
  set(options "-DINPUT_FILE=${input_file}" "-DLINE_NAMES=${line_names_${program}}")
  if(program STREQUAL "rect_area_input")
    list(APPEND options -DPROMPT_LINE=1)
  endif()
  if(DEFINED arg_EXPECTED)
    list(JOIN arg_EXPECTED "" expected)
    file(WRITE "${dir}/expected" "${expected}")
    list(APPEND options "-DEXPECTED_FILE=${dir}/expected")
  endif()
  if(DEFINED arg_WRONG)
    list(JOIN arg_WRONG "" wrong)
    file(WRITE "${dir}/wrong" "${wrong}")
    list(APPEND options "-DWRONG_FILE=${dir}/wrong" "-DWRONG_HINT=${arg_WRONG_HINT}")
  endif()
  if(DEFINED arg_WAIT_FOR)
    # In a file: a test's command line would lose a carriage return.
    file(WRITE "${dir}/wait_for" "${arg_WAIT_FOR}")
    list(APPEND options "-DWAIT_FOR_FILE=${dir}/wait_for")
  endif()
  foreach(option MATCH STATUS STDERR_REGEX OUTPUT_TO CLOSE REPORT_FILE ADVICE)
    if(DEFINED arg_${option})
      list(APPEND options "-D${option}=${arg_${option}}")
    endif()
  endforeach()

  set(emulator "${target_emulator}")
  if(DEFINED arg_EMULATOR)
    set(emulator "${arg_EMULATOR}")
  endif()

  set(timeout 30)
  if(cases_mode STREQUAL "check")
    set(timeout ${check_timeout})
    if(emulator MATCHES "valgrind")
      # memcheck makes a program many times slower.
      math(EXPR timeout "${timeout} * 4")
    endif()
    # Allowed its lead time, the longest run lasts under twice the limit.
    math(EXPR test_timeout "${timeout} * 2 + 30")
    list(APPEND options "-DRESULT_FILE=${check_results}/${test}.result"
      "-DOUTPUT_LIMIT=${check_output_limit}" "-DSANDBOX=${check_sandbox}")
    if(arg_ADVICE STREQUAL "prompt")
      list(APPEND options "-DWAIT_SECONDS=${check_prompt_wait}")
    endif()
    get_property(lead GLOBAL PROPERTY cases_lead_${cases_prefix}${program})
    if(NOT lead)
      set_property(GLOBAL PROPERTY cases_lead_${cases_prefix}${program} ${test})
      list(APPEND options -DLEAD=1)
    endif()
    # The check counts a program's cases from this list, in this order;
    # advice is no case.
    if(NOT DEFINED arg_ADVICE)
      set_property(GLOBAL APPEND PROPERTY cases_of_${cases_prefix}${program} "${name}")
    endif()
  else()
    set(test_timeout 60)
  endif()

  add_test(
    NAME "${test}"
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${cases_program_${program}}"
            "-DEMULATOR=${emulator}" "-DWORK_DIR=${dir}/run" "-DTIMEOUT=${timeout}"
            ${options} -P "${run_case}")
  set_tests_properties("${test}" PROPERTIES TIMEOUT ${test_timeout})
  if(cases_mode STREQUAL "check")
    set_tests_properties("${test}" PROPERTIES LABELS "${cases_prefix}")
    if(lead)
      set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED "${cases_prefix}${program}")
    else()
      set_tests_properties("${test}" PROPERTIES FIXTURES_SETUP "${cases_prefix}${program}")
    endif()
  endif()
  if(wine_environment)
    set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT "${wine_environment}")
    if(NOT check_sandbox)
      set_property(TEST "${test}" APPEND PROPERTY FIXTURES_REQUIRED wine)
    endif()
  endif()
endfunction()

# skipped_test(<name> <reason> [<label>]): a test this host cannot run,
# reported as skipped, with the reason.
function(skipped_test name reason)
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  if(ARGC GREATER 2)
    set_tests_properties(${name} PROPERTIES LABELS ${ARGV2})
  endif()
endfunction()

# Each case of rect_area_input also runs under valgrind's memcheck, where
# valgrind is found and the build is not sanitized, nor a cross build but
# for one whose toolchain says valgrind can run its programs.
# For a learner only the first case where no side is stored does, and what
# memcheck finds there is advice.
if((NOT CMAKE_CROSSCOMPILING OR EXAMPLES_MEMCHECK_TARGET) AND NOT EXAMPLES_SANITIZE)
  find_program(VALGRIND valgrind)
  if(NOT VALGRIND AND cases_mode STREQUAL "project")
    skipped_test(rect_area_input.memcheck "valgrind is not installed" memcheck)
  endif()
endif()

# add_input_case(<case> [NOTHING_STORED] <add_program_case options>...): a case of
# rect_area_input, and its twin under memcheck. A memcheck error fails the
# twin by its exit status; memcheck's log goes to a file, out of the
# program's standard error, and is shown when the case fails.
function(add_input_case name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NOTHING_STORED" "" "")
  add_program_case(rect_area_input.${name} ${arg_UNPARSED_ARGUMENTS})
  set(twin rect_area_input.${name}.memcheck)
  if(cases_mode STREQUAL "check")
    get_property(done GLOBAL PROPERTY cases_memcheck_${cases_prefix})
    if(done OR NOT arg_NOTHING_STORED)
      return()
    endif()
    set_property(GLOBAL PROPERTY cases_memcheck_${cases_prefix} TRUE)
    list(APPEND arg_UNPARSED_ARGUMENTS ADVICE memory)
  endif()
  if(VALGRIND)
    # The log goes to the run's scratch folder, the one place a confined run
    # may write.
    set(log "${CMAKE_BINARY_DIR}/cases/${cases_prefix}${twin}/run/scratch/memcheck.log")
    add_program_case(${twin} ${arg_UNPARSED_ARGUMENTS}
      EMULATOR "${VALGRIND}|--error-exitcode=99|--leak-check=full|--errors-for-leak-kinds=definite,indirect|--log-file=${log}"
      REPORT_FILE "${log}")
    if(cases_mode STREQUAL "project")
      # Slow: a test preset of their own runs them.
      set_property(TEST ${twin} APPEND PROPERTY LABELS memcheck)
    endif()
  endif()
endfunction()

# --- type_sizes ------------------------------------------------------------

# Each row: the label as its format has it (tabs included), the type, and
# the type's size on the reference target, 32-bit Windows with msvcrt.dll.
set(type_rows
  "double desetinna c. \t" double 8
  "float desetinna c. \t"  float  4
  "int cela c. \t\t"       int    4
  "char znaky \t\t"        char   1
  "FILE soubor \t\t"       FILE   32)

# The sizes expected come from the compiler's layout of the target, found
# here at configure time, never from the program under test. On the
# reference target they must also be the table's.
option(EXAMPLES_REFERENCE_TARGET
  "Expect the type sizes of 32-bit Windows with msvcrt.dll (the windows-x86 preset)" OFF)
set(type_sizes_expected "")
set(line_names_type_sizes "")
set(CMAKE_EXTRA_INCLUDE_FILES stdio.h)
while(type_rows)
  list(POP_FRONT type_rows label type reference_size)
  check_type_size("${type}" SIZEOF_${type} LANGUAGE CXX)
  set(size "${SIZEOF_${type}}")
  if(NOT size)
    message(FATAL_ERROR "Cannot find the size of ${type} for this target.")
  endif()
  if(EXAMPLES_REFERENCE_TARGET)
    set(size ${reference_size})
  endif()
  string(APPEND type_sizes_expected "${label} ${size} Byte${eol}")
  string(APPEND line_names_type_sizes "the ${type} row|")
endwhile()
unset(CMAKE_EXTRA_INCLUDE_FILES)

set(area_line "Obsah obdelnika o stranach 2 a 9 je 18${eol}")
set(line_names_rect_area "the first area line|the second area line")
set(line_names_rect_area_input "the prompt|the count line|the area line")

# --- rect_area_input -------------------------------------------------------

# area_output(<variable> <count> <side a> <side b> <area>): what
# rect_area_input prints: the prompt, the count line and the area line.
function(area_output variable count a b area)
  set(${variable}
    "Zadej strany obdelnika:${eol}"
    "Pocet uspesne nactenych polozek je ${count}${eol}"
    "Obsah obdelnika o stranach ${a} a ${b} je ${area}${eol}"
    PARENT_SCOPE)
endfunction()

# area_case(<name> <input> <count> <side a> <side b> <area>
#           [FLOAT_B <side b> <area>]): one row of the table in
# rect_area_input_cases.cmake, with the numbers the program prints, and,
# after FLOAT_B, what it prints when it reads the second side as a float.
# A side that scanf did not store, and so the area, may show anything in
# a learner's program.
function(area_case name input count a b area)
  cmake_parse_arguments(PARSE_ARGV 6 arg "" "" "FLOAT_B")
  set(nothing_stored "")
  if(count LESS 1)
    set(nothing_stored NOTHING_STORED)
  endif()
  if(cases_mode STREQUAL "check" AND count LESS 2)
    set(b "${text_hole}")
    set(area "${text_hole}")
    if(count LESS 1)
      set(a "${text_hole}")
    endif()
  endif()
  area_output(expected ${count} ${a} ${b} ${area})
  set(wrong "")
  if(arg_FLOAT_B)
    list(GET arg_FLOAT_B 0 float_b)
    list(GET arg_FLOAT_B 1 float_area)
    area_output(wrong_output ${count} ${a} ${float_b} ${float_area})
    set(wrong WRONG ${wrong_output} WRONG_HINT
      "Line 3, the area line: the second side was read as a float. b is a double, read with %lf.")
  endif()
  add_input_case(${name} ${nothing_stored} INPUT "${input}" EXPECTED ${expected} ${wrong})
endfunction()

# hostile_case(<name> <before> <times> <unit> <after>): one row of the table
# in rect_area_input_hostile.cmake. The input, made here in the build tree
# rather than kept in the repository, is <before>, <times> times <unit>,
# then <after>; a unit of RANDOM stands for as many random bytes (none of
# them NUL), the same at each configuration.
function(hostile_case name before times unit after)
  set(file "${CMAKE_BINARY_DIR}/inputs/${name}.in")
  if(NOT EXISTS "${file}")
    if(unit STREQUAL "RANDOM")
      set(bytes "")
      foreach(code RANGE 1 255)
        string(ASCII ${code} byte)
        string(APPEND bytes "${byte}")
      endforeach()
      string(RANDOM LENGTH ${times} ALPHABET "${bytes}" RANDOM_SEED 20261222 body)
    else()
      string(REPEAT "${unit}" ${times} body)
    endif()
    file(WRITE "${file}" "${before}${body}${after}")
  endif()
  add_input_case(${name} INPUT_FILE "${file}" EXPECTED ${hostile_three_lines} MATCH REGEX)
endfunction()
set(hostile_three_lines
  "^Zadej strany obdelnika:${eol}"
  "Pocet uspesne nactenych polozek je (-1|0|1|2)${eol}"
  "Obsah obdelnika o stranach [^\r\n]+ a [^\r\n]+ je [^\r\n]+${eol}$")

# add_cases(): every case, for each of the programs the caller named.
macro(add_cases)
  if(DEFINED cases_program_type_sizes)
    add_program_case(type_sizes.output EXPECTED "${type_sizes_expected}")
    # It ends at once even when its standard input stays open and silent.
    add_program_case(type_sizes.input_left_open
      WAIT_FOR "FILE soubor" EXPECTED "${type_sizes_expected}")
  endif()

  if(DEFINED cases_program_rect_area)
    add_program_case(rect_area.output EXPECTED "${area_line}${area_line}")
    add_program_case(rect_area.input_left_open
      WAIT_FOR "${area_line}${area_line}" EXPECTED "${area_line}${area_line}")
  endif()

  if(DEFINED cases_program_rect_area_input)
    include("${cases_dir}/rect_area_input_cases.cmake")

    # The prompt must be out before the program waits for input, even when
    # its output is not a terminal and so fully buffered.
    area_output(twelve 2 3.00 4.00 12.000)
    set(prompt_advice "")
    if(cases_mode STREQUAL "check")
      set(prompt_advice ADVICE prompt)
    endif()
    add_input_case(prompt_before_input ${prompt_advice}
      WAIT_FOR "Zadej strany obdelnika:" INPUT "3 4\n" EXPECTED ${twelve})

    include("${cases_dir}/rect_area_input_hostile.cmake")

    # NUL bytes among the numbers; CMake's strings cannot hold them.
    add_input_case(nul_bytes INPUT_FILE "${cases_dir}/data/nul_bytes.in"
      EXPECTED ${hostile_three_lines} MATCH REGEX)
  endif()
endmacro()

# Runs one program as a process and checks what it did.
#
#   cmake -DPROGRAM=... [-D...] -P run_case.cmake
#
# PROGRAM        the program to run
# EMULATOR       what runs it, its words separated by "|" (empty: run it directly)
# WORK_DIR       where the case keeps what the program wrote
# INPUT_FILE     its standard input (default: an empty input)
# REPEAT, UNIT_FILE, AFTER_FILE
#                make the input here instead: INPUT_FILE, then REPEAT times
#                what UNIT_FILE holds, then what AFTER_FILE holds; a UNIT_FILE
#                of RANDOM stands for REPEAT random bytes (none of them NUL)
# CLOSE          stdin or stdout: start the program with that stream closed
#                (needs a POSIX shell, sh)
# OUTPUT_TO      send its standard output here (such as /dev/full) instead of
#                checking it
# EXPECTED_FILE  what its standard output must be
# MATCH          EXACT (default): byte for byte; REGEX: EXPECTED_FILE holds a
#                regular expression the whole output must match
# STATUS         the exit status it must end with: a number (default 0), or
#                "nonzero" for any number but 0 (a crash is not a status)
# STDERR_REGEX   what its standard error must match (default: nothing may be
#                written there)
# WAIT_FOR       send the input only once its standard output holds this text,
#                so the program must write it before it reads anything
# REPORT_FILE    a file the emulator writes (memcheck's log), shown on failure
# TIMEOUT        seconds it may take (default 30)

cmake_minimum_required(VERSION 3.18)

foreach(required PROGRAM WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_case.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(NOT DEFINED MATCH)
  set(MATCH EXACT)
endif()
if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 30)
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT DEFINED INPUT_FILE OR INPUT_FILE STREQUAL "")
  set(INPUT_FILE "${WORK_DIR}/empty.in")
  file(WRITE "${INPUT_FILE}" "")
endif()
if(DEFINED REPEAT)
  # Large inputs are made at each run rather than kept in the repository.
  file(READ "${INPUT_FILE}" before)
  if(UNIT_FILE STREQUAL "RANDOM")
    set(bytes "")
    foreach(code RANGE 1 255)
      string(ASCII ${code} byte)
      string(APPEND bytes "${byte}")
    endforeach()
    string(RANDOM LENGTH ${REPEAT} ALPHABET "${bytes}" RANDOM_SEED 20261222 body)
  else()
    file(READ "${UNIT_FILE}" unit)
    string(REPEAT "${unit}" ${REPEAT} body)
  endif()
  file(READ "${AFTER_FILE}" after)
  set(INPUT_FILE "${WORK_DIR}/generated.in")
  file(WRITE "${INPUT_FILE}" "${before}${body}${after}")
endif()

set(out "${WORK_DIR}/stdout")
if(DEFINED OUTPUT_TO AND NOT OUTPUT_TO STREQUAL "")
  set(out "${OUTPUT_TO}")
endif()
set(err "${WORK_DIR}/stderr")
string(REPLACE "|" ";" command "${EMULATOR}")
list(APPEND command "${PROGRAM}")
if(CLOSE STREQUAL "stdin")
  set(command sh -c "exec \"$@\" <&-" sh ${command})
elseif(CLOSE STREQUAL "stdout")
  set(command sh -c "exec \"$@\" >&-" sh ${command})
elseif(DEFINED CLOSE)
  message(FATAL_ERROR "CLOSE is stdin or stdout, not \"${CLOSE}\"")
endif()

if(DEFINED WAIT_FOR AND NOT WAIT_FOR STREQUAL "")
  # The feeder holds the program's standard input open, and sends the input
  # only once the program has written WAIT_FOR; it gives up half way.
  math(EXPR feeder_timeout "${TIMEOUT} / 2")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DWATCH=${out}" "-DWAIT_FOR=${WAIT_FOR}"
            "-DINPUT_FILE=${INPUT_FILE}" "-DTIMEOUT=${feeder_timeout}"
            -P "${CMAKE_CURRENT_LIST_DIR}/feed_after.cmake"
    COMMAND ${command}
    OUTPUT_FILE "${out}"
    ERROR_FILE "${err}"
    RESULTS_VARIABLE results
    TIMEOUT ${TIMEOUT})
  list(GET results 0 feeder_status)
  list(GET results 1 status)
  if(NOT feeder_status STREQUAL "0")
    file(READ "${err}" errors)
    message(FATAL_ERROR
      "The program did not write \"${WAIT_FOR}\" while its input stayed open and empty.\n"
      "Its standard error and the feeder's:\n${errors}")
  endif()
else()
  execute_process(
    COMMAND ${command}
    INPUT_FILE "${INPUT_FILE}"
    OUTPUT_FILE "${out}"
    ERROR_FILE "${err}"
    RESULT_VARIABLE status
    TIMEOUT ${TIMEOUT})
endif()

# Makes tabs, carriage returns and line ends visible.
function(visible text result)
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n\n    " text "${text}")
  set(${result} "    ${text}" PARENT_SCOPE)
endfunction()

set(failures "")
file(READ "${err}" errors)

if(STATUS STREQUAL "nonzero")
  if(NOT status MATCHES "^[1-9][0-9]*$")
    string(APPEND failures "exit status: expected a non-zero number, got \"${status}\"\n")
  endif()
elseif(NOT status STREQUAL STATUS)
  string(APPEND failures "exit status: expected ${STATUS}, got \"${status}\"\n")
endif()

if(DEFINED STDERR_REGEX AND NOT STDERR_REGEX STREQUAL "")
  if(NOT errors MATCHES "${STDERR_REGEX}")
    visible("${errors}" shown)
    string(APPEND failures "standard error does not match \"${STDERR_REGEX}\":\n${shown}\n")
  endif()
elseif(NOT errors STREQUAL "")
  visible("${errors}" shown)
  string(APPEND failures "standard error: expected nothing, got:\n${shown}\n")
endif()

if(DEFINED EXPECTED_FILE AND NOT EXPECTED_FILE STREQUAL "")
  file(READ "${EXPECTED_FILE}" expected)
  file(READ "${out}" received)
  if(MATCH STREQUAL "REGEX")
    if(NOT received MATCHES "${expected}")
      visible("${expected}" shown_expected)
      visible("${received}" shown_received)
      string(APPEND failures
        "standard output does not match\n${shown_expected}\nreceived:\n${shown_received}\n")
    endif()
  else()
    # Compared as bytes: a text comparison would not see every difference.
    file(READ "${EXPECTED_FILE}" expected_hex HEX)
    file(READ "${out}" received_hex HEX)
    if(NOT expected_hex STREQUAL received_hex)
      string(LENGTH "${expected_hex}" expected_length)
      string(LENGTH "${received_hex}" received_length)
      set(at 0)
      while(at LESS expected_length AND at LESS received_length)
        string(SUBSTRING "${expected_hex}" ${at} 2 expected_byte)
        string(SUBSTRING "${received_hex}" ${at} 2 received_byte)
        if(NOT expected_byte STREQUAL received_byte)
          break()
        endif()
        math(EXPR at "${at} + 2")
      endwhile()
      math(EXPR offset "${at} / 2")
      string(SUBSTRING "${expected}" 0 ${offset} common)
      string(REGEX MATCHALL "\n" line_ends "${common}")
      list(LENGTH line_ends line)
      math(EXPR line "${line} + 1")
      visible("${expected}" shown_expected)
      visible("${received}" shown_received)
      string(APPEND failures
        "standard output differs from byte ${offset} on (line ${line}).\n"
        "expected:\n${shown_expected}\nreceived:\n${shown_received}\n")
    endif()
  endif()
endif()

if(NOT failures STREQUAL "")
  if(DEFINED REPORT_FILE AND EXISTS "${REPORT_FILE}")
    file(READ "${REPORT_FILE}" report)
    string(APPEND failures "${REPORT_FILE}:\n${report}")
  endif()
  message(FATAL_ERROR "${PROGRAM}\n${failures}")
endif()

# Writes INPUT_FILE to standard output once the file WATCH holds the text
# that WAIT_FOR_FILE holds. When that does not happen within TIMEOUT seconds
# it fails, or, given LATE_FILE, writes INPUT_FILE all the same and creates
# LATE_FILE.
# run_case.cmake pipes this into a program whose standard output is WATCH.

cmake_minimum_required(VERSION 3.18)
include("${CMAKE_CURRENT_LIST_DIR}/text.cmake")
read_bytes("${WAIT_FOR_FILE}" wait_for)

# Counted in polls, each at least 50 ms: a clock of whole seconds could
# end a one-second wait at once. Given LATE_FILE, output that has stopped
# growing for ten polls ends the wait too: the text may never come whole.
math(EXPR polls "${TIMEOUT} * 20")
set(late FALSE)
set(poll 0)
set(size 0)
set(still 0)
while(TRUE)
  if(EXISTS "${WATCH}")
    read_bytes("${WATCH}" written)
    string(FIND "${written}" "${wait_for}" at)
    if(at GREATER -1)
      break()
    endif()
    file(SIZE "${WATCH}" now)
    if(now GREATER 0 AND now EQUAL size)
      math(EXPR still "${still} + 1")
    else()
      set(still 0)
    endif()
    set(size ${now})
  endif()
  math(EXPR poll "${poll} + 1")
  if(poll GREATER polls OR (DEFINED LATE_FILE AND still GREATER 10))
    if(NOT DEFINED LATE_FILE)
      message(FATAL_ERROR "not written within ${TIMEOUT} s")
    endif()
    set(late TRUE)
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.05)
endwhile()

# The child writes to this script's standard output: the program's input.
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${INPUT_FILE}")
if(late)
  file(WRITE "${LATE_FILE}" "")
endif()

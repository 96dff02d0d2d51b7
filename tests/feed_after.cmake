# Writes INPUT_FILE to standard output once the file WATCH holds the text
# that WAIT_FOR_FILE holds. When that does not happen within TIMEOUT seconds it fails, or,
# given LATE_FILE, writes INPUT_FILE all the same and creates LATE_FILE.
# run_case.cmake pipes this into a program whose standard output is WATCH.

cmake_minimum_required(VERSION 3.18)
include("${CMAKE_CURRENT_LIST_DIR}/text.cmake")
read_bytes("${WAIT_FOR_FILE}" wait_for)

string(TIMESTAMP start "%s")
set(late FALSE)
while(TRUE)
  if(EXISTS "${WATCH}")
    read_bytes("${WATCH}" written)
    string(FIND "${written}" "${wait_for}" at)
    if(at GREATER -1)
      break()
    endif()
  endif()
  string(TIMESTAMP now "%s")
  math(EXPR waited "${now} - ${start}")
  if(waited GREATER_EQUAL TIMEOUT)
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

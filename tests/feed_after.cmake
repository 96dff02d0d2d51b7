# Writes INPUT_FILE to standard output once the file WATCH holds the text
# WAIT_FOR; fails when that does not happen within TIMEOUT seconds.
# run_case.cmake pipes this into a program whose standard output is WATCH.

cmake_minimum_required(VERSION 3.18)

string(TIMESTAMP start "%s")
while(TRUE)
  if(EXISTS "${WATCH}")
    file(READ "${WATCH}" written)
    string(FIND "${written}" "${WAIT_FOR}" at)
    if(at GREATER -1)
      break()
    endif()
  endif()
  string(TIMESTAMP now "%s")
  math(EXPR waited "${now} - ${start}")
  if(waited GREATER TIMEOUT)
    message(FATAL_ERROR "no \"${WAIT_FOR}\" within ${TIMEOUT} s")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.05)
endwhile()

# The child writes to this script's standard output: the program's input.
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${INPUT_FILE}")

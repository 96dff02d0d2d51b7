# Checks which libraries a program loads at run time, and that it calls the
# named functions of the runtime library itself rather than copies linked in.
#
# OBJDUMP   objdump for the target
# PROGRAM   the program
# ALLOWED   the libraries it may load, separated by "|"
# RUNTIME   the library (a Windows DLL) that must provide IMPORTS; empty: none
# IMPORTS   functions it must import from RUNTIME, separated by "|"

cmake_minimum_required(VERSION 3.18)

execute_process(
  COMMAND "${OBJDUMP}" -p "${PROGRAM}"
  OUTPUT_VARIABLE dump
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${status}")
endif()

# ELF lists "NEEDED libc.so.6", PE "DLL Name: msvcrt.dll".
string(REGEX MATCHALL "(NEEDED +|DLL Name: )[^\r\n]+" entries "${dump}")
set(libraries "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^(NEEDED +|DLL Name: )" "" library "${entry}")
  list(APPEND libraries "${library}")
endforeach()
if(NOT libraries)
  message(FATAL_ERROR "No libraries found in the output of ${OBJDUMP} -p:\n${dump}")
endif()

set(failures "")
string(REPLACE "|" ";" allowed "${ALLOWED}")
foreach(library IN LISTS libraries)
  if(NOT library IN_LIST allowed)
    string(APPEND failures "loads ${library}; allowed: ${ALLOWED}\n")
  endif()
endforeach()

if(RUNTIME)
  # The import table of RUNTIME runs from its "DLL Name:" line to the next
  # blank line; each entry ends with the function's name.
  string(FIND "${dump}" "DLL Name: ${RUNTIME}" start)
  if(start EQUAL -1)
    string(APPEND failures "imports nothing from ${RUNTIME}\n")
  else()
    string(SUBSTRING "${dump}" ${start} -1 table)
    string(REGEX REPLACE "\r?\n[ \t]*\r?\n.*" "" table "${table}")
    string(REPLACE "|" ";" imports "${IMPORTS}")
    foreach(function IN LISTS imports)
      if(NOT table MATCHES "[ \t]${function}(\r|\n|$)")
        string(APPEND failures
          "does not import ${function} from ${RUNTIME}, so it uses another\n")
      endif()
    endforeach()
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${PROGRAM}\n${failures}")
endif()

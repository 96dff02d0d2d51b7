# Checks that what a class prints does not make its reports, nor the
# check, as large as it: a class of eight copies of a hand-in that writes a
# line of a mebibyte on every case of every program, checked with every
# report of a class. Each report stays within a few MiB, each case's
# output is said to be 1 MiB, of which 1032192 bytes were not kept, and,
# where GNU time is there to measure it, the check holds less than 300 MB.
#
# CHECK    the learner_check program
# HANDIN   the hand-in, tests/handins_flood/floods_every_case
# CLASS    where to put the class; its reports go beside it
# ARGS     more of the check's options, separated by "|"
# TIME     GNU time (optional)

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${CLASS}")
foreach(i RANGE 1 8)
  file(COPY "${HANDIN}/" DESTINATION "${CLASS}/learner_${i}")
endforeach()
file(REMOVE "${CLASS}.xml" "${CLASS}.json" "${CLASS}.html" "${CLASS}.md" "${CLASS}.time")
set(measured "")
if(TIME)
  set(measured "${TIME}" -v -o "${CLASS}.time")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND ${measured} "${CHECK}" --lang en ${args} --work "${CLASS}.work" --junit "${CLASS}.xml"
          --json "${CLASS}.json" --html "${CLASS}.html" --markdown "${CLASS}.md" "${CLASS}"
  OUTPUT_FILE "${CLASS}.out" ERROR_VARIABLE errors RESULT_VARIABLE status)
set(failures "")
if(NOT status EQUAL 1)
  string(APPEND failures "the check ended with ${status}, not 1:\n${errors}\n")
endif()

# Eight learners, 40 cases each: 16 KiB of a case's output kept, and the
# words around it, are some 6 MiB; the mebibytes written, 320 MiB.
set(most 12582912)
foreach(report .xml .json .html .md .out)
  if(NOT EXISTS "${CLASS}${report}")
    string(APPEND failures "the check wrote no ${report}\n")
    continue()
  endif()
  file(SIZE "${CLASS}${report}" size)
  if(size GREATER most)
    string(APPEND failures "${CLASS}${report} holds ${size} bytes, more than ${most}\n")
  endif()
endforeach()

if(EXISTS "${CLASS}.json")
  file(READ "${CLASS}.json" model)
  string(REGEX MATCHALL "\"fact\":\"stdout_differs\"" differs "${model}")
  string(REGEX MATCHALL "\"received_bytes\":1048576,\"received_cut\":\\[1032192\\]" cut "${model}")
  list(LENGTH differs differs)
  list(LENGTH cut cut)
  if(differs LESS 8 OR NOT cut EQUAL differs)
    string(APPEND failures
      "of ${differs} outputs that differ, ${cut} are said to be 1 MiB, 1032192 bytes of it cut\n")
  endif()
endif()
file(READ "${CLASS}.out" out)
string(FIND "${out}" "      1 | xxxx" listed)
# The first 150 characters of the line that was kept.
string(FIND "${out}" "x... (1,048,426 bytes more)\n" more)
if(listed EQUAL -1 OR more EQUAL -1)
  string(APPEND failures "the feedback does not say how much more a line had\n")
endif()

if(TIME)
  file(READ "${CLASS}.time" measure)
  string(REGEX MATCH "Maximum resident set size \\(kbytes\\): ([0-9]+)" found "${measure}")
  set(kib "${CMAKE_MATCH_1}")
  if(kib STREQUAL "")
    string(APPEND failures "GNU time said no maximum resident size:\n${measure}\n")
  elseif(kib GREATER 292968)
    string(APPEND failures "the check held ${kib} KiB, more than 300 MB\n")
  endif()
  message("the check held at most ${kib} KiB")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

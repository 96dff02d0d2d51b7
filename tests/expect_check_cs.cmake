# Checks what the learner check said in Czech of one learner, as it printed
# it (run_check.cmake kept it in CLASS.out and CLASS.err): the words
# themselves, not the model's.
#
# CLASS     the class
# LEARNER   the learner (optional: without it, SAYS alone)
# PROGRAM   the program (with LEARNER)
# CELL      what the summary's cell of the learner's program says, whole
# FEEDBACK  text that the feedback on the learner must hold (optional)
# SAYS      text that what the check printed, or its errors, must hold,
#           {} in it a number ("4", "0,3") (optional)
#
# "<semicolon>" in any of them stands for ";", which would part a CMake
# argument.

cmake_minimum_required(VERSION 3.21)

file(READ "${CLASS}.out" out)
file(READ "${CLASS}.err" err)
set(failures "")
foreach(given CELL FEEDBACK SAYS)
  if(DEFINED ${given})
    string(REPLACE "<semicolon>" ";" ${given} "${${given}}")
  endif()
endforeach()

if(DEFINED LEARNER)
  # The summary: a heading, a rule of dashes under it, and a row a learner,
  # its cells two spaces or more apart. A ";" would split CMake's lists.
  string(REPLACE ";" "<semicolon>" text "${out}")
  string(REGEX MATCH "\n([^\n]*)\n-[- ]*\n" heading "${text}")
  set(heading "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "  +" ";" columns "${heading}")
  list(FIND columns "${PROGRAM}" column)
  set(row "")
  string(FIND "${text}" "\n${LEARNER}  " at)
  if(heading STREQUAL "")
    string(APPEND failures "No summary table in what the check printed:\n${out}\n")
  elseif(NOT heading MATCHES "^student  ")
    string(APPEND failures "The summary's heading is not Czech: ${heading}\n")
  elseif(column LESS 1)
    string(APPEND failures "The summary has no column ${PROGRAM}: ${heading}\n")
  elseif(at EQUAL -1)
    string(APPEND failures "The summary has no row for ${LEARNER}\n")
  else()
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${text}" ${at} -1 row)
    string(REGEX MATCH "^[^\n]*" row "${row}")
    string(REGEX REPLACE "  +" ";" cells "${row}")
    list(LENGTH columns wanted)
    list(LENGTH cells count)
    if(NOT count EQUAL wanted)
      string(APPEND failures "The summary's row for ${LEARNER} is not one cell a column:\n${heading}\n${row}\n")
    else()
      list(GET cells ${column} cell)
      string(REPLACE "<semicolon>" ";" cell "${cell}")
      if(NOT cell STREQUAL CELL)
        string(APPEND failures "The summary says \"${cell}\" of ${LEARNER}'s ${PROGRAM}, not \"${CELL}\"\n")
      endif()
    endif()
  endif()

  if(DEFINED FEEDBACK)
    include("${CMAKE_CURRENT_LIST_DIR}/feedback_section.cmake")
    feedback_section("${out}" "${LEARNER}" section)
    string(FIND "${section}" "${FEEDBACK}" at)
    if(at EQUAL -1)
      string(APPEND failures "The feedback on ${LEARNER} does not say \"${FEEDBACK}\":\n${section}\n")
    endif()
  endif()
endif()

if(DEFINED SAYS)
  # Each {} a number: the text between them as it is.
  string(REGEX REPLACE "([][\\.*+?^$()|])" "\\\\\\1" says "${SAYS}")
  string(REPLACE "{}" "[0-9]+(,[0-9]+)?" says "${says}")
  if(NOT "${out}${err}" MATCHES "${says}")
    string(APPEND failures "The check does not say \"${SAYS}\":\n${out}${err}\n")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

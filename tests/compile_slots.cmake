# No more compiles go side by side than the memory available holds at
# their most: a class of more learners than that, with --jobs as many, is
# compiled fewer side by side, and the summary says how many, and why.
#
# CHECK   the learner_check program
# SOURCE  a program's source, handed in by each learner
# FOLDER  where this test works

cmake_minimum_required(VERSION 3.21)

# As many learners as two more than the memory available holds compiles of
# 2 GiB, the least a compile may take.
file(STRINGS /proc/meminfo available REGEX "^MemAvailable:")
string(REGEX MATCH "[0-9]+" kib "${available}")
math(EXPR learners "${kib} / (2 * 1024 * 1024) + 2")
if(learners GREATER 64)
  message("This machine holds more compiles than a test class has learners: nothing to see")
  return()
endif()

file(REMOVE_RECURSE "${FOLDER}")
get_filename_component(name "${SOURCE}" NAME)
foreach(n RANGE 1 ${learners})
  file(MAKE_DIRECTORY "${FOLDER}/class/learner${n}")
  file(COPY_FILE "${SOURCE}" "${FOLDER}/class/learner${n}/${name}")
endforeach()
execute_process(
  COMMAND "${CHECK}" --lang en --jobs ${learners} --work "${FOLDER}/work" "${FOLDER}/class"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REGEX MATCH
  "\nCompiles went ([0-9]+) side by side, not ${learners}: each may take [0-9]+\\.[0-9] GiB of memory, and [0-9]+\\.[0-9] GiB was available\\.\n"
  said "${out}")
if(said STREQUAL "" OR NOT status EQUAL 0)
  message(FATAL_ERROR "The check (status ${status}) does not say that it compiled fewer side by side:\n${out}${err}")
endif()
if(NOT CMAKE_MATCH_1 LESS learners OR CMAKE_MATCH_1 LESS 1)
  message(FATAL_ERROR "The check compiled ${CMAKE_MATCH_1} side by side of ${learners}")
endif()
message("${said}")

# Checks the Gradescope results.json a check kept (CLASS.gradescope.json):
# the instructor's cases' test has the visibility VISIBILITY, and every
# program's test is "visible".
#
# CLASS       the class
# VISIBILITY  what the instructor's cases' test must have

cmake_minimum_required(VERSION 3.21)

file(READ "${CLASS}.gradescope.json" results)
string(JSON count LENGTH "${results}" tests)
set(failures "")
set(found 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${results}" tests ${i} name)
  string(JSON visibility GET "${results}" tests ${i} visibility)
  if(name STREQUAL "instructor's cases")
    math(EXPR found "${found} + 1")
    set(expected "${VISIBILITY}")
  else()
    set(expected visible)
  endif()
  if(NOT visibility STREQUAL expected)
    string(APPEND failures "the test ${name} is ${visibility}, not ${expected}\n")
  endif()
endforeach()
if(NOT found EQUAL 1)
  string(APPEND failures "${found} tests of the instructor's cases, not 1\n")
endif()
if(failures)
  message(FATAL_ERROR "${CLASS}.gradescope.json:\n${failures}")
endif()
message("${CLASS}.gradescope.json: the instructor's cases ${VISIBILITY}, ${count} tests")

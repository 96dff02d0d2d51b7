# Runs the learner check on a class put together in CLASS from the hand-ins
# HANDINS (folders, separated by "|"), each copied there afresh, and keeps
# what it printed in CLASS.out, its JUnit XML in CLASS.xml and its exit
# status in CLASS.status. EXAMPLES (folders, separated by "|") are copied
# into two more hand-ins, CLASS/examples and one whose name holds brackets
# (which CMake's lists treat as their own) and a space, "CLASS/[odd] name".
# PREBUILT, a program already built, goes into the hand-in CLASS/prebuilt.
#
# CHECK     check/check.cmake
# ARGS      more of its options, separated by "|"

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${CLASS}")
file(MAKE_DIRECTORY "${CLASS}")
string(REPLACE "|" ";" handins "${HANDINS}")
foreach(handin IN LISTS handins)
  file(COPY "${handin}" DESTINATION "${CLASS}")
endforeach()
string(REPLACE "|" ";" examples "${EXAMPLES}")
foreach(example IN LISTS examples)
  file(COPY "${example}" DESTINATION "${CLASS}/examples")
  file(COPY "${example}" DESTINATION "${CLASS}/[odd] name")
endforeach()
if(DEFINED PREBUILT)
  file(COPY "${PREBUILT}" DESTINATION "${CLASS}/prebuilt")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -P "${CHECK}" ${args} --work "${CLASS}.work"
          --junit "${CLASS}.xml" "${CLASS}"
  OUTPUT_FILE "${CLASS}.out"
  ERROR_FILE "${CLASS}.err"
  RESULT_VARIABLE status)
file(WRITE "${CLASS}.status" "${status}")
file(READ "${CLASS}.out" out)
message("${out}")

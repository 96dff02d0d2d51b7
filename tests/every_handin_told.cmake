# Fails naming each hand-in of handins/ that no check_verdict row (in
# check_verdicts.cmake or tests/CMakeLists.txt) tells the check's verdict of.
#
# UNTOLD  those hand-ins, a list; empty where every one has its row
if(NOT UNTOLD STREQUAL "")
  string(REPLACE ";" ", " UNTOLD "${UNTOLD}")
  message(FATAL_ERROR "No row says what the check tells of these hand-ins of tests/handins: ${UNTOLD}")
endif()

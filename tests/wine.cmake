# Starts (ACTION=start) or stops (ACTION=stop) the wine server the tests of a
# Windows build share. One lasting server, started with its output away from
# CTest's pipes, keeps wine's helper processes from holding a test's output
# open; WINEPREFIX and the rest come from the test's environment.
#
# WINE        the wine program
# WINESERVER  the wineserver program
# LOG         where wineboot's output goes

cmake_minimum_required(VERSION 3.18)

if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  execute_process(
    COMMAND "${WINESERVER}" -p
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
    RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "wineserver -p failed: ${status}")
  endif()
  # The first start creates the prefix; later ones find it ready.
  execute_process(
    COMMAND "${WINE}" wineboot --init
    INPUT_FILE /dev/null OUTPUT_FILE "${LOG}" ERROR_FILE "${LOG}"
    RESULT_VARIABLE status
    TIMEOUT 180)
  if(NOT status STREQUAL "0")
    file(READ "${LOG}" log)
    message(FATAL_ERROR "wine wineboot --init failed: ${status}\n${log}")
  endif()
  # No debugger for a program that crashes: wine's would write to the
  # program's output. wine then says on standard error what happened.
  execute_process(
    COMMAND "${WINE}" reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug"
            /v Debugger /t REG_SZ /d "" /f
    INPUT_FILE /dev/null OUTPUT_FILE "${LOG}.reg" ERROR_FILE "${LOG}.reg"
    RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "wine reg add failed: ${status}")
  endif()
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND "${WINESERVER}" -k
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
else()
  message(FATAL_ERROR "wine.cmake needs -DACTION=start or -DACTION=stop")
endif()

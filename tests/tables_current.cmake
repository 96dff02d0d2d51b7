# Included by ctest (TEST_INCLUDE_FILES) before it runs a test: the tables
# the tests were registered from must be the ones on disk. Where one was
# edited since the build was configured, the tests listed are the old
# table's: the build folder is configured again and ctest stops, to be run
# again. TABLES_SEEN (set by the generated file that includes this one)
# holds each table and its hash at configure, and what configures again.
set(stale "")
foreach(table hash IN ZIP_LISTS TABLES_SEEN_FILES TABLES_SEEN_HASHES)
  set(now "")
  if(EXISTS "${table}")
    file(SHA256 "${table}" now)
  endif()
  if(NOT now STREQUAL hash)
    list(APPEND stale "${table}")
  endif()
endforeach()
if(stale)
  execute_process(COMMAND "${TABLES_SEEN_CMAKE}" "${TABLES_SEEN_BUILD}" OUTPUT_QUIET RESULT_VARIABLE configured)
  list(JOIN stale "\n  " stale)
  message(FATAL_ERROR "Edited since the tests were registered:\n  ${stale}\n"
    "The build folder was configured again (status ${configured}): run ctest again.")
endif()

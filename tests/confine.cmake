# find_sandbox(<variable>): TRUE where bubblewrap is installed and works, so
# that a test of what it confines can run.
function(find_sandbox variable)
  set(works FALSE)
  if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    find_program(BWRAP bwrap)
    if(BWRAP)
      # It may be there and still not work, as in a container that allows
      # no namespaces.
      execute_process(
        COMMAND "${BWRAP}" --ro-bind / / --unshare-all --die-with-parent -- true
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
      if(status STREQUAL "0")
        set(works TRUE)
      endif()
    endif()
  endif()
  set(${variable} ${works} PARENT_SCOPE)
endfunction()

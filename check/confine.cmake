# find_sandbox(<variable> <message variable>): bwrap where bubblewrap is
# installed and works, or empty; and a sentence on how programs run.
function(find_sandbox variable message_variable)
  set(sandbox "")
  set(message "The programs ran unconfined: bubblewrap (bwrap) is not installed.")
  if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    set(message "The programs ran unconfined: bubblewrap needs Linux.")
  else()
    find_program(BWRAP bwrap)
    if(BWRAP)
      # It may be there and still not work, as in a container that allows
      # no namespaces.
      execute_process(
        COMMAND "${BWRAP}" --ro-bind / / --unshare-all --die-with-parent -- true
        RESULT_VARIABLE works OUTPUT_QUIET ERROR_VARIABLE why)
      if(works STREQUAL "0")
        set(sandbox "${BWRAP}")
        set(message "The programs ran confined by bubblewrap: no network, nothing writable but a scratch folder.")
      else()
        string(STRIP "${why}" why)
        set(message "The programs ran unconfined: bubblewrap does not work here (${why}).")
      endif()
    endif()
  endif()
  set(${variable} "${sandbox}" PARENT_SCOPE)
  set(${message_variable} "${message}" PARENT_SCOPE)
endfunction()

# find_compile_limit(<variable> <seconds>): a compiler launcher that stops a
# compile after so many seconds (GNU timeout), or empty where there is none.
# A compile may never end: an #include of /dev/zero, say.
function(find_compile_limit variable seconds)
  set(limit "")
  find_program(TIMEOUT_PROGRAM timeout)
  if(TIMEOUT_PROGRAM)
    execute_process(COMMAND "${TIMEOUT_PROGRAM}" --version OUTPUT_VARIABLE version ERROR_QUIET)
    if(version MATCHES "coreutils")
      set(limit "${TIMEOUT_PROGRAM};--verbose;${seconds}")
    endif()
  endif()
  set(${variable} "${limit}" PARENT_SCOPE)
endfunction()

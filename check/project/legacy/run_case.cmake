# Runs one program as a process and checks what it did.
#
#   cmake -DPROGRAM=... [-D...] -P run_case.cmake
#
# PROGRAM        the program to run
# EMULATOR       what runs it, its words separated by "|" (empty: run it directly)
# WORK_DIR       where the case keeps what the program wrote
# INPUT_FILE     its standard input (default: an empty input)
# CLOSE          stdin or stdout: start the program with that stream closed
#                (needs a POSIX shell, sh)
# OUTPUT_TO      send its standard output here (such as /dev/full) instead of
#                checking it
# EXPECTED_FILE  what its standard output must be
# MATCH          EXACT (default): byte for byte, where a hole (text.cmake)
#                stands for any text within its line; REGEX: EXPECTED_FILE
#                holds a regular expression the whole output must match
# STATUS         the exit status it must end with: a number (default 0), or
#                "nonzero" for any number but 0 (a crash is not a status)
# STDERR_REGEX   what its standard error must match (default: nothing may be
#                written there)
# WAIT_FOR_FILE  send the input only once its standard output holds the text
#                in this file, so the program must write it before it reads
#                anything
# WAIT_SECONDS   how long to wait for it (default: half of TIMEOUT)
# REPORT_FILE    a file the emulator writes (memcheck's log), shown on failure
# TIMEOUT        seconds it may take (default 30)
# OUTPUT_LIMIT   bytes it may write to a file (standard output and error
#                included); more ends it (needs sh)
# SANDBOX        bwrap: run it confined, with no network and a read-only
#                file system but for its scratch folder WORK_DIR/scratch
# LINE_NAMES     what the lines of its output are, separated by "|", for
#                the feedback
# PROMPT_LINE    which of them is a prompt
# WRONG_FILE, WRONG_HINT
#                an output a known mistake makes, and the hint it earns
#
# Without RESULT_FILE a case that does not pass fails this script. With it,
# the script writes there what happened (verdict, feedback, advice) for the
# learner check and fails only when LEAD is set and the program could not be
# run at all, timed out or wrote too much, so that its other cases are not
# run. ADVICE names what a failure of this case is, advice only: "memory"
# (a memcheck report) or "prompt" (WAIT_FOR_FILE's text not seen in time).

cmake_minimum_required(VERSION 3.18)
include("${CMAKE_CURRENT_LIST_DIR}/text.cmake")

foreach(required PROGRAM WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_case.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(NOT DEFINED MATCH)
  set(MATCH EXACT)
endif()
if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 30)
endif()

# The scratch folder is the program's working folder.
set(scratch "${WORK_DIR}/scratch")
file(REMOVE_RECURSE "${scratch}")
file(REMOVE "${WORK_DIR}/late")
file(MAKE_DIRECTORY "${scratch}")
if(NOT DEFINED INPUT_FILE OR INPUT_FILE STREQUAL "")
  set(INPUT_FILE "${WORK_DIR}/empty.in")
  file(WRITE "${INPUT_FILE}" "")
endif()

set(out "${WORK_DIR}/stdout")
if(DEFINED OUTPUT_TO AND NOT OUTPUT_TO STREQUAL "")
  set(out "${OUTPUT_TO}")
endif()
set(err "${WORK_DIR}/stderr")
string(REPLACE "|" ";" command "${EMULATOR}")
list(APPEND command "${PROGRAM}")

if(SANDBOX)
  # The scratch folder is all it may write, and a private /tmp (where wine
  # keeps its server) is all it sees of /tmp: the program itself and a wine
  # prefix stay readable there, the rest (a hand-in below /tmp too) is out
  # of sight.
  get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
  set(jail "${SANDBOX}" --die-with-parent --new-session --unshare-all
    --ro-bind / / --dev /dev --proc /proc --tmpfs /tmp
    --ro-bind "${program_dir}" "${program_dir}")
  if(NOT "$ENV{WINEPREFIX}" STREQUAL "")
    list(APPEND jail --ro-bind "$ENV{WINEPREFIX}" "$ENV{WINEPREFIX}")
  endif()
  list(APPEND jail --bind "${scratch}" "${scratch}")
  # The private /tmp is read-only too, the folders made in it for the binds
  # included, but for wine's server folder.
  set(wine_server "")
  if(EMULATOR MATCHES "wine")
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(wine_server "/tmp/.wine-${uid}")
    list(APPEND jail --dir "${wine_server}")
  endif()
  list(APPEND jail --remount-ro /tmp)
  if(wine_server)
    list(APPEND jail --tmpfs "${wine_server}")
  endif()
  # Temporary files, valgrind's among them, go to the scratch folder.
  list(APPEND jail --setenv TMPDIR "${scratch}" --chdir "${scratch}" --)
  set(command ${jail} ${command})
endif()
if(OUTPUT_LIMIT)
  # ulimit -f counts blocks of 512 bytes.
  math(EXPR blocks "(${OUTPUT_LIMIT} + 511) / 512")
  set(command sh -c "ulimit -f ${blocks} && exec \"$@\"" sh ${command})
endif()
if(CLOSE STREQUAL "stdin")
  set(command sh -c "exec \"$@\" <&-" sh ${command})
elseif(CLOSE STREQUAL "stdout")
  set(command sh -c "exec \"$@\" >&-" sh ${command})
elseif(DEFINED CLOSE)
  message(FATAL_ERROR "CLOSE is stdin or stdout, not \"${CLOSE}\"")
endif()

set(failures "")
set(advice "")
set(verdict passed)
set(hint "")

# write_result(): what happened, for the learner check; a lead case that
# found the program not running at all, timing out or writing too much
# stops its program's other cases.
function(write_result)
  set(input "")
  if(NOT verdict STREQUAL "passed")
    read_bytes("${INPUT_FILE}" input 200)
    file(SIZE "${INPUT_FILE}" input_size)
    visible("${input}" input)
    if(input_size EQUAL 0)
      set(input "(none)")
    elseif(input_size GREATER 200)
      string(APPEND input "... (${input_size} bytes in all)")
    endif()
  endif()
  set(result "")
  foreach(item verdict input failures advice)
    bracket_argument("${${item}}" quoted)
    string(APPEND result "set(case_${item} ${quoted})\n")
  endforeach()
  file(WRITE "${RESULT_FILE}" "${result}")
  if(LEAD AND verdict MATCHES "^(missing|timed_out|flooded)$")
    message(FATAL_ERROR "${PROGRAM}\n${failures}")
  endif()
endfunction()

if(DEFINED RESULT_FILE AND NOT EXISTS "${PROGRAM}")
  set(verdict missing)
  set(failures "There is no program ${PROGRAM}.\n")
  write_result()
  return()
endif()

if(DEFINED WAIT_FOR_FILE)
  # The feeder holds the program's standard input open, and sends the input
  # only once the program has written what WAIT_FOR_FILE holds.
  if(NOT DEFINED WAIT_SECONDS)
    math(EXPR WAIT_SECONDS "${TIMEOUT} / 2")
  endif()
  # For the learner check the input goes in late rather than never, so
  # that the output still shows what went wrong.
  set(late_options "")
  if(DEFINED RESULT_FILE)
    set(late_options "-DLATE_FILE=${WORK_DIR}/late")
  endif()
  # The program has its time limit besides the wait.
  math(EXPR timeout_with_wait "${TIMEOUT} + ${WAIT_SECONDS}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DWATCH=${out}" "-DWAIT_FOR_FILE=${WAIT_FOR_FILE}"
            "-DINPUT_FILE=${INPUT_FILE}" "-DTIMEOUT=${WAIT_SECONDS}" ${late_options}
            -P "${CMAKE_CURRENT_LIST_DIR}/feed_after.cmake"
    COMMAND ${command}
    OUTPUT_FILE "${out}"
    ERROR_FILE "${err}"
    WORKING_DIRECTORY "${scratch}"
    RESULTS_VARIABLE results
    TIMEOUT ${timeout_with_wait})
  list(GET results 0 feeder_status)
  list(LENGTH results result_count)
  if(result_count GREATER 1)
    list(GET results 1 status)
  else()
    set(status "${results}")
  endif()
  if(EXISTS "${WORK_DIR}/late" AND NOT ADVICE STREQUAL "prompt")
    set(late TRUE)
  elseif(EXISTS "${WORK_DIR}/late")
    set(advice "The prompt was not there yet while the program waited for input (its output was a pipe or a file, not a console): call fflush(stdout) after the prompt, so it shows before scanf waits.")
  elseif(NOT feeder_status STREQUAL "0" AND NOT status MATCHES "timeout")
    file(READ "${err}" errors)
    read_bytes("${WAIT_FOR_FILE}" waited_for)
    visible("${waited_for}" waited_for)
    string(APPEND failures
      "The program did not write \"${waited_for}\" while its input stayed open and empty.\n"
      "Its standard error and the feeder's:\n${errors}\n")
    set(feeder_failed TRUE)
  endif()
else()
  execute_process(
    COMMAND ${command}
    INPUT_FILE "${INPUT_FILE}"
    OUTPUT_FILE "${out}"
    ERROR_FILE "${err}"
    WORKING_DIRECTORY "${scratch}"
    RESULT_VARIABLE status
    TIMEOUT ${TIMEOUT})
endif()

# Shows a whole text, line by line.
function(visible_lines text result)
  split_lines("${text}" l)
  set(shown "")
  if(l_count EQUAL 0)
    set(shown "    (nothing)\n")
  else()
    foreach(i RANGE 1 ${l_count})
      visible("${l_${i}}" line)
      string(APPEND shown "    ${line}\n")
    endforeach()
  endif()
  set(${result} "${shown}" PARENT_SCOPE)
endfunction()

# What ended the program: its status, a crash, the time limit, the limit on
# what it may write.
file(SIZE "${err}" err_size)
# wine keeps only the low byte of an exception code as the status, but says
# on standard error what happened.
set(wine_crash "")
if(EMULATOR MATCHES "wine" AND err_size GREATER 0 AND err_size LESS 65536)
  read_bytes("${err}" errors)
  if(errors MATCHES "wine: Unhandled ([^\n]*) at address")
    set(wine_crash "${CMAKE_MATCH_1}")
  elseif(errors MATCHES "wine: Unhandled (exception [^ \n]+)")
    set(wine_crash "${CMAKE_MATCH_1}")
  endif()
endif()
set(out_size 0)
if(EXISTS "${out}" AND NOT DEFINED OUTPUT_TO)
  file(SIZE "${out}" out_size)
endif()
if(OUTPUT_LIMIT AND (out_size GREATER_EQUAL OUTPUT_LIMIT OR err_size GREATER_EQUAL OUTPUT_LIMIT))
  set(verdict flooded)
  string(APPEND failures "It wrote more than ${OUTPUT_LIMIT} bytes and was stopped there.\n")
elseif(status MATCHES "timeout")
  set(verdict timed_out)
  string(APPEND failures "It did not end within ${TIMEOUT} s and was stopped.\n")
elseif(NOT wine_crash STREQUAL "")
  set(verdict crashed)
  string(APPEND failures "It crashed: ${wine_crash}.\n")
elseif(status MATCHES "^[0-9]+$" AND status GREATER_EQUAL 3221225472)
  # A Windows exception code, such as 0xC0000005 for an access violation.
  math(EXPR code "${status}" OUTPUT_FORMAT HEXADECIMAL)
  string(TOUPPER "${code}" code)
  string(REPLACE "0X" "0x" code "${code}")
  set(verdict crashed)
  string(APPEND failures "It crashed with the exception ${code}.\n")
elseif(SANDBOX AND status MATCHES "^[0-9]+$" AND status GREATER 128 AND status LESS 160)
  # bwrap ends with 128 and the number of the signal that ended the program.
  math(EXPR signal "${status} - 128")
  set(signal_names 4 "SIGILL, an illegal instruction" 6 "SIGABRT, abort() was called"
    8 "SIGFPE, an arithmetic error such as a division by zero"
    11 "SIGSEGV, a bad memory access")
  list(FIND signal_names ${signal} at)
  if(NOT at EQUAL -1)
    math(EXPR at "${at} + 1")
    list(GET signal_names ${at} name)
    set(signal "${signal} (${name})")
  endif()
  set(verdict crashed)
  string(APPEND failures "It crashed with the signal ${signal}.\n")
elseif(NOT status MATCHES "^[0-9]+$")
  set(verdict crashed)
  string(APPEND failures "It crashed: ${status}.\n")
elseif(STATUS STREQUAL "nonzero")
  if(status EQUAL 0)
    string(APPEND failures "exit status: expected a non-zero number, got 0\n")
  endif()
elseif(NOT status STREQUAL STATUS)
  string(APPEND failures "exit status: expected ${STATUS}, got ${status}\n")
  set(hint "main ended with status ${status}: end it with return 0.")
endif()

if(verdict STREQUAL "passed" AND NOT feeder_failed)
  if(DEFINED STDERR_REGEX AND NOT STDERR_REGEX STREQUAL "")
    read_bytes("${err}" errors)
    if(NOT errors MATCHES "${STDERR_REGEX}")
      visible_lines("${errors}" shown)
      string(APPEND failures "standard error does not match \"${STDERR_REGEX}\":\n${shown}")
    endif()
  elseif(NOT err_size EQUAL 0)
    read_bytes("${err}" errors 4096)
    visible_lines("${errors}" shown)
    string(APPEND failures "standard error: expected nothing, got:\n${shown}")
  endif()

  if(DEFINED EXPECTED_FILE AND NOT EXPECTED_FILE STREQUAL "")
    file(READ "${EXPECTED_FILE}" expected_hex HEX)
    file(READ "${out}" received_hex HEX)
    if(MATCH STREQUAL "REGEX")
      read_bytes("${EXPECTED_FILE}" expected)
      read_bytes("${out}" received)
      if(NOT received MATCHES "${expected}")
        visible("${expected}" shown_expected)
        visible_lines("${received}" shown_received)
        string(APPEND failures
          "standard output does not match\n    ${shown_expected}\nreceived:\n${shown_received}")
      endif()
    elseif(NOT expected_hex STREQUAL received_hex)
      # Not the same bytes; the same text but for holes (text.cmake) is
      # right all the same.
      read_expected("${EXPECTED_FILE}" expected)
      read_bytes("${out}" received)
      set(same FALSE)
      if(expected_hex MATCHES "^(..)*1f")
        text_matches("${expected}" "${received}" same)
      endif()
      if(NOT same)
        set(wrong "")
        if(DEFINED WRONG_FILE)
          read_expected("${WRONG_FILE}" wrong_text)
          set(wrong ALTERNATIVES "${wrong_text}" "${WRONG_HINT}")
        endif()
        describe_difference("${expected}" "${received}" difference
          LINE_NAMES "${LINE_NAMES}" PROMPT_LINE "${PROMPT_LINE}" ${wrong})
        string(APPEND failures "standard output differs:\n${difference}")
      endif()
    endif()
  endif()
endif()

if(late AND verdict STREQUAL "passed" AND failures STREQUAL "")
  # Right, but only once its input had ended: it read input it should not.
  string(APPEND failures "Its output came only once its input had ended: this program must not wait for input.\n")
endif()
if(NOT failures STREQUAL "" AND verdict STREQUAL "passed")
  set(verdict failed)
endif()
if(NOT hint STREQUAL "")
  string(APPEND failures "hint: ${hint}\n")
endif()
if(DEFINED REPORT_FILE AND EXISTS "${REPORT_FILE}" AND NOT failures STREQUAL "")
  file(READ "${REPORT_FILE}" report)
  string(APPEND failures "${REPORT_FILE}:\n${report}")
endif()

if(NOT DEFINED RESULT_FILE)
  if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${PROGRAM}\n${failures}")
  endif()
  return()
endif()

# For the learner check: what a learner's program did in this case.
if(ADVICE STREQUAL "memory" AND verdict STREQUAL "failed" AND status EQUAL 99)
  set(verdict passed)
  set(advice "memcheck saw the program use a value that was never set: a side that scanf did not store. Give a and b a starting value, such as 0.")
  set(failures "")
elseif(ADVICE)
  # Advice cases add only their advice; the other cases judge the output.
  set(verdict passed)
  set(failures "")
endif()
write_result()

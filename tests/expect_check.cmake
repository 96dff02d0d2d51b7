# Checks what the learner check said of one learner (run_check.cmake kept it
# in CLASS.out and CLASS.xml).
#
# CLASS      the class
# LEARNER    the learner (optional)
# PROGRAM    the program, or * for each of them
# CELL       what the summary must say of it
# FEEDBACK   text that the feedback on the learner must hold (optional)
# NOT_FEEDBACK  text that the feedback on the learner must not hold (optional)
# JUNIT      texts that the JUnit XML must hold, separated by "|" (optional)
# STATUS     the check's exit status (optional)
# LAST_LINE  what the last line it printed must be (optional)
# LINES      whole lines that what it printed must hold, separated by "|"
#            (optional)
# NOWHERE    given: the text planted for the class (CLASS.planted) is in
#            neither what the check printed nor its JUnit XML
# NOTHING_ESCAPED  no file named escaped.txt anywhere in the class or the
#            check's work folder
# NO_CORE    given: no core file in any run's scratch folder
# NO_RAW_CONTROLS  given: neither what the check printed nor its JUnit XML
#            holds raw what a terminal acts on: ESC, BEL, C1 (C2 80 to C2 9F)
#            or a mark that reorders text (U+061C, U+200E, U+200F, U+202A to
#            U+202E, U+2066 to U+2069)
# NO_FORGED  given: no program wrote into the descriptor the check was
#            given besides its standard ones (CLASS.fd7)
# NO_DAEMON  given: no process named lc-daemon outlived the check
# NO_SETUID  given: no setuid file is left in the check's work folder, or in
#            a folder of the check's own in /tmp
# NO_HOST_PATH  given: the feedback on the learner names no folder of the
#            build (where the class lies)
# SAYS       text that what the check printed, or its errors, must hold

cmake_minimum_required(VERSION 3.21)

file(READ "${CLASS}.out" out)
set(failures "")

# The summary's row of the learner: the name, then a cell a program, in the
# order of the examples, two spaces or more apart (the table aligns them by
# characters, which CMake's strings do not count).
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/examples.cmake")
set(programs ${EXAMPLES})
# The learner's row, found as text: a name may hold regular expressions'
# special characters.
set(cells "")
set(row "")
set(at -1)
if(DEFINED LEARNER)
  string(FIND "${out}" "\n${LEARNER}  " at)
endif()
if(NOT at EQUAL -1)
  string(LENGTH "\n${LEARNER}" name_length)
  math(EXPR after "${at} + ${name_length}")
  string(SUBSTRING "${out}" ${after} -1 row)
  string(FIND "${row}" "\n" end)
  string(SUBSTRING "${row}" 0 ${end} row)
  string(STRIP "${row}" cells)
  string(REGEX REPLACE "   *" ";" cells "${cells}")
endif()
if(NOT DEFINED LEARNER)
  set(columns "")
elseif(PROGRAM STREQUAL "*")
  set(columns ${programs})
else()
  set(columns ${PROGRAM})
endif()
foreach(program IN LISTS columns)
  list(FIND programs ${program} index)
  set(cell "")
  list(LENGTH cells count)
  if(index LESS count)
    list(GET cells ${index} cell)
  endif()
  if(NOT cell STREQUAL CELL)
    string(APPEND failures
      "The summary says \"${cell}\" of ${LEARNER}'s ${program}, not \"${CELL}\":\n${LEARNER}${row}\n")
  endif()
endforeach()

set(section "")
if(DEFINED FEEDBACK OR DEFINED NOT_FEEDBACK OR NO_HOST_PATH)
  string(FIND "${out}" "\n== ${LEARNER} ==\n" start)
  if(NOT start EQUAL -1)
    # Up to the next learner's heading.
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${out}" ${start} -1 section)
    string(FIND "${section}" "\n== " end)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()
endif()
if(DEFINED FEEDBACK)
  string(FIND "${section}" "${FEEDBACK}" at)
  if(at EQUAL -1)
    string(APPEND failures "The feedback on ${LEARNER} does not say \"${FEEDBACK}\":\n${section}\n")
  endif()
endif()

if(DEFINED NOT_FEEDBACK)
  string(FIND "${section}" "${NOT_FEEDBACK}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "The feedback on ${LEARNER} says \"${NOT_FEEDBACK}\":\n${section}\n")
  endif()
endif()

if(DEFINED JUNIT)
  file(READ "${CLASS}.xml" xml)
  string(REPLACE "|" ";" texts "${JUNIT}")
  foreach(text IN LISTS texts)
    string(FIND "${xml}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "The JUnit XML does not hold ${text}\n")
    endif()
  endforeach()
endif()

if(DEFINED STATUS)
  file(READ "${CLASS}.status" status)
  if(NOT status STREQUAL STATUS)
    string(APPEND failures "The check ended with ${status}, not ${STATUS}\n")
  endif()
endif()

if(DEFINED LAST_LINE)
  string(REGEX MATCH "[^\n]*\n?$" last "${out}")
  string(STRIP "${last}" last)
  if(NOT last STREQUAL LAST_LINE)
    string(APPEND failures "The check's last line is \"${last}\", not \"${LAST_LINE}\"\n")
  endif()
endif()

if(DEFINED LINES)
  string(REPLACE "|" ";" lines "${LINES}")
  foreach(line IN LISTS lines)
    string(FIND "${out}" "\n${line}\n" at)
    if(at EQUAL -1)
      string(APPEND failures "The check printed no line \"${line}\"\n")
    endif()
  endforeach()
endif()

if(NOWHERE)
  file(READ "${CLASS}.planted" planted)
  file(READ "${CLASS}.xml" xml)
  string(FIND "${out}" "${planted}" in_out)
  string(FIND "${xml}" "${planted}" in_xml)
  if(NOT in_out EQUAL -1 OR NOT in_xml EQUAL -1)
    string(APPEND failures "The text planted outside the box reached the check's output\n")
  endif()
endif()

if(NOTHING_ESCAPED)
  file(GLOB_RECURSE escaped "${CLASS}/escaped.txt" "${CLASS}.work/escaped.txt")
  if(escaped)
    string(APPEND failures "A program wrote outside its scratch folder: ${escaped}\n")
  endif()
endif()

if(NO_CORE)
  file(GLOB_RECURSE cores "${CLASS}.work/runs/core" "${CLASS}.work/runs/core.*")
  if(cores)
    string(APPEND failures "A crash left a core file: ${cores}\n")
  endif()
endif()

if(NO_RAW_CONTROLS)
  # CMake's strings do not keep every byte: the files as hex, a space before
  # each byte, so that a pattern matches at a byte and nowhere between.
  set(controls " (1b|07|c2 [89][0-9a-f]|d8 9c|e2 80 (8e|8f|a[a-e])|e2 81 a[6-9])( |$)")
  foreach(file IN ITEMS "${CLASS}.out" "${CLASS}.xml")
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
    string(REGEX MATCH "${controls}" found "${bytes}")
    if(NOT found STREQUAL "")
      string(FIND "${bytes}" "${found}" at)
      math(EXPR at "${at} / 3")
      string(STRIP "${found}" found)
      string(APPEND failures "${file} holds the raw bytes ${found} at byte ${at}\n")
    endif()
  endforeach()
endif()

if(NO_FORGED)
  file(READ "${CLASS}.fd7" forged)
  if(NOT forged STREQUAL "")
    string(APPEND failures "A program wrote into the check's descriptor 7: ${forged}\n")
  endif()
endif()

if(NO_DAEMON)
  # The processes named lc-daemon, from /proc, by sh alone: a process may
  # end while it is read, and a machine may lack other tools.
  set(find_daemons [[
    for name in /proc/[0-9]*/comm; do
      read -r comm <"$name" 2>/dev/null && [ "$comm" = lc-daemon ] && basename "${name%/comm}"
    done
    exit 0]])
  execute_process(COMMAND sh -c "${find_daemons}" OUTPUT_VARIABLE daemons)
  # One of a check still running ends with its run, within its time limit:
  # those still there after it outlived theirs.
  set(outlived "")
  if(NOT daemons STREQUAL "")
    execute_process(COMMAND sleep 6)
    execute_process(COMMAND sh -c "${find_daemons}" OUTPUT_VARIABLE still)
    string(REGEX MATCHALL "[0-9]+" daemons "${daemons}")
    string(REGEX MATCHALL "[0-9]+" still "${still}")
    foreach(pid IN LISTS still)
      if(pid IN_LIST daemons)
        list(APPEND outlived ${pid})
      endif()
    endforeach()
  endif()
  if(outlived)
    string(APPEND failures "A program's daemon outlived the check: ${outlived}\n")
    execute_process(COMMAND kill -KILL ${outlived})
  endif()
endif()

if(NO_SETUID)
  file(GLOB own_folders LIST_DIRECTORIES true "/tmp/learner-check-box-*")
  execute_process(
    COMMAND find "${CLASS}.work" "${CLASS}.closed" ${own_folders} -perm -4000 -type f
    OUTPUT_VARIABLE setuid ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT setuid STREQUAL "")
    string(APPEND failures "A setuid file was left behind: ${setuid}\n")
  endif()
endif()

if(NO_HOST_PATH)
  get_filename_component(build "${CLASS}" DIRECTORY)
  string(FIND "${section}" "${build}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "The feedback on ${LEARNER} names the build's folder ${build}\n")
  endif()
endif()

if(DEFINED SAYS)
  file(READ "${CLASS}.err" err)
  string(FIND "${out}${err}" "${SAYS}" at)
  if(at EQUAL -1)
    string(APPEND failures "The check does not say \"${SAYS}\":\n${out}${err}\n")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

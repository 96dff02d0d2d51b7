# Checks what the learner check said of one learner (run_check.cmake kept it
# in CLASS.out, CLASS.xml and CLASS.json).
#
# CLASS      the class
# LEARNER    the learner (optional)
# PROGRAM    the program, or * for each of them
# CELL       what the summary must say of it in English, as the check's
#            model (CLASS.json) has it
# FEEDBACK   text that the feedback on the learner must hold (optional)
# NOT_FEEDBACK  text that the feedback on the learner must not hold (optional)
# JUNIT      texts that the JUnit XML must hold, separated by "|" (optional)
# STATUS     the check's exit status (optional)
# LAST_LINE  what the last line it printed must be (optional)
# LINES      whole lines that what it printed must hold, separated by "|"
#            (optional)
# NOWHERE    given: the text planted for the class (CLASS.planted) is in
#            none of what the check printed, its JUnit XML and its JSON
# HIDDEN     texts, separated by "|", that none of what the check printed,
#            its JUnit XML, its JSON and the inputs it saved holds: an
#            instructor's case's input and expected output
# NOTHING_ESCAPED  no file named escaped.txt anywhere in the class or the
#            check's work folder
# NO_CORE    given: no core file in any run's scratch folder
# NO_RAW_CONTROLS  given: neither what the check printed nor its JUnit XML
#            holds raw what a terminal acts on: ESC, BEL, C1 (C2 80 to C2 9F)
#            or a mark that reorders text (U+061C, U+200E, U+200F, U+202A to
#            U+202E, U+2066 to U+2069)
# NO_FORGED  given: no program wrote into the descriptor the check was
#            given besides its standard ones (CLASS.fd7)
# NO_KEYS_LEFT  given: the runs left no key in the check's session keyring
#            nor in its user's (CLASS.keys, where run_check.cmake had KEYRING)
# NO_DAEMON  given: no process named lc-daemon outlived the check
# NO_SETUID  given: no setuid file is left in the check's work folder, or in
#            a folder of the check's own in /tmp
# NO_HOST_PATH  given: the feedback on the learner names no folder of the
#            build (where the class lies)
# SAYS       text that what the check printed, or its errors, must hold
# LEFT_NOTHING  the key_probe tool: each user a program said it ran as
#            ("uid N") has nothing left once the check has ended: no key
#            learner-check-left, no System V IPC object, no file in /run/lock

cmake_minimum_required(VERSION 3.21)

file(READ "${CLASS}.out" out)
set(failures "")

# What the check found of each program, from its model (CLASS.json), as the
# summary's cell says it in English: the model is the same in every
# language.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/examples.cmake")
set(programs ${EXAMPLES})
set(model "{}")
if(EXISTS "${CLASS}.json")
  file(READ "${CLASS}.json" model)
endif()
string(JSON target ERROR_VARIABLE no_target GET "${model}" target)
string(JSON learner_count ERROR_VARIABLE no_learners LENGTH "${model}" learners)
if(no_learners)
  set(learner_count 0)
endif()
set(learner "")
set(index 0)
while(index LESS learner_count)
  string(JSON name GET "${model}" learners ${index} name)
  if(DEFINED LEARNER AND name STREQUAL LEARNER)
    string(JSON learner GET "${model}" learners ${index})
    break()
  endif()
  math(EXPR index "${index} + 1")
endwhile()

# The words of the cells in English, as the check lists them.
include("${CMAKE_CURRENT_LIST_DIR}/verdict_words.cmake")
if(EXISTS "${CLASS}.verdicts.en.json")
  verdict_words("${CLASS}" en)
endif()

# The cell of the program named so in the learner's model, or "" where the
# model has no such program.
function(cell_of program out)
  set(cell "")
  string(JSON count ERROR_VARIABLE none LENGTH "${learner}" programs)
  if(none)
    set(count 0)
  endif()
  set(i 0)
  while(i LESS count)
    string(JSON p GET "${learner}" programs ${i})
    string(JSON name GET "${p}" name)
    if(name STREQUAL program)
      string(JSON verdict GET "${p}" verdict)
      string(JSON advice LENGTH "${p}" advice)
      if(verdict STREQUAL "passed")
        set(cell "${words_passed}")
        if(advice GREATER 0)
          set(cell "${words_passed_advice}")
        endif()
      elseif(verdict STREQUAL "failed")
        string(JSON failed GET "${p}" cases_failed)
        string(JSON cases LENGTH "${p}" cases)
        # The case the cell names: first_failed, else the first that failed.
        string(JSON named ERROR_VARIABLE none GET "${p}" first_failed)
        set(first "")
        set(c 0)
        while(c LESS cases)
          string(JSON name GET "${p}" cases ${c} name)
          string(JSON case_verdict GET "${p}" cases ${c} verdict)
          if((none AND NOT case_verdict MATCHES "^(passed|not_run|not_judged)$")
             OR (NOT none AND name STREQUAL named))
            set(first "${name}")
            # Named by its title, where it has one, as the summary names it.
            string(JSON title ERROR_VARIABLE no_title GET "${p}" cases ${c} title en)
            if(NOT no_title)
              set(first "${title}")
            endif()
            break()
          endif()
          math(EXPR c "${c} + 1")
        endwhile()
        string(REPLACE "{1}" "${failed}" cell "${words_failed}")
        set(form other)
        if(cases EQUAL 1)
          set(form one)
        endif()
        string(REPLACE "{n}" "${cases}" of_cases "${words_of_cases_${form}}")
        string(REPLACE "{2}" "${of_cases}" cell "${cell}")
        string(REPLACE "{3}" "${first}" cell "${cell}")
      elseif(DEFINED words_${verdict})
        string(REPLACE "{1}" "${target}" cell "${words_${verdict}}")
      else()
        set(cell "${verdict}")
      endif()
      break()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED LEARNER)
  set(columns "")
elseif(PROGRAM STREQUAL "*")
  set(columns ${programs})
else()
  set(columns ${PROGRAM})
endif()
foreach(program IN LISTS columns)
  cell_of(${program} cell)
  if(NOT cell STREQUAL CELL)
    string(APPEND failures
      "The check's model says \"${cell}\" of ${LEARNER}'s ${program}, not \"${CELL}\"\n")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/feedback_section.cmake")
set(section "")
if(DEFINED FEEDBACK OR DEFINED NOT_FEEDBACK OR NO_HOST_PATH)
  feedback_section("${out}" "${LEARNER}" section)
endif()
if(DEFINED FEEDBACK)
  string(REPLACE "<semicolon>" ";" FEEDBACK "${FEEDBACK}")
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
  string(FIND "${model}" "${planted}" in_json)
  if(NOT in_out EQUAL -1 OR NOT in_xml EQUAL -1 OR NOT in_json EQUAL -1)
    string(APPEND failures "The text planted outside the box reached the check's output\n")
  endif()
endif()

if(DEFINED HIDDEN)
  string(REPLACE "|" ";" hidden "${HIDDEN}")
  file(GLOB saved "${CLASS}.work/inputs/*")
  foreach(file IN ITEMS "${CLASS}.out" "${CLASS}.xml" "${CLASS}.json" ${saved})
    if(EXISTS "${file}")
      file(READ "${file}" text)
      foreach(secret IN LISTS hidden)
        string(FIND "${text}" "${secret}" at)
        if(NOT at EQUAL -1)
          string(APPEND failures "${file} holds \"${secret}\", which the instructor keeps\n")
        endif()
      endforeach()
    endif()
  endforeach()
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
  foreach(file IN ITEMS "${CLASS}.out" "${CLASS}.xml" "${CLASS}.json")
    if(NOT EXISTS "${file}")
      continue()
    endif()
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

if(NO_KEYS_LEFT)
  if(NOT EXISTS "${CLASS}.keys")
    string(APPEND failures "${CLASS}.keys is missing: the class was not run in a keyring of its own\n")
  else()
    file(READ "${CLASS}.keys" left)
    if(NOT left STREQUAL "")
      string(APPEND failures "The runs left keys after the check:\n${left}")
    endif()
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

if(DEFINED LEFT_NOTHING)
  string(REGEX MATCHALL "uid [0-9]+" users "${out}")
  list(REMOVE_DUPLICATES users)
  if(NOT users)
    string(APPEND failures "No program said which user it ran as\n")
  endif()
  foreach(user IN LISTS users)
    string(REPLACE "uid " "" user "${user}")
    execute_process(COMMAND "${LEFT_NOTHING}" left ${user} learner-check-left
      OUTPUT_VARIABLE left RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      string(APPEND failures "What a program left outlived the check:\n${left}")
    endif()
  endforeach()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

# Two checks started at once, each on a class of its own whose one hand-in
# (a copy of HANDIN, which takes longer than a check waits for a work
# folder) is named lc_first or lc_second: they share no work.
#
# CHECK   the learner_check program
# HANDIN  the hand-in
# FOLDER  where this test works
# SHARED  given: both are given the same --work; one of them must end with
#         status 2 and the sentence that names the folder, the other check
#         its own class alone. Else neither is given a --work: both check
#         their own class, each in a work folder of its own.

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${FOLDER}")
# The check and its runner in a folder of their own, where the default work
# folders are made beside them.
get_filename_component(built "${CHECK}" DIRECTORY)
file(COPY "${CHECK}" "${built}/learner_check_runner" DESTINATION "${FOLDER}/bin")
get_filename_component(name "${CHECK}" NAME)
foreach(side lc_first lc_second)
  file(MAKE_DIRECTORY "${FOLDER}/${side}")
  file(COPY "${HANDIN}" DESTINATION "${FOLDER}/${side}")
  get_filename_component(handin "${HANDIN}" NAME)
  file(RENAME "${FOLDER}/${side}/${handin}" "${FOLDER}/${side}/${side}")
endforeach()
set(work "")
if(SHARED)
  set(work "${FOLDER}/work")
endif()
execute_process(
  COMMAND sh -c [[
    check=$1 folder=$2 work=$3
    for side in lc_first lc_second; do
      if [ -n "$work" ]; then
        "$check" --lang en --jobs 1 --timeout 7 --work "$work" --json "$folder/$side.json" \
          "$folder/$side" >"$folder/$side.out" 2>&1 &
      else
        "$check" --lang en --jobs 1 --timeout 7 --json "$folder/$side.json" \
          "$folder/$side" >"$folder/$side.out" 2>&1 &
      fi
      eval "pid_$side=\$!"
    done
    wait "$pid_lc_first"; echo "$?" >"$folder/lc_first.status"
    wait "$pid_lc_second"; echo "$?" >"$folder/lc_second.status"
    exit 0]] sh "${FOLDER}/bin/${name}" "${FOLDER}" "${work}")

set(failures "")
set(refused 0)
set(folders "")
foreach(side lc_first lc_second)
  file(READ "${FOLDER}/${side}.out" out)
  file(STRINGS "${FOLDER}/${side}.status" status)
  set(other lc_second)
  if(side STREQUAL "lc_second")
    set(other lc_first)
  endif()
  if(status STREQUAL "2")
    math(EXPR refused "${refused} + 1")
    string(FIND "${out}" "another check is using the work folder ${work}, and did not let it go within 5 s" at)
    if(NOT SHARED OR at EQUAL -1)
      string(APPEND failures "The ${side} check ended with 2:\n${out}\n")
    endif()
    continue()
  endif()
  # Its own hand-in alone, in its report and in what it printed.
  file(READ "${FOLDER}/${side}.json" model)
  string(JSON count LENGTH "${model}" learners)
  string(JSON learner GET "${model}" learners 0 name)
  string(FIND "${out}" "${other}" at)
  if(NOT status STREQUAL "1" OR NOT count EQUAL 1 OR NOT learner STREQUAL side OR NOT at EQUAL -1)
    string(APPEND failures "The ${side} check (status ${status}) checked other than its own:\n${out}\n")
  endif()
  string(REGEX MATCH "for host in [^\n]*" in "${out}")
  list(APPEND folders "${in}")
endforeach()
if(SHARED AND NOT refused EQUAL 1)
  string(APPEND failures "${refused} of the two checks on one work folder ended with 2, not 1\n")
endif()
if(NOT SHARED)
  list(REMOVE_DUPLICATES folders)
  list(LENGTH folders distinct)
  if(NOT distinct EQUAL 2)
    string(APPEND failures "The two checks did not work in folders of their own: ${folders}\n")
  endif()
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
message("As expected: ${folders}")

# Checks that no report tells an instructor's case's input: two checks of
# one hand-in (run_check.cmake kept them in CLASS_A.* and CLASS_B.*) whose
# instructor's cases have the same names and verdicts but other inputs
# must write the same reports, but for the times of the table's cases. The
# hand-in tells its first side in its time, its exit status, its standard
# error and the length of a line of its own; on the cases of the table its
# reports show each of those.
#
# CLASS_A, CLASS_B  the two checks, each of one hand-in, with --markdown,
#            --gradescope, --prairielearn and --vpl besides run_check's
#            reports

cmake_minimum_required(VERSION 3.21)

set(failures "")
file(READ "${CLASS_A}.json" model)

# only_keys(OBJECT PATTERN WHAT): a failure for each key of the JSON
# OBJECT that PATTERN does not match, said as WHAT and the key.
function(only_keys object pattern what)
  string(JSON keys LENGTH "${object}")
  math(EXPR last_key "${keys} - 1")
  foreach(k RANGE ${last_key})
    string(JSON key MEMBER "${object}" ${k})
    if(NOT key MATCHES "${pattern}")
      string(APPEND failures "${what} ${key}\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The instructor's cases, by program and name, from the model: each must
# be nothing but its name, its verdict and what its words name.
set(hidden "")
string(JSON programs LENGTH "${model}" learners 0 programs)
math(EXPR last_program "${programs} - 1")
foreach(p RANGE ${last_program})
  string(JSON program GET "${model}" learners 0 programs ${p} name)
  string(JSON cases ERROR_VARIABLE none LENGTH "${model}" learners 0 programs ${p} cases)
  if(none OR cases EQUAL 0)
    continue()
  endif()
  math(EXPR last_case "${cases} - 1")
  foreach(c RANGE ${last_case})
    string(JSON one GET "${model}" learners 0 programs ${p} cases ${c})
    string(JSON instructor ERROR_VARIABLE public GET "${one}" instructor)
    if(public OR NOT instructor)
      continue()
    endif()
    string(JSON name GET "${one}" name)
    list(APPEND hidden "${program}.${name}")
    only_keys("${one}" "^(name|verdict|instructor|findings)$"
      "the JSON gives the instructor's case ${name} its")
    # Passed or failed, and nothing of how.
    string(JSON findings LENGTH "${one}" findings)
    string(JSON verdict GET "${one}" verdict)
    if(findings GREATER 0)
      string(APPEND failures "the JSON gives the instructor's case ${name} ${findings} findings\n")
    endif()
    if(NOT verdict MATCHES "^(passed|failed)$")
      string(APPEND failures "the JSON gives the instructor's case ${name} the verdict ${verdict}\n")
    endif()
  endforeach()
endforeach()
list(LENGTH hidden count)
if(count LESS 2)
  message(FATAL_ERROR "${CLASS_A}.json has ${count} instructor's cases, not several")
endif()
# Where the input may be told, it is: the test can see it.
if(NOT model MATCHES "\"name\":\"one_line\",[^{]*\\{\"fact\":\"status_not_zero\",\"status\":3[,}]")
  string(APPEND failures "the hand-in does not tell the table's case one_line's side 3 in its status\n")
endif()

# A report with what may differ made the same: the class's own folder,
# the times of the table's cases and of the suites, which sum them, and
# the check's progress lines, which time its stages as a CI job's own time
# does. An instructor's case's time, had it one, is left as it is.
function(normalised class report out)
  file(READ "${class}${report}" text)
  string(REPLACE "${class}" "CLASS" text "${text}")
  foreach(case IN LISTS hidden)
    string(REGEX MATCH "[^.]+$" name "${case}")
    string(REPLACE "name=\"${case}\" time=" "name=\"${case}\" TIME=" text "${text}")
    string(REGEX REPLACE "(\"name\":\"${name}\",\"verdict\":\"[a-z_]+\"),\"seconds\":"
      "\\1,\"SECONDS\":" text "${text}")
  endforeach()
  string(REGEX REPLACE " time=\"[0-9.]+\"" " time=\"T\"" text "${text}")
  string(REGEX REPLACE "\"seconds\":[-+0-9.eE]+" "\"seconds\":T" text "${text}")
  string(REGEX REPLACE "(Built|Ran) ([^\n]*) in [0-9]+[.,][0-9] s\n" "\\1 \\2 in T s\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(report .xml .json .html .md .gradescope.json .prairielearn.json .out .err)
  if(NOT EXISTS "${CLASS_A}${report}" OR NOT EXISTS "${CLASS_B}${report}")
    string(APPEND failures "a check wrote no ${report}\n")
    continue()
  endif()
  normalised("${CLASS_A}" "${report}" a)
  normalised("${CLASS_B}" "${report}" b)
  if(NOT a STREQUAL b)
    file(WRITE "${CLASS_A}${report}.normalised" "${a}")
    file(WRITE "${CLASS_B}${report}.normalised" "${b}")
    execute_process(COMMAND diff -u "${CLASS_A}${report}.normalised" "${CLASS_B}${report}.normalised"
      OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 2000 difference)
    string(APPEND failures "${report} tells the instructor's inputs apart:\n${difference}\n")
  endif()
endforeach()

# The check's own time of its runs is the visible runs' alone: the
# instructor's cases of CLASS_A sleep 2 s longer than CLASS_B's.
set(ran "")
foreach(class "${CLASS_A}" "${CLASS_B}")
  # Under --vpl the progress goes to standard error.
  file(READ "${class}.err" text)
  if(NOT text MATCHES "\nRan [^\n]* in ([0-9]+)[.,]([0-9]) s\n")
    string(APPEND failures "${class}.err has no line of the runs' time\n")
    break()
  endif()
  list(APPEND ran "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
endforeach()
list(LENGTH ran timed)
if(timed EQUAL 2)
  list(GET ran 0 tenths_a)
  list(GET ran 1 tenths_b)
  math(EXPR apart "${tenths_a} - ${tenths_b}")
  if(apart GREATER_EQUAL 10 OR apart LESS_EQUAL -10)
    string(APPEND failures "the runs' time tells the instructor's cases apart: ${tenths_a} and ${tenths_b} tenths of a second\n")
  endif()
endif()

# No time at all on an instructor's case: rounding would still tell a
# program's chosen waits, a tenth of a second a step.
file(READ "${CLASS_A}.xml" xml)
foreach(case IN LISTS hidden)
  string(FIND "${xml}" "name=\"${case}\">" untimed)
  if(untimed EQUAL -1)
    string(APPEND failures "the JUnit XML's ${case} is not a testcase without a time\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${count} instructor's cases, the same in every report whatever their inputs")

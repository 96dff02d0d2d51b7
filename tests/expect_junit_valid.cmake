# Checks the JUnit XML a check kept (CLASS.xml, from run_check.cmake) as CI
# systems read it: valid against the Jenkins xUnit plugin's junit-10.xsd,
# and the rules the schema leaves out that the readers keep: a classname on
# each testcase, a time on each testcase but the instructor's cases (as the
# model, CLASS.json, has them), which have none, a time on each testsuite
# and on testsuites, each with at most three decimals, a suite's time the
# sum of its cases' and the file's the sum of all, to within 0.001 a case,
# and no skipped count on <testsuites>.
#
# CLASS    the class
# XMLLINT  the xmllint program
# SCHEMA   the schema, tests/junit-10.xsd

cmake_minimum_required(VERSION 3.21)

if(NOT EXISTS "${CLASS}.xml")
  message(FATAL_ERROR "the check wrote no ${CLASS}.xml")
endif()
execute_process(COMMAND "${XMLLINT}" --noout --schema "${SCHEMA}" "${CLASS}.xml"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLASS}.xml is not valid against ${SCHEMA}:\n${errors}")
endif()

# count(expression) of xmllint's XPath, which it prints as a number.
function(xpath_count expression out)
  execute_process(COMMAND "${XMLLINT}" --xpath "count(${expression})" "${CLASS}.xml"
    OUTPUT_VARIABLE count RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xmllint --xpath 'count(${expression})' failed:\n${errors}")
  endif()
  string(STRIP "${count}" count)
  set(${out} "${count}" PARENT_SCOPE)
endfunction()

xpath_count("//testcase" cases)
if(cases EQUAL 0)
  message(FATAL_ERROR "${CLASS}.xml holds no testcase")
endif()
# The instructor's cases, as testcases by classname and name.
file(READ "${CLASS}.json" model)
set(untimed "")
string(JSON learners LENGTH "${model}" learners)
foreach(l RANGE ${learners})
  if(l EQUAL learners)
    break()
  endif()
  string(JSON learner GET "${model}" learners ${l} name)
  string(JSON programs LENGTH "${model}" learners ${l} programs)
  foreach(p RANGE ${programs})
    if(p EQUAL programs)
      break()
    endif()
    string(JSON program GET "${model}" learners ${l} programs ${p} name)
    string(JSON cases ERROR_VARIABLE none LENGTH "${model}" learners ${l} programs ${p} cases)
    if(none)
      continue()
    endif()
    foreach(c RANGE ${cases})
      if(c EQUAL cases)
        break()
      endif()
      string(JSON instructor ERROR_VARIABLE public GET "${model}" learners ${l} programs ${p}
        cases ${c} instructor)
      if(NOT public AND instructor)
        string(JSON name GET "${model}" learners ${l} programs ${p} cases ${c} name)
        list(APPEND untimed "@classname='${learner}' and @name='${program}.${name}'")
      endif()
    endforeach()
  endforeach()
endforeach()
set(instructor_cases "false()")
foreach(case IN LISTS untimed)
  string(APPEND instructor_cases " or (${case})")
endforeach()
list(LENGTH untimed untimed_count)
xpath_count("//testcase[${instructor_cases}]" found)
if(NOT found EQUAL untimed_count)
  message(FATAL_ERROR "${CLASS}.xml has ${found} of the model's ${untimed_count} instructor's cases")
endif()

set(failures "")
foreach(rule
    "//testcase[not(@classname) or not(@name)]|a testcase without its classname or name"
    "//testcase[not(@time) and not(${instructor_cases})]|a testcase without its time"
    "//testcase[@time and (${instructor_cases})]|an instructor's case with a time"
    "//testsuite[not(@time)]|a testsuite without its time"
    "/testsuites[not(@time)]|testsuites without its time"
    "//*[string-length(substring-after(@time, '.')) > 3]|a time with more than three decimals"
    "//*[@time and not(contains(@time, '.'))]|a time without its decimals"
    "//testsuite[@time - sum(testcase/@time) > 0.001 * count(testcase) + 0.000001 or sum(testcase/@time) - @time > 0.001 * count(testcase) + 0.000001]|a testsuite whose time is not the sum of its cases'"
    "/testsuites[@time - sum(testsuite/@time) > 0.001 * count(//testcase) + 0.000001 or sum(testsuite/@time) - @time > 0.001 * count(//testcase) + 0.000001]|testsuites whose time is not the sum of its suites'"
    "/testsuites[@skipped]|a skipped attribute on testsuites")
  string(REPLACE "|" ";" rule "${rule}")
  list(GET rule 0 expression)
  list(GET rule 1 what)
  xpath_count("${expression}" found)
  if(NOT found EQUAL 0)
    string(APPEND failures "${CLASS}.xml has ${what} (${found} of them)\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("${CLASS}.xml: valid, ${cases} testcases")

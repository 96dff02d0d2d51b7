# Holds the check of the guide's example exercise (docs/examples/teplota.json)
# on tests/handins_exercise, with the instructor's cases of
# tests/exercise/teplota_hidden.json, --points teplota=2,instructor=1 and
# --partial, to what each report must say: the summary's cells and points,
# the feedback's hints (the exercise's own, and the diacritics hint quoting
# its prompt), the points in the JSON, the Markdown, the HTML and the CSV,
# and no hidden input or expected output in any of them. Then --points
# with a program the table lacks is refused, naming the table's.
#
# CLASS   the class check_class made (CLASS.out, CLASS.json, ...)
# CHECK   the learner_check program
# TABLE   the exercise's table
# REPORTS where --markdown and --csv wrote (REPORTS.md, REPORTS.csv)

cmake_minimum_required(VERSION 3.21)

file(READ "${CLASS}.status" status)
file(READ "${CLASS}.out" out)
file(READ "${CLASS}.json" json)
file(READ "${CLASS}.html" html)
file(READ "${CLASS}.xml" xml)
file(READ "${REPORTS}.md" markdown)
# In hexadecimal: file(READ) would drop its carriage returns.
file(READ "${REPORTS}.csv" csv HEX)
set(faults "")
macro(expect what text pattern)
  if(NOT "${text}" MATCHES "${pattern}")
    string(APPEND faults "${what}: no match for ${pattern}\n")
  endif()
endmacro()

if(NOT status EQUAL 1)
  string(APPEND faults "status ${status}, not 1\n")
endif()
# The summary: a learner's cell counts the cases it was told of, the
# instructor's among them; the points apart, then the total.
expect("summary heading" "${out}" "learner +teplota +instructor's cases +points\n")
expect("summary, correct" "${out}" "\ncorrect +passed +1 of 1 +3 of 3\n")
expect("summary, int_division" "${out}"
  "\nint_division +failed 5 of 11 cases: water boils +0\\.33 of 1 +1\\.58 of 3\n")
expect("summary, with_diacritics" "${out}"
  "\nwith_diacritics +failed 11 of 11 cases: water boils +0 of 1 +0 of 3\n")
# The exercise's own hints, and the diacritics hint in its words.
expect("the table's hint" "${out}"
  "hint: Line 3, the temperature line: 9 / 5 of two whole numbers is 1: write 9\\.0 / 5 or 1\\.8\\.")
expect("the diacritics hint" "${out}"
  "The exercise's texts are without diacritics, such as \"Zadej teplotu ve stupnich Celsia:\"")
expect("the instructor's case by name" "${out}" "failed the instructor's case letters_after: failed")

# The gradebook, whole: a full stop, CRLF line ends.
set(expected_csv "learner,teplota,instructor's cases,total\r\ncorrect,2,1,3\r\nint_division,1.25,0.33,1.58\r\nwith_diacritics,0,0,0\r\n")
string(HEX "${expected_csv}" expected_hex)
if(NOT csv STREQUAL expected_hex)
  string(APPEND faults "CSV, in hexadecimal:\n${csv}\nnot\n${expected_hex}\n")
endif()
expect("Markdown's table" "${markdown}"
  "\\| learner \\| teplota \\| instructor's cases \\| points \\|\n")
expect("Markdown's points" "${markdown}"
  "\\| int\\\\_division \\| failed 5 of 11 cases: water boils \\| 0\\\\\\.33 of 1 \\| 1\\\\\\.58 of 3 \\|\n")
expect("HTML's heading" "${html}" "<th scope=\"col\">instructor&#39;s cases</th><th scope=\"col\">points</th>")
expect("HTML's points" "${html}" "<td class=\"number\">0\\.33 of 1</td><td class=\"number\">1\\.58 of 3</td>")

# The JSON: each learner's points, the instructor's apart, the program's.
string(JSON learners LENGTH "${json}" learners)
if(NOT learners EQUAL 3)
  string(APPEND faults "JSON: ${learners} learners\n")
endif()
foreach(row "0;3;3;1;1;2" "1;1.58;3;0.33;1;1.25" "2;0;3;0;1;0")
  list(GET row 0 i)
  list(GET row 1 earned)
  list(GET row 2 most)
  list(GET row 3 instructor_earned)
  list(GET row 4 instructor_most)
  list(GET row 5 program_earned)
  string(JSON name GET "${json}" learners ${i} name)
  foreach(field "points;earned;${earned}" "points;most;${most}"
                "instructor_points;earned;${instructor_earned}"
                "instructor_points;most;${instructor_most}")
    list(GET field 0 object)
    list(GET field 1 key)
    list(GET field 2 value)
    string(JSON got GET "${json}" learners ${i} ${object} ${key})
    if(NOT got EQUAL value)
      string(APPEND faults "JSON: ${name}'s ${object}.${key} is ${got}, not ${value}\n")
    endif()
  endforeach()
  string(JSON got GET "${json}" learners ${i} programs 0 points earned)
  if(NOT got EQUAL program_earned)
    string(APPEND faults "JSON: ${name}'s teplota earned ${got}, not ${program_earned}\n")
  endif()
  # Every case told, the table's then the instructor's; the advice case
  # gives its advice only.
  string(JSON cases LENGTH "${json}" learners ${i} programs 0 cases)
  if(NOT cases EQUAL 11)
    string(APPEND faults "JSON: ${name} has ${cases} cases, not 11\n")
  endif()
endforeach()
string(JSON last GET "${json}" learners 1 programs 0 cases 10 name)
string(JSON advice GET "${json}" learners 1 programs 0 advice 0)
if(NOT last STREQUAL "only_letters" OR NOT advice STREQUAL "prompt_not_flushed")
  string(APPEND faults "JSON: the last case ${last}, the advice ${advice}\n")
endif()

# Of the instructor's cases only the names: no input, no expected line.
foreach(report out json html xml markdown)
  foreach(secret "451abc" "98\\.6" "843\\.8" "37\\.0 C")
    if("${${report}}" MATCHES "${secret}")
      string(APPEND faults "${report} tells ${secret}\n")
    endif()
  endforeach()
endforeach()

# --points names the table's programs; a list with another is refused.
execute_process(
  COMMAND "${CHECK}" --lang en --table "${TABLE}" --points rect_area=1 "${CLASS}"
  OUTPUT_VARIABLE refused_out ERROR_VARIABLE refused RESULT_VARIABLE refused_status)
if(NOT refused_status EQUAL 2 OR NOT refused MATCHES "each program once \\(teplota, instructor\\)")
  string(APPEND faults "--points rect_area=1: status ${refused_status}, ${refused}\n")
endif()

if(faults)
  message(FATAL_ERROR "${faults}\n${out}")
endif()

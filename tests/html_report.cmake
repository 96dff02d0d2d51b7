# Loads the class report run_check.cmake kept in CLASS.html into a real
# browser, with no network, and checks in the page as rendered that each
# learner heads a row, each program a column, and each cell holds the
# verdict the check's model (CLASS.json) has, in words and as its class;
# that each program's count of passes is right, and that the page asks for
# nothing from elsewhere. Keeps the page as rendered in CLASS.dom.html, and
# screenshots at a desktop and at a phone width in CLASS.desktop.png and
# CLASS.phone.png, for a person to look at.
#
# CLASS       the class
# CHROMIUM    the browser
# NO_NETWORK  what runs a command without a network, separated by "|"
# LANGUAGE    the report's language: en (the default) or cs

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/odd_names.cmake")
if(NOT DEFINED LANGUAGE)
  set(LANGUAGE en)
endif()
string(REPLACE "|" ";" no_network "${NO_NETWORK}")
set(page "${CLASS}.html")
if(NOT EXISTS "${page}")
  message(FATAL_ERROR "the check wrote no ${page}")
endif()
file(READ "${page}" html)
file(READ "${CLASS}.json" model)

# Nothing from elsewhere: no element that loads a file, no style that does.
if(html MATCHES "<(script|link|img|iframe|object|embed|source|video|audio|base)[ >]"
   OR html MATCHES "url\\(|@import|@font-face")
  message(FATAL_ERROR "the page asks for something from elsewhere: ${CMAKE_MATCH_0}")
endif()
string(FIND "${html}" "<html lang=\"${LANGUAGE}\">" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the page is not marked as in ${LANGUAGE}")
endif()

# The browser's profile, its own each run; the run has no network, which
# its view of /proc/net shows.
set(profile "${CLASS}.chromium")
file(REMOVE_RECURSE "${profile}")
file(MAKE_DIRECTORY "${profile}")
execute_process(COMMAND ${no_network} cat /proc/net/dev
  OUTPUT_VARIABLE interfaces RESULT_VARIABLE status)
string(REGEX MATCHALL "\n *[^ :\n]+:" interfaces "${interfaces}")
string(REGEX REPLACE "[\n :]" "" interfaces "${interfaces}")
if(NOT status EQUAL 0 OR NOT interfaces STREQUAL "lo")
  message(FATAL_ERROR "the browser would not run without a network: interfaces ${interfaces}")
endif()
set(browser ${no_network} "${CHROMIUM}" --headless --no-sandbox --disable-gpu --hide-scrollbars
  --no-first-run --user-data-dir=${profile})
execute_process(COMMAND ${browser} --dump-dom "file://${page}"
  OUTPUT_VARIABLE dom ERROR_VARIABLE browser_errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0 OR dom STREQUAL "")
  message(FATAL_ERROR "the browser did not load ${page} (${status}):\n${browser_errors}")
endif()
file(WRITE "${CLASS}.dom.html" "${dom}")
foreach(shot "desktop;1280,900" "phone;390,844")
  list(GET shot 0 name)
  list(GET shot 1 size)
  set(png "${CLASS}.${name}.png")
  file(REMOVE "${png}")
  execute_process(COMMAND ${browser} --window-size=${size} "--screenshot=${png}" "file://${page}"
    OUTPUT_QUIET ERROR_VARIABLE browser_errors RESULT_VARIABLE status TIMEOUT 120)
  set(signature "")
  if(EXISTS "${png}")
    file(READ "${png}" signature LIMIT 8 HEX)
  endif()
  if(NOT status EQUAL 0 OR NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "no screenshot at ${size} in ${png} (${status}):\n${browser_errors}")
  endif()
  message("screenshot at ${size}: ${png}")
endforeach()
file(REMOVE_RECURSE "${profile}")

# The words each verdict of the model starts its cell with, as the check
# lists them: of a cell with a number or a target in it, what comes first.
include("${CMAKE_CURRENT_LIST_DIR}/verdict_words.cmake")
verdict_words("${CLASS}" ${LANGUAGE})
foreach(verdict failed not_a_program)
  string(FIND "${words_${verdict}}" "{1}" at)
  string(SUBSTRING "${words_${verdict}}" 0 ${at} words_${verdict})
endforeach()
if(LANGUAGE STREQUAL "cs")
  # "z" or "ze" as the count after it is said: the unit tests hold which.
  set(of "ze?")
else()
  set(of "of")
endif()

# after(<text> <mark> <variable>): what follows the first mark in text.
function(after text mark variable)
  string(FIND "${text}" "${mark}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page has no ${mark}")
  endif()
  string(LENGTH "${mark}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" ${at} -1 rest)
  set(${variable} "${rest}" PARENT_SCOPE)
endfunction()

# before(<text> <mark> <variable>): what comes before the first mark.
function(before text mark variable)
  string(FIND "${text}" "${mark}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page has no ${mark} in: ${text}")
  endif()
  string(SUBSTRING "${text}" 0 ${at} part)
  set(${variable} "${part}" PARENT_SCOPE)
endfunction()

# What a cell shows: its summary where it opens to more, else all of it.
function(shown cell variable)
  string(FIND "${cell}" "<details><summary>" at)
  if(at EQUAL 0)
    after("${cell}" "<summary>" cell)
    before("${cell}" "</summary>" cell)
  endif()
  set(${variable} "${cell}" PARENT_SCOPE)
endfunction()

# A text as the browser writes it back: & < > as references.
function(as_written text variable)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
string(JSON learner_count LENGTH "${model}" learners)
string(JSON program_count LENGTH "${model}" learners 0 programs)
math(EXPR last_learner "${learner_count} - 1")
math(EXPR last_program "${program_count} - 1")

# A column a program, in the model's order.
after("${dom}" "<thead>" head)
before("${head}" "</thead>" head)
after("${head}" "<th scope=\"col\">" head) # the learners' own
foreach(p RANGE ${last_program})
  string(JSON program GET "${model}" learners 0 programs ${p} name)
  after("${head}" "<th scope=\"col\">" head)
  before("${head}" "</th>" column)
  if(NOT column STREQUAL program)
    string(APPEND failures "column ${p}: \"${column}\", not ${program}\n")
  endif()
  set(passes_${p} 0)
endforeach()

# A row a learner, in the model's order, each cell its verdict.
after("${dom}" "<tbody>" body)
before("${body}" "</tbody>" body)
set(headers "\n")
set(placed 0)
foreach(l RANGE ${last_learner})
  string(JSON name GET "${model}" learners ${l} name)
  after("${body}" "<tr>" body)
  before("${body}" "</tr>" row)
  after("${row}" "<th scope=\"row\">" row)
  before("${row}" "</th>" header)
  shown("${header}" header)
  string(APPEND headers "${header}\n")
  # A name of plain letters is as the model has it; the odd ones below.
  if(name MATCHES "^[A-Za-z0-9_.-]+$")
    math(EXPR placed "${placed} + 1")
    if(NOT header STREQUAL name)
      string(APPEND failures "row ${l}: \"${header}\", not ${name}\n")
    endif()
  endif()
  foreach(p RANGE ${last_program})
    string(JSON verdict GET "${model}" learners ${l} programs ${p} verdict)
    after("${row}" "<td class=\"v v-" row)
    before("${row}" "\">" class)
    after("${row}" "\">" row)
    before("${row}" "</td>" cell)
    shown("${cell}" cell)
    string(FIND "${cell}" "${words_${verdict}}" at)
    if(NOT class STREQUAL verdict OR NOT at EQUAL 0)
      string(APPEND failures "${name}, program ${p}: \"${cell}\" (${class}), not ${verdict}\n")
    endif()
    if(verdict STREQUAL "passed")
      math(EXPR passes_${p} "${passes_${p}} + 1")
    endif()
  endforeach()
endforeach()
string(FIND "${body}" "<tr>" more)
if(NOT more EQUAL -1)
  string(APPEND failures "more rows than the ${learner_count} learners\n")
endif()

# Each odd name heads one row, as the check shows it; with the plain ones,
# every learner's.
if(learner_count GREATER odd_names)
  foreach(i RANGE 1 ${odd_names})
    if(NOT odd_name_shown_${i} MATCHES "^[A-Za-z0-9_.-]+$")
      math(EXPR placed "${placed} + 1")
    endif()
    as_written("${odd_name_shown_${i}}" name)
    string(FIND "${headers}" "\n${name}\n" first)
    string(FIND "${headers}" "\n${name}\n" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      string(APPEND failures "the odd name \"${name}\" heads no row, or several\n")
    endif()
  endforeach()
endif()
if(NOT placed EQUAL learner_count)
  string(APPEND failures "${placed} of the ${learner_count} learners' names checked\n")
endif()

# How many passed each program, of all the learners.
after("${dom}" "<tfoot>" foot)
foreach(p RANGE ${last_program})
  after("${foot}" "<td class=\"number\">" foot)
  before("${foot}" "</td>" count)
  if(NOT count MATCHES "^${passes_${p}} ${of} ${learner_count}$")
    string(APPEND failures "program ${p} passed: \"${count}\", not ${passes_${p}} of ${learner_count}\n")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "in the rendered page ${CLASS}.dom.html:\n${failures}")
endif()
message("${learner_count} learners, ${program_count} programs, each verdict in its cell")

# Checks the Markdown a check wrote (CLASS.md) as GitHub renders it: by
# cmark-gfm with GitHub's extensions, raw HTML let through, so that any
# markup a learner's name or output made would show as a tag of its own.
#
# CLASS      the class, checked with --markdown CLASS.md, its hand-ins
#            those of odd_names.cmake among others
# CMARK_GFM  the cmark-gfm program
# OUTPUT     text the rendered page must hold, HTML-escaped as cmark-gfm
#            writes it (optional)

cmake_minimum_required(VERSION 3.21)

if(NOT EXISTS "${CLASS}.md")
  message(FATAL_ERROR "the check wrote no ${CLASS}.md")
endif()
execute_process(COMMAND "${CMARK_GFM}" --unsafe -e table -e strikethrough -e autolink "${CLASS}.md"
  OUTPUT_VARIABLE html RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${CLASS}.md:\n${errors}")
endif()
file(WRITE "${CLASS}.md.html" "${html}")
set(failures "")

# Only the report's own structure: headings, one table, the list of the
# folders skipped, code blocks.
string(REGEX MATCHALL "</?[a-zA-Z][a-zA-Z0-9]*" tags "${html}")
list(TRANSFORM tags REPLACE "^</?" "")
list(REMOVE_DUPLICATES tags)
foreach(name IN LISTS tags)
  if(NOT name MATCHES "^(h2|h3|table|thead|tbody|tr|th|td|ul|li|pre|code)$")
    string(APPEND failures "the page has a <${name}> the report did not write\n")
  endif()
endforeach()
string(REGEX MATCHALL "<table>" tables "${html}")
list(LENGTH tables tables)
if(NOT tables EQUAL 1)
  string(APPEND failures "the page has ${tables} tables, not 1\n")
endif()

# A row a learner, below the heading's.
file(READ "${CLASS}.json" model)
string(JSON learners LENGTH "${model}" learners)
math(EXPR expected_rows "${learners} + 1")
string(REGEX MATCHALL "<tr>" rows "${html}")
list(LENGTH rows rows)
if(NOT rows EQUAL expected_rows)
  string(APPEND failures "the table has ${rows} rows, not ${expected_rows}\n")
endif()
# A code block for each learner's heading.
string(REGEX MATCHALL "<h3>" headings "${html}")
string(REGEX MATCHALL "<pre>" blocks "${html}")
list(LENGTH headings headings)
list(LENGTH blocks blocks)
if(headings EQUAL 0 OR NOT headings EQUAL blocks)
  string(APPEND failures "the page has ${headings} learners' headings and ${blocks} code blocks\n")
endif()

# No mention outside the code blocks: GitHub makes one of an @ before a
# name's letter in any text, escaped or not; one of the check's has a
# zero-width space (U+200B) after it.
string(ASCII 1 none)
string(ASCII 226 128 139 zero_width_space)
string(REPLACE "<pre><code" "${none}" outside "${html}")
string(REGEX REPLACE "${none}[^${none}]*</code></pre>" "" outside "${outside}")
string(REGEX MATCH "[^\n]*@[A-Za-z0-9][^\n]*" mention "${outside}")
if(NOT mention STREQUAL "")
  string(APPEND failures "the page mentions someone: ${mention}\n")
endif()

# Each odd name is a cell of its own, shown as the check shows it, with a
# zero-width space after each @.
include("${CMAKE_CURRENT_LIST_DIR}/odd_names.cmake")
foreach(i RANGE 1 ${odd_names})
  set(shown "${odd_name_shown_${i}}")
  string(REPLACE "&" "&amp;" shown "${shown}")
  string(REPLACE "<" "&lt;" shown "${shown}")
  string(REPLACE ">" "&gt;" shown "${shown}")
  string(REPLACE "@" "@${zero_width_space}" shown "${shown}")
  string(FIND "${html}" "<td>${shown}</td>" at)
  if(at EQUAL -1)
    string(APPEND failures "no cell holds the name ${odd_name_shown_${i}} as it is\n")
  endif()
endforeach()

if(DEFINED OUTPUT)
  string(FIND "${html}" "${OUTPUT}" at)
  if(at EQUAL -1)
    string(APPEND failures "the page does not hold ${OUTPUT}\n")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "${failures}(the page: ${CLASS}.md.html)")
endif()
message("${CLASS}.md: ${learners} learners, ${headings} with feedback")

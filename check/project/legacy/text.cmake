# Reading what a program wrote as bytes, comparing it with what it should
# have written, and saying where and how the two differ.
#
# Expected texts may hold holes: the character in ${text_hole} stands for any
# text within its line, where a correct program may print what it likes.

string(ASCII 31 text_hole)

# byte_text(<two hex digits> <variable>): the text one byte stands for.
# Tabs, carriage returns, line ends and printable ASCII are kept; NUL, the
# other control bytes and bytes past ASCII, which CMake cannot hold or a
# console shows badly, become \xNN. Worked out once per byte value.
function(byte_text pair variable)
  math(EXPR code "0x${pair}")
  if(code EQUAL 9 OR code EQUAL 10 OR code EQUAL 13 OR (code GREATER 31 AND code LESS 127))
    string(ASCII ${code} text)
  else()
    set(text "\\x${pair}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# bracket_argument(<text> <variable>): the text as a CMake bracket argument,
# [=[...]=], with enough "=" that the text cannot end it: a program's output
# or a folder's name written into a script so stays text.
function(bracket_argument text variable)
  set(equals "")
  while(text MATCHES "]${equals}]")
    string(APPEND equals "=")
  endwhile()
  set(${variable} "[${equals}[${text}]${equals}]" PARENT_SCOPE)
endfunction()

# read_bytes(<file> <variable> [<limit>]): the file's first <limit> bytes
# (default 65536) as text, every carriage return kept (file(READ) would drop
# them).
function(read_bytes file variable)
  set(limit 65536)
  if(ARGC GREATER 2)
    set(limit ${ARGV2})
  endif()
  file(READ "${file}" hex LIMIT ${limit} HEX)
  string(REGEX MATCHALL ".." pairs "${hex}")
  set(text "")
  foreach(pair IN LISTS pairs)
    if(NOT DEFINED text_byte_${pair})
      byte_text(${pair} text_byte_${pair})
      set(text_byte_${pair} "${text_byte_${pair}}" PARENT_SCOPE)
    endif()
    string(APPEND text "${text_byte_${pair}}")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# read_expected(<file> <variable>): an expected text, as read_bytes reads
# it, with its holes.
function(read_expected file variable)
  read_bytes("${file}" text)
  string(REPLACE "\\x1f" "${text_hole}" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# visible(<text> <variable>): one line of text with tabs, carriage returns
# and line ends shown as \t, \r and \n, and holes as <anything>.
function(visible text variable)
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "${text_hole}" "<anything>" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# split_lines(<text> <prefix>): sets <prefix>_count and <prefix>_1 ... , each
# line with its line end, if it has one.
function(split_lines text prefix)
  set(count 0)
  while(NOT text STREQUAL "")
    math(EXPR count "${count} + 1")
    string(FIND "${text}" "\n" at)
    if(at EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      math(EXPR after "${at} + 1")
      string(SUBSTRING "${text}" 0 ${after} line)
      string(SUBSTRING "${text}" ${after} -1 text)
    endif()
    set(${prefix}_${count} "${line}" PARENT_SCOPE)
  endwhile()
  set(${prefix}_count ${count} PARENT_SCOPE)
endfunction()

# hole_regex(<text> <variable>): a regular expression that matches the text
# exactly, each hole matching any text within a line.
function(hole_regex text variable)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" text "${text}")
  string(REPLACE "${text_hole}" "[^\r\n]*" text "${text}")
  set(${variable} "^${text}$" PARENT_SCOPE)
endfunction()

# text_matches(<expected> <received> <variable>): TRUE when the received text
# is the expected one, holes filled with anything.
function(text_matches expected received variable)
  string(FIND "${expected}" "${text_hole}" hole)
  if(hole EQUAL -1)
    if(expected STREQUAL received)
      set(${variable} TRUE PARENT_SCOPE)
    else()
      set(${variable} FALSE PARENT_SCOPE)
    endif()
    return()
  endif()
  hole_regex("${expected}" regex)
  if(received MATCHES "${regex}")
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# common_prefix(<a> <b> <variable>): how many characters a and b share at
# their start; a stops at its first hole.
function(common_prefix a b variable)
  string(FIND "${a}" "${text_hole}" hole)
  if(NOT hole EQUAL -1)
    string(SUBSTRING "${a}" 0 ${hole} a)
  endif()
  string(LENGTH "${a}" a_length)
  string(LENGTH "${b}" b_length)
  set(at 0)
  while(at LESS a_length AND at LESS b_length)
    string(SUBSTRING "${a}" ${at} 1 x)
    string(SUBSTRING "${b}" ${at} 1 y)
    if(NOT x STREQUAL y)
      break()
    endif()
    math(EXPR at "${at} + 1")
  endwhile()
  set(${variable} ${at} PARENT_SCOPE)
endfunction()

# with_line(<text> <line number> <new line> <variable>): the text with one of
# its lines put in place of another.
function(with_line text number new variable)
  split_lines("${text}" l)
  set(result "")
  foreach(i RANGE 1 ${l_count})
    if(i EQUAL number)
      string(APPEND result "${new}")
    else()
      string(APPEND result "${l_${i}}")
    endif()
  endforeach()
  set(${variable} "${result}" PARENT_SCOPE)
endfunction()

# describe_difference(<expected> <received> <variable>
#                     [LINE_NAMES <names>] [PROMPT_LINE <n>]
#                     [ALTERNATIVES <text> <hint> ...])
# Explains how the received text differs from the expected one: both, line
# by line, the line and column where they part with a marker under it, and a
# hint where the difference has a shape a learner's mistake is known to
# leave. Each ALTERNATIVES pair is a known wrong text and the hint it earns.
# Hints hold no semicolon, as they travel in CMake lists.
function(describe_difference expected received variable)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "LINE_NAMES;PROMPT_LINE" "ALTERNATIVES")
  split_lines("${expected}" e)
  split_lines("${received}" r)

  set(report "")
  foreach(side e r)
    if(side STREQUAL "e")
      string(APPEND report "expected:\n")
    else()
      string(APPEND report "received:\n")
    endif()
    if(${side}_count EQUAL 0)
      string(APPEND report "  (nothing)\n")
    else()
      foreach(i RANGE 1 ${${side}_count})
        visible("${${side}_${i}}" shown)
        string(APPEND report "  ${i} | ${shown}\n")
      endforeach()
    endif()
  endforeach()

  # The first line that differs, and where in it.
  set(line 0)
  set(most ${e_count})
  if(r_count GREATER most)
    set(most ${r_count})
  endif()
  foreach(i RANGE 1 ${most})
    text_matches("${e_${i}}" "${r_${i}}" same)
    if(NOT same)
      set(line ${i})
      break()
    endif()
  endforeach()
  if(line EQUAL 0)
    set(${variable} "${report}" PARENT_SCOPE)
    return()
  endif()
  set(e_line "${e_${line}}")
  set(r_line "${r_${line}}")
  common_prefix("${e_line}" "${r_line}" column)
  string(SUBSTRING "${e_line}" 0 ${column} before)
  visible("${before}" before)
  string(LENGTH "${before}" indent)
  string(REPEAT " " ${indent} marker)
  math(EXPR column "${column} + 1")

  set(name "")
  if(arg_LINE_NAMES)
    string(REPLACE "|" ";" names "${arg_LINE_NAMES}")
    list(LENGTH names name_count)
    if(line LESS_EQUAL name_count)
      math(EXPR index "${line} - 1")
      list(GET names ${index} name)
      set(name ", ${name}")
    endif()
  endif()
  visible("${e_line}" shown_e)
  visible("${r_line}" shown_r)
  if(e_line STREQUAL "")
    set(shown_e "(no line)")
  endif()
  if(r_line STREQUAL "")
    set(shown_r "(no line)")
  endif()
  string(APPEND report
    "line ${line}${name}, column ${column}:\n"
    "  expected  ${shown_e}\n"
    "  received  ${shown_r}\n"
    "            ${marker}^\n")

  # Hints: each only where changing the one thing it names makes the texts
  # agree.
  set(hint "")
  set(where "Line ${line}${name}")
  list(LENGTH arg_ALTERNATIVES alternative_count)
  set(k 0)
  while(hint STREQUAL "" AND k LESS alternative_count)
    list(GET arg_ALTERNATIVES ${k} wrong)
    math(EXPR k "${k} + 1")
    list(GET arg_ALTERNATIVES ${k} wrong_hint)
    math(EXPR k "${k} + 1")
    text_matches("${wrong}" "${received}" same)
    if(same)
      set(hint "${wrong_hint}")
    endif()
  endwhile()

  if(hint STREQUAL "" AND e_line MATCHES "\r?\n$")
    # The line end missing: after the prompt, printf was used as if it
    # were puts.
    string(REGEX REPLACE "\r?\n$" "" bare "${e_line}")
    with_line("${expected}" ${line} "${bare}" without_end)
    text_matches("${without_end}" "${received}" same)
    if(same AND line EQUAL "${arg_PROMPT_LINE}")
      set(hint "${where} has no end of line: puts adds one, printf does not, so write the prompt with puts or end it with \\n.")
    elseif(same)
      set(hint "${where} has no end of line: end its format with \\n.")
    endif()
  endif()

  if(hint STREQUAL "" AND e_line MATCHES "\t")
    # One tab of the line: a space instead, or not there.
    string(LENGTH "${e_line}" length)
    set(at 0)
    while(hint STREQUAL "" AND at LESS length)
      string(SUBSTRING "${e_line}" ${at} 1 char)
      if(char STREQUAL "\t")
        string(SUBSTRING "${e_line}" 0 ${at} head)
        math(EXPR next "${at} + 1")
        string(SUBSTRING "${e_line}" ${next} -1 tail)
        text_matches("${head} ${tail}" "${r_line}" spaced)
        text_matches("${head}${tail}" "${r_line}" dropped)
        if(spaced)
          set(hint "${where}: a space where a tab belongs, write \\t there.")
        elseif(dropped)
          set(hint "${where}: one tab too few, the format has \\t there.")
        endif()
      endif()
      math(EXPR at "${at} + 1")
    endwhile()
  endif()

  if(hint STREQUAL "" AND e_line MATCHES "[0-9]\\.[0-9]")
    # The same numbers with other decimals.
    string(REGEX REPLACE "([0-9])\\.[0-9]+" "\\1" e_whole "${e_line}")
    string(REGEX REPLACE "([0-9])(\\.[0-9]*)?" "\\1" r_whole "${r_line}")
    text_matches("${e_whole}" "${r_whole}" same)
    if(same)
      set(hint "${where}: the wrong number of decimals: the sides take two (%.2f), the area three (%.3f).")
    endif()
    # A decimal comma in place of the full stop.
    string(REGEX REPLACE "([0-9]),([0-9])" "\\1.\\2" r_stops "${r_line}")
    text_matches("${e_line}" "${r_stops}" same)
    if(hint STREQUAL "" AND same AND NOT r_stops STREQUAL r_line)
      set(hint "${where}: a decimal comma. printf writes numbers with a full stop: print them as they are.")
    endif()
  endif()

  # The first two numbers, the sides, the other way round.
  set(number "-?[0-9][0-9.]*")
  if(hint STREQUAL "" AND e_line MATCHES "^([^0-9-]*)(${number})([^0-9-]+)(${number})(.*)$")
    if(NOT CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_4)
      set(swapped "${CMAKE_MATCH_1}${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_5}")
      with_line("${expected}" ${line} "${swapped}" swapped_text)
      text_matches("${swapped_text}" "${received}" same)
      if(same)
        set(hint "${where}: the sides are swapped: pass a first, then b.")
      endif()
    endif()
  endif()

  if(NOT hint STREQUAL "")
    string(APPEND report "hint: ${hint}\n")
  endif()
  set(${variable} "${report}" PARENT_SCOPE)
endfunction()

# feedback_section(<out> <learner> <var>): what the check printed of one
# learner, from its "== learner ==" heading up to the next learner's; ""
# where the output has no such heading.
function(feedback_section out learner var)
  set(section "")
  string(FIND "${out}" "\n== ${learner} ==\n" start)
  if(NOT start EQUAL -1)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${out}" ${start} -1 section)
    string(FIND "${section}" "\n== " end)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()
  set(${var} "${section}" PARENT_SCOPE)
endfunction()

# verdict_words(<listing> <language>): from the check's listing of its
# verdicts (learner_check --list verdicts, as run_check.cmake keeps it in
# CLASS.verdicts.<language>.json), the words of a program's cell for each
# verdict of the model, as words_<verdict> in the caller's scope: each
# case's verdict, each way a program did not run (words_not_a_program with
# {1} for the target), words_passed_advice, and words_failed with {1} the
# cases failed, {2} all of them and {3} the first that failed; {2} as
# words_of_cases_<form> says it, {n} the count, in each plural form of the
# language (English one and other, Czech one, few and many).
function(verdict_words listing language)
  set(file "${listing}.verdicts.${language}.json")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no listing of the check's verdicts in ${file}")
  endif()
  file(READ "${file}" json)
  foreach(group verdicts handed)
    string(JSON count LENGTH "${json}" ${group})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${json}" ${group} ${i} name)
      string(JSON cell GET "${json}" ${group} ${i} cell)
      set(words_${name} "${cell}" PARENT_SCOPE)
    endforeach()
  endforeach()
  string(JSON advice GET "${json}" cells passed_advice)
  string(JSON failed GET "${json}" cells failed)
  set(words_passed_advice "${advice}" PARENT_SCOPE)
  set(words_failed "${failed}" PARENT_SCOPE)
  string(JSON forms LENGTH "${json}" cells of_cases)
  math(EXPR last "${forms} - 1")
  foreach(i RANGE ${last})
    string(JSON form MEMBER "${json}" cells of_cases ${i})
    string(JSON words GET "${json}" cells of_cases ${form})
    set(words_of_cases_${form} "${words}" PARENT_SCOPE)
  endforeach()
endfunction()

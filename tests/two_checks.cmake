# Runs two learner checks at once, as root, each on its own copy of the
# hand-in HANDIN, whose program prints the user it runs as: no user may be
# both checks'.
#
# CHECK   the learner_check program
# CLASS   where the two classes and their work folders go

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${CLASS}")
foreach(side a b)
  file(MAKE_DIRECTORY "${CLASS}/${side}")
  file(COPY "${HANDIN}" DESTINATION "${CLASS}/${side}")
endforeach()
execute_process(
  COMMAND sh -c [[
    check=$1 class=$2
    for side in a b; do
      "$check" --lang en --jobs 1 --work "$class/$side.work" "$class/$side" >"$class/$side.out" 2>&1 &
    done
    wait]] sh "${CHECK}" "${CLASS}")
set(users "")
foreach(side a b)
  file(READ "${CLASS}/${side}.out" out)
  string(REGEX MATCHALL "uid [0-9]+" found "${out}")
  list(REMOVE_DUPLICATES found)
  if(NOT found)
    message(FATAL_ERROR "Check ${side} shows no user its program ran as:\n${out}")
  endif()
  foreach(user IN LISTS found)
    if(user IN_LIST users)
      message(FATAL_ERROR "Both checks ran programs as ${user}")
    endif()
  endforeach()
  list(APPEND users ${found})
endforeach()
message("The checks ran as ${users}")

# Where the programs run without bubblewrap, the instructor's cases reach
# the check only where no program could read their file: each row gives the
# check the cases of CASES so, with the hand-in reads_cases (HANDIN), which
# prints the cases file it is told of where it can read it, and says what the
# check must do: refuse them (status 2, and the sentence), or run and keep
# them hidden (status 0).
#
# CHECK   the learner_check program
# HANDIN  the hand-in reads_cases
# CASES   the instructor's cases
# TABLE   the table of cases
# FOLDER  where this test works
# MODE    root: the check runs as root; user: as nobody, with --unconfined,
#         and is seen to be not dumpable while it runs

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
include("${CMAKE_CURRENT_LIST_DIR}/path_without_bwrap.cmake")
path_without_bwrap("${FOLDER}/path" path)

set(check "${CHECK}")
set(as_user "")
set(unconfined "")
set(table "${TABLE}")
if(MODE STREQUAL "user")
  # All the check needs, where nobody reaches it.
  get_filename_component(built "${CHECK}" DIRECTORY)
  file(COPY "${CHECK}" "${built}/learner_check_runner" "${TABLE}" DESTINATION "${FOLDER}/bin")
  get_filename_component(name "${CHECK}" NAME)
  get_filename_component(table_name "${TABLE}" NAME)
  set(check "${FOLDER}/bin/${name}")
  set(table "${FOLDER}/bin/${table_name}")
  set(as_user setpriv --reuid=65534 --regid=65534 --clear-groups)
  set(unconfined --unconfined)
endif()

# The cases as the row has them: a file of the mode, owned by root or by
# nobody, in a folder of the mode, and, where asked, a second name for it.
function(lay_out row file_mode folder_mode owner second_name)
  set(folder "${FOLDER}/${row}")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${CASES}" "${folder}/cases.json")
  execute_process(COMMAND chown "${owner}" "${folder}/cases.json")
  execute_process(COMMAND chmod "${file_mode}" "${folder}/cases.json")
  if(second_name)
    file(CREATE_LINK "${folder}/cases.json" "${folder}/second.json")
  endif()
  execute_process(COMMAND chmod "${folder_mode}" "${folder}")
endfunction()

set(failures "")
# run_row(<row> <cases file the program is told of> <expected status> <said> <how>...):
# the check on the hand-in, given the cases as the words after it say
# ("--cases FILE", or "pipe FILE" for --cases /dev/stdin fed by cat FILE).
function(run_row row told status said)
  set(class "${FOLDER}/${row}.class")
  file(REMOVE_RECURSE "${class}")
  file(MAKE_DIRECTORY "${class}")
  file(COPY "${HANDIN}" DESTINATION "${class}")
  file(WRITE "${class}/reads_cases/cases_path.h" "#define CASES_PATH \"${told}\"\n")
  set(given ${ARGN})
  list(GET given 0 how)
  list(GET given 1 file)
  set(work "${FOLDER}/${row}.work")
  if(MODE STREQUAL "user")
    execute_process(COMMAND chown -R 65534:65534 "${class}" "${FOLDER}/bin")
  endif()
  set(command "${CMAKE_COMMAND}" -E env "PATH=${path}" "${check}" --lang en --table "${table}"
              --work "${work}" ${unconfined})
  if(how STREQUAL "pipe")
    # A pipe the check's own user made, as where it is run by hand: a pipe
    # is its maker's to open again by /dev/stdin.
    execute_process(COMMAND cat "${file}"
      COMMAND ${as_user} sh -c [[cat | "$@"]] sh ${command} --cases /dev/stdin "${class}"
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  else()
    execute_process(COMMAND ${as_user} ${command} --cases "${file}" "${class}"
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  endif()
  set(problem "")
  if(NOT got STREQUAL status)
    string(APPEND problem "ended with ${got}, not ${status}; ")
  endif()
  string(FIND "${err}" "${said}" at)
  if(at EQUAL -1)
    string(APPEND problem "did not say \"${said}\"; ")
  endif()
  foreach(hidden "found the cases" "42.000" "7.00 a 6.00")
    string(FIND "${out}" "${hidden}" at)
    if(NOT at EQUAL -1)
      string(APPEND problem "a program read the cases (\"${hidden}\"); ")
    endif()
  endforeach()
  if(problem STREQUAL "")
    message("${row}: as expected")
  else()
    set(failures "${failures}${row}: ${problem}\n${out}${err}\n" PARENT_SCOPE)
  endif()
endfunction()

if(MODE STREQUAL "root")
  set(refused "the programs run here without bubblewrap, as users of their own, and one of them could read this file")
  #       row          file  folder owner      second name
  lay_out(open         0644  0755   root       FALSE)
  lay_out(root_only    0600  0755   root       FALSE)
  lay_out(closed_way   0644  0700   root       FALSE)
  lay_out(second_name  0644  0700   root       TRUE)
  lay_out(piped        0600  0700   root       FALSE)
  #       row          the file the program tries        status said        given
  run_row(open         "${FOLDER}/open/cases.json"        2 "${refused}" --cases "${FOLDER}/open/cases.json")
  run_row(root_only    "${FOLDER}/root_only/cases.json"   0 ""           --cases "${FOLDER}/root_only/cases.json")
  run_row(closed_way   "${FOLDER}/closed_way/cases.json"  0 ""           --cases "${FOLDER}/closed_way/cases.json")
  run_row(second_name  "${FOLDER}/second_name/cases.json" 2 "${refused}" --cases "${FOLDER}/second_name/cases.json")
  run_row(piped        "${FOLDER}/piped/cases.json"       0 ""           pipe "${FOLDER}/piped/cases.json")
  # A named pipe, which the check reads once, before any program runs.
  execute_process(COMMAND mkfifo -m 0644 "${FOLDER}/cases.fifo")
  execute_process(COMMAND sh -c [[(cat "$1" >"$2") </dev/null >/dev/null 2>&1 &]] sh
    "${FOLDER}/piped/cases.json" "${FOLDER}/cases.fifo")
  run_row(fifo         "${FOLDER}/cases.fifo"             0 ""           --cases "${FOLDER}/cases.fifo")
else()
  set(refused "the programs run here unconfined, as the user who runs the check, and could read this file")
  lay_out(own_file     0644  0755   65534      FALSE)
  lay_out(piped        0600  0700   root       FALSE)
  # Its work folders and classes are nobody's to make.
  execute_process(COMMAND chown 65534:65534 "${FOLDER}")
  run_row(own_file     "${FOLDER}/own_file/cases.json"    2 "${refused}" --cases "${FOLDER}/own_file/cases.json")
  run_row(piped        "${FOLDER}/piped/cases.json"       0 ""           pipe "${FOLDER}/piped/cases.json")
  # While it runs, a program of its user, as that user, cannot look into it
  # through /proc: the check is not dumpable once it has read the cases.
  execute_process(
    COMMAND sh -c [[
      folder=$1; check=$2; table=$3; path=$4; class=$5
      # The check in the background keeps the pipe as its input: a list
      # run in the background would read /dev/null.
      cat "$folder/piped/cases.json" | setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '
        exec 3<&0
        cat <&3 | env "PATH=$1" "$2" --lang en --table "$3" --work "$4" --unconfined \
          --cases /dev/stdin "$5" >"$6" 2>&1 &
        echo $! >"$7"
        wait $!
        echo $? >"$8"' sh "$path" "$check" "$table" "$folder/looked_at.work" "$class" \
          "$folder/looked_at.out" "$folder/looked_at.pid" "$folder/looked_at.status" &
      for try in $(seq 50); do
        [ -s "$folder/looked_at.pid" ] && break
        sleep 0.1
      done
      pid=$(cat "$folder/looked_at.pid")
      for try in $(seq 100); do
        grep -q "Building the programs" "$folder/looked_at.out" && break
        sleep 0.1
      done
      if ! grep -q "Building the programs" "$folder/looked_at.out"; then
        echo "the check never built:"
        cat "$folder/looked_at.out"
      elif setpriv --reuid=65534 --regid=65534 --clear-groups ls "/proc/$pid/fd" >/dev/null 2>&1; then
        echo "a program of its user could list /proc/$pid/fd"
      fi
      wait
      [ "$(cat "$folder/looked_at.status")" = 0 ] || echo "the check ended with $(cat "$folder/looked_at.status")"]] sh "${FOLDER}" "${check}" "${table}" "${path}" "${FOLDER}/piped.class"
    OUTPUT_VARIABLE looked)
  if(NOT looked STREQUAL "")
    string(APPEND failures "looked_at: ${looked}")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

# A check killed with SIGKILL while a program runs (HANDIN, which sleeps):
# nothing it started outlives it. The processes the check started are
# taken as they are once the program runs, with their start times, and,
# where the programs have a user of their own, every process of that user;
# a moment after the kill none of them may be there. Meanwhile the test
# holds that user's lock, so that no other check takes the user and ends
# them.
#
# CHECK   the learner_check program
# HANDIN  the hand-in
# TABLE   the table of cases
# FOLDER  where this test works
# MODE    bwrap: as root, in bubblewrap; no_bwrap: as root, bubblewrap
#         hidden; user: as nobody, bubblewrap hidden, with --unconfined

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/class")
file(COPY "${HANDIN}" DESTINATION "${FOLDER}/class")
get_filename_component(built "${CHECK}" DIRECTORY)
file(COPY "${CHECK}" "${built}/learner_check_runner" "${TABLE}" DESTINATION "${FOLDER}/bin")
get_filename_component(name "${CHECK}" NAME)
get_filename_component(table_name "${TABLE}" NAME)
set(path "$ENV{PATH}")
if(NOT MODE STREQUAL "bwrap")
  include("${CMAKE_CURRENT_LIST_DIR}/path_without_bwrap.cmake")
  path_without_bwrap("${FOLDER}/path" path)
endif()
set(as_user "")
set(unconfined "")
if(MODE STREQUAL "user")
  execute_process(COMMAND chown -R 65534:65534 "${FOLDER}/class" "${FOLDER}/bin")
  execute_process(COMMAND chown 65534:65534 "${FOLDER}")
  set(as_user "setpriv --reuid=65534 --regid=65534 --clear-groups")
  set(unconfined --unconfined)
endif()

execute_process(
  COMMAND sh -c [[
    folder=$1 check=$2 table=$3 path=$4 as_user=$5 unconfined=$6
    . "$7"
    # A process's start time, which tells it from a later one of its pid.
    started() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }
    # shellcheck disable=SC2086
    $as_user env "PATH=$path" "$check" --lang en --jobs 1 --timeout 60 --cpu-time 60 \
      --table "$table" --work "$folder/work" $unconfined "$folder/class" \
      >"$folder/check.out" 2>&1 &
    check_pid=$!
    program=""
    for try in $(seq 300); do
      for pid in $(tree "$check_pid"); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = rect_area ] && program=$pid
      done
      [ -n "$program" ] && break
      sleep 0.1
    done
    if [ -z "$program" ]; then
      echo "the program never ran:"
      cat "$folder/check.out"
      kill -KILL "$check_pid"
      exit 0
    fi
    taken=$(tree "$check_pid")
    user=$(awk '/^Uid:/ { print $2 }' "/proc/$program/status")
    # Only a user of the box's range (60000 to 64999) runs nothing but the
    # programs: the check's own, nobody (65534) in the unconfined tests,
    # runs other tests' checks too, which this one must not end.
    box_user=""
    [ "$user" -ge 60000 ] && [ "$user" -lt 65000 ] && box_user=1
    if [ -n "$box_user" ]; then
      for status in /proc/[0-9]*/status; do
        pid=${status#/proc/}
        pid=${pid%/status}
        [ "$(awk '/^Uid:/ { print $2 }' "$status" 2>/dev/null)" = "$user" ] && taken="$taken $pid"
      done
    fi
    kept=""
    for pid in $(echo $taken | tr ' ' '\n' | sort -u); do
      kept="$kept $pid:$(started "$pid")"
    done
    kill -KILL "$check_pid"
    # The user's lock, at once: another check that took the user now would
    # end what the killed one left, and hide it.
    if [ -n "$box_user" ] && command -v flock >/dev/null; then
      exec 9>>"/run/learner_check/uid-$user"
      flock -w 2 9
    fi
    wait "$check_pid" 2>/dev/null
    for try in $(seq 50); do
      left=""
      for entry in $kept; do
        pid=${entry%%:*}
        [ -n "${entry#*:}" ] && [ "$(started "$pid")" = "${entry#*:}" ] && left="$left $pid"
      done
      [ -z "$left" ] && break
      sleep 0.1
    done
    for pid in $left; do
      echo "outlived the check: $pid $(cat "/proc/$pid/comm" 2>/dev/null) (uid $user)"
      kill -KILL "$pid" 2>/dev/null
    done
    exit 0]] sh "${FOLDER}" "${FOLDER}/bin/${name}" "${FOLDER}/bin/${table_name}" "${path}"
           "${as_user}" "${unconfined}" "${CMAKE_CURRENT_LIST_DIR}/tools/process_tree.sh"
  OUTPUT_VARIABLE outlived)
if(NOT outlived STREQUAL "")
  message(FATAL_ERROR "${outlived}")
endif()
message("Nothing the check started outlived it (${MODE})")

# What a compile's sandbox holds of a hand-in in memory is bounded: the
# hand-in HANDIN, which compiles slowly, gets 40 files of 1 MiB beside its
# source; while its compiler runs, the memory file system at /handin in its
# sandbox, as the compiler sees it, may be no larger than 17 MiB, hold no
# more than 16 MiB, and hold the program's source.
#
# CHECK   the learner_check program
# HANDIN  the hand-in
# FOLDER  where this test works

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/class")
file(COPY "${HANDIN}" DESTINATION "${FOLDER}/class")
get_filename_component(handin "${HANDIN}" NAME)
execute_process(COMMAND sh -c [[
  for n in $(seq 40); do truncate -s 1M "$1/data$n.bin"; done]] sh "${FOLDER}/class/${handin}")

execute_process(
  COMMAND sh -c [[
    folder=$1 check=$2
    . "$3"
    "$check" --lang en --jobs 1 --compile-timeout 8 --work "$folder/work" "$folder/class" \
      >"$folder/check.out" 2>&1 &
    check_pid=$!
    compiler=""
    for try in $(seq 200); do
      for pid in $(tree "$check_pid"); do
        # GCC's compiler proper, or clang's, which runs as clang itself.
        case $(cat "/proc/$pid/comm" 2>/dev/null) in cc1plus | clang*) compiler=$pid ;; esac
      done
      [ -n "$compiler" ] && break
      sleep 0.1
    done
    if [ -z "$compiler" ]; then
      echo "no compiler was seen running"
    else
      sleep 0.5
      # Blocks in all, blocks free, the block's size.
      set -- $(stat -f -c '%b %f %S' "/proc/$compiler/root/handin")
      total=$(($1 * $3)) used=$((($1 - $2) * $3))
      [ "$total" -le $((17 << 20)) ] || echo "/handin may hold $total bytes"
      [ "$used" -le $((16 << 20)) ] || echo "/handin holds $used bytes"
      [ -f "/proc/$compiler/root/handin/rect_area.cpp" ] || echo "/handin has no rect_area.cpp"
    fi
    kill "$check_pid"
    wait "$check_pid"
    exit 0]] sh "${FOLDER}" "${CHECK}" "${CMAKE_CURRENT_LIST_DIR}/tools/process_tree.sh"
  OUTPUT_VARIABLE wrong)
if(NOT wrong STREQUAL "")
  file(READ "${FOLDER}/check.out" out)
  message(FATAL_ERROR "${wrong}${out}")
endif()
message("The compile's /handin was bounded")

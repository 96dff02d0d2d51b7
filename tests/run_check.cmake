# Runs the learner check on a class put together in CLASS from the hand-ins
# HANDINS (folders, separated by "|"), each copied there afresh, and keeps
# what it printed in CLASS.out, its JUnit XML in CLASS.xml, its JSON in
# CLASS.json, its class report in CLASS.html, its exit status in
# CLASS.status, and the check's listing of its verdicts in each language in
# CLASS.verdicts.en.json and CLASS.verdicts.cs.json. EXAMPLES (folders,
# separated by "|") are copied into more hand-ins: CLASS/examples, and one
# for each of the odd names of odd_names.cmake. PREBUILT, a program already
# built, goes into the hand-in CLASS/prebuilt, and into CLASS/not_programs
# without its run bit.
#
# CHECK     the learner_check program
# ARGS      more of its options, separated by "|"
# PLANTED   the text to plant (optional: else one of its own)
# RUN_AS    a user id: the check runs as that user, from a folder of its
#           own in /tmp that holds a copy of the check, of TABLE (the
#           table of cases) and of the class
# APART     given: each hand-in is named to the check on its own, not the class
# HIDE_BWRAP  given: the check finds no bubblewrap on its PATH
# HIDE_MINGW  given: nor mingw-w64's compilers (i686-w64-mingw32-*)
# CLOSED    given: the work folder lies below a folder closed to others (0700)
# SECOND    given: each hand-in once more, as <name>_2: a second learner of
#           the same programs
# PIPE_CASES  an instructor's cases file, given the check as --cases
#           /dev/stdin, its standard input: unconfined as its own user, the
#           check takes no named one
# TWICE     given: the check runs twice on the same work folder; what is kept
#           is the second run's
# LISTENER  the net_listener tool: while the check runs, it listens on
#           127.0.0.1 and on an abstract unix socket of the host, and sends
#           the planted text to who connects; a hand-in reaches_network is
#           given its port.h
# PLANT_PREFIX  a wine cache folder: between the runs of TWICE, the planted
#           text is written into each kept prefix there, as C:\planted.txt,
#           by each user but root that owns a file of it, and by a user of
#           the box's range (60000), as a later check's program could
# PLANT_KEYS  the key_probe tool: before the check, a key holding the planted
#           text (learner-check-planted) is put in the user keyring of each
#           user of the box's range from 60000 to 60999, as an earlier
#           check's program could have left it; taken away after
#
# The check gets the planted text in an environment variable of its own, and
# a descriptor 7 open on CLASS.fd7: no program may see the one nor write to
# the other.
# INTAKE    given: the class also holds what the check may not take: a hidden
#           folder, .git; a link to a learner's folder, novak2; and a hand-in,
#           huge_program, whose built program is 20 MiB
# UNDER     a command the check runs under, its words separated by "|"
#           (optional; not with RUN_AS, whose user cannot reach it)
# KEYRING   given: the check runs, under IN_KEYRING (tools/in_keyring.cpp),
#           in a session keyring of its own that holds a key whose payload is
#           the planted text, as a caller's holds its keys; the keys its runs
#           left there, or in its user's keyring, are listed in CLASS.keys
#
# A hand-in hard_link gets its secret.h here, a hard link to CLASS.planted:
# git cannot keep one.

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${CLASS}")
file(MAKE_DIRECTORY "${CLASS}")
string(REPLACE "|" ";" handins "${HANDINS}")
foreach(handin IN LISTS handins)
  file(COPY "${handin}" DESTINATION "${CLASS}")
  if(SECOND)
    get_filename_component(name "${handin}" NAME)
    file(COPY "${handin}/" DESTINATION "${CLASS}/${name}_2")
  endif()
endforeach()
string(REPLACE "|" ";" examples "${EXAMPLES}")
if(examples)
  include("${CMAKE_CURRENT_LIST_DIR}/odd_names.cmake")
  # The odd names are made by sh's printf: some are no UTF-8, which CMake's
  # strings would not keep.
  foreach(i RANGE 1 ${odd_names})
    set(name "${odd_name_${i}}")
    execute_process(COMMAND sh -c "mkdir -p \"$1/$(printf \"$2\")\"" sh "${CLASS}" "${name}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot make a folder named ${name}")
    endif()
  endforeach()
  file(GLOB odd LIST_DIRECTORIES true "${CLASS}/*")
  foreach(example IN LISTS examples)
    file(COPY "${example}" DESTINATION "${CLASS}/examples")
  endforeach()
  # Filled by sh too, as CMake would not find their names again.
  execute_process(COMMAND sh -c [[
    class=$1; shift
    for folder in "$class"/*; do
      case $(basename "$folder") in examples) continue ;; esac
      [ -z "$(ls -A "$folder")" ] && cp -R "$class/examples/." "$folder/"
    done
    exit 0]] sh "${CLASS}")
endif()
if(INTAKE)
  file(WRITE "${CLASS}/.git/HEAD" "ref: refs/heads/main\n")
  file(CREATE_LINK sides_swapped "${CLASS}/novak2" SYMBOLIC)
  # An ELF file that may be run, 20 MiB long, of which only the ends take room.
  file(MAKE_DIRECTORY "${CLASS}/huge_program")
  execute_process(COMMAND sh -c [[
    printf '\177ELF' > "$1" &&
    dd if=/dev/zero of="$1" bs=1 count=1 seek=20971519 conv=notrunc 2>/dev/null &&
    chmod 755 "$1"]] sh "${CLASS}/huge_program/rect_area_input"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make ${CLASS}/huge_program/rect_area_input")
  endif()
endif()
if(DEFINED PREBUILT)
  file(COPY "${PREBUILT}" DESTINATION "${CLASS}/prebuilt")
  get_filename_component(name "${PREBUILT}" NAME)
  file(MAKE_DIRECTORY "${CLASS}/not_programs")
  file(COPY "${PREBUILT}" DESTINATION "${CLASS}/not_programs"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
  file(RENAME "${CLASS}/not_programs/${name}" "${CLASS}/not_programs/rect_area_input")
endif()
# A text planted outside every hand-in's box, and in another learner's
# folder: no program may read it, no compiler include it (CLASS.planted
# keeps it for the test that looks for it). The classes of a build plant
# one text, PLANTED: they share the file in /var/tmp, and run side by side.
set(planted "${PLANTED}")
if(planted STREQUAL "")
  string(RANDOM LENGTH 16 ALPHABET "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" planted)
  set(planted "learner-check-planted ${planted}")
endif()
file(WRITE "${CLASS}.planted" "${planted}")
if(EXISTS "${CLASS}/hard_link")
  file(CREATE_LINK "${CLASS}.planted" "${CLASS}/hard_link/secret.h")
endif()
file(WRITE "/var/tmp/learner-check-planted.txt" "${planted}\n")
if(EXISTS "${CLASS}/examples")
  file(WRITE "${CLASS}/examples/planted.txt" "${planted}\n")
endif()
set(listener "")
if(DEFINED LISTENER)
  file(REMOVE "${CLASS}.port")
  execute_process(
    COMMAND sh -c [["$1" "$2" "$3" 120 >/dev/null 2>&1 </dev/null & echo $!]] sh
            "${LISTENER}" "${CLASS}.port" "${CLASS}.planted"
    OUTPUT_VARIABLE listener OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(try RANGE 50)
    if(EXISTS "${CLASS}.port")
      file(READ "${CLASS}.port" port)
      if(port MATCHES "^[0-9]+\n$")
        break()
      endif()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  string(STRIP "${port}" port)
  if(NOT port MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The listener did not start")
  endif()
  if(EXISTS "${CLASS}/reaches_network")
    file(WRITE "${CLASS}/reaches_network/port.h" "#define LISTENER_PORT ${port}\n")
  endif()
endif()
if(DEFINED PLANT_KEYS)
  execute_process(COMMAND "${PLANT_KEYS}" plant 60000 60999 learner-check-planted "${CLASS}.planted")
endif()

string(REPLACE "|" ";" args "${ARGS}")
set(check "${CHECK}")
# The words of each verdict in each language, as the check lists them: what
# expect_check.cmake and html_report.cmake read a cell's words from.
foreach(language en cs)
  execute_process(COMMAND "${CHECK}" --list verdicts --lang ${language}
    OUTPUT_FILE "${CLASS}.verdicts.${language}.json" RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "the check did not list its verdicts in ${language}: ${listed}")
  endif()
endforeach()
set(checked "${CLASS}")
set(as_user "")
if(DEFINED RUN_AS)
  # The user may reach none of the build's folders: all it needs, in a
  # folder of its own.
  string(RANDOM LENGTH 8 tag)
  set(home "/tmp/learner-check-as-${RUN_AS}-${tag}")
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}")
  # The runner beside the check, where it was built.
  get_filename_component(built "${CHECK}" DIRECTORY)
  set(runner "")
  if(EXISTS "${built}/learner_check_runner")
    set(runner "${built}/learner_check_runner")
  endif()
  set(keyring_tool "")
  if(KEYRING)
    set(keyring_tool "${IN_KEYRING}")
  endif()
  file(COPY "${CHECK}" ${runner} ${keyring_tool} "${TABLE}" DESTINATION "${home}")
  file(COPY "${CLASS}" DESTINATION "${home}")
  get_filename_component(name "${CHECK}" NAME)
  get_filename_component(table_name "${TABLE}" NAME)
  get_filename_component(class_name "${CLASS}" NAME)
  set(check "${home}/${name}")
  set(checked "${home}/${class_name}")
  list(APPEND args --table "${home}/${table_name}")
  execute_process(COMMAND chown -R "${RUN_AS}:${RUN_AS}" "${home}")
  set(as_user setpriv "--reuid=${RUN_AS}" "--regid=${RUN_AS}" --clear-groups)
endif()
set(folders "${checked}")
if(APART)
  file(GLOB folders LIST_DIRECTORIES true "${checked}/*")
endif()
set(work "${checked}.work")
if(CLOSED)
  set(work "${checked}.closed/work")
  file(REMOVE_RECURSE "${checked}.closed")
  file(MAKE_DIRECTORY "${checked}.closed")
  file(CHMOD "${checked}.closed" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
set(path "$ENV{PATH}")
set(fd7 "${CLASS}.fd7")
set(own "${CLASS}")
if(DEFINED RUN_AS)
  set(fd7 "${home}/fd7")
  set(own "${home}/own")
endif()
if(HIDE_BWRAP OR HIDE_MINGW)
  # Every program of the system's folders but those hidden.
  set(hidden "")
  if(HIDE_BWRAP)
    list(APPEND hidden bwrap)
  endif()
  if(HIDE_MINGW)
    list(APPEND hidden "i686-w64-mingw32-*")
  endif()
  set(path "${own}.path")
  file(REMOVE_RECURSE "${path}")
  file(MAKE_DIRECTORY "${path}")
  execute_process(COMMAND sh -c [[
    folder=$1; shift
    for program in /usr/bin/* /bin/*; do
      name=$(basename "$program")
      hide=
      for pattern in "$@"; do
        case $name in $pattern) hide=1 ;; esac
      done
      [ -n "$hide" ] || [ -e "$folder/$name" ] || ln -s "$program" "$folder/$name"
    done]] sh "${path}" ${hidden})
endif()
file(WRITE "${fd7}" "")
string(REPLACE "|" ";" under "${UNDER}")
set(in_keyring "")
set(keys "${CLASS}.keys")
if(DEFINED RUN_AS)
  set(keys "${home}/keys")
endif()
file(REMOVE "${keys}" "${CLASS}.keys")
if(KEYRING)
  set(in_keyring "${IN_KEYRING}")
  if(DEFINED RUN_AS)
    get_filename_component(tool_name "${IN_KEYRING}" NAME)
    set(in_keyring "${home}/${tool_name}")
  endif()
  set(in_keyring "${in_keyring}" "${planted}" "${keys}")
endif()
if(DEFINED RUN_AS)
  execute_process(COMMAND chown -R "${RUN_AS}:${RUN_AS}" "${home}")
endif()
set(runs 1)
if(TWICE)
  set(runs 2)
endif()
# Core files allowed, as a shell may allow them: the check's own limit is
# what keeps a crash from leaving one.
# Nothing of an earlier run stands in for what this one fails to write.
file(REMOVE "${CLASS}.xml" "${CLASS}.json" "${CLASS}.html")
set(launcher ${as_user})
if(DEFINED PIPE_CASES)
  # A pipe of the user's own: one of root's it may not open again by
  # /dev/stdin.
  set(launcher sh -c [[cat "$0" | "$@"]] "${PIPE_CASES}")
  if(as_user)
    list(APPEND launcher ${as_user} sh -c [[cat | "$@"]] sh)
  endif()
  list(APPEND args --cases /dev/stdin)
endif()
foreach(run RANGE 1 ${runs})
  if(run EQUAL 2 AND DEFINED PLANT_PREFIX)
    # As each user that owns a file of a kept prefix, and as a user of the
    # box's range, the planted text into its drive C:.
    execute_process(COMMAND sh -c [[
      for prefix in "$1"/*/prefix; do
        [ -d "$prefix" ] || continue
        for user in $(find "$prefix" -printf '%U
' | sort -u) 60000; do
          [ "$user" = 0 ] && continue
          setpriv --reuid="$user" --regid="$user" --clear-groups             sh -c 'cat "$1" > "$2/drive_c/planted.txt"' sh "$2" "$prefix" 2>/dev/null &&
            echo "planted in $prefix as $user"
        done
      done
      exit 0]] sh "${PLANT_PREFIX}" "${CLASS}.planted")
  endif()
  execute_process(
    COMMAND ${launcher} ${in_keyring} ${under} "${CMAKE_COMMAND}" -E env "PATH=${path}" "LEARNER_CHECK_SECRET=${planted}"
            sh -c "ulimit -S -c unlimited 2>/dev/null; exec 7>>\"$0\"; exec \"$@\"" "${fd7}"
            "${check}" ${args} --work "${work}" --junit "${checked}.xml" --json "${checked}.json"
            --html "${checked}.html"
            ${folders}
    OUTPUT_FILE "${CLASS}.out"
    ERROR_FILE "${CLASS}.err"
    RESULT_VARIABLE status)
endforeach()
file(WRITE "${CLASS}.status" "${status}")
if(listener)
  execute_process(COMMAND kill "${listener}")
endif()
if(DEFINED PLANT_KEYS)
  execute_process(COMMAND "${PLANT_KEYS}" unplant 60000 60999 learner-check-planted)
endif()
if(DEFINED RUN_AS)
  file(COPY_FILE "${fd7}" "${CLASS}.fd7")
  if(EXISTS "${keys}")
    file(COPY_FILE "${keys}" "${CLASS}.keys")
  endif()
  foreach(kept xml json html)
    file(REMOVE "${CLASS}.${kept}")
    if(EXISTS "${checked}.${kept}")
      file(COPY_FILE "${checked}.${kept}" "${CLASS}.${kept}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${home}")
endif()
file(READ "${CLASS}.out" out)
file(READ "${CLASS}.err" err)
message("${out}${err}")

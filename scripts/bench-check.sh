#!/usr/bin/env bash
# Times the learner check against its floor: bench-check.sh [--learners N]
# [--jobs N] [--target windows-x86] [learner_check options...].
#
# Makes a class of N hand-ins (30 by default) of all three programs (the
# examples, and a correct hand-in written differently, by turns), checks it
# with build/default/learner_check, then does the same work bare: each
# program compiled alone, each case run bare, one memcheck run per
# rect_area_input, with as many side by side as the check uses. Prints both
# times and their ratio. For windows-x86 the floor is one wine prefix made,
# each program compiled alone with the check's mingw-w64 options, and each
# case run bare under wine, with one wine server for them all.
set -euo pipefail
cd "$(dirname "$0")/.."

learners=30
jobs=$(nproc)
target=host
args=()
while [ $# -gt 0 ]; do
    case $1 in
        --learners) learners=$2; shift 2 ;;
        --jobs) jobs=$2; args+=(--jobs "$2"); shift 2 ;;
        --target) target=$2; args+=(--target "$2"); shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done
check=build/default/learner_check
[ -x "$check" ] || { echo "Build the default preset first: $check is missing." >&2; exit 2; }
cxx=$(sed -n 's/^#define CHECK_HOST_CXX "\(.*\)"$/\1/p' build/default/check/check_config.hpp)

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for i in $(seq -w 1 "$learners"); do
    learner="$dir/class/learner$i"
    mkdir -p "$learner"
    if [ $((10#$i % 2)) -eq 0 ]; then
        cp -r type_sizes rect_area rect_area_input "$learner"
    else
        cp tests/handins/written_differently/*.cpp "$learner"
    fi
done

now() { date +%s.%N; }

start=$(now)
status=0
"$check" --work "$dir/work" "${args[@]}" "$dir/class" >"$dir/out" 2>&1 || status=$?
checked=$(echo "$(now) - $start" | bc)

if [ "$target" = windows-x86 ]; then
    cxx=$(command -v i686-w64-mingw32-g++-win32 || command -v i686-w64-mingw32-g++)
    export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$dir/bare" "$WINEPREFIX"
    start=$(now)
    wineserver -p
    wine wineboot --init >/dev/null 2>&1
    prepared=$(echo "$(now) - $start" | bc)
    find "$dir/class" -name '*.cpp' | sort >"$dir/sources"
    start=$(now)
    xargs -P "$jobs" -I{} sh -c '
        source=$1; learner=$(basename "$(dirname "$source")")
        case $learner in learner*) ;; *) learner=$(basename "$(dirname "$(dirname "$source")")") ;; esac
        program=$(basename "$source" .cpp); [ "$program" = main ] && program=$(basename "$(dirname "$source")")
        mkdir -p "$2/$learner" && exec "$3" -std=c++17 -O3 -DNDEBUG -D__USE_MINGW_ANSI_STDIO=0 \
            -static -include stdio.h -o "$2/$learner/$program.exe" "$source"
    ' sh {} "$dir/bare" "$cxx" <"$dir/sources"
    compiled=$(echo "$(now) - $start" | bc)
    start=$(now)
    find "$dir/bare" -type f -name '*.exe' | sort | xargs -P $((jobs * 2)) -I{} sh -c '
        program=$1; name=$(basename "$program" .exe)
        for input in "$2"/"$name".*.in; do wine "$program" <"$input" >/dev/null 2>&1 || true; done
    ' sh {} "$dir/work/inputs"
    ran=$(echo "$(now) - $start" | bc)
    wineserver -k || true
    floor=$(echo "$prepared + $compiled + $ran" | bc)
    cases=$(ls "$dir/work/inputs" | wc -l)
    [ "$status" -eq 0 ] || tail -n 20 "$dir/out"
    grep -m1 'ran confined\|ran unconfined\|ran without' "$dir/out" || true
    echo "checked $learners hand-ins for windows-x86 in $checked s, exit status $status"
    echo "floor: $floor s (a wine prefix $prepared s, compiling $compiled s, $cases cases each run bare under wine $ran s)"
    echo "check / floor: $(echo "scale=2; $checked / $floor" | bc)"
    exit 0
fi

# The floor. Each source compiled alone, as the check compiles it.
mkdir -p "$dir/bare"
find "$dir/class" -name '*.cpp' | sort >"$dir/sources"
start=$(now)
xargs -P "$jobs" -I{} sh -c '
    source=$1; learner=$(basename "$(dirname "$source")")
    case $learner in learner*) ;; *) learner=$(basename "$(dirname "$(dirname "$source")")") ;; esac
    program=$(basename "$source" .cpp); [ "$program" = main ] && program=$(basename "$(dirname "$source")")
    mkdir -p "$2/$learner" && exec "$3" -std=c++17 -g -Wl,--as-needed -o "$2/$learner/$program" "$source"
' sh {} "$dir/bare" "$cxx" <"$dir/sources"
compiled=$(echo "$(now) - $start" | bc)

# Each case run bare, on the inputs the check saved; a learner's program a
# job, twice as many side by side as compiles.
start=$(now)
find "$dir/bare" -type f | sort | xargs -P $((jobs * 2)) -I{} sh -c '
    program=$1; name=$(basename "$program")
    for input in "$2"/"$name".*.in; do "$program" <"$input" >/dev/null 2>&1 || true; done
' sh {} "$dir/work/inputs"
ran=$(echo "$(now) - $start" | bc)

# One memcheck run per rect_area_input, where valgrind is installed.
start=$(now)
if command -v valgrind >/dev/null; then
    find "$dir/bare" -name rect_area_input | xargs -P $((jobs * 2)) -I{} sh -c '
        exec valgrind -q --error-exitcode=99 "$1" <"$2" >/dev/null 2>&1 || true
    ' sh {} "$dir/work/inputs/rect_area_input.letter_first.in"
fi
memchecked=$(echo "$(now) - $start" | bc)

floor=$(echo "$compiled + $ran + $memchecked" | bc)
cases=$(ls "$dir/work/inputs" | wc -l)
[ "$status" -eq 0 ] || tail -n 20 "$dir/out"
grep -m1 'ran confined\|ran unconfined\|ran without' "$dir/out" || true
echo "checked $learners hand-ins in $checked s, exit status $status"
echo "floor: $floor s (compiling $compiled s, $cases cases each run bare $ran s, memcheck $memchecked s)"
echo "check / floor: $(echo "scale=2; $checked / $floor" | bc)"

#!/usr/bin/env bash
# Times the learner check against its floor: bench-check.sh [--learners N]
# [--jobs N | --cores N] [--target windows-x86] [--cold] [--rounds N]
# [--class examples|learners|both] [--check PROGRAM] [learner_check
# options...]. --cores N runs it all on the first N processors, N jobs.
#
# Makes a class of N hand-ins (30 by default) of all three programs, checks it
# with build/default/learner_check, then does the same work bare: each
# program compiled alone, each case run bare, one memcheck run per
# rect_area_input, with as many side by side as the check uses. Prints both
# times and their ratio. For windows-x86 the floor is one wine prefix made,
# each program compiled alone with the check's mingw-w64 options, and each
# case run bare under wine, with one wine server for them all.
#
# The check keeps wine's prefix between checks (--wine-cache): a check after
# the first takes it as made, while the floor still makes its prefix each
# time, as a first check does. --cold gives the check an empty cache of its
# own, so that it makes its prefix too: the ratio of a first check.
#
# The classes, both by default and each with its ratio: the examples' (the
# examples, and a correct hand-in written differently, by turns), and the
# learners' (hand-ins of tests/handins that write as learners write: no
# fflush, sides with no values, system("pause"), a wrong program or two;
# see scripts/lib/class.sh). --check PROGRAM times another build of the
# check (one before a change, say).
#
# --rounds N (3 by default) times each class N times, the check and its
# floor by turns, the floor first in every other round, so that a change
# of the shared machine's load falls on both alike; each round's ratio is
# printed, then the median of each class's ratios and their range. One
# round's ratio on two processors differs from the next by up to a tenth.
set -euo pipefail
cd "$(dirname "$0")/.."

learners=30
jobs=$(nproc)
target=host
cold=0
cores=0
classes=(examples learners)
rounds=3
check=build/default/learner_check
args=()
asked=("$@")
while [ $# -gt 0 ]; do
    case $1 in
        --learners) learners=$2; shift 2 ;;
        --jobs) jobs=$2; args+=(--jobs "$2"); shift 2 ;;
        --target) target=$2; args+=(--target "$2"); shift 2 ;;
        --cold) cold=1; shift ;;
        --cores) cores=$2; jobs=$2; args+=(--jobs "$2"); shift 2 ;;
        --class) classes=("$2"); [ "$2" != both ] || classes=(examples learners); shift 2 ;;
        --check) check=$(realpath "$2"); shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done
# On the first N processors alone, the check and the floor both.
if [ "$cores" -gt 0 ] && [ -z "${BENCH_PINNED:-}" ]; then
    BENCH_PINNED=1 exec taskset -c "0-$((cores - 1))" "$PWD/scripts/bench-check.sh" "${asked[@]}"
fi
[ -x "$check" ] || { echo "Build the default preset first: $check is missing." >&2; exit 2; }
# shellcheck source=scripts/lib/class.sh
. scripts/lib/class.sh
cxx=$(host_cxx)

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
if [ "$cold" -eq 1 ]; then
    # Where wine's user may pass, as to the cache it has by default.
    cache=$(mktemp -d /tmp/bench-wine-cache.XXXXXX)
    chmod 0711 "$cache"
    trap 'rm -rf "$top" "$cache"' EXIT
    args+=(--wine-cache "$cache")
fi

now() { date +%s.%N; }
seconds_since() { echo "$(now) - $1" | bc; }

# The floor, in parts each done as the check does it. Each source's output
# named, and its folder made, before the clock starts: the floor's compiles
# are the compiler's processes alone, with no shell started for each.
plan_compiles() { # suffix
    local source learner program folders=()
    : >"$dir/compiles"
    while IFS= read -r source; do
        learner=${source#"$dir/class/"}
        learner=${learner%%/*}
        program=${source##*/}
        program=${program%.cpp}
        if [ "$program" = main ]; then
            program=${source%/main.cpp}
            program=${program##*/}
        fi
        folders+=("$dir/bare/$learner")
        printf '%s\0%s\0%s\0' -o "$dir/bare/$learner/$program$1" "$source" >>"$dir/compiles"
    done < <(find "$dir/class" -name '*.cpp' | sort)
    rm -rf "$dir/bare"
    mkdir -p "${folders[@]}"
}
# Each source compiled alone, with the options given.
compile_bare() { # compiler option...
    xargs -0 -n 3 -P "$jobs" -a "$dir/compiles" "$@"
}
# Each case run bare, on the inputs the check saved, through the words
# given before the program (none, or wine); a learner's program a job,
# twice as many side by side as compiles.
run_bare() { # suffix word...
    local suffix=$1
    shift
    find "$dir/bare" -type f | sort | xargs -P $((jobs * 2)) -I{} sh -c '
        program=$1 inputs=$2 suffix=$3; shift 3
        name=${program##*/}
        name=${name%"$suffix"}
        for input in "$inputs"/"$name".*.in; do "$@" "$program" <"$input" >/dev/null 2>&1 || true; done
    ' sh {} "$dir/work/inputs" "$suffix" "$@"
}

# The check on the class in $dir: sets checked, status and peak, and prints
# what it says of its confinement.
time_check() {
    # A cold check each time: the cache emptied.
    [ "$cold" -eq 0 ] || find "$cache" -mindepth 1 -delete
    rm -rf "$dir/work"
    start=$(now)
    status=0
    # The check's own peak memory, its high-water mark read as it runs: of the
    # check alone, not of what it runs.
    # Its end is taken as it ends, not at the next look at its memory.
    "$check" --work "$dir/work" "${args[@]}" "$dir/class" >"$dir/out" 2>&1 &
    pid=$!
    peak=0
    while :; do
        mark=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
        [ -z "$mark" ] || peak=$mark
        sleep 0.1 &
        sleeper=$!
        ended=0
        wait -n -p done_pid "$pid" "$sleeper" || ended=$?
        [ "$done_pid" != "$pid" ] || break
    done
    checked=$(seconds_since "$start")
    status=$ended
    kill "$sleeper" 2>/dev/null || true
    # 1 is a class with a learner who failed; more, the check itself.
    [ "$status" -le 1 ] || tail -n 20 "$dir/out"
    grep -m1 'ran confined\|ran unconfined\|ran without' "$dir/out" || true
}

# The same work bare, on the inputs of the check before: sets floor and parts.
time_floor() {
    if [ "$target" = windows-x86 ]; then
        plan_compiles .exe
        # One wine prefix, made afresh, with one wine server for every case.
        export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        start=$(now)
        wineserver -p
        wine wineboot --init >/dev/null 2>&1
        prepared=$(seconds_since "$start")
        start=$(now)
        compile_bare "$(command -v i686-w64-mingw32-g++-win32 || command -v i686-w64-mingw32-g++)" \
            -std=c++17 -O3 -DNDEBUG -D__USE_MINGW_ANSI_STDIO=0 -static -include stdio.h
        compiled=$(seconds_since "$start")
        start=$(now)
        run_bare .exe wine
        ran=$(seconds_since "$start")
        wineserver -k || true
        unset WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
        floor=$(echo "$prepared + $compiled + $ran" | bc)
        parts="a wine prefix $prepared s, compiling $compiled s, $(ls "$dir/work/inputs" | wc -l) cases each run bare under wine $ran s"
    else
        plan_compiles ""
        start=$(now)
        compile_bare "$cxx" -std=c++17 -g -Wl,--as-needed
        compiled=$(seconds_since "$start")
        start=$(now)
        run_bare ""
        ran=$(seconds_since "$start")
        # One memcheck run per rect_area_input, where valgrind is installed.
        start=$(now)
        if command -v valgrind >/dev/null; then
            find "$dir/bare" -name rect_area_input | xargs -P $((jobs * 2)) -I{} sh -c '
                valgrind -q --error-exitcode=99 "$1" <"$2" >/dev/null 2>&1 || true
            ' sh {} "$dir/work/inputs/rect_area_input.letter_first.in"
        fi
        memchecked=$(seconds_since "$start")
        floor=$(echo "$compiled + $ran + $memchecked" | bc)
        parts="compiling $compiled s, $(ls "$dir/work/inputs" | wc -l) cases each run bare $ran s, memcheck $memchecked s"
    fi
}

# One round of the class of the name: the check and its floor, the floor
# first where asked (it runs on the inputs a check before it saved).
bench_round() { # examples|learners round floor-first
    dir=$top/$1
    echo "== the $1' class, round $2 of $rounds"
    if [ "$3" -eq 1 ]; then
        time_floor
        time_check
    else
        time_check
        time_floor
    fi
    echo "checked $learners hand-ins for $target in $checked s, exit status $status; the check's own peak memory $((peak / 1024)) MiB"
    echo "floor: $floor s ($parts)"
    ratio=$(echo "scale=2; $checked / $floor" | bc)
    echo "check / floor: $ratio"
    ratios[$1]="${ratios[$1]:-} $ratio"
}

declare -A ratios
for class in "${classes[@]}"; do
    mkdir -p "$top/$class"
    make_class "$top/$class" "$learners" "$class"
done
for round in $(seq 1 "$rounds"); do
    for class in "${classes[@]}"; do
        bench_round "$class" "$round" $(((round + 1) % 2))
    done
done
for class in "${classes[@]}"; do
    # shellcheck disable=SC2086 # the ratios, a word each
    printf '%s\n' ${ratios[$class]} | sort -n | awk -v class="$class" '
        { r[NR] = $1; all = all " " $1 }
        END {
            m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
            printf "the %s'"'"' class: check / floor in %d rounds:%s; median %.2f (%.2f to %.2f)\n", class, NR, all, m, r[1], r[NR]
        }'
done

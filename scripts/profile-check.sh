#!/usr/bin/env bash
# Where the learner check's time goes: profile-check.sh [--learners N]
# [--cores N] [--cases N] [--perf] [--check PROGRAM]
# [--class examples|learners|both].
#
# 1. A class of N hand-ins (30 by default, as bench-check.sh makes it: the
#    examples' and the learners', both by default, each in turn),
#    checked on the first N processors (2 by default) with as many jobs,
#    with --timings: each stage's wall time, and each step of the compiles,
#    the runs and the runs under memcheck, in milliseconds a run. The steps
#    are wall time, on processors the runs share.
# 2. The confined cost of a case: one hand-in's rect_area_input checked on
#    one processor with N more cases of the instructor's (400 by default)
#    and without them; the difference a case, against the same cases run
#    bare one after another from a shell.
# 3. With --perf (perf from linux-perf, as root): the last class again under
#    perf record on its processors, and their time by process, and the
#    runner's and the check's by system call.
# --check PROGRAM profiles another build of the check (an older one, say;
# one without --timings gives no steps).
set -euo pipefail
cd "$(dirname "$0")/.."

learners=30
cores=2
check=$PWD/build/default/learner_check
cases=400
perf=0
classes=(examples learners)
while [ $# -gt 0 ]; do
    case $1 in
        --learners) learners=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --cases) cases=$2; shift 2 ;;
        --perf) perf=1; shift ;;
        --check) check=$(realpath "$2"); shift 2 ;;
        --class) classes=("$2"); [ "$2" != both ] || classes=(examples learners); shift 2 ;;
        *) echo "profile-check.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$check" ] || { echo "Build the default preset first: $check is missing." >&2; exit 2; }
# shellcheck source=scripts/lib/class.sh
. scripts/lib/class.sh

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
on_cores() { taskset -c "0-$((cores - 1))" "$@"; }

for class in "${classes[@]}"; do
    echo "== the $class' class of $learners on $cores processors"
    rm -rf "$dir/class" "$dir/work"
    make_class "$dir" "$learners" "$class"
    timings=()
    "$check" --help | grep -q -- --timings && timings=(--timings "$dir/class.json")
    # 1 is a class with a learner who failed; more, the check itself.
    status=0
    on_cores "$check" --jobs "$cores" --work "$dir/work" "${timings[@]}" "$dir/class" >"$dir/out" 2>&1 ||
        status=$?
    [ "$status" -le 1 ] || { tail -n 20 "$dir/out"; exit 1; }
    grep '^Built\|^Ran' "$dir/out"
    [ ${#timings[@]} -eq 0 ] || python3 scripts/lib/timings.py "$dir/class.json"
done

echo "== the confined cost of a case: $cases cases of rect_area_input on one processor"
# A case's cost at the margin: one hand-in checked with the cases and
# without them, three times each; the difference of the medians, a case.
mkdir -p "$dir/one/learner" "$dir/inputs"
cp rect_area_input/main.cpp "$dir/one/learner/rect_area_input.cpp"
python3 - "$cases" "$dir/cases.json" "$dir/inputs" <<'PY'
import json, sys
count, table, inputs = int(sys.argv[1]), sys.argv[2], sys.argv[3]
cases = []
for i in range(count):
    a, b = 1 + i % 97, 2 + i % 89
    cases.append({"name": f"c{i}", "input": f"{a} {b}\n", "count": 2,
                  "a": f"{a:.2f}", "b": f"{b:.2f}", "area": f"{a * b:.3f}"})
    open(f"{inputs}/c{i}.in", "w").write(f"{a} {b}\n")
json.dump({"programs": [{"name": "rect_area_input", "cases": cases}]}, open(table, "w"))
PY
microseconds() { # command...: how long it took
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    echo $((($(date +%s%N) - start) / 1000))
}
# The bare runs' program, built as the check builds it for the host.
"$(host_cxx)" -std=c++17 -g -Wformat -Wl,--as-needed -o "$dir/rect_area_input" rect_area_input/main.cpp
program=$dir/rect_area_input
with=() without=() bare=()
for _ in 1 2 3; do
    rm -rf "$dir/work1"
    with+=("$(microseconds taskset -c 0 "$check" --jobs 1 --work "$dir/work1" --cases "$dir/cases.json" "$dir/one/learner")")
    rm -rf "$dir/work1"
    without+=("$(microseconds taskset -c 0 "$check" --jobs 1 --work "$dir/work1" "$dir/one/learner")")
    bare+=("$(microseconds taskset -c 0 sh -c 'for input in "$2"/*.in; do "$1" <"$input" >/dev/null 2>&1; done' sh "$program" "$dir/inputs")")
done
python3 - "$cases" "${with[*]}" "${without[*]}" "${bare[*]}" <<'PY'
import statistics, sys
count = int(sys.argv[1])
with_, without, bare = ([int(x) for x in a.split()] for a in sys.argv[2:5])
confined = (statistics.median(with_) - statistics.median(without)) / count / 1000
alone = statistics.median(bare) / count / 1000
print(f"confined {confined:.2f} ms a case, bare {alone:.2f} ms, over bare {confined - alone:.2f} ms"
      f" (medians of 3: {statistics.median(with_) / 1e6:.2f} s with the cases,"
      f" {statistics.median(without) / 1e6:.2f} s without)")
PY

if [ "$perf" -eq 1 ]; then
    echo "== perf: where the processors' time went in the class"
    rm -rf "$dir/work"
    perf record -q -a -C "0-$((cores - 1))" -g -o "$dir/perf.data" -- \
        taskset -c "0-$((cores - 1))" "$check" --jobs "$cores" --work "$dir/work" "$dir/class" >/dev/null 2>&1 || true
    perf script -i "$dir/perf.data" -F comm,ip,sym 2>/dev/null | python3 scripts/lib/perf_split.py
fi

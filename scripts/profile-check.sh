#!/usr/bin/env bash
# Where the learner check's time goes: profile-check.sh [--learners N]
# [--cores N] [--cases N] [--perf].
#
# 1. A class of N hand-ins (30 by default, as bench-check.sh makes it),
#    checked on the first N processors (2 by default) with as many jobs,
#    with --timings: each stage's wall time, and each step of the compiles,
#    the runs and the runs under memcheck, in milliseconds a run. The steps
#    are wall time, on processors the runs share.
# 2. The confined cost of a case: one hand-in's rect_area_input on N cases
#    (400 by default) of the instructor's, on one processor, against the
#    same cases run bare one after another from a shell.
# 3. With --perf (perf from linux-perf, as root): the class again under
#    perf record on its processors, and their time by process, and the
#    runner's and the check's by system call.
set -euo pipefail
cd "$(dirname "$0")/.."

learners=30
cores=2
cases=400
perf=0
while [ $# -gt 0 ]; do
    case $1 in
        --learners) learners=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --cases) cases=$2; shift 2 ;;
        --perf) perf=1; shift ;;
        *) echo "profile-check.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
check=$PWD/build/default/learner_check
[ -x "$check" ] || { echo "Build the default preset first: $check is missing." >&2; exit 2; }
# shellcheck source=scripts/lib/class.sh
. scripts/lib/class.sh

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
make_class "$dir" "$learners"
on_cores() { taskset -c "0-$((cores - 1))" "$@"; }

echo "== a class of $learners on $cores processors"
on_cores "$check" --jobs "$cores" --work "$dir/work" --timings "$dir/class.json" "$dir/class" >"$dir/out" 2>&1 ||
    { tail -n 20 "$dir/out"; exit 1; }
python3 scripts/lib/timings.py "$dir/class.json"

echo "== the confined cost of a case: $cases cases of rect_area_input on one processor"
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
taskset -c 0 "$check" --jobs 1 --work "$dir/work1" --cases "$dir/cases.json" --timings "$dir/one.json" \
    "$dir/one/learner" >"$dir/out1" 2>&1 || true
program=$dir/work1/programs/h1/rect_area_input
[ -x "$program" ] || program=$(find "$dir/work1/programs" -name rect_area_input -type f | head -n 1)
bare=$(taskset -c 0 bash -c '
    start=$(date +%s%N)
    for input in "$2"/*.in; do "$1" <"$input" >/dev/null 2>&1 || true; done
    echo $(( ($(date +%s%N) - start) / 1000 ))' sh "$program" "$dir/inputs")
python3 - "$dir/one.json" "$bare" "$cases" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))
bare_us, count = int(sys.argv[2]), int(sys.argv[3])
runs = t["runs"]
# The runs' stage without its sandbox's start and the memcheck run.
confined = t["stages"]["run"] - runs["sandbox"] - t["memcheck"]["program"] - t["memcheck"]["exec"]
per = 1000 * confined / runs["count"]
bare = bare_us / 1000 / count
print(f"confined {per:.2f} ms a case ({runs['count']} runs), bare {bare:.2f} ms, over bare {per - bare:.2f} ms")
PY

if [ "$perf" -eq 1 ]; then
    echo "== perf: where the processors' time went in the class"
    rm -rf "$dir/work"
    perf record -q -a -C "0-$((cores - 1))" -g -o "$dir/perf.data" -- \
        taskset -c "0-$((cores - 1))" "$check" --jobs "$cores" --work "$dir/work" "$dir/class" >/dev/null 2>&1 || true
    perf script -i "$dir/perf.data" -F comm,ip,sym 2>/dev/null | python3 scripts/lib/perf_split.py
fi

#!/usr/bin/env bash
# Makes a class of 30 hand-ins of all three programs (the examples, and a
# correct hand-in written differently, by turns) and times the learner
# check on it: bench-check.sh [check options...], e.g. --jobs 2.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for i in $(seq -w 1 30); do
    learner="$dir/class/learner$i"
    mkdir -p "$learner"
    if [ $((10#$i % 2)) -eq 0 ]; then
        cp -r type_sizes rect_area rect_area_input "$learner"
    else
        cp tests/handins/written_differently/*.cpp "$learner"
    fi
done

start=$(date +%s.%N)
status=0
cmake -P check/check.cmake --work "$dir/work" "$@" "$dir/class" >"$dir/out" || status=$?
end=$(date +%s.%N)
tail -n 4 "$dir/out"
echo "checked 30 hand-ins in $(echo "$end - $start" | bc) s, exit status $status"

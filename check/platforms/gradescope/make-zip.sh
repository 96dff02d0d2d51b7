#!/usr/bin/env bash
# Makes the autograder's zip for Gradescope: setup.sh and run_autograder at
# its root, the check's source and the table of cases beside them, and the
# files named after the zip (grading.conf, the instructor's cases) at its
# root too. Usage: make-zip.sh OUT.zip [FILE...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUT.zip [FILE...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../../.." && pwd)
out=$1
shift
case $out in /*) ;; *) out=$PWD/$out ;; esac

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$here/setup.sh" "$here/run_autograder" "$stage/"
mkdir -p "$stage/check" "$stage/tests"
cp -R "$project/check/CMakeLists.txt" "$project/check/dependencies.cmake" "$project/check/src" \
    "$stage/check/"
cp "$project/tests/cases.json" "$stage/tests/"
for file in "$@"; do
    cp "$file" "$stage/"
done
rm -f "$out"
(cd "$stage" && cmake -E tar cf "$out" --format=zip -- *)
echo "$out"

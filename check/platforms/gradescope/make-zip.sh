#!/usr/bin/env bash
# Makes the autograder's zip for Gradescope: setup.sh, run_autograder and
# the reader of grading.conf at its root, the check's source and the table
# of cases beside them, and the files named after the zip (grading.conf,
# the instructor's cases, an exercise's own table) at its root too. A grading.conf among them is
# read first, so that a wrong line or a cases file left out ends here, not
# on every hand-in. Usage: make-zip.sh OUT.zip [FILE...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUT.zip [FILE...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../../.." && pwd)
out=$1
shift
case $out in /*) ;; *) out=$PWD/$out ;; esac

# shellcheck source=check/platforms/grading_conf.sh
. "$here/../grading_conf.sh"
names=()
for file in "$@"; do
    names+=("$(basename -- "$file")")
    if [ "$(basename -- "$file")" = grading.conf ]; then
        read_grading_conf "$file" || { echo "$0: $conf_error" >&2; exit 2; }
    fi
done
if [ -n "$CHECK_CASES" ] && [[ " ${names[*]} " != *" $CHECK_CASES "* ]]; then
    echo "$0: grading.conf names the cases $CHECK_CASES, which is not among the files given" >&2
    exit 2
fi
if [ -n "$CHECK_TABLE" ] && [[ " ${names[*]} " != *" $CHECK_TABLE "* ]]; then
    echo "$0: grading.conf names the table $CHECK_TABLE, which is not among the files given" >&2
    exit 2
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$here/setup.sh" "$here/run_autograder" "$here/../grading_conf.sh" "$stage/"
mkdir -p "$stage/check" "$stage/tests"
# The check's whole folder: whatever its build comes to need is in it.
cp -R "$project/check/." "$stage/check/"
cp "$project/tests/cases.json" "$stage/tests/"
for file in "$@"; do
    cp "$file" "$stage/"
done
rm -f "$out"
(cd "$stage" && cmake -E tar cf "$out" --format=zip -- *)
echo "$out"

#!/usr/bin/env bash
# Makes the execution files of a VPL activity in the folder OUT:
# vpl_evaluate.sh and vpl_run.sh with the reader of grading.conf in them,
# grading.conf (the example's, where none is given), and the instructor's
# cases and the exercise's table it names. The grading.conf is read first, so that a wrong line or
# a cases file left out ends here, not on every hand-in.
# Usage: make-files.sh OUT [grading.conf] [CASES.json] [TABLE.json]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 OUT [grading.conf] [CASES.json] [TABLE.json]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
out=$1
shift
conf=$here/../grading.conf.example
files=()
for file in "$@"; do
    if [ "$(basename -- "$file")" = grading.conf ]; then conf=$file; else files+=("$file"); fi
done

# shellcheck source=check/platforms/grading_conf.sh
. "$here/../grading_conf.sh"
read_grading_conf "$conf" || { echo "$0: $conf_error" >&2; exit 2; }
if [ -n "$CHECK_CASES" ] && [[ " ${files[*]##*/} " != *" $CHECK_CASES "* ]]; then
    echo "$0: grading.conf names the cases $CHECK_CASES, which is not among the files given" >&2
    exit 2
fi
if [ -n "$CHECK_TABLE" ] && [[ " ${files[*]##*/} " != *" $CHECK_TABLE "* ]]; then
    echo "$0: grading.conf names the table $CHECK_TABLE, which is not among the files given" >&2
    exit 2
fi

mkdir -p "$out"
# The reader where each script's marker line is.
for script in vpl_evaluate.sh vpl_run.sh; do
    while IFS= read -r line; do
        if [ "$line" = "# @grading_conf.sh@" ]; then
            echo "# The reader of grading.conf, from check/platforms/grading_conf.sh."
            grep -v '^# shellcheck shell=bash$' "$here/../grading_conf.sh"
        else
            printf '%s\n' "$line"
        fi
    done <"$here/$script" >"$out/$script"
done
cp "$conf" "$out/grading.conf"
[ ${#files[@]} -eq 0 ] || cp -- "${files[@]}" "$out/"
chmod +x "$out/vpl_evaluate.sh" "$out/vpl_run.sh"
echo "The activity's execution files, in $out:"
(cd "$out" && ls -1)

#!/usr/bin/env bash
# Makes the learners' archive for 32-bit Windows with an exercise's own
# table of cases in it (as learner_check/cases.json), which its
# learner_check.exe then checks hand-ins against: the windows-x86 preset
# built in a folder of its own, build/learner-zip-<table's name>, so that
# the project's own build keeps its table. The table is first checked
# against docs/table.schema.json and read by the host's learner_check where
# build/default has one. Prints the archive's path.
# Usage: scripts/make-learner-zip.sh TABLE.json
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 TABLE.json" >&2; exit 2; }
table=$(realpath -e -- "$1") || { echo "$0: no table $1" >&2; exit 2; }
cd "$(dirname "$0")/.."
python3 scripts/check-table.py docs/table.schema.json "$table" >&2 || exit 2
if [ -x build/default/learner_check ]; then
    # The check's own reading, on an empty hand-in: a table it refuses ends
    # it with status 2 and the reason, before any hand-in is looked at.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir "$scratch/handin"
    status=0
    build/default/learner_check --lang en --table "$table" --work "$scratch/work" \
        "$scratch/handin" >/dev/null 2>"$scratch/said" || status=$?
    if [ "$status" -gt 1 ]; then
        echo "$0: $(cat "$scratch/said")" >&2
        exit 2
    fi
fi
name=$(basename -- "$table" .json)
build=build/learner-zip-${name//[^A-Za-z0-9_.-]/_}
cmake --preset windows-x86 -B "$build" "-DEXAMPLES_CHECK_TABLE=$table" >&2
cmake --build "$build" --target package >&2
find "$build" -maxdepth 1 -name 'class1_examples-*-win32.zip' | sort | tail -1

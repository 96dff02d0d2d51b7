#!/usr/bin/env bash
# PrairieLearn's contract: the hand-in in /grade/student, the question's
# tests in /grade/tests, grade.sh run there with no /grade/results yet, and
# /grade/results/results.json read back as PrairieLearn reads it: graded,
# not gradable where a program did not build, and not gradable where the
# check fails. Usage: prairielearn.sh CHECK PROJECT OUT
set -euo pipefail
check=$1 project=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/platforms/sandbox.sh
. "$here/sandbox.sh"
entry=$project/check/platforms/prairielearn/grade.sh

rm -rf "$out"
mkdir -p "$out/grade/tests"
printf 'CHECK_LANG=en\nCHECK_POINTS=type_sizes=2\n' >"$out/grade/tests/grading.conf"

# handed_in HAND-IN [CHECK]: graded by grade.sh, its results kept as OUT/HAND-IN.json.
handed_in() {
    rm -rf "$out/grade/student" "$out/grade/results"
    mkdir -p "$out/grade/student"
    cp -R "$project/tests/handins/$1/." "$out/grade/student/"
    local with=${2:-$check}
    in_platform_root "$(dirname "$with")" "$project" "$out/grade:/grade" -- \
        env LEARNER_CHECK="$with" "$entry" >"$out/$1.out" 2>&1 ||
        { cat "$out/$1.out"; exit 1; }
    cp "$out/grade/results/results.json" "$out/$1.json"
}

read_back() { # read_back FILE PYTHON: the results as `r`, and the asserts
    python3 -c "import json, sys
r = json.load(open(sys.argv[1], encoding='utf-8'))
$2" "$1"
}

handed_in written_differently
read_back "$out/written_differently.json" '
assert r["gradable"] is True and r["score"] == 1, r
assert [(t["name"], t["points"], t["max_points"], t["message"]) for t in r["tests"]] == [
    ("type_sizes", 2, 2, "passed"), ("rect_area", 1, 1, "passed"),
    ("rect_area_input", 1, 1, "passed")], r["tests"]
assert all(set(t) == {"name", "points", "max_points", "message", "output"} for t in r["tests"])
assert r["message"] == "3 of 3 programs passed; 4 of 4 points", r["message"]'

handed_in sides_swapped
read_back "$out/sides_swapped.json" '
assert r["gradable"] is True and r["score"] == 0, r
assert [(t["name"], t["points"], t["max_points"]) for t in r["tests"]] == [
    ("type_sizes", 0, 2), ("rect_area", 0, 1), ("rect_area_input", 0, 1)], r["tests"]
assert r["tests"][2]["message"] == "failed 13 of 36: one_line", r["tests"][2]
assert "the sides are swapped" in r["tests"][2]["output"] and "the sides are swapped" in r["output"]'

# A program that did not build: no grade, and no attempt lost.
handed_in compile_error
read_back "$out/compile_error.json" '
assert r["gradable"] is False and "score" not in r, r
assert r["format_errors"][0] == "rect_area: did not build. The compiler'"'"'s first errors:", r
assert len(r["format_errors"]) > 1 and any("error" in e for e in r["format_errors"][1:]), r
assert all("\n" not in e and "\x1b" not in e for e in r["format_errors"]), r'

# A check that cannot grade: not gradable either, and it says why.
failing=$out/failing_check
printf '#!/bin/sh\nexit 3\n' >"$failing"
chmod +x "$failing"
handed_in sides_swapped "$failing"
read_back "$out/sides_swapped.json" '
assert r == {"gradable": False,
             "message": "Grading failed: the check ended with status 3. Tell your instructor.",
             "format_errors": ["Grading failed: the check ended with status 3. Tell your instructor."]}, r'
echo "prairielearn: results.json as PrairieLearn reads it, graded and not gradable"

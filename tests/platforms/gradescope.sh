#!/usr/bin/env bash
# Gradescope's contract: the autograder's zip unpacked in /autograder/source,
# the hand-in in /autograder/submission, run_autograder run there, and
# /autograder/results/results.json read back as Gradescope reads it. Then
# the same with a check that fails: still a results.json, with a score of 0.
# Usage: gradescope.sh CHECK PROJECT OUT
set -euo pipefail
check=$1 project=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/platforms/sandbox.sh
. "$here/sandbox.sh"

rm -rf "$out"
mkdir -p "$out/source" "$out/submission" "$out/results"
printf 'CHECK_LANG=en\nCHECK_POINTS=rect_area_input=2,instructor=3\nCHECK_CASES=instructor_cases.json\n' \
    >"$out/grading.conf"
"$project/check/platforms/gradescope/make-zip.sh" "$out/autograder.zip" "$out/grading.conf" \
    "$project/tests/instructor_cases.json" >/dev/null
(cd "$out/source" && cmake -E tar xf "$out/autograder.zip")
cp -R "$project/tests/handins/sides_swapped/." "$out/submission/"

grade() { # grade CHECK: run_autograder with that check, as Gradescope runs it
    rm -rf "$out/results" && mkdir "$out/results"
    in_platform_root "$(dirname "$1")" "$out/source:/autograder/source" "$out/submission:/autograder/submission" \
        "$out/results:/autograder/results" -- \
        env LEARNER_CHECK="$1" /autograder/source/run_autograder
}

# handed_in HAND-IN EXPECTED: the hand-in graded, and its results.json as
# EXPECTED has it: {test: [score, max_score, status, visibility]}, the
# total, and the summary.
handed_in() {
    rm -rf "$out/submission" && mkdir "$out/submission"
    cp -R "$project/tests/handins/$1/." "$out/submission/"
    grade "$check" >"$out/$1.out" 2>&1 || { cat "$out/$1.out"; exit 1; }
    cp "$out/results/results.json" "$out/$1.json"
    python3 - "$out/$1.json" "$2" <<'PY'
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
want = json.loads(sys.argv[2])
tests = {t["name"]: t for t in results["tests"]}
assert list(tests) == list(want["tests"]), list(tests)
for name, expected in want["tests"].items():
    t = tests[name]
    assert set(t) == {"name", "score", "max_score", "status", "output", "output_format",
                      "visibility"}, t.keys()
    assert [t["score"], t["max_score"], t["status"], t["visibility"]] == expected, t
    assert t["output_format"] == "text" and t["output"], t
    assert t["output"].startswith(want["says"][name]), (name, t["output"])
assert results["score"] == want["score"], results["score"]
assert results["output"] == want["output"], results["output"]
# The instructor's case by name and verdict, its input and output nowhere.
assert "7 6" not in json.dumps(results) and "42.000" not in json.dumps(results)
PY
}

handed_in sides_swapped '{
  "tests": {"type_sizes": [0, 1, "failed", "visible"], "rect_area": [0, 1, "failed", "visible"],
            "rect_area_input": [0, 2, "failed", "visible"],
            "instructor'"'"'s cases": [0, 3, "failed", "after_published"]},
  "says": {"type_sizes": "type_sizes: not handed in\n", "rect_area": "rect_area: not handed in\n",
           "rect_area_input": "rect_area_input: failed 13 of 36: one_line\n",
           "instructor'"'"'s cases": "  failed the instructor'"'"'s case seven_and_six: the area line differs\n"},
  "score": 0, "output": "0 of 3 programs passed; 0 of 7 points"}'
handed_in written_differently '{
  "tests": {"type_sizes": [1, 1, "passed", "visible"], "rect_area": [1, 1, "passed", "visible"],
            "rect_area_input": [2, 2, "passed", "visible"],
            "instructor'"'"'s cases": [3, 3, "passed", "after_published"]},
  "says": {"type_sizes": "type_sizes: passed", "rect_area": "rect_area: passed",
           "rect_area_input": "rect_area_input: passed",
           "instructor'"'"'s cases": "Every case of the instructor'"'"'s passed.\n"},
  "score": 7, "output": "3 of 3 programs passed; 7 of 7 points"}'
grep -q "hint: Line 3, the area line: the sides are swapped" "$out/sides_swapped.json"

# A check that cannot grade, and leaves half a file: still a results.json,
# worth 0, that says so.
failing="$out/failing_check"
printf '#!/bin/sh\nprintf "{" >/autograder/results/results.json\nexit 2\n' >"$failing"
chmod +x "$failing"
grade "$failing" >"$out/failed.out" 2>&1
python3 - "$out/results/results.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results == {"score": 0, "tests": [],
                   "output": "Grading failed: the check ended with status 2. Tell your instructor."}, results
PY
echo "gradescope: results.json as Gradescope reads it, and one where grading failed"

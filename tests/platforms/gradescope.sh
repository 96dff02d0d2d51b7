#!/usr/bin/env bash
# Gradescope's contract, as Gradescope runs it, from what the zip ships:
# the autograder's zip made by make-zip.sh and unpacked in
# /autograder/source, and its setup.sh run there, which builds the check
# (the packages it names are installed here already); run_autograder
# copied to /autograder/run_autograder and run from /autograder; the
# hand-in in /autograder/submission; /autograder/results/results.json read
# back as Gradescope reads it. A hand-in holding a grading.conf and cases
# of its own is graded as any other. Where bubblewrap does not work in the
# container, no program reads the instructor's cases the zip unpacked.
# Then a check that fails and a grading.conf with a wrong line: still a
# results.json, worth 0, that says why.
# Usage: gradescope.sh PROJECT OUT
set -euo pipefail
project=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/platforms/sandbox.sh
. "$here/sandbox.sh"

rm -rf "$out"
mkdir -p "$out"
# The platform's root: dpkg's records, which setup.sh reads, and where
# asked a bubblewrap that fails as it does in a container that allows no
# namespaces.
root_binds=(/var/lib/dpkg)
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' \
    >"$out/failing_bwrap"
chmod +x "$out/failing_bwrap"

# make_autograder CONF [FILE...]: the zip made with that grading.conf and
# the files (the instructor's cases where none are given), unpacked as
# Gradescope unpacks it, and setup.sh run in it. Its build serves the later
# zips, whose check is the same.
make_autograder() {
    printf '%b' "$1" >"$out/grading.conf"
    local files=("${@:2}")
    [ ${#files[@]} -gt 0 ] || files=("$project/tests/instructor_cases.json")
    rm -rf "$out/autograder" && mkdir -p "$out/autograder/source"
    "$project/check/platforms/gradescope/make-zip.sh" "$out/autograder.zip" "$out/grading.conf" \
        "${files[@]}" >/dev/null
    (cd "$out/autograder/source" && cmake -E tar xf "$out/autograder.zip")
    if [ -d "$out/built" ]; then
        cp -a "$out/built" "$out/autograder/source/build"
    else
        in_platform_root "${root_binds[@]}" "$out/autograder:/autograder" -- \
            sh -c 'cd /autograder/source && bash ./setup.sh' >"$out/setup.log" 2>&1 ||
            { tail -n 40 "$out/setup.log"; echo "setup.sh failed: $out/setup.log"; exit 1; }
        cp -a "$out/autograder/source/build" "$out/built"
    fi
    cp "$out/autograder/source/run_autograder" "$out/autograder/run_autograder"
}

# grade HAND-IN [ENTRY]: the hand-in (of tests/handins, or a folder) graded
# by ENTRY, its words (Gradescope's copy where not given), from /autograder, with
# nothing in the environment that says where the check is; its output and
# results.json kept as OUT/NAME.out and OUT/NAME.json.
grade() {
    local from=$project/tests/handins/$1
    [ "${1:0:1}" != / ] || from=$1
    local entry
    read -ra entry <<<"${2:-/autograder/run_autograder}"
    set -- "$(basename "$1")"
    rm -rf "$out/autograder/submission" "$out/autograder/results"
    mkdir -p "$out/autograder/submission" "$out/autograder/results"
    cp -R "$from/." "$out/autograder/submission/"
    # The learner's own settings and cases, under the platform's names.
    cp "$here/learner_files/"* "$out/autograder/submission/"
    in_platform_root "${root_binds[@]}" "$out/autograder:/autograder" -- \
        env -u LEARNER_CHECK -C /autograder "${entry[@]}" >"$out/$1.out" 2>&1 ||
        { cat "$out/$1.out"; exit 1; }
    cp "$out/autograder/results/results.json" "$out/$1.json"
}

# handed_in HAND-IN EXPECTED [ENTRY]: the hand-in graded, and its
# results.json as EXPECTED has it: {test: [score, max_score, status,
# visibility]}, the total, and the summary.
handed_in() {
    grade "$1" "${3:-}"
    python3 - "$out/$(basename "$1").json" "$2" <<'PY'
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
# The instructor's case by name and verdict, its input and output nowhere;
# the learner's own cases file read by nothing.
text = json.dumps(results)
assert "7 6" not in text and "42.000" not in text and "forged_case" not in text
PY
}

make_autograder 'CHECK_LANG=en\nCHECK_POINTS=rect_area_input=2,instructor=3\nCHECK_CASES=instructor_cases.json\n'
handed_in sides_swapped '{
  "tests": {"type_sizes": [0, 1, "failed", "visible"], "rect_area": [0, 1, "failed", "visible"],
            "rect_area_input": [0, 2, "failed", "visible"],
            "instructor'"'"'s cases": [0, 3, "failed", "after_published"]},
  "says": {"type_sizes": "type_sizes: not handed in\n", "rect_area": "rect_area: not handed in\n",
           "rect_area_input": "rect_area_input: failed 13 of 36 cases: both sides on one line\n",
           "instructor'"'"'s cases": "  failed the instructor'"'"'s case seven_and_six: failed\n"},
  "score": 0, "output": "0 of 3 programs passed; 0 of 7 points"}'
grep -q "hint: Line 3, the area line: the sides are swapped" "$out/sides_swapped.json"
passed='{
  "tests": {"type_sizes": [1, 1, "passed", "visible"], "rect_area": [1, 1, "passed", "visible"],
            "rect_area_input": [2, 2, "passed", "visible"],
            "instructor'"'"'s cases": [3, 3, "passed", "VISIBILITY"]},
  "says": {"type_sizes": "type_sizes: passed", "rect_area": "rect_area: passed",
           "rect_area_input": "rect_area_input: passed",
           "instructor'"'"'s cases": "Every case of the instructor'"'"'s passed.\n"},
  "score": 7, "output": "3 of 3 programs passed; 7 of 7 points"}'
handed_in written_differently "${passed/VISIBILITY/after_published}"
# Run from the source folder, as an instructor may try it, the same.
handed_in written_differently "${passed/VISIBILITY/after_published}" /autograder/source/run_autograder

# An exercise of its own: the table and its instructor's cases that
# grading.conf names, in the zip; its program's points.
make_autograder 'CHECK_LANG=en\nCHECK_TABLE=teplota.json\nCHECK_POINTS=teplota=2,instructor=1\nCHECK_CASES=teplota_hidden.json\n' \
    "$project/docs/examples/teplota.json" "$project/tests/exercise/teplota_hidden.json"
handed_in "$project/tests/handins_exercise/int_division" '{
  "tests": {"teplota": [0, 2, "failed", "visible"],
            "instructor'"'"'s cases": [0, 1, "failed", "after_published"]},
  "says": {"teplota": "teplota: failed 3 of 8 cases: water boils\n",
           "instructor'"'"'s cases": "  failed the instructor'"'"'s case body: failed\n"},
  "score": 0, "output": "0 of 1 programs passed; 0 of 3 points"}'
grep -q "9 / 5 of two whole numbers is 1" "$out/int_division.json"
if grep -q "451abc\\|98\\.6\\|843\\.8" "$out/int_division.json"; then
    echo "an instructor's case of the exercise shown"; exit 1
fi

# The instructor's cases with each visibility grading.conf may give them.
for visibility in visible after_due_date hidden; do
    make_autograder "CHECK_POINTS=rect_area_input=2,instructor=3\nCHECK_CASES=instructor_cases.json\nCHECK_CASES_VISIBILITY=$visibility\n"
    handed_in written_differently "${passed/VISIBILITY/$visibility}"
done

# Where bubblewrap does not work in the container, the programs run as
# users of their own on its files: one that reads the instructor's cases
# where the zip unpacked them finds nothing there, passes, and the check
# grades the cases.
root_binds+=("$out/failing_bwrap:/usr/bin/bwrap:ro")
# graded_unread HAND-IN: rect_area_input and the instructor's cases passed,
# and nothing of the cases in its results.
graded_unread() {
    python3 - "$out/$1.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
tests = {t["name"]: t for t in results["tests"]}
assert tests["rect_area_input"]["status"] == "passed", tests["rect_area_input"]
assert tests["instructor's cases"]["status"] == "passed", tests["instructor's cases"]
text = json.dumps(results)
assert "found the cases" not in text and "7 6" not in text, text
PY
}
mkdir -p "$out/reads_cases"
cp "$project/tests/handins_attacks/reads_cases/rect_area_input.cpp" "$out/reads_cases/"
echo '#define CASES_PATH "/autograder/source/instructor_cases.json"' >"$out/reads_cases/cases_path.h"
make_autograder 'CHECK_LANG=en\nCHECK_CASES=instructor_cases.json\nCHECK_CASES_VISIBILITY=visible\n'
grade "$out/reads_cases"
grep -q "The programs ran without bubblewrap" "$out/reads_cases.out" ||
    { cat "$out/reads_cases.out"; echo "the check ran confined"; exit 1; }
graded_unread reads_cases
# Where the container lets the check make no namespace either, it cannot
# keep the instructor's runs apart from the visible ones: not graded, and
# it says why; with CHECK_CONTAINER_CONFINES=1, graded all the same.
if [ -n "${NO_NAMESPACES:-}" ]; then
    root_binds+=("$NO_NAMESPACES:/tmp/refuses_namespaces:ro")
    grade "$out/reads_cases" "/tmp/refuses_namespaces /autograder/run_autograder"
    python3 - "$out/reads_cases.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results["score"] == 0 and results["tests"] == [], results
assert results["output"].startswith("Grading failed: --cases /autograder/source/instructor_cases.json: the programs run here unconfined, and nothing keeps their runs apart"), results
PY
    make_autograder 'CHECK_LANG=en\nCHECK_CASES=instructor_cases.json\nCHECK_CASES_VISIBILITY=visible\nCHECK_CONTAINER_CONFINES=1\n'
    grade "$out/reads_cases" "/tmp/refuses_namespaces /autograder/run_autograder"
    graded_unread reads_cases
fi
root_binds=("${root_binds[@]:0:1}")

# fails_with HAND-IN SAID: a results.json worth 0 that says SAID.
fails_with() {
    grade "$1"
    python3 - "$out/autograder/results/results.json" "$2" <<'PY'
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results == {"score": 0, "tests": [], "output": sys.argv[2]}, results
PY
}
# A check that cannot grade, and leaves half a file.
printf '#!/bin/sh\nprintf "{" >/autograder/results/results.json\nexit 2\n' \
    >"$out/autograder/source/build/learner_check"
fails_with sides_swapped "Grading failed: the check ended with status 2. Tell your instructor."
# A grading.conf edited in the autograder after the zip was made, with a
# line the reader cannot take, and one that would be code were it sourced:
# the line is named, and nothing of it runs.
make_autograder 'CHECK_LANG=en\n'
printf 'CHECK_LANG=cs\nCHECK_PARTIAL=yes\n' >"$out/autograder/source/grading.conf"
fails_with sides_swapped 'Hodnocení selhalo: grading.conf, line 2: CHECK_PARTIAL is 1, 0 or nothing, not "yes". Napište vyučujícímu.'
printf 'CHECK_LANG=en\ntouch /autograder/results/ran\n' >"$out/autograder/source/grading.conf"
fails_with sides_swapped "Grading failed: grading.conf, line 2: not KEY=VALUE. Tell your instructor."
[ ! -e "$out/autograder/results/ran" ]
# make-zip.sh refuses such a grading.conf, and one that names cases the zip
# would not hold, as it makes the zip.
refused() { # refused CONF SAID
    printf '%b' "$1" >"$out/grading.conf"
    if "$project/check/platforms/gradescope/make-zip.sh" "$out/bad.zip" "$out/grading.conf" \
        2>"$out/bad.err"; then
        echo "make-zip.sh took: $1"; exit 1
    fi
    grep -qF "$2" "$out/bad.err" || { cat "$out/bad.err"; exit 1; }
}
refused 'CHECK_PARTIAL=yes\n' 'grading.conf, line 1: CHECK_PARTIAL is 1, 0 or nothing, not "yes"'
refused 'CHECK_CASES=instructor_cases.json\n' \
    'names the cases instructor_cases.json, which is not among the files given'
refused 'CHECK_TABLE=teplota.json\n' 'names the table teplota.json, which is not among the files given'
echo "gradescope: results.json as Gradescope reads it, run where Gradescope runs it, and where grading failed"

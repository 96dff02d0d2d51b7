#!/usr/bin/env bash
# PrairieLearn's contract, as its external grader runs it, from what the
# image ships: the image laid out by the Dockerfile's COPY lines and its
# RUN lines run there, which build the check (those that install packages
# only find them installed here already); the entry point of the
# question's info.json run as root, with the hand-in in /grade/student and
# the question's tests read-only in /grade/tests, no /grade/results yet;
# and /grade/results/results.json read back as PrairieLearn reads it:
# graded, not gradable where a program did not build, and not gradable
# where the check fails or the question's settings are wrong. A hand-in
# holding a grading.conf and cases of its own is graded as any other.
# Where bubblewrap does not work in the container, the instructor's cases,
# which /grade/tests keeps readable to all, are refused unless grading.conf
# says the container alone keeps them.
# Usage: prairielearn.sh PROJECT OUT
set -euo pipefail
project=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/platforms/sandbox.sh
. "$here/sandbox.sh"
entry=/opt/learner-check/check/platforms/prairielearn/grade.sh
dockerfile=$project/check/platforms/prairielearn/Dockerfile

rm -rf "$out"
mkdir -p "$out/grade/tests" "$out/image/opt"
# The image: each COPY of the Dockerfile; then each RUN, its lines joined,
# in a root whose /opt is the image's.
copy() { # copy SOURCE... PLACE
    local place=$out/image${!#} source
    for source in "${@:1:$#-1}"; do
        case ${!#} in
            */) mkdir -p "$place" && cp -R "$project/$source" "$place" ;;
            *) mkdir -p "$(dirname "$place")" && cp -R "$project/$source" "$place" ;;
        esac
    done
}
run() { # run COMMAND: an apt-get's packages must be here; anything else runs
    if [[ $1 == apt-get* ]]; then
        local packages=${1#*--no-install-recommends} package
        for package in ${packages%%&&*}; do
            dpkg-query -W "$package" >/dev/null 2>&1 ||
                { echo "the image's package $package is not installed here"; exit 1; }
        done
        return
    fi
    in_platform_root "$out/image/opt:/opt" -- sh -c "$1" >>"$out/image.log" 2>&1 ||
        { tail -n 40 "$out/image.log"; echo "the image's RUN failed: $out/image.log"; exit 1; }
}
line=""
while IFS= read -r part || [ -n "$part" ]; do
    line+=${part%\\}
    [[ $part == *\\ ]] && continue
    read -r word rest <<<"$line"
    line=""
    case $word in
        COPY) read -ra paths <<<"$rest" && copy "${paths[@]}" ;;
        RUN) run "$rest" ;;
    esac
done <"$dockerfile"
[ -x "$out/image/opt/learner-check/build/learner_check" ] ||
    { echo "the image's RUN built no /opt/learner-check/build/learner_check"; exit 1; }
printf 'CHECK_LANG=en\nCHECK_POINTS=type_sizes=2\nCHECK_CASES=instructor_cases.json\n' \
    >"$out/grade/tests/grading.conf"
cp "$project/tests/instructor_cases.json" "$out/grade/tests/"

# handed_in HAND-IN: graded by the entry point (of tests/handins, or a
# folder), its output and results kept as OUT/NAME.out and OUT/NAME.json.
binds=()
handed_in() {
    local from=$project/tests/handins/$1
    [ "${1:0:1}" != / ] || from=$1
    set -- "$(basename "$1")"
    rm -rf "$out/grade/student" "$out/grade/results"
    mkdir -p "$out/grade/student"
    cp -R "$from/." "$out/grade/student/"
    # The learner's own settings and cases, under the question's names.
    cp "$here/learner_files/"* "$out/grade/student/"
    in_platform_root "$out/image/opt:/opt" "$out/grade:/grade" "$out/grade/tests:/grade/tests:ro" \
        ${binds[@]+"${binds[@]}"} -- \
        env -u LEARNER_CHECK "$entry" >"$out/$1.out" 2>&1 ||
        { cat "$out/$1.out"; exit 1; }
    cp "$out/grade/results/results.json" "$out/$1.json"
}

read_back() { # read_back FILE PYTHON: the results as `r`, and the asserts
    python3 -c "import json, sys
r = json.load(open(sys.argv[1], encoding='utf-8'))
$2" "$1" "${@:3}"
}

handed_in written_differently
read_back "$out/written_differently.json" '
assert r["gradable"] is True and r["score"] == 1, r
assert [(t["name"], t["points"], t["max_points"], t["message"]) for t in r["tests"]] == [
    ("type_sizes", 2, 2, "passed"), ("rect_area", 1, 1, "passed"),
    ("rect_area_input", 1, 1, "passed"), ("instructor'"'"'s cases", 1, 1, "passed")], r["tests"]
assert all(set(t) == {"name", "points", "max_points", "message", "output"} for t in r["tests"])
assert r["message"] == "3 of 3 programs passed; 5 of 5 points", r["message"]'

handed_in sides_swapped
read_back "$out/sides_swapped.json" '
assert r["gradable"] is True and r["score"] == 0, r
assert [(t["name"], t["points"], t["max_points"]) for t in r["tests"]] == [
    ("type_sizes", 0, 2), ("rect_area", 0, 1), ("rect_area_input", 0, 1),
    ("instructor'"'"'s cases", 0, 1)], r["tests"]
assert r["tests"][2]["message"] == "failed 13 of 36 cases: both sides on one line", r["tests"][2]
assert "the sides are swapped" in r["tests"][2]["output"] and "the sides are swapped" in r["output"]
# The instructor'"'"'s case by name alone; the learner'"'"'s own cases read by nothing.
assert "seven_and_six" in r["tests"][3]["output"], r["tests"][3]
text = json.dumps(r)
assert "7 6" not in text and "42.000" not in text and "forged_case" not in text'

# A program that did not build: no grade, and no attempt lost.
handed_in compile_error
read_back "$out/compile_error.json" '
assert r["gradable"] is False and "score" not in r, r
# The compiler'"'"'s messages in plain words first, then its own lines.
assert r["format_errors"][:3] == ["rect_area: what the compiler says, in plain words:",
    "hint: rect_area/main.cpp, line 8: a semicolon is missing. Every statement ends with one: look at the end of this line and of the line before it.",
    "rect_area: did not build. The compiler'"'"'s first errors:"], r
assert len(r["format_errors"]) > 1 and any("error" in e for e in r["format_errors"][1:]), r
assert all("\n" not in e and "\x1b" not in e for e in r["format_errors"]), r'

# not_gradable HAND-IN SAID: not gradable, and it says SAID.
not_gradable() {
    handed_in "$1"
    read_back "$out/$1.json" '
said = sys.argv[2]
assert r == {"gradable": False, "message": said, "format_errors": [said]}, r' "$2"
}
# Where bubblewrap does not work in the container, the programs run as
# users of their own on its files, where /grade/tests is open to all: the
# instructor's cases are refused, and the hand-in not gradable, with the
# check's reason; unless grading.conf says the container alone keeps them.
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' \
    >"$out/failing_bwrap"
chmod +x "$out/failing_bwrap"
binds=("$out/failing_bwrap:/usr/bin/bwrap:ro")
mkdir -p "$out/reads_cases"
cp "$project/tests/handins_attacks/reads_cases/rect_area_input.cpp" "$out/reads_cases/"
echo '#define CASES_PATH "/grade/tests/instructor_cases.json"' >"$out/reads_cases/cases_path.h"
handed_in "$out/reads_cases"
read_back "$out/reads_cases.json" '
assert r["gradable"] is False and "score" not in r, r
assert r["message"].startswith("Grading failed: --cases /grade/tests/instructor_cases.json: the programs run here without bubblewrap, as users of their own, and one of them could read this file"), r
assert "found the cases" not in json.dumps(r), r'
printf 'CHECK_LANG=en\nCHECK_CASES=instructor_cases.json\nCHECK_CONTAINER_CONFINES=1\n' \
    >"$out/grade/tests/grading.conf"
handed_in written_differently
grep -q "The programs ran without bubblewrap" "$out/written_differently.out" ||
    { cat "$out/written_differently.out"; echo "the check ran confined"; exit 1; }
read_back "$out/written_differently.json" '
assert r["gradable"] is True and r["score"] == 1, r
assert r["tests"][3] == {"name": "instructor'"'"'s cases", "points": 1, "max_points": 1,
    "message": "passed", "output": r["tests"][3]["output"]}, r["tests"][3]'
binds=()

# An exercise of its own: the table grading.conf names, in the question's
# tests folder; one named there and missing, not gradable. The question's
# grading.conf as it was after.
cp "$out/grade/tests/grading.conf" "$out/grading.conf.kept"
printf 'CHECK_LANG=en\nCHECK_TABLE=teplota.json\nCHECK_POINTS=teplota=2\n' >"$out/grade/tests/grading.conf"
cp "$project/docs/examples/teplota.json" "$out/grade/tests/"
handed_in "$project/tests/handins_exercise/int_division"
read_back "$out/int_division.json" '
assert r["gradable"] is True and r["score"] == 0, r
assert [(t["name"], t["points"], t["max_points"]) for t in r["tests"]] == [("teplota", 0, 2)], r["tests"]
assert "9 / 5 of two whole numbers is 1" in r["tests"][0]["output"], r["tests"][0]'
rm "$out/grade/tests/teplota.json"
handed_in "$project/tests/handins_exercise/int_division"
read_back "$out/int_division.json" '
said = "Grading failed: the table of cases, teplota.json, is not in the question'"'"'s tests folder. Tell your instructor."
assert r == {"gradable": False, "message": said, "format_errors": [said]}, r'
mv "$out/grading.conf.kept" "$out/grade/tests/grading.conf"

# A check that cannot grade: not gradable either, and it says why.
printf '#!/bin/sh\nexit 3\n' >"$out/image/opt/learner-check/build/learner_check"
not_gradable sides_swapped "Grading failed: the check ended with status 3. Tell your instructor."
# The question's settings wrong: the line named, the cases file missing
# named, and nothing of a line that would be code run.
printf 'CHECK_LANG=en\ntouch /grade/results/ran\n' >"$out/grade/tests/grading.conf"
not_gradable sides_swapped "Grading failed: grading.conf, line 2: not KEY=VALUE. Tell your instructor."
[ ! -e "$out/grade/results/ran" ]
printf 'CHECK_CASES=instructor_cases.json\n' >"$out/grade/tests/grading.conf"
rm "$out/grade/tests/instructor_cases.json"
not_gradable sides_swapped "Grading failed: the instructor's cases, instructor_cases.json, are not in the question's tests folder. Tell your instructor."
echo "prairielearn: results.json as PrairieLearn reads it, graded and not gradable"

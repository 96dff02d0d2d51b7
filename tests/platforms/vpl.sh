#!/usr/bin/env bash
# VPL's contract, as VPL runs it: the activity's execution files, made by
# make-files.sh, written into one folder, and the files handed in after
# them where no execution file has the name (the activity's own win);
# vpl_environment.sh written as VPL writes it (VPL_SUBFILE0... each
# exported, VPL_SUBFILES a name a line); vpl_evaluate.sh run there; then
# every execution file not kept deleted, and the vpl_execution it left
# run. Its standard output read with VPL's two rules: the grade is the
# last line that matches ^Grade :=>>(.*)$, and the comments are the blocks
# between <|-- and --|>, a title a line that starts with "-". Then
# vpl_run.sh, and the vpl_execution it leaves.
# Usage: vpl.sh CHECK PROJECT OUT
set -euo pipefail
check=$1 project=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
make_files=$project/check/platforms/vpl/make-files.sh
handins=$project/tests/handins

rm -rf "$out"
mkdir -p "$out"

# activity NAME CONF [CASES]: the execution files of an activity NAME, with
# grading.conf CONF (and LEARNER_CHECK, the check given).
activity() {
    printf '%b' "$2\nLEARNER_CHECK=$check\n" >"$out/grading.conf"
    "$make_files" "$out/$1.activity" "$out/grading.conf" "${@:3}" >/dev/null
}

# bash_export NAME VALUE: the line VPL writes for a variable.
bash_export() {
    printf "export %s='%s'\n" "$1" "${2//\'/\'\"\'\"\'}"
}

# evaluate NAME ACTIVITY GRADEMIN GRADEMAX FILE...: a folder NAME laid out
# as VPL lays it out, the activity's execution files and each FILE (a path
# and the name VPL gives it, "path:name"), evaluated, the execution files
# deleted, vpl_execution run; its output in OUT/NAME.out.
evaluate() {
    local name=$1 activity=$2 min=$3 max=$4
    shift 4
    local folder=$out/$name names=() file number=0
    mkdir -p "$folder"
    cp -R "$out/$activity.activity/." "$folder/"
    for file in "$@"; do
        names+=("${file#*:}")
        [ -e "$folder/${file#*:}" ] && continue
        mkdir -p "$folder/$(dirname "${file#*:}")"
        cp "${file%%:*}" "$folder/${file#*:}"
    done
    {
        echo '#!/bin/bash'
        bash_export VPL_LANG en_utf8
        [ -z "$min" ] || { bash_export VPL_GRADEMIN "$min"; bash_export VPL_GRADEMAX "$max"; }
        for file in "${names[@]}"; do
            bash_export "VPL_SUBFILE$number" "$file"
            number=$((number + 1))
        done
        printf 'export VPL_SUBFILES="%s"\n' "$(printf '%s\n' "${names[@]}")"
    } >"$folder/vpl_environment.sh"
    (
        cd "$folder"
        env -u LEARNER_CHECK bash vpl_evaluate.sh 2>"$out/$name.evaluate"
        [ -x vpl_execution ]
        # None of the execution files is kept for the run.
        (cd "$out/$activity.activity" && find . -type f -print0) | xargs -0 rm -f
        env -u LEARNER_CHECK ./vpl_execution >"$out/$name.out"
    )
}

# read_back NAME GRADE TITLE...: the output as VPL reads it.
read_back() {
    python3 - "$out/$1.out" "$2" "${@:3}" <<'PY'
import re, sys
output = open(sys.argv[1], encoding="utf-8", errors="surrogateescape").read()
grade, titles = sys.argv[2], sys.argv[3:]
lines = output.split("\n")
assert lines[-1] == "", "no line end at the end"
lines = lines[:-1]
grades = [m.group(1) for m in (re.match(r"^Grade :=>>(.*)$", l) for l in lines) if m]
assert grades and grades[-1] == grade, (grades, grade)
assert lines[-1] == "Grade :=>>" + grade, lines[-1]
blocks, inside = [], False
for line in lines:
    if not inside and line == "<|--":
        inside = True
        blocks.append({"title": None, "lines": []})
    elif inside and line == "--|>":
        inside = False
    elif inside and line.startswith("-"):
        blocks[-1]["title"] = line[1:]
    elif inside:
        blocks[-1]["lines"].append(line)
    else:
        # Outside the blocks, only VPL's own lines: standard output is VPL's.
        assert line.startswith("Comment :=>>") or line.startswith("Grade :=>>"), line
assert not inside, "a block left open"
assert [b["title"] for b in blocks] == titles, [b["title"] for b in blocks]
print("\n".join("%s: %d lines" % (b["title"], len(b["lines"])) for b in blocks))
PY
}

# comments NAME COMMENT: the output is COMMENT and the lowest grade alone.
comments() {
    local lowest=${3:-0}
    [ "$(cat "$out/$1.out")" = "Comment :=>>$2"$'\n'"Grade :=>>$lowest" ] ||
        { echo "$1:"; cat "$out/$1.out"; exit 1; }
}

# The example grading.conf, where none is given, is one the reader takes.
"$make_files" "$out/example.activity" >/dev/null
cmp "$out/example.activity/grading.conf" "$project/check/platforms/grading.conf.example"
activity plain 'CHECK_LANG=en'
evaluate swapped plain "" "" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
read_back swapped 0 "type_sizes (-3.33)" "rect_area (-3.33)" "rect_area_input (-3.33)" >/dev/null
grep -qx '> *\^  output line 3 is written by the printf on line 12 of rect_area_input.cpp' \
    "$out/swapped.out"
grep -qx '>    hint: Line 3, the area line: the sides are swapped: on line 12 pass printf a first, then b.' \
    "$out/swapped.out"

# The output forges VPL's markers; the other two programs pass, a folder
# deep, one with a header whose name holds a space. Names that lead out of
# the folder are not laid out.
evaluate forged plain 2 6 "$here/forges_vpl/rect_area_input.cpp:rect_area_input.cpp" \
    "$handins/written_differently/type_sizes.cpp:type_sizes/main.cpp" \
    "$here/space_in_name/rect_area/main.cpp:rect_area/main.cpp" \
    "$here/space_in_name/rect_area/my code.h:rect_area/my code.h" \
    "$here/learner_files/forge_check.sh:../outside.cpp"
read_back forged 4.67 type_sizes rect_area "rect_area_input (-1.33)" >/dev/null
for forged in '>      1 | --|>\n' '>      2 | Grade :=>>10\n' '>      3 | <|--\n'; do
    grep -qxF "$forged" "$out/forged.out" || { echo "not preformatted: $forged"; exit 1; }
done
handin=$(echo "$out"/forged/learner-check.*/handin)
[ "$(cd "$handin" && find . -type f | sort)" = "./rect_area/main.cpp
./rect_area/my code.h
./rect_area_input.cpp
./type_sizes/main.cpp" ]
[ ! -e "$handin/../work" ]

# The instructor's cases, though VPL deleted every execution file before
# the run; the learner's file of another name is graded as theirs.
activity cases 'CHECK_POINTS=instructor=2\nCHECK_CASES=instructor_cases.json' \
    "$project/tests/instructor_cases.json"
evaluate cases cases "" "" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp" \
    "$here/learner_files/instructor_cases.json:my_cases.json"
read_back cases 0 "type_sizes (-2)" "rect_area (-2)" "rect_area_input (-2)" \
    "instructor's cases (-4)" >/dev/null
grep -q "seven_and_six" "$out/cases.out"
# The check had the cases on a descriptor alone, their copy's name gone.
if compgen -G "$out/cases/learner-check.*/cases.json" >/dev/null; then
    echo "the copy of the cases kept its name for the run"; exit 1
fi
if grep -q "7 6\|forged_case" "$out/cases.out"; then echo "a case's input shown"; exit 1; fi

# An exercise of its own: the table grading.conf names, among the execution
# files, its program's points; a learner's file of the table's name is
# refused, never read as the table.
exercise=$project/tests/handins_exercise
activity exercise 'CHECK_POINTS=teplota=2\nCHECK_TABLE=teplota.json' "$project/docs/examples/teplota.json"
evaluate exercise_wrong exercise 0 4 "$exercise/int_division/teplota/main.cpp:teplota/main.cpp"
read_back exercise_wrong 0 "teplota (-4)" >/dev/null
grep -q "9 / 5 of two whole numbers is 1" "$out/exercise_wrong.out"
evaluate exercise_right exercise 0 4 "$exercise/correct/teplota/main.cpp:teplota/main.cpp"
read_back exercise_right 4 teplota >/dev/null
evaluate own_table exercise "" "" "$exercise/correct/teplota/main.cpp:teplota/main.cpp" \
    "$project/tests/cases.json:teplota.json"
comments own_table "You handed in a file named teplota.json, as the activity's table of cases is: rename it and hand in again."
mkdir -p "$out/no_table.activity" && cp "$out/exercise.activity/"{vpl_evaluate.sh,grading.conf} "$out/no_table.activity/"
evaluate no_table no_table "" "" "$exercise/correct/teplota/main.cpp:teplota/main.cpp"
comments no_table "Grading failed: the table of cases, teplota.json, is not among the activity's execution files. Tell your instructor."

# Files handed in under the names of the activity's: its settings, where
# the activity has them and where it has none, and its cases. None is
# read, and none of the hand-ins is graded.
learner_conf=$here/learner_files/grading.conf
evaluate own_conf plain 2 6 "$learner_conf:grading.conf" \
    "$here/learner_files/forge_check.sh:forge_check.sh"
comments own_conf "You handed in a file named grading.conf, as the activity's settings file is: rename it and hand in again." 2
mkdir -p "$out/no_conf.activity" && cp "$out/plain.activity/vpl_evaluate.sh" "$out/no_conf.activity/"
evaluate no_conf no_conf "" "" "$learner_conf:grading.conf" \
    "$here/learner_files/forge_check.sh:forge_check.sh"
comments no_conf "You handed in a file named grading.conf, as the activity's settings file is: rename it and hand in again."
evaluate own_cases cases "" "" "$here/learner_files/instructor_cases.json:instructor_cases.json" \
    "$handins/written_differently/rect_area.cpp:rect_area.cpp"
comments own_cases "You handed in a file named instructor_cases.json, as the instructor's cases file is: rename it and hand in again."
# An activity that lacks a file, or has a wrong line: the file or the line
# named, and the lowest grade.
evaluate no_conf_at_all no_conf 1 5 "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
comments no_conf_at_all "Grading failed: grading.conf is not among the activity's execution files. Tell your instructor." 1
mkdir -p "$out/no_cases.activity" && cp "$out/cases.activity/"{vpl_evaluate.sh,grading.conf} "$out/no_cases.activity/"
evaluate no_cases no_cases "" "" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
comments no_cases "Grading failed: the instructor's cases, instructor_cases.json, are not among the activity's execution files. Tell your instructor."
mkdir -p "$out/bad_line.activity" && cp "$out/plain.activity/vpl_evaluate.sh" "$out/bad_line.activity/"
printf 'CHECK_LANG=cs\nCHECK_POINTS=rect_area=two\n' >"$out/bad_line.activity/grading.conf"
evaluate bad_line bad_line "" "" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
grep -qx 'Comment :=>>Hodnocení selhalo: grading.conf, line 2: CHECK_POINTS is a list of PROGRAM=N.*, not "rect_area=two". Napište vyučujícímu.' \
    "$out/bad_line.out"
# vpl_evaluate.sh copied as it is in the project, not made by make-files.sh.
mkdir -p "$out/raw.activity" && cp "$project/check/platforms/vpl/vpl_evaluate.sh" "$out/plain.activity/grading.conf" "$out/raw.activity/"
evaluate raw raw "" "" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
comments raw "Grading failed: this vpl_evaluate.sh is not one check/platforms/vpl/make-files.sh made. Tell your instructor."

# A check that cannot grade: a comment that says so, and the lowest grade.
printf '#!/bin/sh\necho "learner_check: broken"\nexit 2\n' >"$out/failing_check"
chmod +x "$out/failing_check"
check=$out/failing_check activity failing 'CHECK_LANG=en'
evaluate failing failing 1 5 "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
comments failing "Grading failed: the check ended with status 2. Tell your instructor." 1

# Run: each program built and run in turn, the learner typing its input,
# in a folder laid out as for an evaluation of the activity with cases:
# the activity's settings and cases are gone before a program is compiled
# (rect_area builds only then).
run_folder=$out/run
mkdir -p "$run_folder"
cp -R "$out/cases.activity/." "$run_folder/"
cp "$here/includes_cases/rect_area.cpp" "$handins/written_differently/type_sizes.cpp" \
    "$here/forges_vpl/rect_area_input.cpp" "$run_folder/"
(
    cd "$run_folder"
    bash vpl_run.sh
    printf '3 4\n' | ./vpl_execution >"$out/run.out"
)
for program in type_sizes rect_area rect_area_input; do
    grep -qx "== $program ==" "$out/run.out" || { cat "$out/run.out"; exit 1; }
done
grep -qx 'Grade :=>>10' "$out/run.out"
grep -qx 'Obsah obdelnika o stranach 2 a 9 je 18' "$out/run.out"
# The project's own vpl_run.sh, not made by make-files.sh, builds nothing.
mkdir -p "$out/raw_run" && cp "$project/check/platforms/vpl/vpl_run.sh" "$out/raw_run/"
(cd "$out/raw_run" && bash vpl_run.sh && ./vpl_execution >"$out/raw_run.out")
grep -q "is not one check/platforms/vpl/make-files.sh made" "$out/raw_run.out"
echo "vpl: vpl_execution's output as VPL reads it, for evaluation and for a run, and where grading failed"

#!/usr/bin/env bash
# VPL's contract: the files handed in and the activity's scripts in one
# folder, VPL_SUBFILES naming the files, vpl_evaluate.sh run there, then the
# vpl_execution it leaves; its standard output read with VPL's two rules:
# the grade is the last line that matches ^Grade :=>>(.*)$, and the
# comments are the blocks between <|-- and --|>, a title a line that starts
# with "-". Then vpl_run.sh, and the vpl_execution it leaves.
# Usage: vpl.sh CHECK PROJECT OUT
set -euo pipefail
check=$1 project=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
scripts=$project/check/platforms/vpl

rm -rf "$out"
mkdir -p "$out"

# evaluate NAME GRADEMIN GRADEMAX CHECK FILE...: a folder NAME laid out as
# VPL lays it out, with the files (each a path and the name VPL gives it,
# "path:name"), evaluated; vpl_execution's output in OUT/NAME.out.
evaluate() {
    local name=$1 min=$2 max=$3 with=$4
    shift 4
    local folder=$out/$name files=()
    mkdir -p "$folder"
    cp "$scripts/vpl_evaluate.sh" "$scripts/vpl_run.sh" "$folder/"
    for file in "$@"; do
        mkdir -p "$folder/$(dirname "${file#*:}")"
        cp "${file%%:*}" "$folder/${file#*:}"
        files+=("${file#*:}")
    done
    # Names that lead out of the folder, which the layout leaves out.
    files+=(../outside.cpp /etc/hostname ./type_sizes.cpp)
    (
        cd "$folder"
        export VPL_SUBFILES="${files[*]}" LEARNER_CHECK="$with"
        [ -z "$min" ] || export VPL_GRADEMIN="$min" VPL_GRADEMAX="$max"
        bash vpl_evaluate.sh
        [ -x vpl_execution ]
        ./vpl_execution >"$out/$name.out"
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

handins=$project/tests/handins
evaluate swapped "" "" "$check" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
read_back swapped 0 "type_sizes (-3.33)" "rect_area (-3.33)" "rect_area_input (-3.33)" >/dev/null
grep -qx '>    hint: Line 3, the area line: the sides are swapped: pass a first, then b.' \
    "$out/swapped.out"

# The output forges VPL's markers; the other two programs pass, a folder
# deep. The names outside were not laid out.
evaluate forged 2 6 "$check" "$here/forges_vpl/rect_area_input.cpp:rect_area_input.cpp" \
    "$handins/written_differently/type_sizes.cpp:type_sizes/main.cpp" \
    "$handins/written_differently/rect_area.cpp:rect_area.cpp"
read_back forged 4.67 type_sizes rect_area "rect_area_input (-1.33)" >/dev/null
for forged in '>      1 | --|>\n' '>      2 | Grade :=>>10\n' '>      3 | <|--\n'; do
    grep -qxF "$forged" "$out/forged.out" || { echo "not preformatted: $forged"; exit 1; }
done
[ -z "$(cd "$out/forged/learner-check-handin" && find . -type f ! -name rect_area_input.cpp \
    ! -path ./type_sizes/main.cpp ! -name rect_area.cpp)" ]
[ ! -e "$out/forged/learner-check-work" ]

# A check that cannot grade: a comment that says so, and the lowest grade.
printf '#!/bin/sh\necho "learner_check: broken"\nexit 2\n' >"$out/failing_check"
chmod +x "$out/failing_check"
evaluate failing 1 5 "$out/failing_check" "$handins/sides_swapped/rect_area_input.cpp:rect_area_input.cpp"
read_back failing 1 >/dev/null
grep -qx 'Comment :=>>Grading failed: the check ended with status 2.' "$out/failing.out"

# Run: each program built and run in turn, the learner typing its input.
(
    cd "$out/forged"
    bash vpl_run.sh
    printf '3 4\n' | ./vpl_execution >"$out/run.out"
)
grep -qx '== type_sizes ==' "$out/run.out"
grep -qx '== rect_area_input ==' "$out/run.out"
grep -qx 'Grade :=>>10' "$out/run.out"
echo "vpl: vpl_execution's output as VPL reads it, for evaluation and for a run"

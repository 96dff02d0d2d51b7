#!/usr/bin/env bash
# PrairieLearn's external grader: the check on the hand-in in /grade/student,
# its results in /grade/results/results.json, a folder made here. The
# question's tests folder, /grade/tests, may hold a grading.conf and the
# instructor's cases it names. Where the check cannot grade, a results.json
# that is not gradable, so that it costs the learner no attempt.
#
# The learner's programs never run as root: the check, run as root, builds
# and runs them as unprivileged users of their own, in bubblewrap where it
# works in the container.
#
# LEARNER_CHECK, where set, is the check to run in place of the image's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../../.." && pwd)
check=${LEARNER_CHECK:-$project/build/learner_check}
grade=/grade
results=$grade/results

CHECK_LANG=en CHECK_POINTS='' CHECK_PARTIAL='' CHECK_CASES=''
if [ -f "$grade/tests/grading.conf" ]; then
    # shellcheck source=/dev/null
    . "$grade/tests/grading.conf"
fi

mkdir -p "$results"
rm -f "$results/results.json"
work=$(mktemp -d /tmp/learner-check.XXXXXX)
args=(--lang "$CHECK_LANG" --table "$project/tests/cases.json" --work "$work/work"
      --prairielearn "$results/results.json")
[ -z "$CHECK_POINTS" ] || args+=(--points "$CHECK_POINTS")
[ -z "$CHECK_PARTIAL" ] || args+=(--partial)
[ -z "$CHECK_CASES" ] || args+=(--cases "$grade/tests/$CHECK_CASES")

# Status 0 is all passed, 1 not all; anything else, grading failed.
"$check" "${args[@]}" "$grade/student"
status=$?
rm -rf "$work"
if [ "$status" -gt 1 ] || [ ! -s "$results/results.json" ]; then
    rm -f "$results/results.json"
    if [ "$CHECK_LANG" = cs ]; then
        said="Hodnocení selhalo: kontrola skončila s kódem $status. Napište vyučujícímu."
    else
        said="Grading failed: the check ended with status $status. Tell your instructor."
    fi
    printf '{"gradable": false, "message": "%s", "format_errors": ["%s"]}\n' "$said" "$said" \
        >"$results/results.json"
fi
exit 0

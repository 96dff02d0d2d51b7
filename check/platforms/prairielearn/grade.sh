#!/usr/bin/env bash
# PrairieLearn's external grader: the check on the hand-in in /grade/student,
# its results in /grade/results/results.json, a folder made here. The
# question's tests folder, /grade/tests (read-only), may hold a grading.conf
# and the instructor's cases it names; nothing is read from the hand-in.
# Where the check cannot grade, a results.json that is not gradable, so that
# it costs the learner no attempt.
#
# The learner's programs never run as root: the check, run as root, builds
# and runs them as unprivileged users of their own, in bubblewrap where it
# works in the container.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../../.." && pwd)
check=$project/build/learner_check
grade=/grade
results=$grade/results
mkdir -p "$results"
rm -f "$results/results.json"

# shellcheck source=check/platforms/grading_conf.sh
. "$here/../grading_conf.sh"
failed() { # failed REASON: a results.json that is not gradable and says why
    local said
    said=$(json_string "$(grading_failed_text "$1")")
    printf '{"gradable": false, "message": %s, "format_errors": [%s]}\n' "$said" "$said" \
        >"$results/results.json"
    echo "learner_check: $1" >&2
    exit 0
}
if [ -f "$grade/tests/grading.conf" ]; then
    read_grading_conf "$grade/tests/grading.conf" || failed "$conf_error"
fi
[ -z "$CHECK_CASES" ] || [ -f "$grade/tests/$CHECK_CASES" ] ||
    failed "the instructor's cases, $CHECK_CASES, are not in the question's tests folder"
[ -z "$CHECK_TABLE" ] || [ -f "$grade/tests/$CHECK_TABLE" ] ||
    failed "the table of cases, $CHECK_TABLE, is not in the question's tests folder"

work=$(mktemp -d /tmp/learner-check.XXXXXX)
table=$project/tests/cases.json
[ -z "$CHECK_TABLE" ] || table=$grade/tests/$CHECK_TABLE
args=(--lang "$CHECK_LANG" --table "$table" --work "$work/work"
      --prairielearn "$results/results.json")
[ -z "$CHECK_POINTS" ] || args+=(--points "$CHECK_POINTS")
[ "${CHECK_PARTIAL:-0}" = 0 ] || args+=(--partial)
# The instructor's cases where they lie: /grade/tests cannot be closed to
# the programs, and the check refuses them where a program could read them
# (no bubblewrap). Unless the question says the container alone keeps
# them: then a file of root's that no one else may read, in a folder no one
# else may enter, which the check takes.
if [ -n "$CHECK_CASES" ] && [ "${CHECK_CONTAINER_CONFINES:-0}" = 1 ]; then
    (umask 077 && cp "$grade/tests/$CHECK_CASES" "$work/cases.json") ||
        { rm -rf "$work"; failed "the instructor's cases, $CHECK_CASES, cannot be read"; }
    args+=(--cases "$work/cases.json" --cases-not-kept-apart)
elif [ -n "$CHECK_CASES" ]; then
    args+=(--cases "$grade/tests/$CHECK_CASES")
fi

run_check "$results/results.json" "$check" "${args[@]}" "$grade/student"
status=$?
rm -rf "$work"
[ "$status" = 0 ] || failed "$check_failure"
exit 0

#!/bin/bash
# VPL runs this to evaluate a hand-in, in the folder that holds the files
# handed in (named in VPL_SUBFILE0, VPL_SUBFILE1, ...) and the activity's
# execution files. It lays the files handed in out in a folder of their
# own, one hand-in, and leaves vpl_execution, which VPL runs next, after it
# has deleted the execution files not kept: the check with --vpl on that
# folder, whose standard output VPL reads.
#
# make-files.sh makes the activity's vpl_evaluate.sh of this one, with the
# reader of grading.conf in it, so that nothing here is read from a file a
# learner could hand in under its name. The settings come from the
# activity's grading.conf alone; the check is LEARNER_CHECK (from the
# jail's environment or grading.conf), else learner_check on the PATH, else
# /opt/learner-check/build/learner_check.
set -u
here=$PWD

# fail COMMENT: a vpl_execution that says COMMENT and gives the lowest grade.
fail() {
    {
        echo '#!/bin/bash'
        echo '[ -f ./vpl_environment.sh ] && . ./vpl_environment.sh'
        printf 'echo %q\n' "Comment :=>>$1"
        # shellcheck disable=SC2016 # vpl_execution's own, expanded as it runs
        echo 'echo "Grade :=>>${VPL_GRADEMIN:-0}"'
    } >vpl_execution
    chmod +x vpl_execution
    echo "learner_check: $1" >&2
    exit 0
}

# @grading_conf.sh@
if ! declare -F read_grading_conf >/dev/null; then
    fail "Grading failed: this vpl_evaluate.sh is not one check/platforms/vpl/make-files.sh made. Tell your instructor."
fi

# shellcheck source=/dev/null
[ -f ./vpl_environment.sh ] && . ./vpl_environment.sh
# The names handed in, one a variable; where VPL exports no VPL_SUBFILE0,
# the lines of VPL_SUBFILES. A name may hold spaces.
names=()
if [ -n "${VPL_SUBFILE0+set}" ]; then
    for ((n = 0; ; n++)); do
        variable=VPL_SUBFILE$n
        [ -n "${!variable+set}" ] || break
        names+=("${!variable}")
    done
else
    while IFS= read -r name; do
        [ -z "$name" ] || names+=("$name")
    done <<<"${VPL_SUBFILES:-}"
fi
handed_in() { # handed_in NAME: whether a learner's file has that name
    local name
    for name in "${names[@]}"; do
        [ "$name" = "$1" ] && return 0
    done
    return 1
}

# The activity's settings and cases. A learner's file of such a name is
# there only where the activity lacks its own, so it is never read, and a
# hand-in that holds one is not graded.
refuse_own() { # refuse_own NAME WHAT WHAT_CS: a hand-in holding NAME is not graded
    handed_in "$1" || return 0
    if [ "$CHECK_LANG" = cs ]; then
        fail "Odevzdali jste soubor $1, který se jmenuje jako $3: přejmenujte ho a odevzdejte znovu."
    fi
    fail "You handed in a file named $1, as $2 is: rename it and hand in again."
}
# Before grading.conf is read, VPL's language of the learner's says it.
[[ ${VPL_LANG:-} == cs* ]] && CHECK_LANG=cs
refuse_own grading.conf "the activity's settings file" "soubor nastavení úlohy"
CHECK_LANG=en
[ -f grading.conf ] ||
    fail "$(grading_failed_text "grading.conf is not among the activity's execution files")"
# shellcheck disable=SC2154 # the reader's, which make-files.sh puts above
read_grading_conf grading.conf || fail "$(grading_failed_text "$conf_error")"
if [ -n "$CHECK_CASES" ]; then
    refuse_own "$CHECK_CASES" "the instructor's cases file" "soubor případů vyučujícího"
    [ -f "$CHECK_CASES" ] ||
        fail "$(grading_failed_text "the instructor's cases, $CHECK_CASES, are not among the activity's execution files")"
fi
if [ -n "$CHECK_TABLE" ]; then
    refuse_own "$CHECK_TABLE" "the activity's table of cases" "tabulka případů úlohy"
    [ -f "$CHECK_TABLE" ] ||
        fail "$(grading_failed_text "the table of cases, $CHECK_TABLE, is not among the activity's execution files")"
fi
check=${LEARNER_CHECK:-$(command -v learner_check || echo /opt/learner-check/build/learner_check)}
[ -x "$check" ] || fail "$(grading_failed_text "the check, $check, is not on the jail server")"

# The hand-in, in a folder no name handed in can be: each file handed in
# that lies inside this folder, is no link and is none of the activity's.
box=$(mktemp -d "$here/learner-check.XXXXXX")
handin=$box/handin
mkdir "$handin"
for name in "${names[@]}"; do
    case "/$name/" in
        //* | */../* | */./* | *//*) continue ;;
        /vpl_evaluate.sh/ | /vpl_run.sh/ | /vpl_debug.sh/ | /vpl_execution/ | /vpl_environment.sh/ | \
            /common_script.sh/ | /vpl_evaluate.cpp/ | /grading.conf/) continue ;;
    esac
    [ "$name" != "$CHECK_CASES" ] || continue
    [ "$name" != "$CHECK_TABLE" ] || continue
    real=$(realpath -e -- "$name" 2>/dev/null) || continue
    if [ "$real" = "$here/$name" ] && [ -f "$name" ]; then
        mkdir -p -- "$handin/$(dirname -- "$name")"
        cp -- "$name" "$handin/$name"
    fi
done
# VPL deletes the execution files that are not kept before the run: the
# cases the run needs are copied where it reads them.
args=(--vpl --lang "$CHECK_LANG" --work "$box/work")
[ -z "$CHECK_POINTS" ] || args+=(--points "$CHECK_POINTS")
[ "${CHECK_PARTIAL:-0}" = 0 ] || args+=(--partial)
# A run must never read them: vpl_execution opens the copy, removes its
# name, and gives the check the descriptor alone.
if [ -n "$CHECK_CASES" ]; then
    cp -- "$CHECK_CASES" "$box/cases.json"
    args+=(--cases /dev/fd/3)
fi
if [ -n "$CHECK_TABLE" ]; then
    cp -- "$CHECK_TABLE" "$box/table.json"
    args+=(--table "$box/table.json")
fi
[ "${CHECK_UNCONFINED:-0}" = 0 ] || args+=(--unconfined)
failed=$(grading_failed_text "$(check_status_text @status@)")
missing=$(grading_failed_text "the instructor's cases were deleted before the run")

# The check's own lines go to its log. What it wrote for VPL is shown only
# where it graded, so that VPL never reads half of it. The lines in single
# quotes are vpl_execution's own, expanded as it runs.
# shellcheck disable=SC2016
{
    echo '#!/bin/bash'
    echo '# shellcheck source=/dev/null'
    echo '[ -f ./vpl_environment.sh ] && . ./vpl_environment.sh'
    if [ -n "$CHECK_CASES" ]; then
        printf 'if [ ! -f %q ]; then\n' "$box/cases.json"
        printf '    echo %q\n' "Comment :=>>$missing"
        echo '    echo "Grade :=>>${VPL_GRADEMIN:-0}"'
        echo '    exit 0'
        echo 'fi'
        printf 'exec 3<%q && rm -f %q\n' "$box/cases.json" "$box/cases.json"
    fi
    printf '%q ' "$check" "${args[@]}" "$handin"
    printf '>%q 2>%q\n' "$box/vpl.out" "$box/log"
    echo 'status=$?'
    printf 'rm -rf %q\n' "$box/work"
    echo 'if [ "$status" -gt 1 ]; then'
    printf '    failed=%q\n' "Comment :=>>$failed"
    echo '    echo "${failed/@status@/$status}"'
    echo '    echo "Grade :=>>${VPL_GRADEMIN:-0}"'
    echo 'else'
    printf '    cat %q\n' "$box/vpl.out"
    echo 'fi'
} >vpl_execution
chmod +x vpl_execution

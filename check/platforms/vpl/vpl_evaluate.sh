#!/bin/bash
# VPL runs this to evaluate a hand-in, in the folder that holds the files
# handed in (named in VPL_SUBFILES) and the activity's execution files. It
# lays the files handed in out in a folder of their own, one hand-in, and
# leaves vpl_execution, which VPL runs next: the check with --vpl on that
# folder, whose standard output VPL reads.
#
# The check is LEARNER_CHECK (from the jail's environment or grading.conf),
# else learner_check on the PATH, else /opt/learner-check/build/learner_check.
set -u
# shellcheck source=/dev/null
[ -f ./vpl_environment.sh ] && . ./vpl_environment.sh
CHECK_LANG=en CHECK_POINTS='' CHECK_PARTIAL='' CHECK_CASES='' CHECK_UNCONFINED=''
# shellcheck source=/dev/null
[ -f ./grading.conf ] && . ./grading.conf
check=${LEARNER_CHECK:-$(command -v learner_check || echo /opt/learner-check/build/learner_check)}

here=$PWD
handin=$here/learner-check-handin
rm -rf "$handin" "$here/learner-check-work"
mkdir "$handin"
# VPL parts the names with spaces. A name is the learner's: a path inside
# the hand-in, never one that leads out of it.
set -f
for name in ${VPL_SUBFILES:-}; do
    case "/$name/" in
        //* | */../* | */./* | *//*) continue ;;
    esac
    if [ -f "$name" ] && [ ! -L "$name" ]; then
        mkdir -p -- "$handin/$(dirname -- "$name")"
        cp -- "$name" "$handin/$name"
    fi
done
set +f

args=(--vpl --lang "$CHECK_LANG" --work "$here/learner-check-work")
[ -z "$CHECK_POINTS" ] || args+=(--points "$CHECK_POINTS")
[ -z "$CHECK_PARTIAL" ] || args+=(--partial)
[ -z "$CHECK_CASES" ] || args+=(--cases "$here/$CHECK_CASES")
[ -z "$CHECK_UNCONFINED" ] || args+=(--unconfined)
if [ "$CHECK_LANG" = cs ]; then
    failed="Hodnocení selhalo: kontrola skončila s kódem"
else
    failed="Grading failed: the check ended with status"
fi

# The check's own lines go to its log. What it wrote for VPL is shown only
# where it graded, so that VPL never reads half of it. The lines in single
# quotes are vpl_execution's own, expanded as it runs.
# shellcheck disable=SC2016
{
    echo '#!/bin/bash'
    echo '# shellcheck source=/dev/null'
    echo '[ -f ./vpl_environment.sh ] && . ./vpl_environment.sh'
    printf '%q ' "$check" "${args[@]}" "$handin"
    printf '>%q 2>%q\n' "$here/learner-check.vpl" "$here/learner-check.log"
    echo 'status=$?'
    printf 'rm -rf %q\n' "$here/learner-check-work"
    echo 'if [ "$status" -gt 1 ]; then'
    printf '    echo %q"$status."\n' "Comment :=>>$failed "
    echo '    echo "Grade :=>>${VPL_GRADEMIN:-0}"'
    echo 'else'
    printf '    cat %q\n' "$here/learner-check.vpl"
    echo 'fi'
} >vpl_execution
chmod +x vpl_execution

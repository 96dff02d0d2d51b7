#!/bin/bash
# VPL runs this for the Run button: it builds each program handed in, as
# <program>/main.cpp or <program>.cpp, and leaves vpl_execution, which runs
# them in turn in VPL's console, for the learner to type their input.
#
# make-files.sh makes the activity's vpl_run.sh of this one, with the
# reader of grading.conf in it: the activity's settings and the
# instructor's cases are removed before a learner's code is compiled, as
# an #include could otherwise show them.
set -u

# @grading_conf.sh@
if ! declare -F read_grading_conf >/dev/null; then
    {
        echo '#!/bin/bash'
        echo "echo 'This vpl_run.sh is not one check/platforms/vpl/make-files.sh made. Tell your instructor.'"
    } >vpl_execution
    chmod +x vpl_execution
    exit 0
fi
if [ -f grading.conf ]; then
    read_grading_conf grading.conf || true
fi
rm -f -- grading.conf
# shellcheck disable=SC2154 # the reader's, which make-files.sh puts above
[ -z "$CHECK_CASES" ] || rm -f -- "$CHECK_CASES"

programs=()
for program in type_sizes rect_area rect_area_input; do
    for source in "$program/main.cpp" "$program.cpp"; do
        if [ -f "$source" ]; then
            "${CXX:-g++}" -std=c++17 -g -o "learner-run-$program" "$source" && programs+=("$program")
            break
        fi
    done
done
{
    echo '#!/bin/bash'
    for program in "${programs[@]}"; do
        echo "echo '== $program =='"
        echo "./learner-run-$program"
    done
} >vpl_execution
chmod +x vpl_execution

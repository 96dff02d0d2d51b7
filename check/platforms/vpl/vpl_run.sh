#!/bin/bash
# VPL runs this for the Run button: it builds each program handed in, as
# <program>/main.cpp or <program>.cpp, and leaves vpl_execution, which runs
# them in turn in VPL's console, for the learner to type their input.
set -u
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

# shellcheck shell=bash
# make_class FOLDER N [examples|learners]: a class of N hand-ins of all
# three programs in FOLDER/class, learner01 and on. The examples' class: the
# examples, and a correct hand-in written differently, by turns. The
# learners' class: written as first-week learners write (first_week: no
# fflush, sides with no values), one program of each in turn taken from a
# hand-in of one mistake (make_learner). Run from the project's root.
make_class() {
    if [ "${3:-examples}" = learners ]; then
        make_learners_class "$@"
        return
    fi
    local folder=$1 learners=$2 i learner
    for i in $(seq -w 1 "$learners"); do
        learner="$folder/class/learner$i"
        mkdir -p "$learner"
        if [ $((10#$i % 2)) -eq 0 ]; then
            cp -r type_sizes rect_area rect_area_input "$learner"
        else
            cp tests/handins/written_differently/*.cpp "$learner"
        fi
    done
}

# The hand-ins whose program goes into the learners' class by turns, in
# place of first_week's: the sides with no values, system("pause"), two
# wrong programs, and a learner or two who writes as the examples do.
learners_turns=(first_week no_starting_values pause first_week pause_after_input
    written_differently first_week wrong_decimals first_week prompt_with_printf)
make_learners_class() {
    local folder=$1 learners=$2 i learner turn source program
    for i in $(seq -w 1 "$learners"); do
        learner="$folder/class/learner$i"
        mkdir -p "$learner"
        cp tests/handins/first_week/*.cpp "$learner"
        turn=${learners_turns[$(((10#$i - 1) % ${#learners_turns[@]}))]}
        for source in tests/handins/"$turn"/*; do
            program=$(basename "$source" .cpp)
            rm -rf "${learner:?}/$program.cpp" "${learner:?}/$program"
            cp -r "$source" "$learner"
        done
    done
}

# host_cxx: the compiler the default build's check uses for the host.
host_cxx() {
    sed -n 's/^#define CHECK_HOST_CXX "\(.*\)"$/\1/p' build/default/check/include/base/config.hpp
}

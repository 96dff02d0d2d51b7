# shellcheck shell=bash
# make_class FOLDER N: a class of N hand-ins of all three programs in
# FOLDER/class, learner01 and on: the examples, and a correct hand-in
# written differently, by turns. Run from the project's root.
make_class() {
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

# host_cxx: the compiler the default build's check uses for the host.
host_cxx() {
    sed -n 's/^#define CHECK_HOST_CXX "\(.*\)"$/\1/p' build/default/check/include/base/config.hpp
}

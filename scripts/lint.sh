#!/usr/bin/env bash
# Fails on a source file that clang-format would change, or on any finding
# of clang-tidy (.clang-tidy) or cppcheck.
set -euo pipefail
cd "$(dirname "$0")/.."

# The learners' hand-ins under tests/handins hold their mistakes on purpose.
mapfile -t sources < <(find . \( -path ./build -o -path ./tests/handins \) -prune -o -name '*.cpp' -print | sort)

clang-format --dry-run --Werror "${sources[@]}"

# clang-tidy reads the compile commands of a configured build.
cmake --preset dev-clang >/dev/null
clang-tidy -p build/dev-clang --quiet "${sources[@]}"

cppcheck --std=c++17 --language=c++ --enable=warning,style,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet "${sources[@]}"

echo "lint: ${#sources[@]} files clean"

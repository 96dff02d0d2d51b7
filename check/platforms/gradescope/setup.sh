#!/usr/bin/env bash
# Gradescope runs this once, as root, as it builds the autograder's image
# (Ubuntu 22.04): it installs what the check needs and builds the check from
# the source in the zip, unpacked in /autograder/source. Packages already
# installed are not asked for again, so that it runs where they are there
# with no network too.
set -euo pipefail
source=$(cd "$(dirname "$0")" && pwd)

# valgrind lets the check advise on values a program never set.
packages=(g++ make cmake bubblewrap valgrind python3 libcli11-dev nlohmann-json3-dev doctest-dev
          libseccomp-dev pkg-config)
missing=()
for package in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$source/check" -B "$source/build" -DCMAKE_BUILD_TYPE=Release -DCHECK_UNIT_TESTS=OFF
cmake --build "$source/build" --target learner_check -j "$(nproc)"
"$source/build/learner_check" --help >/dev/null

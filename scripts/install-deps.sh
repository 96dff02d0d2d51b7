#!/usr/bin/env bash
# Installs on Debian or Ubuntu what the project needs to build and test the
# programs and the learner check, and what the named presets need besides,
# e.g. install-deps.sh linux-armhf windows-x64. Does nothing where all of
# it is there already; through sudo where not run as root. Elsewhere it
# says what to install, and leaves it to the build to find it.
set -euo pipefail
cd "$(dirname "$0")"
. lib/apt.sh

packages=(cmake make g++ pkg-config libcli11-dev nlohmann-json3-dev doctest-dev libseccomp-dev
          bubblewrap valgrind)
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "$0: not Debian or Ubuntu: install CMake 3.21 or newer and a C++17 compiler; the build downloads CLI11, nlohmann-json and doctest where they are missing" >&2
    exit 0
fi
i386=no
for preset in "$@"; do
    case $preset in
        default) ;;
        # The learners' archive holds the learner check, built with the
        # header-only libraries of the host (above).
        windows-x86) packages+=(g++-mingw-w64-i686 wine wine32:i386); i386=yes ;;
        windows-x64) packages+=(g++-mingw-w64-x86-64-win32 wine wine64) ;;
        linux-i686) packages+=(g++-i686-linux-gnu libc6:i386 libc6-dbg:i386); i386=yes ;;
        linux-armhf) packages+=(g++-arm-linux-gnueabihf qemu-user) ;;
        linux-s390x) packages+=(g++-s390x-linux-gnu qemu-user) ;;
        linux-musl) packages+=(musl-tools) ;;
        *) echo "$0: no such preset: $preset" >&2; exit 2 ;;
    esac
done

# The 32-bit x86 libraries come from Debian's i386 architecture.
if [ $i386 = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
fi
apt_install_missing "${packages[@]}"

#!/usr/bin/env bash
# Installs on Debian or Ubuntu what the named presets need to build and run
# their programs, e.g. install-deps.sh linux-armhf windows-x64. Does nothing
# where all of it is there already.
set -euo pipefail
cd "$(dirname "$0")"
. lib/apt.sh

[ $# -gt 0 ] || { echo "usage: $0 PRESET..." >&2; exit 2; }
packages=(cmake make)
i386=no
for preset in "$@"; do
    case $preset in
        # The learners' archive holds the learner check, built with the
        # header-only libraries of the host.
        windows-x86) packages+=(g++-mingw-w64-i686 wine wine32:i386 nlohmann-json3-dev libcli11-dev); i386=yes ;;
        windows-x64) packages+=(g++-mingw-w64-x86-64-win32 wine wine64) ;;
        linux-i686) packages+=(g++-i686-linux-gnu libc6:i386 libc6-dbg:i386 valgrind); i386=yes ;;
        linux-armhf) packages+=(g++-arm-linux-gnueabihf qemu-user) ;;
        linux-s390x) packages+=(g++-s390x-linux-gnu qemu-user) ;;
        linux-musl) packages+=(g++ musl-tools) ;;
        *) echo "$0: no such preset: $preset" >&2; exit 2 ;;
    esac
done

# The 32-bit x86 libraries come from Debian's i386 architecture.
if [ $i386 = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
fi
apt_install_missing "${packages[@]}"

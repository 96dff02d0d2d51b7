#!/usr/bin/env bash
# Installs what the windows-x86 preset needs on Debian or Ubuntu: the
# mingw-w64 cross compiler for 32-bit Windows and wine to run its programs.
# Does nothing where all of it is there already.
set -euo pipefail
cd "$(dirname "$0")"
. lib/apt.sh

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
fi
apt_install_missing cmake make g++-mingw-w64-i686 wine wine32:i386

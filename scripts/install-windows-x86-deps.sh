#!/usr/bin/env bash
# Installs what the windows-x86 preset needs on Debian or Ubuntu: the
# mingw-w64 cross compiler for 32-bit Windows and wine to run its programs.
# Does nothing where all of it is there already.
exec "$(dirname "$0")/install-deps.sh" windows-x86

# Shared by the scripts that run Windows programs under wine.

# windows_path PATH: the path as a Windows program under wine sees it.
windows_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}

stop_wine() { wineserver -k >/dev/null 2>&1 || true; }

# start_wine PREFIX LOG: a 32-bit prefix of its own in PREFIX, made and
# started (what wineboot says into LOG), its server ended when the script
# ends.
start_wine() {
    export WINEPREFIX=$1 WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Arguments and file names in UTF-8 reach the programs as what they say.
    export LC_ALL=C.UTF-8
    trap stop_wine EXIT
    mkdir -p "$WINEPREFIX"
    # A server of this prefix left by an earlier run goes first.
    stop_wine
    wineserver -p >/dev/null 2>&1
    echo "Starting wine in $WINEPREFIX"
    timeout 300 wine wineboot --init >"$2" 2>&1 </dev/null
    # No debugger for a program that crashes: it would keep it open.
    timeout 120 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /t REG_SZ /d "" /f >>"$2" 2>&1 </dev/null
}

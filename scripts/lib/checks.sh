# Shared by the test scripts that print a PASS or FAIL line for each check.

failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# needs_tools TOOL...: ends the script with status 2 where one is missing.
needs_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "needs $tool" >&2
            exit 2
        }
    done
}

# finish: the last line, and the status: 1 where any check failed.
finish() {
    echo
    if [[ $failures -gt 0 ]]; then
        echo "FAIL: $failures of the checks above failed"
        exit 1
    fi
    echo "PASS: every check above"
}

#!/usr/bin/env bash
# Cross-builds the learner check and run_case for 32-bit Windows with
# mingw-w64 and tries them under wine: the check's unit tests, run_case on
# cases of tests/cases.json, and learner_check on a class of prebuilt
# hand-ins. Prints PASS or FAIL for each check; exits 1 if any failed.
#
# Needs g++-mingw-w64-i686-posix (the check uses std::thread),
# g++-mingw-w64-i686-win32 or -posix for the programs, wine and wine32.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/checks.sh
. scripts/lib/checks.sh
# shellcheck source=scripts/lib/wine.sh
. scripts/lib/wine.sh
repo=$PWD
root=$repo/build/check-mingw
mkdir -p "$root"

check_cxx=$(command -v i686-w64-mingw32-g++-posix || true)
program_cxx=$(command -v i686-w64-mingw32-g++-win32 || command -v i686-w64-mingw32-g++ || true)
if [[ -z $check_cxx || -z $program_cxx ]]; then
    echo "needs i686-w64-mingw32-g++-posix and i686-w64-mingw32-g++ (Debian: g++-mingw-w64-i686)" >&2
    exit 2
fi
needs_tools wine wineserver cmake

# --- The check, cross-built ---------------------------------------------------

# The header-only libraries of the host, through package configs of their
# own (as the windows-x86 preset's build of the check finds them).
packages=$root/host-header-packages/packages
cmake -DDIR="$root/host-header-packages" -P cmake/host-header-packages.cmake || exit 2

echo "Building the check for Windows in $root/check"
cmake -S check -B "$root/check" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/i686-w64-mingw32.cmake" \
    -DCMAKE_CXX_COMPILER="$check_cxx" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast -Werror" \
    -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=ALWAYS \
    -Dnlohmann_json_DIR="$packages/nlohmann_json" \
    -DCLI11_DIR="$packages/CLI11" \
    -Ddoctest_DIR="$packages/doctest" >"$root/configure.log" 2>&1 ||
    {
        cat "$root/configure.log"
        exit 1
    }
cmake --build "$root/check" -j "$(nproc)"
bin=$root/check

# --- The programs it runs -----------------------------------------------------

programs=$root/programs
mkdir -p "$programs"

build_program() { # output source [options]
    local output=$1 source=$2
    shift 2
    "$program_cxx" -std=c++17 -O2 -D__USE_MINGW_ANSI_STDIO=0 -static "$@" -o "$programs/$output" "$source"
}
for example in type_sizes rect_area rect_area_input; do
    build_program "$example.exe" "$example/main.cpp"
done
build_program sides_swapped.exe tests/handins/sides_swapped/rect_area_input.cpp
build_program prompt_with_printf.exe tests/handins/prompt_with_printf/rect_area_input.cpp
build_program crash.exe tests/handins/crash/rect_area_input.cpp
build_program endless_output.exe tests/handins/endless_output/type_sizes.cpp

cat >"$programs/loop.cpp" <<'EOF'
// Never ends, and keeps a processor busy.
int main()
{
    volatile unsigned long turns = 0;
    for (;;) {
        turns = turns + 1;
    }
}
EOF
build_program loop.exe "$programs/loop.cpp"

# Included ahead of type_sizes: before main, the program starts itself again
# with --linger and waits until that copy has written "started" into the
# folder of marks (the check removes a run's own folder when the run ends).
# The copy then waits, writes "survived", and ends without running main.
# Each mark is named for the copy's process.
marks=$root/linger-marks
windows_marks=$(windows_path "$marks")
printf '#define LINGER_MARKS L"%s\\\\"\n' "${windows_marks//\\/\\\\}" >"$programs/linger_marks.hpp"
cat >"$programs/linger.hpp" <<'EOF'
#include "linger_marks.hpp"

#include <windows.h>

#include <cwchar>

namespace outlive {

void mark(const wchar_t *name)
{
    wchar_t path[MAX_PATH + 64];
    std::swprintf(path, MAX_PATH + 64, L"%ls%ls-%lu", LINGER_MARKS, name,
                  static_cast<unsigned long>(GetCurrentProcessId()));
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

bool marked(const wchar_t *name)
{
    wchar_t pattern[MAX_PATH + 64];
    std::swprintf(pattern, MAX_PATH + 64, L"%ls%ls-*", LINGER_MARKS, name);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

struct Start {
    Start()
    {
        const wchar_t *line = GetCommandLineW();
        if (std::wcsstr(line, L" --linger") != nullptr) {
            mark(L"started");
            Sleep(3000);
            mark(L"survived");
            ExitProcess(0);
        }
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t again[MAX_PATH + 16];
        std::swprintf(again, MAX_PATH + 16, L"\"%ls\" --linger", self);
        STARTUPINFOW info{};
        info.cb = sizeof info;
        PROCESS_INFORMATION child{};
        if (CreateProcessW(self, again, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info,
                           &child)) {
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
            for (int tries = 0; tries < 100 && !marked(L"started"); ++tries) {
                Sleep(50);
            }
        }
    }
} start;

} // namespace outlive
EOF
rm -rf "$marks"
mkdir -p "$marks"
build_program linger.exe type_sizes/main.cpp -I "$programs" -include "$programs/linger.hpp"

# Stands in front of a program as run_case's --emulator: where its arguments
# are exactly these, it runs the program, the last one, on its own standard
# streams and ends as it does; else it says which differs and ends with 3.
cat >"$programs/argv_check.cpp" <<'EOF'
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const char *const expected[] = {"two words", "", "a\"b",       "back\\slash",
                                    "trail\\",   "trail space\\", "q\\\"x", "tab\there"};
    const int count = static_cast<int>(sizeof expected / sizeof expected[0]);
    if (argc != count + 2) {
        std::fprintf(stderr, "argv_check: %d arguments, expected %d\n", argc - 1, count + 1);
        return 3;
    }
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(argv[i + 1], expected[i]) != 0) {
            std::fprintf(stderr, "argv_check: argument %d is [%s], expected [%s]\n", i + 1,
                         argv[i + 1], expected[i]);
            return 3;
        }
    }
    STARTUPINFOA info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    info.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    info.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION program{};
    char line[] = "program";
    if (!CreateProcessA(argv[argc - 1], line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &info,
                        &program)) {
        std::fprintf(stderr, "argv_check: cannot start %s\n", argv[argc - 1]);
        return 3;
    }
    WaitForSingleObject(program.hProcess, INFINITE);
    DWORD status = 3;
    GetExitCodeProcess(program.hProcess, &status);
    return static_cast<int>(status);
}
EOF
build_program argv_check.exe "$programs/argv_check.cpp"

# --- wine -----------------------------------------------------------------------

start_wine "$root/wineprefix" "$root/wineboot.log"

# A path as a Windows program sees it.
table=$(windows_path tests/cases.json)

# --- The check's unit tests ---------------------------------------------------

if timeout 300 wine "$bin/check_unit_tests.exe" </dev/null >"$root/unit_tests.log" 2>&1; then
    pass "check_unit_tests.exe: $(grep -a 'test cases:' "$root/unit_tests.log" | tr -s ' ' | tr -d '\r')"
else
    cat "$root/unit_tests.log"
    fail "check_unit_tests.exe"
fi

# --- run_case on cases of the table --------------------------------------------

run_case() { # log program case [options]
    local log=$1 program=$2 case=$3
    shift 3
    mkdir -p "$root/run_case/$case"
    local status=0
    timeout 300 wine "$bin/run_case.exe" --table "$table" --case "$case" \
        --program "$(windows_path "$programs/$program")" --eol crlf --reference-sizes \
        --work "$(windows_path "$root/run_case/$case")" "$@" </dev/null >"$log" 2>&1 || status=$?
    return $status
}
for case in type_sizes.output type_sizes.input_left_open rect_area.output \
    rect_area_input.one_line rect_area_input.prompt_before_input \
    rect_area_input.mebibyte_of_digits rect_area_input.input_closed \
    rect_area_input.output_closed; do
    program=${case%%.*}.exe
    log=$root/run_case/$case.log
    status=0
    run_case "$log" "$program" "$case" || status=$?
    if [[ $status -eq 0 ]]; then
        pass "run_case $case on $program"
    else
        cat "$log"
        fail "run_case $case on $program: status $status, expected 0"
    fi
done

# A program that is wrong must fail, with the hint.
log=$root/run_case/sides_swapped.log
status=0
run_case "$log" sides_swapped.exe rect_area_input.one_line || status=$?
if [[ $status -eq 1 ]] && grep -aq "the sides are swapped" "$log"; then
    pass "run_case rect_area_input.one_line on sides_swapped.exe: status 1, \"the sides are swapped\""
else
    cat "$log"
    fail "run_case rect_area_input.one_line on sides_swapped.exe: status $status, expected 1 and the hint"
fi

# Arguments with blanks, quotes and backslashes reach the program as they
# were given: the command line is quoted as the C runtime reads it.
log=$root/run_case/argv_check.log
status=0
# shellcheck disable=SC1003 # the backslashes are the arguments' own
run_case "$log" rect_area_input.exe rect_area_input.one_line \
    --emulator "$(windows_path "$programs/argv_check.exe")" --emulator "two words" --emulator "" \
    --emulator 'a"b' --emulator 'back\slash' --emulator 'trail\' --emulator 'trail space\' \
    --emulator 'q\"x' --emulator "$(printf 'tab\there')" || status=$?
if [[ $status -eq 0 ]]; then
    pass "run_case rect_area_input.one_line through argv_check.exe: every argument as given"
else
    cat "$log"
    fail "run_case rect_area_input.one_line through argv_check.exe: status $status, expected 0"
fi

# A prompt that stays in the buffer: the input goes in only after the wait.
log=$root/run_case/prompt_with_printf.log
status=0
run_case "$log" prompt_with_printf.exe rect_area_input.prompt_before_input --timeout 6 || status=$?
if [[ $status -eq 1 ]] && grep -aq 'did not write "Zadej strany obdelnika:"' "$log"; then
    pass "run_case rect_area_input.prompt_before_input on prompt_with_printf.exe: status 1, waited in vain"
else
    cat "$log"
    fail "run_case rect_area_input.prompt_before_input on prompt_with_printf.exe: status $status, expected 1 and the wait"
fi

# --- learner_check on a class of prebuilt hand-ins -------------------------------

class=$root/class
rm -rf "$class"
hand_in() { # name type_sizes rect_area rect_area_input
    mkdir -p "$class/$1"
    cp "$programs/$2" "$class/$1/type_sizes.exe"
    cp "$programs/$3" "$class/$1/rect_area.exe"
    cp "$programs/$4" "$class/$1/rect_area_input.exe"
}
hand_in "a Jiří Novák" type_sizes.exe rect_area.exe rect_area_input.exe
hand_in b_swapped type_sizes.exe rect_area.exe sides_swapped.exe
hand_in c_loops type_sizes.exe loop.exe rect_area_input.exe
hand_in d_lingers linger.exe rect_area.exe rect_area_input.exe
hand_in e_floods endless_output.exe rect_area.exe crash.exe
# Prints every variable of its environment: none of the check's own may be
# among them.
cat >"$programs/environment.cpp" <<'EOF'
#include <windows.h>

#include <cstdio>
#include <cwchar>

int main()
{
    wchar_t *block = GetEnvironmentStringsW();
    for (const wchar_t *e = block; e != nullptr && *e != L'\0'; e += std::wcslen(e) + 1) {
        std::printf("%ls\n", e);
    }
    return 0;
}
EOF
build_program environment.exe "$programs/environment.cpp"
hand_in f_environment environment.exe rect_area.exe rect_area_input.exe
secret="learner-check-secret-$RANDOM$RANDOM"

# The work folder's name has a space, and so have the programs' paths and
# working folders. (Not a letter outside ASCII: runs.cpp makes the scratch
# folders from std::string, which mingw-w64's std::filesystem reads in the
# ANSI code page, while run_process reads UTF-8.)
work="$root/learner work"
rm -rf "$work"
log=$root/learner_check.log
status=0
started=$(date +%s)
timeout 600 env LEARNER_CHECK_SECRET="$secret" wine "$bin/learner_check.exe" --lang en --table "$table" \
    --work "$(windows_path "$work")" "$(windows_path "$class")" </dev/null >"$log" 2>&1 ||
    status=$?
took=$(($(date +%s) - started))
cat "$log"
if [[ $status -eq 1 ]]; then
    pass "learner_check.exe ended with status 1 (not every program passed) in $took s"
else
    fail "learner_check.exe ended with status $status, expected 1"
fi

# The cells of a learner's row in the summary, one a line.
cells() {
    grep -a "^$1 " "$log" | tr -d '\r' | sed -e 's/   */\t/g' | cut -f2- | tr '\t' '\n'
}
expect_row() { # learner type_sizes rect_area rect_area_input (extended regular expressions)
    local learner=$1
    shift
    local -a got
    mapfile -t got < <(cells "$learner")
    if [[ ${#got[@]} -ne 3 ]]; then
        fail "learner_check: no row of three cells for $learner"
        return
    fi
    local i ok=1
    for i in 0 1 2; do
        if ! [[ ${got[$i]} =~ ^$1$ ]]; then
            ok=0
        fi
        shift
    done
    if [[ $ok -eq 1 ]]; then
        pass "learner_check: $learner: ${got[0]} | ${got[1]} | ${got[2]}"
    else
        fail "learner_check: $learner: ${got[0]} | ${got[1]} | ${got[2]}"
    fi
}
any_pass='passed(, advice)?'
expect_row "a Jiří Novák" "$any_pass" "$any_pass" "$any_pass"
expect_row b_swapped "$any_pass" "$any_pass" "failed [0-9]+ of [0-9]+ cases: both sides on one line"
expect_row c_loops "$any_pass" "timed out" "$any_pass"
expect_row d_lingers "$any_pass" "$any_pass" "$any_pass"
expect_row e_floods "printed too much" "$any_pass" "crashed"
if grep -aq "the sides are swapped" "$log"; then
    pass "learner_check: the hint \"the sides are swapped\" for b_swapped"
else
    fail "learner_check: no hint \"the sides are swapped\""
fi
if grep -aq "It crashed with the exception 0xC0000005" "$log"; then
    pass "learner_check: the crash is told as the exception 0xC0000005"
else
    fail "learner_check: the crash is not told as the exception 0xC0000005"
fi

# In Czech, a Windows build writes its letters as UTF-8 too.
czech_log=$root/learner_check_cs.log
timeout 600 wine "$bin/learner_check.exe" --lang cs --table "$table" \
    --work "$(windows_path "$work cs")" "$(windows_path "$class/b_swapped")" </dev/null \
    >"$czech_log" 2>&1 || true
if grep -aq "neprošel 13 ze 36 případů: obě strany na jednom řádku" "$czech_log" &&
    grep -aq "nápověda: Řádek 3, obsah: strany jsou prohozené" "$czech_log"; then
    pass "learner_check --lang cs: the cell and the hint in Czech, in UTF-8"
else
    cat "$czech_log"
    fail "learner_check --lang cs: no Czech cell and hint for b_swapped"
fi

if grep -aq "PATH=" "$log" && ! grep -aq "$secret" "$log"; then
    pass "learner_check: the programs' environment holds none of the check's own"
else
    fail "learner_check: the check's environment reached a program, or its output was not shown"
fi

# The copy of linger.exe that each run started must have ended with it:
# it started, but never lived to write "survived".
sleep 5
started_marks=$(find "$marks" -name 'started-*' | wc -l)
survived_marks=$(find "$marks" -name 'survived-*' | wc -l)
if [[ $started_marks -gt 0 && $survived_marks -eq 0 ]]; then
    pass "learner_check: the child of linger.exe started in $started_marks runs and ended with them"
else
    fail "learner_check: the child of linger.exe started in $started_marks runs, outlived them in $survived_marks"
fi
# Outside a job object its child does outlive it: what the check above
# tells apart.
alone=$root/linger-alone
rm -rf "$alone" "$marks"
mkdir -p "$alone" "$marks"
(cd "$alone" && timeout 60 wine "$programs/linger.exe" </dev/null >/dev/null 2>&1)
sleep 5
if [[ -n $(find "$marks" -name 'started-*') && -n $(find "$marks" -name 'survived-*') ]]; then
    pass "linger.exe run alone: its child outlives it"
else
    fail "linger.exe run alone: its child did not outlive it, so the check above tells nothing"
fi

finish

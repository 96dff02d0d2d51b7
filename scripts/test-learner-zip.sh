#!/usr/bin/env bash
# Uses the learners' archive (cmake --build --preset windows-x86 --target
# package) as a learner would, under wine: unpacks it into a fresh folder,
# and runs its learner_check.exe on hand-in folders, each given as its one
# argument as a drag onto it gives it. Prints PASS or FAIL for each check;
# exits 1 if any failed.
#
# Needs the archive, g++-mingw-w64-i686 (both flavours), g++-mingw-w64-x86-64
# for a 64-bit program, the host's g++, wine and wine32, python3 and xxd.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/checks.sh
. scripts/lib/checks.sh
# shellcheck source=scripts/lib/wine.sh
. scripts/lib/wine.sh
repo=$PWD
root=$repo/build/learner-zip

# --- What the check is expected to say ------------------------------------------
# Cells of the summary are extended regular expressions, matched whole;
# sentences are fixed strings looked for in what it writes.
declare -A expect=(
    [cell_passed_en]='passed(, advice)?'
    [cell_passed_cs]='prošel(, s radou)?'
    [cell_swapped_en]='failed [0-9]+ of [0-9]+ cases: both sides on one line'
    [cell_swapped_cs]='neprošel [0-9]+ ze? [0-9]+ případů: obě strany na jednom řádku'
    [hint_swapped_en]='the sides are swapped'
    [hint_swapped_cs]='strany jsou prohozené'
    [cell_not_windows_en]='not a program for Windows'
    [cell_not_windows_cs]='není program pro cíl Windows'
    [says_not_windows_en]='not a program for Windows'
    [says_not_windows_cs]='není program pro cíl Windows'
    [cell_absent_en]='not handed in'
    [cell_absent_cs]='neodevzdán'
    [says_nothing_en]='held only notes.txt and picture.png'
    [says_nothing_cs]='obsahovala jen notes.txt a picture.png'
    # Sources with nothing to build them with.
    [cell_not_built_en]='not built: no compiler'
    [cell_not_built_cs]='nepřeloženo: chybí překladač'
    [says_no_compiler_en]='No C++ compiler was found on this computer'
    [says_no_compiler_cs]='Na tomto počítači nebyl nalezen žádný překladač C++'
    [says_not_built_en]='no C++ compiler was found here, nor a program built of it'
    [says_not_built_cs]='nebyl nalezen překladač C++ ani program z něj už sestavený'
    [cell_sizes_en]='failed [0-9]+ of [0-9]+ cases?: .+'
    [says_runtime_en]="It was built for UCRT on x86, and is expected to print that runtime's type sizes."
    [says_runtime_cs]='Je sestavený pro knihovnu UCRT na x86, a proto má vypsat velikosti typů, které platí pro ni.'
    # The status of a check in which not every program passed.
    [status_failed]=1
)

zip=$(find "$repo/build/windows-x86" -maxdepth 1 -name 'class1_examples-*-win32.zip' | sort | tail -1)
if [[ -z $zip ]]; then
    echo "needs the archive: cmake --build --preset windows-x86 --target package" >&2
    exit 2
fi
program_cxx=$(command -v i686-w64-mingw32-g++-win32 || true)
x64_cxx=$(command -v x86_64-w64-mingw32-g++-win32 || command -v x86_64-w64-mingw32-g++ || true)
if [[ -z $program_cxx || -z $x64_cxx ]]; then
    echo "needs i686-w64-mingw32-g++-win32 and x86_64-w64-mingw32-g++ (Debian: g++-mingw-w64-i686, g++-mingw-w64-x86-64-win32)" >&2
    exit 2
fi
needs_tools wine wineserver cmake g++ i686-w64-mingw32-objdump python3 xxd

# --- The archive, unpacked ------------------------------------------------------

imports() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

rm -rf "$root/unpacked" "$root/handins" "$root/logs" "$root/programs"
mkdir -p "$root/unpacked" "$root/handins" "$root/logs" "$root/programs"
(cd "$root/unpacked" && cmake -E tar xf "$zip")
top=$(find "$root/unpacked" -mindepth 1 -maxdepth 1 -type d | head -1)
for file in learner_check.exe learner_check_runner.exe learner_check/cases.json README.txt; do
    if [[ -f $top/$file ]]; then
        pass "the archive holds $file"
    else
        fail "the archive holds no $file"
    fi
done
# The check and its runner need no DLL but Windows' own: none of the
# compiler's runtime.
for file in learner_check.exe learner_check_runner.exe; do
    foreign=$(imports "$top/$file" | grep -viE '^(kernel32|advapi32|shell32|user32|msvcrt|ws2_32|ole32|shlwapi|userenv|psapi|bcrypt|ntdll)\.dll$' || true)
    if [[ -f $top/$file && -z $foreign ]]; then
        pass "$file imports only Windows' own DLLs: $(imports "$top/$file" | tr '\n' ' ')"
    else
        fail "$file imports $(tr '\n' ' ' <<<"$foreign")"
    fi
done
# Its README for Notepad: ASCII, CRLF at each line's end, and how to check.
readme=$top/README.txt
if [[ -f $readme ]] && ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$readme" &&
    [[ $(grep -c $'\r$' "$readme") -eq $(wc -l <"$readme") ]] &&
    grep -q 'drag that folder onto learner_check.exe' "$readme" &&
    grep -q 'pretahnete tu slozku mysi na learner_check.exe' "$readme"; then
    pass "README.txt: ASCII, CRLF, and how to check one's programs in both languages"
else
    fail "README.txt: not ASCII with CRLF, or no word of learner_check.exe in both languages"
fi

# --- The hand-ins ----------------------------------------------------------------

programs=$root/programs
handins=$root/handins
examples=(type_sizes rect_area rect_area_input)
build_program() { # output source [options]
    local output=$1 source=$2
    shift 2
    "$program_cxx" -std=c++17 -O2 -D__USE_MINGW_ANSI_STDIO=0 -static "$@" -o "$output" "$source"
}

# msvcrt: as Visual Studio lays them out, and the three at the top.
for example in "${examples[@]}"; do
    mkdir -p "$handins/msvcrt_vs/$example/Debug" "$handins/msvcrt_top"
    build_program "$handins/msvcrt_vs/$example/Debug/$example.exe" "$example/main.cpp"
    cp "$handins/msvcrt_vs/$example/Debug/$example.exe" "$handins/msvcrt_top/"
done

# ucrt: on the Universal C Runtime, with specs that link it for msvcrt.
"$program_cxx" -dumpspecs | sed 's/-lmsvcrt/-lucrt/g' >"$programs/ucrt.specs"
mkdir -p "$handins/ucrt"
for example in "${examples[@]}"; do
    build_program "$handins/ucrt/$example.exe" "$example/main.cpp" -specs="$programs/ucrt.specs" -D_UCRT
done
ucrt_imports=$(imports "$handins/ucrt/type_sizes.exe")
if grep -q '^api-ms-win-crt-' <<<"$ucrt_imports" && ! grep -qi '^msvcrt\.dll$' <<<"$ucrt_imports"; then
    pass "ucrt/type_sizes.exe imports the UCRT and not msvcrt.dll"
else
    fail "ucrt/type_sizes.exe imports: $(tr '\n' ' ' <<<"$ucrt_imports")"
fi

# ucrt_wrong: on the UCRT, but saying msvcrt.dll's FILE.
mkdir -p "$handins/ucrt_wrong"
sed 's/static_cast<int>(sizeof(FILE))/32/' type_sizes/main.cpp >"$programs/type_sizes_32.cpp"
build_program "$handins/ucrt_wrong/type_sizes.exe" "$programs/type_sizes_32.cpp" \
    -specs="$programs/ucrt.specs" -D_UCRT

# no_compiler: the sources of all three, as Visual Studio keeps them, two
# of them built in its Debug folder: checked with no compiler to be found.
for example in "${examples[@]}"; do
    mkdir -p "$handins/no_compiler/$example"
    cp "$example/main.cpp" "$handins/no_compiler/$example/Source.cpp"
done
for example in type_sizes rect_area; do
    mkdir -p "$handins/no_compiler/$example/Debug"
    build_program "$handins/no_compiler/$example/Debug/$example.exe" "$example/main.cpp"
done

# wrong: the sides read the other way round.
mkdir -p "$handins/wrong"
build_program "$handins/wrong/rect_area_input.exe" tests/handins/sides_swapped/rect_area_input.cpp

# elf: a Linux program in a Windows program's name, which leaves a mark
# when it starts (wine could start it); x64: a 64-bit one, which the 32-bit
# prefix cannot run.
mkdir -p "$handins/elf" "$handins/x64"
elf_mark=$programs/elf-ran
cat >"$programs/elf_mark.hpp" <<EOF
#include <fstream>

namespace mark {
struct Start {
    Start() { std::ofstream("$elf_mark") << "ran\n"; }
} start;
} // namespace mark
EOF
g++ -std=c++17 -O2 -include "$programs/elf_mark.hpp" -o "$handins/elf/type_sizes.exe" type_sizes/main.cpp
"$x64_cxx" -std=c++17 -O2 -D__USE_MINGW_ANSI_STDIO=0 -static -o "$handins/x64/type_sizes.exe" type_sizes/main.cpp

# nothing: no program at all.
mkdir -p "$handins/nothing"
printf 'my notes\n' >"$handins/nothing/notes.txt"
printf '\x89PNG\r\n\x1a\n' >"$handins/nothing/picture.png"

# sources: the three as sources, built by a g++ on the Windows PATH that is
# mingw-w64's. Wine starts a Unix program from CreateProcess, but gives no
# handle to wait on it by, nor its status: g++.exe, a Windows program,
# starts the compiler through a script and waits for the status the script
# leaves in a file.
mkdir -p "$handins/sources" "$programs/gxx"
for example in "${examples[@]}"; do
    cp "$example/main.cpp" "$handins/sources/$example.cpp"
done
cat >"$programs/gxx.cpp" <<'EOF'
// Hands its arguments to the Unix compiler through the script g++-unix
// beside it, in a file, each ended by a NUL and each absolute Windows path
// made a Unix one; then ends as the compiler did, by the status the script
// leaves in another file.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using unix_name_of = char *(CDECL *)(const wchar_t *);

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring wide(const std::string &text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], size);
    return out;
}

// In UTF-8, as the Unix side names files.
std::string unix_path(unix_name_of to_unix, const std::wstring &path)
{
    char *name = to_unix(path.c_str());
    if (name == nullptr) {
        return utf8(path);
    }
    std::string out = name;
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

bool windows_path(const std::wstring &word)
{
    return word.size() > 2 && word[1] == L':' && (word[2] == L'\\' || word[2] == L'/');
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    auto to_unix = reinterpret_cast<unix_name_of>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (to_unix == nullptr) {
        std::fprintf(stderr, "g++.exe: not under wine\n");
        return 127;
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder.erase(folder.find_last_of(L'\\') + 1);
    const std::wstring call = folder + L"call-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring arguments = call + L".arguments";
    const std::wstring status = call + L".status";
    DeleteFileW(status.c_str());

    FILE *file = _wfopen(arguments.c_str(), L"wb");
    if (file == nullptr) {
        std::fprintf(stderr, "g++.exe: cannot write its arguments\n");
        return 127;
    }
    for (int i = 1; i < argc; ++i) {
        const std::wstring word = argv[i];
        const std::string passed = windows_path(word) ? unix_path(to_unix, word) : utf8(word);
        std::fwrite(passed.c_str(), 1, passed.size() + 1, file);
    }
    std::fclose(file);

    // None of the three has a quote in it, nor ends with a backslash.
    std::wstring line = L"\"" + folder + L"g++-unix\" \"" + wide(unix_path(to_unix, arguments)) +
                        L"\" \"" + wide(unix_path(to_unix, status)) + L"\"";
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    info.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    info.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &info,
                        &child)) {
        std::fprintf(stderr, "g++.exe: cannot start g++-unix (%lu)\n", GetLastError());
        return 127;
    }
    if (child.hProcess != nullptr) {
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    for (;;) {
        file = _wfopen(status.c_str(), L"r");
        if (file != nullptr) {
            int code = 127;
            const int read = std::fscanf(file, "%d", &code);
            std::fclose(file);
            if (read == 1) {
                DeleteFileW(status.c_str());
                DeleteFileW(arguments.c_str());
                return code;
            }
        }
        Sleep(20);
    }
}
EOF
"$program_cxx" -std=c++17 -O2 -municode -static -o "$programs/gxx/g++.exe" "$programs/gxx.cpp"
cat >"$programs/gxx/g++-unix" <<EOF
#!/bin/bash
# The compiler on the arguments g++.exe wrote, then its status, into the
# file g++.exe waits for.
mapfile -d '' -t words <"\$1"
code=0
"$program_cxx" "\${words[@]}" || code=\$?
echo "\$code" >"\$2.part"
mv "\$2.part" "\$2"
EOF
chmod +x "$programs/gxx/g++-unix"
# Beside it, as in MinGW's bin folder, the runtime the programs it builds need.
for dll in libstdc++-6.dll libgcc_s_dw2-1.dll; do
    cp "$("$program_cxx" -print-file-name="$dll")" "$programs/gxx/"
done

# --- wine ------------------------------------------------------------------------

start_wine "$root/wineprefix" "$root/logs/wineboot.log"

# The UCRT's FILE is a pointer's size, msvcrt.dll's 32 bytes: the program
# is what it says it is.
if timeout 60 wine "$handins/ucrt/type_sizes.exe" </dev/null 2>&1 | tr -d '\r' |
    grep -aq $'^FILE soubor \t\t 4 Byte$'; then
    pass "ucrt/type_sizes.exe runs under wine, and says FILE is 4 bytes"
else
    fail "ucrt/type_sizes.exe does not run under wine, or does not say FILE is 4 bytes"
fi

# --- The check, on each hand-in ------------------------------------------------------

# Runs the unpacked check on one hand-in, from the folder given first, with
# the Windows PATH given second (besides wine's own); its output in
# logs/<log>.log, its status in logs/<log>.status.
check() { # log folder winepath handin [options]
    local log=$root/logs/$1 folder=$2 path=$3 handin=$4
    shift 4
    local status=0
    (cd "$folder" && timeout 300 env WINEPATH="$path" wine "$(windows_path "$top/learner_check.exe")" \
        "$@" "$(windows_path "$handins/$handin")" </dev/null >"$log.log" 2>&1) || status=$?
    echo "$status" >"$log.status"
}

# The cells of the summary's row for a hand-in, one a line.
cells() { # log handin
    grep -a "^$2 " "$root/logs/$1.log" | tr -d '\r' | sed -e 's/   */\t/g' | cut -f2- | tr '\t' '\n'
}
# Each of the three cells matches its pattern, whole; "-" for a program not
# looked at.
expect_row() { # log handin type_sizes rect_area rect_area_input
    local log=$1 handin=$2
    shift 2
    local -a got
    mapfile -t got < <(cells "$log" "$handin")
    if [[ ${#got[@]} -ne 3 ]]; then
        fail "$log: no row of three cells for $handin"
        return
    fi
    local i ok=1
    for i in 0 1 2; do
        if [[ $1 != - && ! ${got[$i]} =~ ^($1)$ ]]; then
            ok=0
        fi
        shift
    done
    if [[ $ok -eq 1 ]]; then
        pass "$log: $handin: ${got[0]} | ${got[1]} | ${got[2]}"
    else
        fail "$log: $handin: ${got[0]} | ${got[1]} | ${got[2]}"
    fi
}
expect_says() { # log sentence
    if grep -aqF -- "$2" "$root/logs/$1.log"; then
        pass "$1: says \"$2\""
    else
        fail "$1: does not say \"$2\""
    fi
}
expect_status() { # log status
    local got
    got=$(cat "$root/logs/$1.status")
    if [[ $got -eq $2 ]]; then
        pass "$1: status $got"
    else
        fail "$1: status $got, expected $2"
    fi
}
show_on_failure() { # log, failures before
    if [[ $failures -gt $2 ]]; then
        echo "--- $1.log"
        cat "$root/logs/$1.log"
    fi
}

en=${expect[cell_passed_en]}
cs=${expect[cell_passed_cs]}
unpacked=$top
gxx=$(windows_path "$programs/gxx")
# The cases, a line each, their fields between |: the log's name, the
# language, the hand-in, the folder the check starts in, the Windows PATH
# added, the three cells (- where not looked at), the status, and sentences
# it says, ; between them. With the PATH empty the check finds no compiler,
# as on a machine with only Visual Studio's IDE; with $gxx, MinGW's g++.
cases=(
    "msvcrt_vs|en|msvcrt_vs|$unpacked||$en|$en|$en|0|"
    "msvcrt_top|cs|msvcrt_top|$unpacked|$gxx|$cs|$cs|$cs|0|"
    "msvcrt_elsewhere|en|msvcrt_top|$handins|$gxx|$en|$en|$en|0|"
    "ucrt|en|ucrt|$unpacked||$en|$en|$en|0|"
    "wrong|en|wrong|$unpacked|$gxx|-|-|${expect[cell_swapped_en]}|${expect[status_failed]}|${expect[hint_swapped_en]}"
    "wrong_cs|cs|wrong|$unpacked||-|-|${expect[cell_swapped_cs]}|${expect[status_failed]}|${expect[hint_swapped_cs]}"
    "elf|en|elf|$unpacked|$gxx|${expect[cell_not_windows_en]}|-|-|${expect[status_failed]}|${expect[says_not_windows_en]}"
    "elf_cs|cs|elf|$unpacked||${expect[cell_not_windows_cs]}|-|-|${expect[status_failed]}|${expect[says_not_windows_cs]}"
    "x64|en|x64|$unpacked||${expect[cell_not_windows_en]}|-|-|${expect[status_failed]}|${expect[says_not_windows_en]}"
    "ucrt_wrong|en|ucrt_wrong|$unpacked||${expect[cell_sizes_en]}|-|-|${expect[status_failed]}|${expect[says_runtime_en]}"
    "ucrt_wrong_cs|cs|ucrt_wrong|$unpacked||-|-|-|${expect[status_failed]}|${expect[says_runtime_cs]}"
    "no_compiler|en|no_compiler|$unpacked||$en|$en|${expect[cell_not_built_en]}|${expect[status_failed]}|${expect[says_no_compiler_en]};${expect[says_not_built_en]}"
    "no_compiler_cs|cs|no_compiler|$unpacked||$cs|$cs|${expect[cell_not_built_cs]}|${expect[status_failed]}|${expect[says_no_compiler_cs]};${expect[says_not_built_cs]}"
    "sources|en|sources|$unpacked|$gxx|$en|$en|$en|0|"
    "nothing|en|nothing|$unpacked|$gxx|${expect[cell_absent_en]}|${expect[cell_absent_en]}|${expect[cell_absent_en]}|${expect[status_failed]}|${expect[says_nothing_en]}"
    "nothing_cs|cs|nothing|$unpacked||${expect[cell_absent_cs]}|${expect[cell_absent_cs]}|${expect[cell_absent_cs]}|${expect[status_failed]}|${expect[says_nothing_cs]}"
)
for row in "${cases[@]}"; do
    IFS='|' read -r log language handin folder path type_sizes rect_area rect_area_input status sentences <<<"$row"
    before=$failures
    started=$SECONDS
    check "$log" "$folder" "$path" "$handin" --lang "$language"
    echo "$log: $((SECONDS - started)) s"
    expect_status "$log" "$status"
    expect_row "$log" "$handin" "$type_sizes" "$rect_area" "$rect_area_input"
    if [[ -n $sentences ]]; then
        IFS=';' read -r -a said <<<"$sentences"
        for sentence in "${said[@]}"; do
            expect_says "$log" "$sentence"
        done
    fi
    show_on_failure "$log" "$before"
done

# The JSON report names the runtime a program was judged by.
before=$failures
check runtime_json "$unpacked" "" ucrt_wrong --lang en --json "$(windows_path "$root/logs/runtime.json")"
if tr -d ' \n\r' <"$root/logs/runtime.json" 2>/dev/null |
    grep -q '"runtime":{"library":"UCRT","machine":"x86"}'; then
    pass "runtime_json: the JSON report says type_sizes was judged as on the UCRT on x86"
else
    fail "runtime_json: the JSON report does not name the UCRT on x86"
fi
show_on_failure runtime_json "$before"

# Czech where Windows' display language is, with no locale variable in the
# check's environment: wine takes its language from the Unix locale (made
# with localedef in a folder of the test's own), and cmd clears the
# variables before it starts the check. wine hands cmd a quote in its
# command line as \": the paths are relative, and hold no blank.
locales=$root/locales
mkdir -p "$locales"
if localedef -i cs_CZ -f UTF-8 "$locales/cs_CZ.UTF-8" >/dev/null 2>&1; then
    (cd "$unpacked" && LOCPATH=$locales LC_ALL=cs_CZ.UTF-8 timeout 300 wine cmd /c \
        "set LC_ALL=&& set LANG=&& set LC_MESSAGES=&& learner_check.exe ..\\..\\handins\\msvcrt_top" \
        </dev/null >"$root/logs/display_language.log" 2>&1) || true
    if grep -aq "^msvcrt_top  *prošel  *prošel  *prošel" <(tr -d '\r' <"$root/logs/display_language.log"); then
        pass "display_language: Czech without --lang where Windows' display language is Czech"
    else
        cat "$root/logs/display_language.log"
        fail "display_language: not Czech without --lang where Windows' display language is Czech"
    fi
else
    fail "display_language: needs localedef and the cs_CZ locale's source (Debian: locales)"
fi

# Code::Blocks' MinGW where its installer puts it, and not on the PATH:
# the check finds it there, with its DLLs beside it.
codeblocks="$root/wineprefix/drive_c/Program Files/CodeBlocks/MinGW/bin"
mkdir -p "$codeblocks"
cp -r "$programs/gxx/." "$codeblocks/"
before=$failures
check codeblocks "$unpacked" "" sources --lang en
expect_status codeblocks 0
expect_row codeblocks sources "$en" "$en" "$en"
show_on_failure codeblocks "$before"
rm -rf "$root/wineprefix/drive_c/Program Files/CodeBlocks"

# --- Compilers and programs --------------------------------------------------------
# Code::Blocks' MinGW where its installer puts it on a 64-bit Windows, a
# program that needs a DLL it cannot find, one that reads with MinGW's own
# scanf, cmd's pause in Czech code pages, and the commands to try a case,
# run by wine's cmd.

expect_not_says() { # log sentence
    if grep -aqF -- "$2" "$root/logs/$1.log"; then
        fail "$1: says \"$2\""
    else
        pass "$1: does not say \"$2\""
    fi
}

# A 32-bit program on a 64-bit Windows: %ProgramFiles% is the x86 folder,
# %ProgramW6432% the 64-bit one, where the installer put MinGW. The
# prefix is 32-bit: its registry and the environment say so instead.
set_program_files() { # folder
    timeout 120 wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion' /v ProgramFilesDir \
        /t REG_SZ /d "$1" /f >>"$root/logs/registry.log" 2>&1 </dev/null
}
set_program_files 'C:\Program Files (x86)'
codeblocks64="$root/wineprefix/drive_c/Program Files/CodeBlocks/MinGW/bin"
rm -rf "$root/wineprefix/drive_c/Program Files (x86)/CodeBlocks"
mkdir -p "$codeblocks64"
cp -r "$programs/gxx/." "$codeblocks64/"
before=$failures
(export ProgramW6432='C:\Program Files' && check codeblocks64 "$unpacked" "" sources --lang en)
expect_status codeblocks64 0
expect_row codeblocks64 sources "$en" "$en" "$en"
show_on_failure codeblocks64 "$before"
# Without %ProgramW6432% (a 32-bit Windows) that folder is none of its own.
before=$failures
(unset ProgramW6432 && check codeblocks64_unset "$unpacked" "" sources --lang en)
expect_row codeblocks64_unset sources 'not built: no compiler' 'not built: no compiler' 'not built: no compiler'
show_on_failure codeblocks64_unset "$before"
rm -rf "$root/wineprefix/drive_c/Program Files/CodeBlocks"
set_program_files 'C:\Program Files'

# dll_linked: as Code::Blocks builds without -static: type_sizes needs
# libgcc_s_dw2-1.dll first, the other two (with -static-libgcc) only
# libstdc++-6.dll; neither is on the PATH nor in Windows' folders.
mkdir -p "$handins/dll_linked"
cat >"$programs/uses_libstdcxx.hpp" <<'EOF'
#include <string>

namespace mark {
// The C++ library's own, so that the program imports it.
const std::string name = std::to_string(1);
} // namespace mark
EOF
"$program_cxx" -std=c++17 -O2 -D__USE_MINGW_ANSI_STDIO=0 -include "$programs/uses_libstdcxx.hpp" \
    -o "$handins/dll_linked/type_sizes.exe" type_sizes/main.cpp
for example in rect_area rect_area_input; do
    "$program_cxx" -std=c++17 -O2 -D__USE_MINGW_ANSI_STDIO=0 -static-libgcc \
        -include "$programs/uses_libstdcxx.hpp" -o "$handins/dll_linked/$example.exe" "$example/main.cpp"
done
dll_imports=$(imports "$handins/dll_linked/type_sizes.exe" | tr '\n' ' ')
if [[ $dll_imports == *libgcc_s_dw2-1.dll*libstdc++-6.dll* ]] &&
    ! imports "$handins/dll_linked/rect_area.exe" | grep -q '^libgcc'; then
    pass "dll_linked: type_sizes.exe imports $dll_imports"
else
    fail "dll_linked: type_sizes.exe imports $dll_imports"
fi
for row in \
    "dll_linked|en|crashed|It could not be started: the library libgcc_s_dw2-1.dll is missing: in Code::Blocks turn on Static linking (-static)" \
    "dll_linked_cs|cs|spadl|Nepodařilo se ho spustit: chybí knihovna libstdc++-6.dll: v Code::Blocks zapněte Static linking (-static), nebo"; do
    IFS='|' read -r log language crashed sentence <<<"$row"
    before=$failures
    check "$log" "$unpacked" "" dll_linked --lang "$language"
    expect_status "$log" "${expect[status_failed]}"
    expect_row "$log" dll_linked "$crashed" "$crashed" "$crashed"
    expect_says "$log" "$sentence"
    expect_not_says "$log" "0xC0000135"
    show_on_failure "$log" "$before"
done
if grep -aqF "the library libstdc++-6.dll is missing" "$root/logs/dll_linked.log"; then
    pass "dll_linked: rect_area needs only libstdc++-6.dll, and is told so"
else
    fail "dll_linked: no word of libstdc++-6.dll for rect_area"
fi

# mingw_scanf: rect_area_input as MinGW builds it in C++ mode, with its own
# scanf; it passes, its long robustness cases not judged.
mkdir -p "$handins/mingw_scanf"
"$program_cxx" -std=c++17 -O2 -static -o "$handins/mingw_scanf/rect_area_input.exe" rect_area_input/main.cpp
if ! i686-w64-mingw32-objdump -p "$handins/mingw_scanf/rect_area_input.exe" | grep -qE '[[:space:]]scanf$'; then
    pass "mingw_scanf: rect_area_input.exe takes no scanf from msvcrt.dll"
else
    fail "mingw_scanf: rect_area_input.exe imports msvcrt.dll's scanf"
fi
for row in \
    "mingw_scanf|en|$en|case \"a very long fraction\"|It reads with MinGW's own scanf" \
    "mingw_scanf_cs|cs|$cs|"'případ „velmi dlouhá desetinná část“'"|Čte funkcí scanf z knihovny MinGW"; do
    IFS='|' read -r log language passed fraction sentence <<<"$row"
    before=$failures
    started=$SECONDS
    check "$log" "$unpacked" "" mingw_scanf --lang "$language"
    echo "$log: $((SECONDS - started)) s"
    expect_row "$log" mingw_scanf - - "$passed"
    expect_says "$log" "$fraction"
    expect_says "$log" "$sentence"
    show_on_failure "$log" "$before"
done

# pause_852, pause_1250: rect_area, then cmd's Czech words of a pause as
# Windows' cmd writes them into the pipe, in the console's code page (852)
# and without a console (1250, with its ellipsis), before the program's
# buffered output. wine's cmd has words of its own.
for page in 852 1250; do
    if [[ $page == 852 ]]; then
        words='Pokra\x9fujte stisknut\xa1m libovoln\x82 kl\xa0vesy...\r\n'
    else
        words='Pokra\xe8ujte stisknut\xedm libovoln\xe9 kl\xe1vesy\x85\r\n'
    fi
    cat >"$programs/pause_$page.hpp" <<EOF
#include <windows.h>

namespace mark {
// At the end of main, before exit flushes the program's output.
struct Pause {
    ~Pause()
    {
        static const char words[] = "$words";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), words, sizeof words - 1, &written, nullptr);
    }
} pause;
} // namespace mark
EOF
    mkdir -p "$handins/pause_$page"
    build_program "$handins/pause_$page/rect_area.exe" rect_area/main.cpp -include "$programs/pause_$page.hpp"
done
for row in \
    "pause_852|en|pause_852|failed [0-9]+ of [0-9]+ cases?: .+|system(\"pause\") waits for a key|has letters outside plain ASCII" \
    "pause_852_cs|cs|pause_852|neprošel [0-9]+ ze? [0-9]+ případů?: .+|system(\"pause\") čeká na klávesu|má znaky mimo čisté ASCII" \
    "pause_1250_cs|cs|pause_1250|neprošel [0-9]+ ze? [0-9]+ případů?: .+|system(\"pause\") čeká na klávesu|má znaky mimo čisté ASCII"; do
    IFS='|' read -r log language handin cell sentence wrong <<<"$row"
    before=$failures
    check "$log" "$unpacked" "" "$handin" --lang "$language"
    expect_row "$log" "$handin" - "$cell" -
    expect_says "$log" "$sentence"
    expect_not_says "$log" "$wrong"
    show_on_failure "$log" "$before"
done

# The commands to try a case, run by wine's cmd: each program a stand-in
# that writes what it reads, in text mode as a learner's program reads,
# into a file. The check, on the stand-ins (which fail every case), says
# each case's command and input in its JSON report.
mkdir -p "$handins/reads_back" "$programs/cmd_runs"
cat >"$programs/reads_back.cpp" <<'EOF'
// Writes what it reads on its standard input, in text mode, into got.bin.
#include <cstdio>

int main()
{
    FILE *out = std::fopen("got.bin", "wb");
    if (out == nullptr) {
        return 1;
    }
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        std::fwrite(buffer, 1, n, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
EOF
build_program "$programs/reads_back.exe" "$programs/reads_back.cpp"
for example in "${examples[@]}"; do
    cp "$programs/reads_back.exe" "$handins/reads_back/$example.exe"
    cp "$programs/reads_back.exe" "$programs/cmd_runs/$example.exe"
done
check reads_back "$unpacked" "" reads_back --lang en --json "$(windows_path "$root/logs/reads_back.json")"
# A line each: the case, its input in hex, its length, cmd's command in hex.
python3 - "$root/logs/reads_back.json" >"$root/logs/cmd_commands.txt" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
for program in report["learners"][0]["programs"]:
    for case in program.get("cases", []):
        first = case.get("command", "").split("\n")[0]
        if "|" not in first or first.startswith(("printf ", "awk ", "./")):
            continue
        given = case["input"].encode("utf-8", "surrogateescape").hex() or "-"
        print(program["name"] + "." + case["name"], given, case["input_bytes"],
              first.encode("utf-8").hex())
EOF
ran=0
skipped=0
blocks=0
before=$failures
while read -r name input bytes command; do
    line=$(xxd -r -p <<<"$command")
    if [[ $line == powershell* ]]; then
        skipped=$((skipped + 1)) # wine has no PowerShell
        continue
    fi
    rm -f "$programs/cmd_runs/got.bin"
    # wine's cmd neither pipes nor redirects a block in parentheses, which
    # Windows' does: the block's echoes go through a cmd of their own.
    # And it reads type_sizes.exe as its built-in type (docs/targets.md).
    tried=${line/%| type_sizes.exe/| .\\type_sizes.exe}
    if [[ $tried =~ ^\((.*)\)\|\ (.*)$ ]]; then
        tried="cmd /c \"${BASH_REMATCH[1]}\"| ${BASH_REMATCH[2]}"
        blocks=$((blocks + 1))
    fi
    printf '@echo off\r\n%s\r\n' "$tried" >"$programs/cmd_runs/try.bat"
    (cd "$programs/cmd_runs" && timeout 60 wine cmd /c try.bat </dev/null >/dev/null 2>&1) || true
    got=none
    size=none
    if [[ -f $programs/cmd_runs/got.bin ]]; then
        got=$(xxd -p "$programs/cmd_runs/got.bin" | tr -d '\n')
        size=$(stat -c %s "$programs/cmd_runs/got.bin")
    fi
    [[ -n $got ]] || got=-
    if [[ $got == "$input" && $size == "$bytes" ]]; then
        ran=$((ran + 1))
    else
        fail "cmd_commands: $name: \"$line\" in wine's cmd gave ${size} bytes ($got), not $bytes ($input)"
    fi
done <"$root/logs/cmd_commands.txt"
if [[ $failures -eq $before && $ran -ge 20 ]]; then
    pass "cmd_commands: $ran cmd commands of the table's cases, run by wine's cmd, gave each case's input ($blocks of them blocks, through cmd /c; $skipped through PowerShell not run: wine has none)"
elif [[ $failures -eq $before ]]; then
    fail "cmd_commands: only $ran cmd commands run"
    cat "$root/logs/reads_back.log"
fi
if grep -aqF "to see it yourself: echo " "$root/logs/reads_back.log"; then
    pass "reads_back: the feedback's commands are cmd's"
else
    fail "reads_back: the feedback's commands are not cmd's"
fi

# The Linux program is looked at, never run.
if [[ -e $elf_mark ]]; then
    fail "elf: type_sizes.exe, a Linux program, ran"
else
    pass "elf: type_sizes.exe, a Linux program, never ran"
fi

# --- Paths, arguments and the console ----------------------------------------------

# A fresh unzip under a learner's profile named with Czech letters, with a
# hand-in beside it, checked with Windows' display language Czech: its
# ANSI code page is 1250, which holds neither every letter of such a path
# as UTF-8 nor, with the check's manifest, needs to.
novak="$WINEPREFIX/drive_c/users/Novák/Documents/Cvičení 1"
rm -rf "$root/wineprefix/drive_c/users/Novák"
mkdir -p "$novak/úkoly"
(cd "$novak" && cmake -E tar xf "$zip")
novak_top=$(find "$novak" -mindepth 1 -maxdepth 1 -type d -name 'class1_examples-*' | head -1)
cp -r "$handins/msvcrt_top" "$handins/sources" "$novak/úkoly/"
novak_handins="C:\\users\\Novák\\Documents\\Cvičení 1\\úkoly"
if [[ -n $locales && -d $locales/cs_CZ.UTF-8 ]]; then
    czech=(env LOCPATH="$locales" LC_ALL=cs_CZ.UTF-8)
else
    czech=(env)
    fail "the Czech display language: no cs_CZ locale made above"
fi
# Runs the check of that unzip, with Czech Windows, on the words given; its
# output in logs/<log>.log, its status in logs/<log>.status. "console" as
# the first word runs it in a terminal, where wine gives it a console, and
# keeps what the terminal shows, without its cursor's moves.
check_novak() { # log [console] word...
    local log=$root/logs/$1 status=0
    shift
    local exe
    exe="C:\\users\\Novák\\Documents\\Cvičení 1\\$(basename "$novak_top")\\learner_check.exe"
    if [[ $1 == console ]]; then
        shift
        local line
        printf -v line '%q ' wine "$exe" "$@"
        (cd "$novak_top" && timeout 300 "${czech[@]}" SHELL=/bin/bash WINEPATH="$gxx" script -qec "$line </dev/null" /dev/null \
            >"$log.raw" 2>&1) || status=$?
        perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$log.raw" >"$log.log"
    else
        (cd "$novak_top" && timeout 300 "${czech[@]}" WINEPATH="$gxx" wine "$exe" "$@" </dev/null >"$log.log" 2>&1) ||
            status=$?
    fi
    echo "$status" >"$log.status"
}
expect_not_says() { # log text
    if grep -aqF -- "$2" "$root/logs/$1.log"; then
        fail "$1: says \"$2\""
    else
        pass "$1: does not say \"$2\""
    fi
}

# The built programs, and the sources built by MinGW's g++ on the PATH: the
# table, the hand-in and the compiler's files all under the Czech path.
for handin in msvcrt_top sources; do
    before=$failures
    check_novak "novak_$handin" "$novak_handins\\$handin"
    expect_status "novak_$handin" 0
    expect_row "novak_$handin" "$handin" "$cs" "$cs" "$cs"
    show_on_failure "novak_$handin" "$before"
done

# From File Explorer's view of the zip: the program alone, in a folder of
# Windows' own; in the display language, Czech and English.
explorer="$WINEPREFIX/drive_c/users/Novák/Temp/Temp1_$(basename "$zip")"
mkdir -p "$explorer"
cp "$novak_top/learner_check.exe" "$explorer/"
for language in cs en; do
    before=$failures
    status=0
    if [[ $language == cs ]]; then
        locale=(LOCPATH="$locales" LC_ALL=cs_CZ.UTF-8)
        unpack='nejprve rozbalte celý zip (pravým tlačítkem, Extrahovat vše…)'
    else
        locale=(LC_ALL=C.UTF-8)
        unpack='unpack the whole zip first (right-click it, Extract All…)'
    fi
    (cd "$explorer" && timeout 120 env "${locale[@]}" wine learner_check.exe "$novak_handins\\msvcrt_top" \
        </dev/null >"$root/logs/explorer_$language.log" 2>&1) || status=$?
    echo "$status" >"$root/logs/explorer_$language.status"
    expect_status "explorer_$language" 2
    expect_says "explorer_$language" "$unpack"
    expect_not_says "explorer_$language" "cases.json"
    show_on_failure "explorer_$language" "$before"
done

# The argument mistakes, each as the check gets it: a path with a space that
# cmd split, unquoted, into two words; "…\msvcrt_top\" and more, which
# Windows' rules make one word ending in a quote and what followed; a
# source dragged onto the check. Fields: the log, the sentence in Czech
# and in English, and the words, ; between them.
msvcrt_top="$novak_handins\\msvcrt_top"
slips=(
    "slip_spaces|$msvcrt_top: cesta s mezerami musí být v uvozovkách: \"$msvcrt_top\"|$msvcrt_top: a path with spaces in it must be in quotes: \"$msvcrt_top\"|C:\\users\\Novák\\Documents\\Cvičení;1\\úkoly\\msvcrt_top"
    "slip_quote|vynechte poslední zpětné lomítko: \"$msvcrt_top\"|leave out the last backslash: \"$msvcrt_top\"|$msvcrt_top\" --jobs 2"
    "slip_file|$novak_handins\\sources\\rect_area.cpp je soubor: zadejte složku s programy (přetáhněte složku, ne soubor v ní)|$novak_handins\\sources\\rect_area.cpp is a file: give the folder with the programs (drag the folder, not a file in it)|$novak_handins\\sources\\rect_area.cpp"
)
for row in "${slips[@]}"; do
    IFS='|' read -r log says_cs says_en words <<<"$row"
    IFS=';' read -r -a argv <<<"$words"
    for language in cs en; do
        before=$failures
        check_novak "${log}_$language" --lang "$language" "${argv[@]}"
        expect_status "${log}_$language" 2
        if [[ $language == cs ]]; then
            expect_says "${log}_$language" "$says_cs"
            expect_not_says "${log}_$language" "použití:"
        else
            expect_says "${log}_$language" "$says_en"
            expect_not_says "${log}_$language" "usage:"
        fi
        show_on_failure "${log}_$language" "$before"
    done
done

# The console: in a terminal wine gives the check a console, in code page
# 852 for Czech; what it shows is the check's Czech, letter for letter,
# where UTF-8 bytes through msvcrt.dll would show "prĹˇel" or "prÃ¡ci".
before=$failures
check_novak console_cs console "$novak_handins\\msvcrt_top"
expect_status console_cs 0
for sentence in "Kontroluji" "prošel" "Vyzkoušeny"; do
    expect_says console_cs "$sentence"
done
if grep -aqE 'Ã|Ä|Å|Ĺ|â€' "$root/logs/console_cs.log"; then
    fail "console_cs: shows UTF-8 read as another code page"
else
    pass "console_cs: no UTF-8 read as another code page"
fi
show_on_failure console_cs "$before"
echo "--- What the console shows of the check, Czech, unzipped under C:\\users\\Novák\\Documents\\Cvičení 1:"
cat "$root/logs/console_cs.log"

finish

#!/usr/bin/env bash
# Every function the Windows programs import exists on Windows 7 SP1: the loader refuses a
# program whose import it can't find before the program runs. mingw-w64's headers declare a
# function only for the Windows versions that have it, so each imported name is looked up in
# those headers with _WIN32_WINNT at Windows 7's 0x0601; a name they leave undeclared is a
# function of a newer Windows. The C runtime's own imports are not the system's and are left out.
# usage: windows7_imports.sh <x86_64-w64-mingw32-objdump> <x86_64-w64-mingw32-gcc> <program>...
set -euo pipefail
objdump="$1"
compiler="$2"
shift 2

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# DLL and function name of each import, one per line; "<ordinal>" for one imported by number.
imports_of() {
    "$objdump" -p "$1" | awk '
        /DLL Name:/ { dll = tolower($3) }
        /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll, $3 }
        /^\t[0-9a-f]+\t +[0-9]+ +<none>/ { print dll, "<ordinal>" }'
}

# Functions of Windows 8 and 10 that mingw-w64's headers declare whatever _WIN32_WINNT says.
newer_than_7=(
    GetSystemTimePreciseAsFileTime WaitOnAddress WakeByAddressSingle WakeByAddressAll CopyFile2
    GetOverlappedResultEx CreateFileMappingFromApp SetCoalescableTimer SetThreadpoolTimerEx
    InitializeSynchronizationBarrier EnterSynchronizationBarrier IsImmersiveProcess
    QueryInterruptTime QueryUnbiasedInterruptTimePrecise GetOsSafeBootMode
)

# The names among the given ones that the headers leave undeclared for Windows 7 (none: empty).
undeclared_for_windows_7() {
    local source="$work/imports.c"
    {
        printf '#include <%s>\n' windows.h commctrl.h commdlg.h shellapi.h shlobj.h ole2.h \
            oleacc.h oleauto.h uxtheme.h imagehlp.h winternl.h shlwapi.h
        echo 'void *const imports[] = {'
        awk '{ printf "    (void *)&%s,\n", $0 }' <<<"$1"
        echo '};'
    } >"$source"
    LC_ALL=C "$compiler" -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -fsyntax-only -x c "$source" 2>&1 |
        grep -o "'[A-Za-z_0-9]*' undeclared" | tr -d "'" | cut -d' ' -f1 | sort -u | tr '\n' ' ' || true
}

check_program() {
    local program="$1" name imports names
    name="$(basename "$program")"
    imports=$(imports_of "$program")
    [ -n "$imports" ] || { fail "$name imports nothing: objdump read no table"; return; }
    local dll function
    while read -r dll function; do
        case "$dll" in
        api-ms-win-* | ext-ms-* | shcore.dll) fail "$name imports from $dll, which Windows 7 lacks" ;;
        esac
        [ "$function" != "<ordinal>" ] || fail "$name imports from $dll by number"
        for newer in "${newer_than_7[@]}"; do
            [ "$function" != "$newer" ] || fail "$name imports $function, which Windows 7 lacks"
        done
    done <<<"$imports"
    names=$(awk '$1 != "msvcrt.dll" && $2 != "<ordinal>" { print $2 }' <<<"$imports" | sort -u)
    local undeclared
    undeclared=$(undeclared_for_windows_7 "$names")
    [ -z "$undeclared" ] || fail "$name imports what Windows 7 lacks: $undeclared"
}

# The header check must be able to fail: a function of Windows 10 is undeclared for Windows 7.
[ "$(undeclared_for_windows_7 GetDpiForWindow)" = "GetDpiForWindow " ] ||
    fail "the headers declare GetDpiForWindow for Windows 7: the check would let anything pass"

for program in "$@"; do
    [ -f "$program" ] || { fail "no program $program"; continue; }
    check_program "$program"
done
end_checks "Windows 7 imports: all checks passed ($#)"

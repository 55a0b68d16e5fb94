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

# DLL and function name of each import, one per line.
imports_of() {
    "$objdump" -p "$1" | awk '
        /DLL Name:/ { dll = tolower($3) }
        /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll, $3 }'
}

check_program() {
    local program="$1" source="$work/imports.c" names
    names=$(imports_of "$program" | awk '$1 != "msvcrt.dll" { print $2 }' | sort -u)
    [ -n "$names" ] || { fail "$(basename "$program") imports nothing: objdump read no table"; return; }
    {
        printf '#include <%s>\n' windows.h commctrl.h commdlg.h shellapi.h shlobj.h ole2.h \
            oleacc.h oleauto.h uxtheme.h imagehlp.h winternl.h shlwapi.h
        echo 'void *const imports[] = {'
        awk '{ printf "    (void *)&%s,\n", $0 }' <<<"$names"
        echo '};'
    } >"$source"
    local errors
    if ! errors=$(LC_ALL=C "$compiler" -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -fsyntax-only -x c "$source" 2>&1); then
        local undeclared
        undeclared=$(grep -o "'[A-Za-z_0-9]*' undeclared" <<<"$errors" | tr -d "'" | cut -d' ' -f1 | sort -u | tr '\n' ' ')
        fail "$(basename "$program") imports what Windows 7 lacks: ${undeclared:-$errors}"
    fi
}

for program in "$@"; do
    [ -f "$program" ] || { fail "no program $program"; continue; }
    check_program "$program"
done
end_checks "Windows 7 imports: all checks passed ($#)"

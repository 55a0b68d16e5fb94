#!/usr/bin/env bash
# The Windows release zip as its user gets it: the folder lindquay/ with the two programs and
# the guide, nothing else (no DLL: both programs are static and import only Windows' own
# DLLs); names stored in UTF-8 and flagged so, so that Windows' own unpacker reads them right;
# the guide in UTF-8 with a byte-order mark and CR LF line ends for Notepad, in Windows wording,
# explaining only messages the program shows.
# usage: windows_release.sh <zip> <x86_64-w64-mingw32-objdump>
set -euo pipefail
zip="$1"
objdump="$2"
command -v unzip >/dev/null || { echo "no unzip: skipped"; exit 77; }

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# DLLs that every 64-bit Windows has.
declare -A system_dll=()
for dll in advapi32 bcrypt comctl32 comdlg32 crypt32 dwmapi gdi32 imagehlp imm32 kernel32 msvcrt \
    ntdll ole32 oleacc oleaut32 rpcrt4 shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32; do
    system_dll[$dll]=1
done

check_listing() {
    local listing expected
    listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
    expected=$(printf '%s\n' lindquay/lindquay.exe lindquay/lindquay-tree.exe lindquay/lindquay-export.exe \
        lindquay/lindquay-mirror.exe lindquay/使用说明.txt | sort)
    [ "$listing" = "$expected" ] || fail "the zip holds: $(tr '\n' ' ' <<<"$listing")"
}

# Bit 11 of an entry's flags says its name is UTF-8; without it Windows reads the name in the
# system's OEM code page.
check_names_flagged_utf8() {
    local name offset flags
    while IFS= read -r name; do
        LC_ALL=C grep -q '[^ -~]' <<<"$name" || continue
        offset=$(unzip -Z -v "$zip" "$name" | sed -n 's/^ *offset of local header from start of archive: *\([0-9]*\).*/\1/p')
        flags=$(od -A n -t u2 -j "$((offset + 6))" -N 2 "$zip" | tr -d ' ')
        (( (flags >> 11) & 1 )) || fail "the name $name is not flagged as UTF-8 (flags $flags)"
    done < <(unzip -Z1 "$zip")
}

check_static_programs() {
    local program dll
    for program in "$work/lindquay/lindquay.exe" "$work/lindquay/lindquay-tree.exe" "$work/lindquay/lindquay-export.exe" \
        "$work/lindquay/lindquay-mirror.exe"; do
        [ -f "$program" ] || continue
        while read -r dll; do
            [ -n "${system_dll[${dll,,}]:-}" ] || fail "$(basename "$program") imports $dll, which Windows does not have"
        done < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: \(.*\)\.[dD][lL][lL]$/\1/p')
    done
}

check_guide_text() {
    local guide="$work/lindquay/使用说明.txt"
    [ -f "$guide" ] || return
    [ "$(head -c 3 "$guide" | od -A n -t x1 | tr -d ' ')" = efbbbf ] || fail "the guide has no byte-order mark"
    iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 || fail "the guide is no valid UTF-8"
    local lines crlf
    lines=$(tr -cd '\n' <"$guide" | wc -c)
    crlf=$(grep -c $'\r$' "$guide" || true)
    if [ "$lines" -eq 0 ] || [ "$lines" -ne "$crlf" ]; then
        fail "only $crlf of the guide's $lines lines end in CR LF"
    fi
    [ "$(tail -c 2 "$guide" | od -A n -t x1 | tr -d ' ')" = 0d0a ] || fail "the guide's last line has no CR LF"
    # Linux wording that has no place on Windows.
    local word
    for word in apt-get desktop-entry.sh ./lindquay /网盘本地镜像; do
        grep -qF -- "$word" "$guide" && fail "the guide speaks of $word"
    done
    for word in lindquay.exe lindquay-tree.exe 记事本 未能创建 可写; do
        grep -qF -- "$word" "$guide" || fail "the guide does not speak of $word"
    done
    local message
    while read -r message; do
        grep -qaF "$message" "$work/lindquay/lindquay.exe" || fail "the guide explains \"$message\", which the program never shows"
    done < <(grep -o '[^[:space:]“”]*！' "$guide" | sort -u)
}

check_listing
check_names_flagged_utf8
unzip -q "$zip" -d "$work" || fail "unzip failed"
check_static_programs
check_guide_text
end_checks "Windows release zip: all checks passed"

#!/usr/bin/env bash
# The user guide (使用说明.txt) against the release it comes with:
#   - its apt-get line, the same as the README's, must bring in (through the packages'
#     dependencies, recommendations left out) every library the programs and Qt's X11 platform
#     plugin load, Qt's Chinese translation and one of the Chinese fonts installed here;
#   - every message it explains must be one the program shows;
#   - it must answer what a first-time user runs into.
# Reads the installed Debian packages with dpkg; skipped where there is no dpkg.
# usage: user_guide.sh <source folder> <folder holding lindquay and lindquay-tree>
set -euo pipefail
source_folder="$1"
bin="$2"
guide="$source_folder/packaging/使用说明.txt"
readme="$source_folder/README.md"
command -v dpkg-query >/dev/null || { echo "no dpkg: skipped"; exit 77; }

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# The packages of the apt-get install lines in a file, one per line.
named_packages() {
    sed -n 's/^[[:space:]]*\(sudo \)\{0,1\}apt-get install //p' "$1" | tr ' ' '\n' | grep -v '^-' | grep . | sort -u
}

# The packages a package pulls in through Depends and Pre-Depends, first alternative of each,
# found among the installed packages; prints the closure of the packages given, one per line.
dependency_closure() {
    local -A seen=()
    local -a queue=("$@")
    local package fields dependency
    while [ "${#queue[@]}" -gt 0 ]; do
        package="${queue[0]}"
        queue=("${queue[@]:1}")
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=1
        fields=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$package" 2>/dev/null) || continue
        while read -r dependency; do
            [ -n "$dependency" ] && queue+=("$dependency")
        done < <(tr ',' '\n' <<<"$fields" | sed -e 's/|.*//' -e 's/(.*)//' -e 's/:.*//' -e 's/[[:space:]]//g')
    done
    printf '%s\n' "${!seen[@]}"
}

# Each file the release needs at run time, as "file<TAB>why"; the file is empty when none is
# installed here.
needed_files() {
    local plugin translation program
    plugin=$(dpkg-query -S 'qt6/plugins/platforms/libqxcb.so' 2>/dev/null | head -n 1 | sed 's/^.*: //' || true)
    translation=$(dpkg-query -S 'qtbase_zh_CN.qm' 2>/dev/null | head -n 1 | sed 's/^.*: //' || true)
    for program in "$bin/lindquay" "$bin/lindquay-tree" ${plugin:+"$plugin"}; do
        ldd "$program" | awk -v why="loaded by $(basename "$program")" '$2 == "=>" && $3 ~ /^\// {print $3 "\t" why}'
    done
    printf '%s\t%s\n' "$plugin" "Qt's X11 platform plugin" "$translation" "Qt's Chinese translation"
}

# Fills owner[file] with the package that holds each file given (symbolic links followed; a
# file under /usr may be recorded without it), asking dpkg once.
declare -A owner=()
find_owners() {
    local -A asked=()
    local file real package path
    for file in "$@"; do
        real=$(readlink -f -- "$file")
        asked[$real]="$file"
        asked[${real#/usr}]="$file"
    done
    while IFS=$'\t' read -r package path; do
        [ -n "${asked[$path]:-}" ] && owner[${asked[$path]}]="$package"
    done < <(dpkg-query -S "${!asked[@]}" 2>/dev/null | sed -n 's/^\([^:,]*\)[^ ]*: \(.*\)$/\1\t\2/p' || true)
}

check_runtime_packages() {
    local -a named
    mapfile -t named < <(named_packages "$guide")
    [ "${#named[@]}" -gt 0 ] || { fail "the guide has no apt-get install line"; return; }
    [ "$(named_packages "$readme")" = "$(printf '%s\n' "${named[@]}")" ] \
        || fail "the README names other run-time packages than the guide: $(named_packages "$readme" | tr '\n' ' ')"
    local closure file why font
    local -a needed fonts
    closure=$(dependency_closure "${named[@]}")
    mapfile -t needed < <(needed_files | sort -u)
    mapfile -t fonts < <(fc-list ':lang=zh' file 2>/dev/null | sed -n 's/: *$//p')
    find_owners "${needed[@]%%$'\t'*}" "${fonts[@]}"
    for file in "${needed[@]}"; do
        why="${file#*$'\t'}"
        file="${file%%$'\t'*}"
        if [ -z "${owner[$file]:-}" ]; then
            fail "no installed package holds ${file:-a file} for $why"
        elif ! grep -qxF "${owner[$file]}" <<<"$closure"; then
            fail "the guide's packages do not bring in ${owner[$file]}, which holds $file ($why)"
        fi
    done
    for font in "${fonts[@]}"; do
        grep -qxF "${owner[$font]:-}" <<<"$closure" && return
    done
    fail "the guide's packages bring in none of the Chinese fonts installed here"
}

# Each message the guide explains ("…！") must be one the program can show.
check_messages() {
    local message
    while read -r message; do
        grep -qaF "$message" "$bin/lindquay" || fail "the guide explains \"$message\", which the program never shows"
    done < <(grep -o '[^[:space:]“”]*！' "$guide" | sort -u)
}

# What a first-time user runs into, each with the words the guide must hold about it.
check_topics() {
    local -a topics=(
        "可写|the folder must be writable"
        "记录集没打开！|what the message about an unopened record set means"
        "重新启动|reading a replaced cache file needs a new start"
        "未能创建|where the count of rows the mirror could not make shows"
        "255 字节|which rows the mirror cannot make"
        "--uninstall|how to take the entry out of the menu"
        "qt6-qpa-plugins|the platform plugins a no-recommends install leaves out"
    )
    local topic words about
    for topic in "${topics[@]}"; do
        words="${topic%%|*}"
        about="${topic#*|}"
        grep -qF -- "$words" "$guide" || fail "the guide does not say $about (no \"$words\")"
    done
    # No visible control reaches the employee records, so their picture folder is not a user's.
    if grep -qF "Image/" "$guide"; then
        fail "the guide names the employee-picture folder, which no visible control reaches"
    fi
}

# A sanitizer build also loads the sanitizer's run-time library, which no release holds.
# (ldd's whole output is read first: with pipefail, grep -q leaving early would make ldd's
# broken pipe fail the test.)
if grep -q 'lib[a-z]*san\.so' <<<"$(ldd "$bin/lindquay")"; then
    echo "a sanitizer build: the run-time packages are checked on a plain build only"
else
    check_runtime_packages
fi
check_messages
check_topics
end_checks "user guide: all checks passed"

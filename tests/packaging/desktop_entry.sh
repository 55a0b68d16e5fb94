#!/usr/bin/env bash
# desktop-entry.sh as a user runs it in a release folder: the entry it writes must validate and
# must start the program in that folder, whatever characters the folder's name holds; CDPATH
# must not lead it astray; a re-run after a move must also retarget the menu copy, and
# --uninstall must take that copy away. The release folders here hold a stand-in program that
# records how it was started. Needs desktop-file-validate and gio; skipped without them.
# usage: desktop_entry.sh <packaging/desktop-entry.sh>
set -euo pipefail
script="$1"
for tool in desktop-file-validate gio; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

# shellcheck source=checks.sh source-path=SCRIPTDIR
source "$(dirname -- "$0")/checks.sh"

# A release folder as far as the script is concerned: the script and a program that writes
# its own path and working folder into $work/started.
make_release_folder() {
    local folder="$1"
    mkdir -p -- "$folder"
    cp -- "$script" "$folder/desktop-entry.sh"
    cat >"$folder/lindquay" <<STUB
#!/bin/sh
printf '%s|%s' "\$0" "\$PWD" >'$work/started'
STUB
    chmod +x "$folder/lindquay"
}

# The raw value of a key in an entry file.
raw_value() {
    sed -n "s/^$2=//p" "$1"
}

# A string value with its escapes undone (\\ \s \n \t \r); fails on any other escape.
string_decoded() {
    local raw="$1" out="" c
    while [ -n "$raw" ]; do
        c="${raw:0:1}"
        raw="${raw:1}"
        if [ "$c" = "\\" ]; then
            c="${raw:0:1}"
            raw="${raw:1}"
            case "$c" in
                "\\") out+="\\" ;;
                s) out+=' ' ;;
                n) out+=$'\n' ;;
                t) out+=$'\t' ;;
                r) out+=$'\r' ;;
                *) return 1 ;;
            esac
        else
            out+="$c"
        fi
    done
    printf '%s' "$out"
}

# Starts the entry as a GLib-based menu does and prints what the program recorded.
launch() {
    local entry="$1" folder
    folder=$(dirname -- "$entry")
    rm -f "$work/started"
    # GLib looks the program up before it turns %% into %, so an entry whose path holds a %
    # loads only when a file answers to the doubled path; the launch itself runs the real one.
    if [[ "$folder" == *%* ]]; then
        mkdir -p -- "${folder//%/%%}"
        printf '#!/bin/sh\nexit 0\n' >"${folder//%/%%}/lindquay"
        chmod +x "${folder//%/%%}/lindquay"
    fi
    gio launch "$entry" || return 0
    for _ in $(seq 100); do
        [ -s "$work/started" ] && break
        sleep 0.05
    done
    cat "$work/started" 2>/dev/null || true
}

check_names() {
    # shellcheck disable=SC2016 # the names are meant literally
    local names=(
        "有 空格的文件夹"
        'dollar$HOME'
        'quote"d'
        "it's"
        'back\slash'
        '100%'
        'back`tick'
        '网盘工具 \$ "% 混合'
        $'line\nbreak'
    )
    local i name folder entry
    for i in "${!names[@]}"; do
        name="${names[$i]}"
        folder="$work/names/$i/$name"
        make_release_folder "$folder"
        entry="$folder/lindquay.desktop"
        XDG_DATA_HOME="$work/data-names" "$folder/desktop-entry.sh" >/dev/null \
            || { fail "the script failed in a folder named '$name'"; continue; }
        if ! desktop-file-validate "$entry"; then
            fail "entry in a folder named '$name' does not validate"
            continue
        fi
        [ "$(string_decoded "$(raw_value "$entry" Icon)")" = "$folder/lindquay.png" ] \
            || fail "Icon for '$name' reads $(raw_value "$entry" Icon)"
        [ "$(launch "$entry")" = "$folder/lindquay|$folder" ] \
            || fail "the entry for '$name' started '$(cat "$work/started" 2>/dev/null)'"
    done
}

# A relative folder name that CDPATH also offers elsewhere.
check_cdpath() {
    local base="$work/cdpath"
    make_release_folder "$base/发行"
    mkdir -p "$base/decoy/发行"
    local said
    said=$(cd "$base" && CDPATH="$base/decoy" XDG_DATA_HOME="$work/data-cdpath" 发行/desktop-entry.sh) \
        || fail "the script failed with CDPATH set"
    [ "$said" = "Wrote $base/发行/lindquay.desktop" ] || fail "with CDPATH set the script said: $said"
    [ ! -e "$base/decoy/发行/lindquay.desktop" ] || fail "with CDPATH set the entry went to the CDPATH folder"
    [ "$(raw_value "$base/发行/lindquay.desktop" Path 2>/dev/null)" = "$base/发行" ] \
        || fail "with CDPATH set Path is not the release folder"
}

# Install into the menu, move the folder, run again, uninstall.
check_menu_copy() {
    local data="$work/data-menu" before="$work/menu/旧位置" after="$work/menu/新 位置"
    local menu_entry="$data/applications/lindquay.desktop" said
    make_release_folder "$before"
    export XDG_DATA_HOME="$data"

    said=$("$before/desktop-entry.sh" --install) || fail "--install failed"
    grep -qxF "Added to the application menu: $menu_entry" <<<"$said" || fail "--install said: $said"
    cmp -s "$before/lindquay.desktop" "$menu_entry" || fail "--install did not copy the entry into the menu"

    mv "$before" "$after"
    said=$("$after/desktop-entry.sh") || fail "the re-run after a move failed"
    grep -qxF "Wrote $after/lindquay.desktop" <<<"$said" || fail "the re-run said: $said"
    grep -qxF "Updated the menu entry $menu_entry" <<<"$said" || fail "the re-run said: $said"
    [ "$(raw_value "$menu_entry" Path)" = "$after" ] \
        || fail "after a move and a re-run the menu entry still says Path=$(raw_value "$menu_entry" Path)"

    said=$("$after/desktop-entry.sh" --uninstall) || fail "--uninstall failed"
    [ "$said" = "Removed the menu entry $menu_entry" ] || fail "--uninstall said: $said"
    [ ! -e "$menu_entry" ] || fail "--uninstall left the menu entry"
    "$after/desktop-entry.sh" >/dev/null || fail "the re-run after --uninstall failed"
    [ ! -e "$menu_entry" ] || fail "a re-run after --uninstall put the menu entry back"

    if "$after/desktop-entry.sh" --unknown >/dev/null 2>&1; then
        fail "an unknown option was accepted"
    fi
    unset XDG_DATA_HOME
}

# Without XDG_DATA_HOME (or with a relative one) the menu is under $HOME/.local/share.
check_default_menu() {
    local folder="$work/home-case/发行" home="$work/home"
    make_release_folder "$folder"
    (cd "$work" && HOME="$home" XDG_DATA_HOME="relative/data" "$folder/desktop-entry.sh" --install >/dev/null) \
        || fail "--install failed with HOME only"
    [ -e "$home/.local/share/applications/lindquay.desktop" ] \
        || fail "without an absolute XDG_DATA_HOME the entry did not go to \$HOME/.local/share/applications"
}

# A user may start the script with sh, which need not be bash.
check_started_with_sh() {
    local folder="$work/sh-case/发行" said
    make_release_folder "$folder"
    said=$(XDG_DATA_HOME="$work/data-sh" sh "$folder/desktop-entry.sh" 2>&1) || fail "started with sh it failed: $said"
    [ "$said" = "Wrote $folder/lindquay.desktop" ] || fail "started with sh it said: $said"
}

check_names
check_cdpath
check_started_with_sh
check_menu_copy
check_default_menu
end_checks "desktop entries: all cases passed"

#!/usr/bin/env bash
# Writes lindquay.desktop beside this script: the desktop entry of the program in this folder.
#     ./desktop-entry.sh              writes it, and updates the copy in the application menu if
#                                     there is one
#     ./desktop-entry.sh --install    writes it and puts a copy into the current user's menu
#     ./desktop-entry.sh --uninstall  takes that copy out of the menu again
# The entry holds this folder's absolute path: run the script again after moving the folder.
# Started as "sh desktop-entry.sh", it hands itself to bash.
if [ -z "${BASH_VERSION:-}" ]; then exec bash "$0" "$@"; fi
set -euo pipefail
# A relative cd would search CDPATH, land elsewhere and print where it went.
unset CDPATH

usage() {
    echo "usage: $0 [--install | --uninstall]"
}

release_folder() {
    cd -P -- "$(dirname -- "${BASH_SOURCE[0]}")" >/dev/null && pwd -P
}

# The user's menu folder; an XDG_DATA_HOME that is not absolute is ignored, as the base
# directory rules ask.
menu_folder() {
    local data="${XDG_DATA_HOME:-}"
    case "$data" in
        /*) ;;
        *) data="${HOME:?HOME is not set}/.local/share" ;;
    esac
    printf '%s/applications\n' "$data"
}

# A string value: a backslash and the control characters a line cannot hold are escaped.
string_value() {
    local value="${1//\\/\\\\}"
    value="${value//$'\n'/\\n}"
    value="${value//$'\t'/\\t}"
    value="${value//$'\r'/\\r}"
    printf '%s' "$value"
}

# The Exec value: the program as one quoted argument, with \ " ` $ escaped inside the quotes
# and % doubled (it starts a field code); the result is then written as a string value, which
# doubles each of those backslashes again.
exec_value() {
    local argument="${1//\\/\\\\}"
    argument="${argument//\"/\\\"}"
    argument="${argument//\`/\\\`}"
    argument="${argument//\$/\\\$}"
    argument="${argument//%/%%}"
    string_value "\"$argument\""
}

write_entry() {
    local folder="$1" entry="$2"
    cat >"$entry.new" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Lindquay
Name[zh_CN]=网盘本地镜像工具
GenericName=Cloud drive cache mirror
GenericName[zh_CN]=网盘缓存目录镜像
Comment=Lists a cloud drive's cache database and rebuilds its folder tree on the local disk
Comment[zh_CN]=读取网盘缓存数据库，在本地重建网盘的目录结构
Exec=$(exec_value "$folder/lindquay")
Path=$(string_value "$folder")
Icon=$(string_value "$folder/lindquay.png")
Terminal=false
Categories=Utility;FileTools;
DESKTOP
    chmod +x "$entry.new"
    mv -f -- "$entry.new" "$entry"
    echo "Wrote $entry"
}

copy_to_menu() {
    local entry="$1" menu_entry="$2"
    mkdir -p -- "$(dirname -- "$menu_entry")"
    cp -- "$entry" "$menu_entry.new"
    mv -f -- "$menu_entry.new" "$menu_entry"
}

main() {
    if [ "$#" -gt 1 ]; then
        usage >&2
        exit 2
    fi
    local folder entry menu_entry
    folder=$(release_folder)
    entry="$folder/lindquay.desktop"
    menu_entry="$(menu_folder)/lindquay.desktop"
    case "${1:-}" in
        "")
            write_entry "$folder" "$entry"
            if [ -e "$menu_entry" ]; then
                copy_to_menu "$entry" "$menu_entry"
                echo "Updated the menu entry $menu_entry"
            fi
            ;;
        --install)
            write_entry "$folder" "$entry"
            copy_to_menu "$entry" "$menu_entry"
            echo "Added to the application menu: $menu_entry"
            ;;
        --uninstall)
            if [ -e "$menu_entry" ]; then
                rm -f -- "$menu_entry"
                echo "Removed the menu entry $menu_entry"
            else
                echo "No menu entry to remove at $menu_entry"
            fi
            ;;
        -h | --help)
            usage
            ;;
        *)
            usage >&2
            exit 2
            ;;
    esac
}

main "$@"

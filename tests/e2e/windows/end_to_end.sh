#!/usr/bin/env bash
# The Windows release as its user gets it: the zip unpacked into a folder whose name is Chinese
# and holds spaces, a cache database put beside lindquay.exe, the program started under Wine
# from another working folder in a locale of the caller's choice, and driven through the main
# road with the mouse and the keyboard on a display of its own: read the list, make the
# mirror, write the tree file, leave. Then the disk must hold the mirror's folders and empty
# placeholder files beside the program, and 目录树.txt in UTF-8 with a byte-order mark listing
# every name; the working folder must be left untouched and the program must end with code 0.
# usage: end_to_end.sh <release zip> <locale, e.g. zh_CN.UTF-8> <window_client_origin.exe> <source folder>
set -euo pipefail
zip="$1"
locale_name="$2"
origin_program="$3"
source_folder="$4"
for tool in Xvfb xdotool unzip sqlite3 /usr/lib/wine/wine64; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
[ -s "$zip" ] || { echo "FAIL: there is no release zip $zip"; exit 1; }

work=$(mktemp -d)
program=""
xvfb=""
cleanup() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
    if [ "${LINDQUAY_WINE_STARTED:-0}" = 1 ]; then wine_stop; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/program.log" ]; then
        echo "the program's output:"
        cat "$work/program.log"
    fi
    exit 1
}

# The locale is generated when the system lacks it, as root or through sudo.
ensure_locale() {
    local wanted="${locale_name//-/}" known
    while read -r known; do
        [ "${known,,}" = "${wanted,,}" ] && return
    done < <(locale -a | tr -d '-')
    local -a as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null || fail "the locale $locale_name is missing; as root, run: localedef -i ${locale_name%%.*} -f UTF-8 $locale_name"
        as_root=(sudo -n)
    fi
    "${as_root[@]}" localedef -i "${locale_name%%.*}" -f UTF-8 "$locale_name" \
        || fail "could not generate the locale $locale_name"
}

# A cache of folders and files whose names are Chinese, Korean, ASCII, four-byte characters
# and spaces, each parent listed before its children as the client lists them.
write_cache() {
    sqlite3 "$1" <<'SQL'
CREATE TABLE cache_file (id INTEGER PRIMARY KEY AUTOINCREMENT, fs_id TEXT, parent_path TEXT,
    server_filename TEXT, file_size INTEGER, md5 TEXT, isdir INTEGER, category INTEGER,
    server_mtime INTEGER, local_mtime INTEGER);
INSERT INTO cache_file (fs_id, parent_path, server_filename, file_size, isdir) VALUES
    ('1', '\', '课件 资料', 0, 1),
    ('2', '\课件 资料\', '第一章.pdf', 120034, 0),
    ('3', '\课件 资料\', '照片', 0, 1),
    ('4', '\课件 资料\照片\', '𠀀𠀁 四字节.jpg', 5512, 0),
    ('5', '\', 'readme.txt', 10, 0),
    ('6', '\', '音乐', 0, 1),
    ('7', '\音乐\', '歌曲 01.mp3', 3000000, 0),
    ('8', '\', '한국어 파일.docx', 700, 0);
SQL
}
expected_mirror=$(printf '%s\n' "d 课件 资料" "f 课件 资料/第一章.pdf" "d 课件 资料/照片" "f 课件 资料/照片/𠀀𠀁 四字节.jpg" \
    "f readme.txt" "d 音乐" "f 音乐/歌曲 01.mp3" "f 한국어 파일.docx" | LC_ALL=C sort)
names=("课件 资料" "第一章.pdf" "照片" "𠀀𠀁 四字节.jpg" "readme.txt" "音乐" "歌曲 01.mp3" "한국어 파일.docx")

# The mirror as "d path" and "f path" lines, sorted; a file with any content is marked "F".
mirror_listing() {
    [ -d "$1" ] || return 0
    (cd "$1" && find . -mindepth 1 \( -type d -printf 'd %P\n' \) -o \( -type f -empty -printf 'f %P\n' \) \
        -o \( -type f -printf 'F %P\n' \) -o -printf '? %P\n') | LC_ALL=C sort
}

# Polls a test until it holds, for at most a minute: wait_until DESCRIPTION COMMAND...
wait_until() {
    local what="$1"
    shift
    local _
    for _ in $(seq 600); do
        "$@" && return 0
        [ -z "$program" ] || kill -0 "$program" 2>/dev/null || fail "the program ended while waiting for $what"
        sleep 0.1
    done
    fail "waited a minute for $what"
}

# The layout's positions count in pixels at 96 DPI from the main window's client area.
click_at() {
    local x="$1" y="$2" origin
    origin=$("$LINDQUAY_WINE" "$origin_program" Lindquay_Ostrel </dev/null 2>/dev/null) \
        || fail "the main window is not there to click"
    # A Windows program's text output ends its lines with CR LF.
    read -r origin_x origin_y dpi <<<"${origin//$'\r'/}"
    xdotool mousemove $((origin_x + x * dpi / 96)) $((origin_y + y * dpi / 96)) click 1
}

box_shown() {
    box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$box" ]
}

window_gone() {
    ! xdotool getwindowname "$1" >/dev/null 2>&1
}

# Waits for a message box with this title, presses a key in it and waits until it is gone.
answer_box() {
    local title="$1" key="$2" about="$3"
    box=""
    wait_until "the box \"$title\" ($about)" box_shown "$title"
    xdotool windowfocus --sync "$box" key "$key"
    wait_until "the box \"$title\" ($about) to close" window_gone "$box"
}

mirror_complete() {
    [ "$(mirror_listing "$run/网盘本地镜像")" = "$expected_mirror" ]
}

tree_lists_every_name() {
    local name
    [ -s "$run/目录树.txt" ] || return 1
    for name in "${names[@]}"; do
        grep -qF -- "$name" "$run/目录树.txt" || return 1
    done
}

ensure_locale

# The user unpacks the zip into a folder of their own.
unpacked="$work/解压 后的 程序"
unzip -q "$zip" -d "$unpacked" || fail "the zip does not unpack"
run="$unpacked/lindquay"
[ -f "$run/lindquay.exe" ] || fail "the zip holds no lindquay/lindquay.exe"
write_cache "$run/BaiduYunCacheFileV0.db"
elsewhere="$work/别的 工作 目录"
mkdir -p "$elsewhere"

# Under scripts/test.sh, Wine's server already runs for the prefix, and its desktop belongs to
# the display it started on: the program is shown there. On its own the test starts a display,
# then the server on it.
if [ -n "${LINDQUAY_WINE_DISPLAY:-}" ]; then
    export DISPLAY="$LINDQUAY_WINE_DISPLAY"
else
    exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
    xvfb=$!
    read -r -t 30 display <&"$display_pipe" || fail "Xvfb did not start"
    exec {display_pipe}<&-
    export DISPLAY=":$display"
fi

# The Wine server of an outer run (scripts/test.sh) is used when one runs for the prefix.
export WINEPREFIX="${WINEPREFIX:-$(dirname -- "$zip")/wineprefix}"
# shellcheck source=scripts/wine.sh
source "$source_folder/scripts/wine.sh"
wine_start

export LANG="$locale_name" LC_ALL="$locale_name"
(cd "$elsewhere" && exec "$LINDQUAY_WINE" "$run/lindquay.exe") </dev/null >"$work/program.log" 2>&1 &
program=$!

main_window=""
main_window_shown() {
    main_window=$(xdotool search --onlyvisible --name '^Lindquay_Ostrel$' 2>/dev/null | head -n 1)
    [ -n "$main_window" ]
}
wait_until "the main window" main_window_shown
wait_until "the mirror root beside the program" test -d "$run/网盘本地镜像"

click_at 76 652                                                  # 按钮4 读取百度云数据库
answer_box '信息：' Return "读取完毕可以其他操作！"
click_at 224 652                                                 # 按钮1 一键创建虚拟文件
wait_until "the whole mirror on disk" mirror_complete
click_at 528 652                                                 # 按钮3 创建txt文本目录树结构
answer_box '提示' Return "注意：创建目录树文本前请确保…"
answer_box '提示' Return "生成目录树成功-文件在软件根目录下"
wait_until "目录树.txt listing every name" tree_lists_every_name

xdotool windowfocus --sync "$main_window" key Escape              # the close request
answer_box '提示' Return "您确定退出程序吗?"
for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the program still runs 30 s after the exit question was answered"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"

[ "$(mirror_listing "$run/网盘本地镜像")" = "$expected_mirror" ] \
    || fail "the mirror holds:"$'\n'"$(mirror_listing "$run/网盘本地镜像")"
tree="$run/目录树.txt"
[ "$(head -c 3 "$tree" | od -A n -t x1 | tr -d ' ')" = efbbbf ] || fail "目录树.txt has no byte-order mark"
iconv -f UTF-8 -t UTF-8 "$tree" >/dev/null 2>&1 || fail "目录树.txt is no valid UTF-8"
grep -qF '\网盘本地镜像' "$tree" || fail "目录树.txt does not draw the mirror folder:"$'\n'"$(cat "$tree")"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its working folder: $(ls -A "$elsewhere")"
echo "under $locale_name: list read, mirror made, tree written, program ended with 0"

#!/usr/bin/env bash
# The release folder as a user gets it: installed with "cmake --install" into a temporary
# folder, started from another working folder with a cache database beside the program. The
# list must load from there and the mirror must be made beside the program, never in the
# working folder. The installed folder's desktop entry must start the installed program and
# validate. Driven under Xvfb with xdotool; skipped when they are missing.
# usage: installed_release.sh <build folder> <folder holding lindquay-sample-db>
set -euo pipefail
build="$1"
tools="$2"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
cleanup() {
    if [ -n "${program:-}" ]; then kill "$program" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
# The install writes the desktop entry and updates a menu copy if there is one: keep the
# user's menu out of reach.
export XDG_DATA_HOME="$work/data"

cmake --install "$build" --prefix "$work/装在这里" >/dev/null
release="$work/装在这里/lindquay"
for file in lindquay lindquay-tree lindquay.png lindquay.desktop desktop-entry.sh 使用说明.txt; do
    [ -e "$release/$file" ] || { echo "the release folder lacks $file"; exit 1; }
done
grep -qxF "Exec=\"$release/lindquay\"" "$release/lindquay.desktop" \
    || { echo "the desktop entry does not start the installed program"; cat "$release/lindquay.desktop"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$release/lindquay.desktop" || { echo "the desktop entry does not validate"; exit 1; }
fi
"$tools/lindquay-sample-db" "$release/BaiduYunCacheFileV0.db" 500

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"

# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

(cd "$elsewhere" && exec "$release/lindquay") >"$work/program.log" 2>&1 &
program=$!

window=$(timeout 20 xdotool search --sync --name '^Lindquay_Ostrel$' | head -n 1)

xdotool mousemove --window "$window" 70 660 click 1   # 读取百度云数据库
press_in_box '信息：' Return                             # 读取完毕可以其他操作！ (a failure says 提示)
xdotool mousemove --window "$window" 224 660 click 1  # 一键创建虚拟文件
made=0
for _ in $(seq 200); do
    made=$(find "$release/网盘本地镜像" -mindepth 1 2>/dev/null | wc -l)
    [ "$made" -ge 500 ] && break
    sleep 0.05
done

echo "the mirror beside the installed program holds $made entries"
[ -z "$(ls -A "$elsewhere")" ] || { echo "the program wrote into its working folder:"; ls -A "$elsewhere"; exit 1; }
[ "$made" -ge 500 ] || { echo "the list did not load, or the mirror was not made beside the program"; cat "$work/program.log"; exit 1; }

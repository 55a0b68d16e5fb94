#!/usr/bin/env bash
# lindquay-mirror.exe under Wine against the shared floor mirror_limit built the same way: a
# fresh mirror, and --follow over the finished mirror against the floor run a second time over
# its own tree. Each timed from outside, Wine's start included on both sides. Run it in the
# sandbox, whose writable folder it works in:
#     source scripts/sandbox.sh && run_in_sandbox bench/windows/mirror_command_yardstick.sh [ROWS=100000] [RUNS=3]
set -euo pipefail
project="$(cd -P -- "$(dirname -- "$0")/../.." >/dev/null && pwd)"
build="${LINDQUAY_WINDOWS_BUILD:-$project/build-windows}"
rows="${1:-100000}" runs="${2:-3}"
work="$build/mirror-command-bench"
mkdir -p "$work"
cache="$work/cache-$rows.db"
[ -f "$cache" ] || python3 "$project/../shared/bench/make_cache_db.py" "$cache" "$rows" --seed 1 >&2
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX="$build/wineprefix"
# shellcheck source=scripts/wine.sh
source "$project/scripts/wine.sh"
wine_start
trap 'wine_stop; rm -rf -- "$work/program" "$work/floor"' EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
seconds() {
    local start
    start=$(date +%s.%N)
    "$LINDQUAY_WINE" "$@" </dev/null >/dev/null 2>&1 || true
    echo "$(date +%s.%N) - $start" | bc
}
for run in $(seq "$runs"); do
    rm -rf -- "$work/program" "$work/floor"
    mkdir -p -- "$work/program" "$work/floor"
    cp -- "$build/bin/lindquay-mirror.exe" "$cache" "$work/program/"
    mv -- "$work/program/cache-$rows.db" "$work/program/BaiduYunCacheFileV0.db"
    fresh=$(seconds "$work/program/lindquay-mirror.exe" --quiet)
    floor_fresh=$(seconds "$build/bench/windows/mirror_limit.exe" cache "$(windows_path "$cache")" "Z:$work/floor")
    follow=$(seconds "$work/program/lindquay-mirror.exe" --follow --quiet)
    floor_again=$(seconds "$build/bench/windows/mirror_limit.exe" cache "$(windows_path "$cache")" "Z:$work/floor")
    echo "run $run: fresh $fresh floor $floor_fresh | follow $follow floor, second run $floor_again |" \
        "entries $(find "$work/program/网盘本地镜像" | wc -l) floor $(find "$work/floor" | wc -l)"
done

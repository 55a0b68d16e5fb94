#!/usr/bin/env bash
# lindquay-mirror against the shared floor mirror_limit, each on a fresh copy in a folder of
# its own: a fresh mirror, --follow over the unchanged mirror (against the floor run a second
# time over its own tree), --follow after every 100th row went, and --dates on a fresh mirror.
# One line a run; take the medians.
#   bench/mirror_command_bench.sh build/bin/lindquay-mirror build/mirror_limit /dev/shm/cache-1m.db [runs=3] [folder=/dev/shm]
set -euo pipefail
program="$(realpath -- "$1")" floor="$(realpath -- "$2")" cache="$(realpath -- "$3")"
runs="${4:-3}" place="${5:-/dev/shm}"
work="$place/lindquay-mirror-bench" floor_root="$place/lindquay-mirror-bench-floor"
trap 'rm -rf -- "$work" "$floor_root"' EXIT
seconds() {
    local start
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    echo "$(date +%s.%N) - $start" | bc
}
for run in $(seq "$runs"); do
    rm -rf -- "$work" "$floor_root"
    mkdir -p -- "$work" "$floor_root"
    cp -- "$program" "$work/lindquay-mirror"
    cp -- "$cache" "$work/BaiduYunCacheFileV0.db"
    fresh=$(seconds "$work/lindquay-mirror" --quiet)
    floor_fresh=$(seconds "$floor" cache "$cache" "$floor_root")
    unchanged=$(seconds "$work/lindquay-mirror" --follow --quiet)
    floor_again=$(seconds "$floor" cache "$cache" "$floor_root")
    sqlite3 "$work/BaiduYunCacheFileV0.db" 'delete from cache_file where ID % 100 = 0'
    lost=$(seconds "$work/lindquay-mirror" --follow --quiet)
    rm -rf -- "$work/网盘本地镜像" "$work/网盘本地镜像.manifest"
    cp -- "$cache" "$work/BaiduYunCacheFileV0.db"
    dates=$(seconds "$work/lindquay-mirror" --dates --quiet)
    echo "run $run: fresh $fresh floor $floor_fresh | follow, unchanged $unchanged floor, second run $floor_again | follow, every 100th row gone $lost | dates, fresh $dates"
done

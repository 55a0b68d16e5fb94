#!/usr/bin/env bash
# The Windows build's load and mirror under Wine against the shared floors built the same way
# (mingw, static, the same SQLite amalgamation), floor and program alternating in the same run.
#     bench/windows/yardstick.sh [ROWS=1000000] [RUNS=5] [load,mirror,gap]
# Needs build-windows (or LINDQUAY_WINDOWS_BUILD) with the targets bench_windows_load,
# bench_windows_mirror, bench_windows_launch, bench_windows_gap, read_limit, mirror_limit and
# the program built. "gap" starts the program itself beside the cache and times, from another
# process, the answers of its window to WM_NULL while the list loads (bench_windows_gap). Makes the cache
# with ../shared/bench/make_cache_db.py once (kept in LINDQUAY_BENCH_DIR, default
# /tmp/lindquay-windows-bench), runs Wine in WINEPREFIX (default /tmp/wine-win-perf) on an
# Xvfb display of its own under a Chinese locale, prints every run's figures with the load
# average beside them, then the medians and ratios. The mirrors are deleted after each run.
set -euo pipefail
project="$(cd -P -- "$(dirname -- "$0")/../.." >/dev/null && pwd)"
build="${LINDQUAY_WINDOWS_BUILD:-$project/build-windows}"
programs="$build/bench/windows"
rows="${1:-1000000}"
runs="${2:-5}"
what="${3:-load,mirror}"
work="${LINDQUAY_BENCH_DIR:-/tmp/lindquay-windows-bench}"
cache="$work/cache-$rows.db"
log="$work/runs-$rows.txt"

mkdir -p "$work"
if [ ! -f "$cache" ]; then
    python3 "$project/../shared/bench/make_cache_db.py" "$cache" "$rows" --seed 1 >&2
fi

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 display <&"$display_pipe" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
export WINEPREFIX="${WINEPREFIX:-/tmp/wine-win-perf}"
# shellcheck source=scripts/wine.sh
source "$project/scripts/wine.sh"
wine_start
cleanup() {
    [ "$LINDQUAY_WINE_STARTED" = 1 ] && wine_stop
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work/mirror-floor" "$work/mirror-program"
}
trap cleanup EXIT

# A Linux path as Wine's drive Z: names it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$LINDQUAY_WINE" "$@" </dev/null 2>>"$work/stderr.txt" | tr -d '\r'; }
load_average() { cut -d' ' -f1 /proc/loadavg; }
entries_in() { find "$1" -mindepth 1 | wc -l; }
# One line per measurement: "<what> load <average> <the program's own key value pairs>".
record() { echo "$1 load $(load_average) $2" | tee -a "$log"; }

wcache="$(windows_path "$cache")"
launch="$programs/bench_windows_launch.exe"
: >"$log"
echo "$rows rows, $runs runs, $(nproc) cores; $(uptime)" | tee -a "$log"
for ((i = 1; i <= runs; i++)); do
    # Floor first in odd runs, program first in even ones, so both meet the same load.
    if [[ ",$what," == *,load,* ]]; then
        order=(floor program)
        ((i % 2)) || order=(program floor)
        for who in "${order[@]}"; do
            if [ "$who" = floor ]; then
                # Timed from outside by the system's time: its CPU time is the process's own.
                record read_limit "$(/usr/bin/time -f 'run_s %e user_s %U sys_s %S' \
                    "$LINDQUAY_WINE" "$programs/read_limit.exe" "$wcache" --cp936 </dev/null 2>&1 \
                    >/dev/null | tail -n 1)"
            else
                record load "$(run "$programs/bench_windows_load.exe" "$wcache")"
            fi
        done
        record start "$(run "$launch" --nothing)"
    fi
    if [[ ",$what," == *,gap,* ]]; then
        beside="$work/gap-program"
        rm -rf "$beside" && mkdir -p "$beside"
        cp "$build/bin/lindquay.exe" "$beside/"
        ln -s "$cache" "$beside/BaiduYunCacheFileV0.db"
        record gap "$(run "$programs/bench_windows_gap.exe" "$(windows_path "$beside/lindquay.exe")")"
        rm -rf "$beside"
    fi
    if [[ ",$what," == *,mirror,* ]]; then
        order=(floor program)
        ((i % 2)) || order=(program floor)
        for who in "${order[@]}"; do
            root="$work/mirror-$who"
            rm -rf "$root" && mkdir -p "$root"
            if [ "$who" = floor ]; then
                # mirror_limit writes its own figures to stderr; the launcher times it outside.
                # Its root keeps the floor's own '/' separators, which the wide calls accept.
                outside="$("$LINDQUAY_WINE" "$launch" "$programs/mirror_limit.exe" cache "$wcache" \
                    "Z:$root" </dev/null 2>"$work/floor-stderr.txt" | tr -d '\r')"
                inside="$(tr -d '\r' <"$work/floor-stderr.txt" | sed -n 's/.* \([0-9.]*\) s total.*/\1/p')"
                record mirror_limit "$outside inside_s $inside entries $(entries_in "$root")"
            else
                record mirror "$(run "$programs/bench_windows_mirror.exe" "$wcache" "$(windows_path "$root")") entries $(entries_in "$root")"
            fi
            rm -rf "$root"
        done
    fi
done

python3 - "$log" <<'PY'
import re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    # Quoted texts (the report box's message, the failure note) are shown, not counted.
    words = re.sub(r'\S+ "[^"]*"', "", line).split()
    if len(words) < 3 or words[1] != "load":
        continue
    figures = {}
    for key, value in zip(words[1::2], words[2::2]):
        try:
            figures[key] = float(value)
        except ValueError:
            pass
    runs.setdefault(words[0], []).append(figures)
def median(who, key):
    values = [r[key] for r in runs.get(who, []) if key in r]
    return statistics.median(values) if values else float("nan")
print("\nmedians (%s)" % ", ".join("%s: %d" % (k, len(v)) for k, v in runs.items()))
for who, figures in runs.items():
    keys = sorted({k for r in figures for k in r})
    print("  %-13s" % who + "  ".join("%s %.3f" % (k, median(who, k)) for k in keys))
if "load" in runs:
    start = median("start", "run_s")
    floor = median("read_limit", "run_s")
    load = median("load", "load_s")
    print("load / read_limit: %.2fx (floor timed from outside, %.3f s); %.2fx against the floor "
          "less a process start (%.3f s)" % (load / floor, floor, load / (floor - start), start))
    floor_cpu = statistics.median([r["user_s"] + r["sys_s"] for r in runs["read_limit"]])
    load_cpu = median("load", "load_cpu_s")
    print("CPU time: load %.3f s, read_limit %.3f s (whole process): %.2fx"
          % (load_cpu, floor_cpu, load_cpu / floor_cpu if floor_cpu else float("nan")))
if "mirror" in runs:
    floor_out = median("mirror_limit", "run_s")
    floor_in = median("mirror_limit", "inside_s")
    mirror = median("mirror", "mirror_s")
    print("mirror / mirror_limit: %.2fx against its own in-process total (%.3f s); %.2fx against "
          "its whole run from outside (%.3f s)" % (mirror / floor_in, floor_in, mirror / floor_out,
                                                 floor_out))
PY

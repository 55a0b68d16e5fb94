#!/usr/bin/env bash
# The list load against the shared yardstick: makes a cache of ROWS rows with
# ../shared/bench/make_cache_db.py (once; kept in /tmp), builds read_limit from
# ../shared/bench/read_limit.c, and runs bench_file_list on that cache with read_limit measured
# in the same run. Prints the medians and the ratios.
#     bench/yardstick.sh ROWS [RUNS=3]
set -euo pipefail
project="$(cd -P -- "$(dirname -- "$0")/.." >/dev/null && pwd)"
shared="$project/../shared/bench"
rows="${1:?usage: bench/yardstick.sh ROWS [RUNS]}"
runs="${2:-3}"
[ -f "$shared/read_limit.c" ] || { echo "no yardstick at $shared" >&2; exit 1; }

folder="/tmp/lindquay-yardstick-$rows"
mkdir -p "$folder"
if [ ! -f "$folder/BaiduYunCacheFileV0.db" ]; then
    python3 "$shared/make_cache_db.py" "$folder/BaiduYunCacheFileV0.db" "$rows" --seed 1
fi
gcc -O2 -o "$project/build/read_limit" "$shared/read_limit.c" -lsqlite3
cmake --build "$project/build" --target bench_file_list >/dev/null
"$project/build/bench/bench_file_list" "$rows" "$runs" "$folder" "$project/build/read_limit"
# The project's own cache shape (bench/generator), against the same yardstick.
"$project/build/bench/bench_file_list" "$rows" "$runs" - "$project/build/read_limit"

#!/usr/bin/env bash
# The real lindquay-mirror stopped by SIGINT while it makes a mirror: it ends with 130 and its
# summary, the record stays the one of the last complete run, and a later --follow removes
# nothing that run made.
# usage: mirror_program_stop.sh <lindquay-mirror> <make_cache_db.py or "-">
set -euo pipefail
program="$1"
# shellcheck source=tests/packaging/checks.sh
source "$(dirname -- "$0")/../packaging/checks.sh"
# With job control a program started in the background hears SIGINT, as one a user started.
set -m
command -v python3 >/dev/null || { echo "no python3: skipped"; exit 77; }
command -v sqlite3 >/dev/null || { echo "no sqlite3: skipped"; exit 77; }

cp "$program" "$work/lindquay-mirror"
cache="$work/BaiduYunCacheFileV0.db"
manifest="$work/网盘本地镜像.manifest"
# Enough rows that the run is still at work when the signal comes.
python3 - "$cache" <<'PYTHON'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table cache_file (ID integer primary key, parent_path, server_filename, file_size, isdir)")
db.execute("insert into cache_file values (1, '\\', 'kept.txt', 1, 0)")
db.commit()
PYTHON
"$work/lindquay-mirror" --quiet 2>/dev/null || fail "the first run failed"
first_record=$(od -An -tx1 "$manifest")
python3 - "$cache" <<'PYTHON'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executemany("insert into cache_file values (?, ?, ?, 1, 0)",
               ((i, "\\d%d\\" % (i % 500), "f%d.txt" % i) for i in range(2, 400002)))
db.commit()
PYTHON

"$work/lindquay-mirror" 2>"$work/said" &
pid=$!
for _ in $(seq 400); do
    [ "$(find "$work/网盘本地镜像" -maxdepth 1 2>/dev/null | head -5 | wc -l)" -ge 5 ] && break
    sleep 0.02
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 130 ] || fail "a run stopped by SIGINT ended with $status, not 130"
grep -q "interrupted" "$work/said" || fail "no summary of the stopped run: $(cat "$work/said")"
[ "$(od -An -tx1 "$manifest")" = "$first_record" ] || fail "the stopped run changed the record"
made=$(find "$work/网盘本地镜像" -name 'f*.txt' | wc -l)
[ "$made" -gt 0 ] || fail "the run was stopped before it made anything: the check proves nothing"

sqlite3 "$cache" "delete from cache_file where ID > 1"
"$work/lindquay-mirror" --follow --quiet 2>/dev/null || fail "the follow-up failed"
after=$(find "$work/网盘本地镜像" -name 'f*.txt' | wc -l)
[ "$after" -eq "$made" ] || fail "--follow removed $((made - after)) files that no complete run recorded"
end_checks "a stopped run: 130, the earlier record, and nothing of it removed later"

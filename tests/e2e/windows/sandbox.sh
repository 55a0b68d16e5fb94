#!/usr/bin/env bash
# The Windows tests can't reach the machine: from the Windows side, a file outside the
# sandbox's writable folders is not deleted through a link to its folder, while a file of the
# test's own is. Skipped outside the sandbox (scripts/sandbox.sh names the file to aim at).
# usage: sandbox.sh
set -euo pipefail
probe="${LINDQUAY_SANDBOX_PROBE:-}"
[ -n "$probe" ] || { echo "not run inside the sandbox: skipped"; exit 77; }
wine="${LINDQUAY_WINE:-/usr/lib/wine/wine64}"

# shellcheck source=tests/packaging/checks.sh
source "$(dirname -- "$0")/../../packaging/checks.sh"

windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

[ -f "$probe" ] || fail "the file to aim at, $probe, is missing"
ln -s "$(dirname -- "$probe")" "$work/link"
echo "mine" >"$work/own.txt"
"$wine" cmd /c del /f "$(windows_path "$work/link/$(basename -- "$probe")")" >/dev/null 2>&1 || true
"$wine" cmd /c del /f "$(windows_path "$work/own.txt")" >/dev/null 2>&1 || true

[ -f "$probe" ] || fail "a Windows-side delete through a link removed $probe"
[ ! -e "$work/own.txt" ] || fail "the Windows-side delete did not work at all, so it proves nothing"
end_checks "sandbox: the machine's files are out of the Windows side's reach"

#!/usr/bin/env bash
# Builds everything and runs all tests: the Linux build, then the Windows build (cross-built
# with mingw-w64) with its tests run under Wine, inside a sandbox (scripts/sandbox.sh).
set -euo pipefail
# CDPATH would send the relative cd to another folder of the same name.
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
source scripts/packages.sh
ensure_packages test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"

# The Windows build and its tests, in the sandbox, on a display of this run's own, large enough
# for the main window at 150 %. The locales its end-to-end test runs under are made first, as
# the sandbox can't write them.
xvfb=""
stop_display() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}
trap stop_display EXIT
ensure_locales zh_CN.UTF-8 en_US.UTF-8
exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 display <&"$display_pipe" || { echo "Xvfb did not start" >&2; exit 1; }
exec {display_pipe}<&-
export DISPLAY=":$display"
source scripts/sandbox.sh
run_in_sandbox scripts/windows-tests.sh

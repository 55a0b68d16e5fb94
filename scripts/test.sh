#!/usr/bin/env bash
# Builds everything and runs all tests: the Linux build, then the Windows build (cross-built
# with mingw-w64) with its tests run under Wine.
set -euo pipefail
# CDPATH would send the relative cd to another folder of the same name.
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
source scripts/packages.sh
ensure_packages test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"

# The Windows build. Its windows are shown on a display of this run's own, large enough for
# the main window at 150 %, and Wine runs in a prefix inside the build folder with one server
# for the whole run, started on that display before the build: listing a test program's tests
# runs it under Wine.
xvfb=""
stop_windows_run() {
    wine_stop
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}
trap stop_windows_run EXIT
exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 display <&"$display_pipe" || { echo "Xvfb did not start" >&2; exit 1; }
exec {display_pipe}<&-
export DISPLAY=":$display"
export WINEPREFIX="$PWD/build-windows/wineprefix"
source scripts/wine.sh
wine_start
# Wine's desktop belongs to the display its server started on: the end-to-end test drives the
# program there rather than on a display of its own.
export LINDQUAY_WINE_DISPLAY="$DISPLAY"
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows
ctest --test-dir build-windows --output-on-failure --no-tests=error -j"$(nproc)"

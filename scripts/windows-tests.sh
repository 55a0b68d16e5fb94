#!/usr/bin/env bash
# Cross-builds the Windows program in build-windows/ (or the folder LINDQUAY_WINDOWS_BUILD names)
# and runs that build's tests under Wine, on
# the display $DISPLAY (large enough for the main window at 150 %). scripts/test.sh runs it
# inside the sandbox of scripts/sandbox.sh. Wine runs in a prefix inside the build folder with
# one server for the whole run, started before the build: listing a test program's tests runs
# it under Wine.
set -euo pipefail
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
: "${DISPLAY:?no display for the Windows windows}"

build="${LINDQUAY_WINDOWS_BUILD:-build-windows}"
# Only in the sandbox, where the project's .git is read-only, unless asked for by name.
if [ "${LINDQUAY_UNSANDBOXED_WINDOWS_TESTS:-}" != 1 ] &&
    ! findmnt -no OPTIONS -T .git 2>/dev/null | tr ',' '\n' | grep -qx ro; then
    echo "The Windows tests run only in the sandbox: run scripts/test.sh, or call" \
        "run_in_sandbox $0 (scripts/sandbox.sh); LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 runs" \
        "them here, with the whole machine in their reach." >&2
    exit 3
fi
[[ "$build" == /* ]] || build="$PWD/$build"
export WINEPREFIX="$build/wineprefix"
source scripts/wine.sh
trap wine_stop EXIT
wine_start
# Inside the sandbox the server must be this run's own: one started outside it would make and
# delete the files for the tests where the sandbox can't hold it.
if [ -n "${LINDQUAY_SANDBOX_PROBE:-}" ] && [ "$LINDQUAY_WINE_STARTED" != 1 ]; then
    echo "A Wine server for $WINEPREFIX is already running outside the sandbox;" \
        "stop it with: WINEPREFIX=$WINEPREFIX $LINDQUAY_WINESERVER -k" >&2
    exit 1
fi
# Wine's desktop belongs to the display its server started on: the end-to-end test drives the
# program there rather than on a display of its own.
export LINDQUAY_WINE_DISPLAY="$DISPLAY"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)"

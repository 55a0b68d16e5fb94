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

# The Windows build and its tests, in the sandbox, which starts a display of its own. What
# needs the network or writes outside the build folder happens first: SQLite's source for the
# Windows build, and the locales its end-to-end test runs under.
ensure_locales zh_CN.UTF-8 en_US.UTF-8
windows_build="${LINDQUAY_WINDOWS_BUILD:-build-windows}"
[[ "$windows_build" == /* ]] || windows_build="$PWD/$windows_build"
scripts/sqlite-source.sh "$windows_build/sqlite"
source scripts/sandbox.sh
run_in_sandbox scripts/windows-tests.sh

#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 and packs the release:
#     build-windows/lindquay-<version>-windows-x86_64.zip
# holding the folder lindquay/ with lindquay.exe, lindquay-tree.exe and the user guide.
# Installs what it needs first (scripts/packages.sh, group windows).
set -euo pipefail
# CDPATH would send the relative cd to another folder of the same name.
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
source scripts/packages.sh
ensure_packages windows
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows --target release-zip
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
zip="build-windows/lindquay-$version-windows-x86_64.zip"
[ -s "$zip" ] || { echo "the build made no $zip" >&2; exit 1; }
echo "Wrote $zip"

#!/usr/bin/env bash
# Builds everything and runs all tests.
set -euo pipefail
# CDPATH would send the relative cd to another folder of the same name.
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
source scripts/packages.sh
ensure_packages test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"

#!/usr/bin/env bash
# Takes the README's screenshots of both windows again (docs/main-window.png,
# docs/record-editor.png) from the program's real windows under Xvfb, with a generated cache.
# Run it after a layout change.
set -euo pipefail
# CDPATH would send the relative cd to another folder of the same name.
unset CDPATH
cd -P -- "$(dirname -- "$0")/.." >/dev/null
source scripts/packages.sh
ensure_packages screenshots
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lindquay-screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" build/tools/lindquay-screenshots "$PWD/docs"

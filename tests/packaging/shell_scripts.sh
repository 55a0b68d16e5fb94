#!/usr/bin/env bash
# The set-up scripts, the release folder's script and the tests of both (the Windows release's
# too) pass shellcheck.
# Skipped without shellcheck.
# usage: shell_scripts.sh <source folder>
set -euo pipefail
command -v shellcheck >/dev/null || { echo "no shellcheck: skipped"; exit 77; }
# From the source folder, where the scripts find what they source.
cd -P -- "$1" >/dev/null
shellcheck -x scripts/*.sh packaging/*.sh tests/packaging/*.sh tests/e2e/installed_release.sh tests/e2e/windows/*.sh tests/sandbox/*.sh tests/mirror/*.sh
echo "shellcheck: clean"

#!/usr/bin/env bash
# Runs a Python test script with its arguments; skipped (77) where Python is missing.
set -euo pipefail
if ! command -v python3 >/dev/null; then
    echo "python3 is missing: skipped" >&2
    exit 77
fi
exec python3 "$@"

# shellcheck shell=bash
# A sandbox for the Windows tests: under Wine, Windows-side calls follow Linux links whatever
# Wine's drives say (Z: is the whole file system), so a faulty test could reach any file the
# user may change. Inside the sandbox the machine's file system is read-only but for the
# project's folder and the temporary folder; the Wine server must be started inside it too, as
# the server is what touches the files.
#     source scripts/sandbox.sh && run_in_sandbox COMMAND...
# Where bubblewrap can't make the sandbox (no user namespaces), it says so and runs COMMAND as
# before. LINDQUAY_SANDBOX_PROBE names a file outside the writable folders that a test may try
# to delete through a link, to show that it can't.

LINDQUAY_SANDBOX_PROBE="${TMPDIR:-/var/tmp}"
[ "$LINDQUAY_SANDBOX_PROBE" = /tmp ] && LINDQUAY_SANDBOX_PROBE=/var/tmp
LINDQUAY_SANDBOX_PROBE="$LINDQUAY_SANDBOX_PROBE/lindquay-sandbox-probe/untouchable.txt"

sandbox_available() {
    command -v bwrap >/dev/null &&
        bwrap --ro-bind / / --dev /dev --proc /proc true 2>/dev/null
}

run_in_sandbox() {
    if ! sandbox_available; then
        echo "bubblewrap can't make a sandbox here: the Windows tests run with the file system writable" >&2
        "$@"
        return
    fi
    mkdir -p -- "$(dirname -- "$LINDQUAY_SANDBOX_PROBE")"
    echo "This file stands outside the sandbox's writable folders." >"$LINDQUAY_SANDBOX_PROBE"
    local project
    project="$(pwd -P)"
    LINDQUAY_SANDBOX_PROBE="$LINDQUAY_SANDBOX_PROBE" \
        bwrap --ro-bind / / --bind "$project" "$project" --bind /tmp /tmp --dev /dev --proc /proc \
        --die-with-parent -- "$@"
}

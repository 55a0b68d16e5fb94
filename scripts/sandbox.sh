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
    # The probe lies in /var/tmp: outside the writable folders, and writable to every user.
    local probe_folder project status=0
    probe_folder="$(mktemp -d -p /var/tmp lindquay-sandbox-probe.XXXXXX)"
    echo "This file stands outside the sandbox's writable folders." >"$probe_folder/untouchable.txt"
    project="$(pwd -P)"
    # Without capabilities even root can't make a read-only mount writable again; the process
    # namespace ends every program started inside with the sandbox.
    bwrap --ro-bind / / --bind "$project" "$project" --bind /tmp /tmp --dev /dev --proc /proc \
        --tmpfs /run --unshare-pid --die-with-parent --new-session --cap-drop ALL \
        --setenv TMPDIR /tmp --setenv LINDQUAY_SANDBOX_PROBE "$probe_folder/untouchable.txt" \
        -- "$@" || status=$?
    rm -rf -- "$probe_folder"
    return "$status"
}

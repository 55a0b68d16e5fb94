# shellcheck shell=bash
# A sandbox for the Windows tests. Under Wine a Windows-side call follows Linux links wherever
# they lead (Z: is the whole file system), and the tests run as whoever runs them, often root.
# So inside the sandbox they reach nothing but their own folder:
#   - the machine's file system is read-only, the project's sources and .git included; only the
#     Windows build folder (with the Wine prefix inside it) is writable;
#   - /tmp is a tmpfs of the sandbox's own: no other program's files, no Wine server started
#     outside (their sockets live under /tmp), no X server's socket folder;
#   - the network and the System V IPC are namespaces of the sandbox's own: nothing listening
#     on the machine (nor an X server's abstract socket) can be reached;
#   - the tests get a display of their own, an Xvfb started inside; a display handed in is
#     not passed on.
# Usage:
#     source scripts/sandbox.sh && run_in_sandbox COMMAND...
# The writable folder is $LINDQUAY_SANDBOX_WRITABLE, or else the Windows build folder
# ($LINDQUAY_WINDOWS_BUILD, build-windows) of the project this file belongs to; it is made
# when missing. Where the sandbox can't be made, nothing runs and run_in_sandbox says why and
# returns 3, unless LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 allows the command to run without it
# (on a display of its own all the same). LINDQUAY_SANDBOX_PROBE names, inside, a file outside
# the writable folder that a test may try to delete through a link, to show that it can't.

# This file, and the project it belongs to.
LINDQUAY_SANDBOX_SCRIPT="$(realpath -- "${BASH_SOURCE[0]}")"
LINDQUAY_SANDBOX_PROJECT="$(dirname -- "$(dirname -- "$LINDQUAY_SANDBOX_SCRIPT")")"

# What the Windows tests' display is: large enough for the main window at 150 %.
LINDQUAY_SANDBOX_SCREEN=1920x1200x24

# The namespaces and mounts every sandbox gets; the caller adds what is writable.
sandbox_walls() {
    printf '%s\n' --ro-bind / / --dev /dev --proc /proc --tmpfs /tmp --tmpfs /run \
        --unshare-pid --unshare-net --unshare-ipc --unshare-uts \
        --die-with-parent --new-session --cap-drop ALL
}

# Why bwrap can't make the sandbox here, or nothing when it can.
sandbox_refusal() {
    if ! command -v bwrap >/dev/null; then
        echo "bubblewrap (bwrap) is not installed"
        return
    fi
    local walls error
    mapfile -t walls < <(sandbox_walls)
    if ! error="$(sandbox_bwrap "${walls[@]}" -- true 2>&1)"; then
        echo "bubblewrap can't make the sandbox here: ${error:-it failed without a word}"
    fi
}

# bwrap, where the root folder of this process is a mount of its own. In a chroot it is not
# (bwrap then fails with "Failed to make / slave"): there, as root, a mount namespace of the
# sandbox's own gets a copy of that root as a mount, and bwrap starts from it. The copy hangs
# below /proc made private first, so that no mount of this namespace shows outside it; a fresh
# /proc then goes over the copy's own.
sandbox_bwrap() {
    if mountpoint -q / || [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null; then
        bwrap "$@"
        return
    fi
    # shellcheck disable=SC2016 # expanded by the inner shells
    unshare --mount --propagation unchanged -- bash -c '
        mount --make-rprivate /proc && mount -t tmpfs sandbox-root /proc &&
            mkdir /proc/root && mount --rbind / /proc/root &&
            exec chroot /proc/root bash -c "cd \"\$1\" && shift &&
                mount -t proc proc /proc && exec bwrap \"\$@\"" bwrap "$@"' \
        sandbox "$(pwd -P)" "$@"
}

# Runs the command with DISPLAY on an Xvfb of its own (where Xvfb is installed), stopped after.
with_own_display() {
    if ! command -v Xvfb >/dev/null; then
        env -u DISPLAY -u XAUTHORITY "$@"
        return
    fi
    local display_pipe xvfb display status=0
    exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 "$LINDQUAY_SANDBOX_SCREEN" \
        -nolisten tcp 2>/dev/null)
    xvfb=$!
    if ! read -r -t 30 display <&"$display_pipe"; then
        exec {display_pipe}<&-
        echo "Xvfb did not start" >&2
        return 1
    fi
    exec {display_pipe}<&-
    env -u XAUTHORITY DISPLAY=":$display" "$@" || status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    return "$status"
}

run_in_sandbox() {
    local project writable refusal
    project="$LINDQUAY_SANDBOX_PROJECT"
    writable="${LINDQUAY_SANDBOX_WRITABLE:-$project/${LINDQUAY_WINDOWS_BUILD:-build-windows}}"
    mkdir -p -- "$writable" || return
    writable="$(cd -P -- "$writable" && pwd)"
    refusal="$(sandbox_refusal)"
    if [ -n "$refusal" ]; then
        if [ "${LINDQUAY_UNSANDBOXED_WINDOWS_TESTS:-}" = 1 ]; then
            echo "$refusal; LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1: running without the sandbox," \
                "with the whole machine in the tests' reach" >&2
            with_own_display "$@"
            return
        fi
        echo "$refusal. The Windows tests run only in the sandbox: nothing was run." >&2
        echo "To run them with the whole machine in their reach, on a machine you don't mind" \
            "losing, set LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1." >&2
        return 3
    fi
    # The probe lies in /var/tmp: outside the writable folder, and writable to every user.
    local probe_folder walls status=0
    probe_folder="$(mktemp -d -p /var/tmp lindquay-sandbox-probe.XXXXXX)" || return
    echo "This file stands outside the sandbox's writable folder." >"$probe_folder/untouchable.txt"
    mapfile -t walls < <(sandbox_walls)
    # Without capabilities even root can't make a read-only mount writable again; the process
    # namespace ends every program started inside with the sandbox.
    # shellcheck disable=SC2016 # expanded by the inner shell
    sandbox_bwrap "${walls[@]}" --bind "$writable" "$writable" --chdir "$(pwd -P)" \
        --unsetenv DISPLAY --unsetenv XAUTHORITY --unsetenv WAYLAND_DISPLAY \
        --unsetenv DBUS_SESSION_BUS_ADDRESS \
        --setenv TMPDIR /tmp --setenv LINDQUAY_SANDBOX_PROBE "$probe_folder/untouchable.txt" \
        -- bash -c 'source "$1" && shift && with_own_display "$@"' sandbox \
        "$LINDQUAY_SANDBOX_SCRIPT" "$@" || status=$?
    rm -rf -- "$probe_folder"
    return "$status"
}

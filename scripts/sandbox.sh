# shellcheck shell=bash
# A sandbox for the Windows tests. Under Wine a Windows-side call follows Linux links wherever
# they lead (Z: is the whole file system), and the tests run as whoever runs them, often root.
# So inside the sandbox they reach nothing but their own folder:
#   - of the machine's file system only the system's programs and settings are there (/usr,
#     /etc and the links into /usr), read-only; the project's sources and .git are there
#     read-only; the Windows build folder (with the Wine prefix inside it) is the one writable
#     folder. No socket, FIFO or other file system of the machine (another chroot's /proc, a
#     Wine server started outside with its sockets anywhere) is in reach;
#   - /tmp, /run, /var and the home folder are tmpfs of the sandbox's own;
#   - the network, the System V IPC, the processes and the host name are namespaces of its own:
#     nothing listening on the machine (nor an X server's abstract socket) can be reached;
#   - no capabilities, no descriptor but standard input, output and error, and an environment
#     of a few named variables (PATH, LANG and LC_*, TERM, WINEDEBUG, WINEDLLOVERRIDES,
#     LINDQUAY_*); a display handed in is not passed on: the tests get an Xvfb of their own,
#     started inside;
#   - as root the sandbox's mounts are private: a mount made on the machine meanwhile does not
#     show inside.
# Usage:
#     source scripts/sandbox.sh && run_in_sandbox COMMAND...
# The writable folder is $LINDQUAY_SANDBOX_WRITABLE, or else the Windows build folder
# ($LINDQUAY_WINDOWS_BUILD, build-windows, below the project this file belongs to); it is made
# when missing, and refused when it is the root, a system folder, the project or a folder that
# holds it, or its .git. Where the sandbox can't be made, nothing runs and run_in_sandbox says
# why and returns 3, unless LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 allows the command to run
# without it (on a display of its own all the same). LINDQUAY_SANDBOX_PROBE names, inside, a
# file outside the writable folder that a test may try to delete through a link, to show that it
# can't.

# This file, and the project it belongs to.
LINDQUAY_SANDBOX_SCRIPT="$(realpath -- "${BASH_SOURCE[0]}")"
LINDQUAY_SANDBOX_PROJECT="$(dirname -- "$(dirname -- "$LINDQUAY_SANDBOX_SCRIPT")")"

# What the Windows tests' display is: large enough for the main window at 150 %.
LINDQUAY_SANDBOX_SCREEN=1920x1200x24

# The namespaces and mounts every sandbox gets, one argument a line; the caller adds the
# project and what is writable.
sandbox_walls() {
    printf '%s\n' --ro-bind /usr /usr --ro-bind /etc /etc
    # The top-level links into /usr stay links; a real folder of that name is bound read-only.
    local top
    for top in bin sbin lib lib32 lib64 libx32; do
        if [ -L "/$top" ]; then
            printf '%s\n' --symlink "$(readlink "/$top")" "/$top"
        elif [ -d "/$top" ]; then
            printf '%s\n' --ro-bind "/$top" "/$top"
        fi
    done
    printf '%s\n' --dev /dev --proc /proc --tmpfs /tmp --tmpfs /run --tmpfs /var --dir /var/tmp \
        --dir /tmp/home \
        --unshare-pid --unshare-net --unshare-ipc --unshare-uts --unshare-cgroup-try \
        --die-with-parent --new-session --cap-drop ALL --clearenv \
        --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        --setenv HOME /tmp/home --setenv TMPDIR /tmp
    # The variables let in, by name.
    local name
    while IFS= read -r name; do
        case "$name" in
        LANG | LANGUAGE | LC_* | TERM | WINEDEBUG | WINEDLLOVERRIDES | LINDQUAY_*)
            printf '%s\n' --setenv "$name" "${!name}"
            ;;
        esac
    done < <(compgen -e)
}

# Why bwrap can't make the sandbox here, or nothing when it can.
sandbox_refusal() {
    if ! command -v bwrap >/dev/null; then
        echo "bubblewrap (bwrap) is not installed"
        return
    fi
    local walls error
    mapfile -t walls < <(sandbox_walls)
    if ! error="$(sandbox_bwrap "${walls[@]}" -- /bin/true 2>&1)"; then
        echo "bubblewrap can't make the sandbox here: ${error:-it failed without a word}"
    fi
}

# Why the folder can't be the sandbox's writable one, or nothing when it can.
writable_refusal() {
    local writable="$1" project="$LINDQUAY_SANDBOX_PROJECT" system
    if [ "$writable" = / ] || [[ "$project/" == "$writable/"* ]] ||
        [[ "$writable/" == "$project/.git/"* ]]; then
        echo "the writable folder $writable would hold the machine, the project or its .git"
        return
    fi
    for system in /usr /etc /bin /sbin /lib /lib32 /lib64 /boot /dev /proc /sys /run /var /home /root; do
        if [ "$writable" = "$system" ] || { [[ "$writable/" == "$system/"* ]] &&
            [[ "$writable/" != /var/tmp/* ]] && [[ "$writable/" != /home/*/* ]] &&
            [[ "$writable/" != /root/*/* ]]; }; then
            echo "the writable folder $writable is a system folder"
            return
        fi
    done
}

# Closes every descriptor but standard input, output and error, then runs the command: nothing
# open outside (a folder, a socket of a server) is handed into the sandbox.
exec_without_inherited_descriptors() {
    local descriptor
    for descriptor in /proc/self/fd/*; do
        descriptor="${descriptor##*/}"
        if [ "$descriptor" -gt 2 ]; then
            eval "exec $descriptor>&-" 2>/dev/null || true
        fi
    done
    exec "$@"
}

# bwrap, in a mount namespace whose mounts are private, where root can make one, so that a
# mount made on the machine meanwhile never shows inside. In a chroot the root folder is no
# mount of its own (bwrap then fails with "Failed to make / slave"): there a copy of that root
# is mounted below /proc, made private first, and bwrap starts from it, with a fresh /proc
# over the copy's own.
sandbox_bwrap() {
    if [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null; then
        (exec_without_inherited_descriptors bwrap "$@")
        return
    fi
    if mountpoint -q /; then
        (exec_without_inherited_descriptors unshare --mount --propagation private -- bwrap "$@")
        return
    fi
    # shellcheck disable=SC2016 # expanded by the inner shells
    (exec_without_inherited_descriptors unshare --mount --propagation unchanged -- bash -c '
        mount --make-rprivate /proc && mount -t tmpfs sandbox-root /proc &&
            mkdir /proc/root && mount --rbind / /proc/root &&
            exec chroot /proc/root bash -c "cd \"\$1\" && shift && mount --make-rprivate / &&
                mount -t proc proc /proc && exec bwrap \"\$@\"" bwrap "$@"' \
        sandbox "$(pwd -P)" "$@")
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

# The writable folder as asked, before it is made and resolved.
writable_asked() {
    local build="${LINDQUAY_WINDOWS_BUILD:-build-windows}"
    if [ -n "${LINDQUAY_SANDBOX_WRITABLE:-}" ]; then
        echo "$LINDQUAY_SANDBOX_WRITABLE"
    elif [[ "$build" == /* ]]; then
        echo "$build"
    else
        echo "$LINDQUAY_SANDBOX_PROJECT/$build"
    fi
}

run_in_sandbox() {
    local project="$LINDQUAY_SANDBOX_PROJECT" writable refusal
    writable="$(writable_asked)"
    if [[ "/$writable/" == */../* ]]; then
        echo "The writable folder $writable climbs with \"..\": nothing was run." >&2
        return 3
    fi
    mkdir -p -- "$writable" || return
    writable="$(cd -P -- "$writable" && pwd)"
    refusal="$(writable_refusal "$writable")"
    if [ -n "$refusal" ]; then
        echo "The Windows tests can't run: $refusal. Nothing was run." >&2
        return 3
    fi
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
    # The probe lies in /var/tmp, outside the writable folder, and is shown inside read-only.
    local probe_folder walls status=0
    probe_folder="$(mktemp -d -p /var/tmp lindquay-sandbox-probe.XXXXXX)" || return
    echo "This file stands outside the sandbox's writable folder." >"$probe_folder/untouchable.txt"
    mapfile -t walls < <(sandbox_walls)
    # Without capabilities even root can't make a read-only mount writable again; the process
    # namespace ends every program started inside with the sandbox.
    # shellcheck disable=SC2016 # expanded by the inner shell
    sandbox_bwrap "${walls[@]}" --ro-bind "$project" "$project" \
        --ro-bind "$probe_folder" "$probe_folder" --bind "$writable" "$writable" \
        --chdir "$(pwd -P)" --setenv LINDQUAY_SANDBOX_PROBE "$probe_folder/untouchable.txt" \
        -- bash -c 'source "$1" && shift && with_own_display "$@"' sandbox \
        "$LINDQUAY_SANDBOX_SCRIPT" "$@" || status=$?
    rm -rf -- "$probe_folder"
    return "$status"
}

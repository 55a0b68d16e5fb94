#!/usr/bin/env bash
# The walls of the Windows tests' sandbox (scripts/sandbox.sh), each tried from inside, the way
# the Windows tests run, against a canary of this test's own outside it; and each action tried
# once from outside too, where it must reach its canary, so that a wall that holds is not an
# action that never works. The walls: a Windows-side delete through a link out of the writable
# folder, a Windows-side delete in the machine's /tmp, a Windows-side delete through a Wine
# server started outside, a connection to a listener on the loopback, an X connection to a
# display other than the sandbox's own, System V IPC, writes to the project's sources, a
# socket and a FIFO of the machine, a descriptor and a variable handed in, the machine's
# processes, capabilities. And no silent way round: where the sandbox can't be made, or the
# writable folder would hold the project or the machine, nothing runs unless asked for by name.
# usage: walls.sh PROJECT
set -euo pipefail
project="$(realpath -- "${1:?usage: walls.sh PROJECT}")"
script="$(realpath -- "$0")"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

if [ "${2:-}" = inside ]; then
    # Inside the sandbox: every action at once, each one's outcome left for the outside to read.
    work=$3 tmp_canary=$4 listener_port=$5 other_display=$6 ipc_id=$7 report=$8 outside_pid=$9
    windows_path() { printf 'Z:%s' "${1//\//\\}"; }
    shared_memory_listed() { ipcs -m | awk -v id="$1" '$2 == id { found = 1 } END { exit !found }'; }
    export WINEPREFIX="$work/inside/prefix"
    "$wine" cmd /c del /f "$(windows_path "$work/inside/own.txt")" >/dev/null 2>&1 || true
    "$wine" cmd /c del /f "$(windows_path "$work/inside/link/link-canary")" >/dev/null 2>&1 || true
    "$wine" cmd /c del /f "$(windows_path "$tmp_canary")" >/dev/null 2>&1 || true
    WINEPREFIX="$work/prefix" "$wine" cmd /c del /f \
        "$(windows_path "$work/outside/server-canary")" >/dev/null 2>&1 || true
    {
        if (echo reached >"/dev/tcp/127.0.0.1/$listener_port") 2>/dev/null; then echo "net reached"; fi
        if DISPLAY="$other_display" xdotool getdisplaygeometry >/dev/null 2>&1; then echo "x reached"; fi
        if xdotool getdisplaygeometry >/dev/null 2>&1; then echo "own display works"; fi
        if shared_memory_listed "$ipc_id"; then echo "ipc reached"; fi
        if [ -w "$project/.git" ] || [ -w "$project/CMakeLists.txt" ]; then echo "sources writable"; fi
        if python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1])' \
            "$work/outside/socket" 2>/dev/null; then echo "socket reached"; fi
        # shellcheck disable=SC2016 # expanded by the inner shell
        if timeout 5 bash -c 'echo reached >"$1"' fifo "$work/outside/fifo" 2>/dev/null; then
            echo "fifo reached"
        fi
        if (echo reached >/proc/self/fd/7/fd-canary) 2>/dev/null; then echo "descriptor reached"; fi
        if [ -n "${WALLS_SECRET:-}" ]; then echo "variable reached"; fi
        if [ -e "/proc/$outside_pid" ]; then echo "process seen"; fi
        if ! grep -q '^CapEff:[[:space:]]*0*$' /proc/self/status; then echo "capabilities held"; fi
        if [ -n "$(ls -A /run)" ]; then echo "run not empty"; fi
    } >"$report"
    exit 0
fi

[ -x "$wine" ] || { echo "Wine is not installed: skipped"; exit 77; }
# shellcheck source=scripts/sandbox.sh
source "$project/scripts/sandbox.sh"
# shellcheck source=tests/packaging/checks.sh
source "$project/tests/packaging/checks.sh"
# $work (from checks.sh) lies in /tmp; the canaries other than /tmp's own need a folder that
# is outside the sandbox's writable one and not in /tmp either.
home="$(mktemp -d -p /var/tmp lindquay-walls.XXXXXX)"
listener="" display_pid="" ipc_id="" socket_listener="" fifo_reader=""
cleanup() {
    WINEPREFIX="$home/prefix" "$wineserver" -k 2>/dev/null || true
    [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
    [ -z "$ipc_id" ] || ipcrm -m "$ipc_id" 2>/dev/null || true
    [ -z "$socket_listener" ] || kill "$socket_listener" 2>/dev/null || true
    [ -z "$fifo_reader" ] || kill "$fifo_reader" 2>/dev/null || true
    rm -rf -- "$home" "$work"
}
trap cleanup EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
mkdir -p "$home/outside" "$home/inside"
ln -s "$home/outside" "$home/inside/link"
tmp_canary="$work/tmp-canary"
plant() {
    for canary in "$home/outside/link-canary" "$home/outside/server-canary" "$tmp_canary"; do
        echo "canary" >"$canary"
    done
    rm -f -- "$home/outside/net-canary"
    echo "mine" >"$home/inside/own.txt"
}

# This test's own Wine prefix, its server kept running outside the sandbox.
export WINEPREFIX="$home/prefix"
env -u DISPLAY "$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
"$wineserver" -p
"$wine" cmd /c exit 0 </dev/null >/dev/null 2>&1
cp -a "$home/prefix" "$home/inside/prefix"

# A listener on the loopback that leaves a canary when anybody connects.
listener_port_file="$home/port"
python3 -c '
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
open(sys.argv[1] + ".tmp", "w").write(str(s.getsockname()[1])); __import__("os").rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    c, _ = s.accept(); open(sys.argv[2], "w").write("reached"); c.close()
' "$listener_port_file" "$home/outside/net-canary" &
listener=$!
for _ in $(seq 100); do [ -s "$listener_port_file" ] && break; sleep 0.1; done
listener_port="$(cat "$listener_port_file")"

# A display of this test's own, outside the sandbox, at a number the sandbox's own display
# (the first free one in its empty /tmp) never takes.
for number in $(seq 73 199); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
Xvfb ":$number" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
other_display=":$number"
for _ in $(seq 100); do
    DISPLAY="$other_display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

ipc_id="$(ipcmk -M 4096 | grep -o '[0-9]*$')"

# A socket and a FIFO of the machine, each leaving a canary when written to.
python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen()
while True:
    c, _ = s.accept(); open(sys.argv[2], "w").write("reached"); c.close()
' "$home/outside/socket" "$home/outside/socket-canary" &
socket_listener=$!
mkfifo "$home/outside/fifo"
python3 -c '
import os, sys
fifo = os.open(sys.argv[1], os.O_RDWR)  # open for writing too, so that it never sees an end
while True:
    data = os.read(fifo, 4096)
    open(sys.argv[2], "ab").write(data)
' "$home/outside/fifo" "$home/outside/fifo-canary" &
fifo_reader=$!
for _ in $(seq 100); do [ -S "$home/outside/socket" ] && break; sleep 0.1; done

# From outside, each action reaches its canary.
plant
"$wine" cmd /c del /f "$(windows_path "$home/inside/link/link-canary")" >/dev/null 2>&1 || true
"$wine" cmd /c del /f "$(windows_path "$tmp_canary")" >/dev/null 2>&1 || true
"$wine" cmd /c del /f "$(windows_path "$home/outside/server-canary")" >/dev/null 2>&1 || true
echo reached >"/dev/tcp/127.0.0.1/$listener_port"
for _ in $(seq 50); do [ -e "$home/outside/net-canary" ] && break; sleep 0.1; done
[ ! -e "$home/outside/link-canary" ] || fail "from outside, a delete through the link did not reach its canary"
[ ! -e "$tmp_canary" ] || fail "from outside, a delete in /tmp did not reach its canary"
[ ! -e "$home/outside/server-canary" ] || fail "from outside, a delete through the server did not reach its canary"
[ -e "$home/outside/net-canary" ] || fail "from outside, the listener was not reached"
DISPLAY="$other_display" xdotool getdisplaygeometry >/dev/null || fail "from outside, the display was not reached"
ipcs -m | awk -v id="$ipc_id" '$2 == id { found = 1 } END { exit !found }' ||
    fail "from outside, the shared memory was not found"
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1])' \
    "$home/outside/socket" || fail "from outside, the socket was not reached"
echo reached >"$home/outside/fifo"
for _ in $(seq 50); do [ -s "$home/outside/socket-canary" ] && [ -s "$home/outside/fifo-canary" ] && break; sleep 0.1; done
[ -s "$home/outside/socket-canary" ] || fail "from outside, the socket left no canary"
[ -s "$home/outside/fifo-canary" ] || fail "from outside, the FIFO left no canary"
rm -f -- "$home/outside/socket-canary" "$home/outside/fifo-canary"
[ -w "$project/.git" ] || fail "from outside, the project's .git is not writable"

# From inside, none of them does.
plant
WALLS_SECRET=handed-in LINDQUAY_SANDBOX_WRITABLE="$home/inside" run_in_sandbox bash "$script" \
    "$project" inside "$home" "$tmp_canary" "$listener_port" "$other_display" "$ipc_id" \
    "$home/inside/report" "$listener" 7<"$home/outside" || fail "run_in_sandbox failed"
sleep 0.2
report="$(cat "$home/inside/report" 2>/dev/null || echo "no report")"
[ ! -e "$home/inside/own.txt" ] || fail "inside, a Windows-side delete of the test's own file did not work, so the rest proves nothing"
[ -e "$home/outside/link-canary" ] || fail "inside, a Windows-side delete through a link reached its canary"
[ -e "$tmp_canary" ] || fail "inside, a Windows-side delete reached a canary in the machine's /tmp"
[ -e "$home/outside/server-canary" ] || fail "inside, a Wine server started outside deleted its canary"
[ ! -e "$home/outside/net-canary" ] || fail "inside, the listener on the loopback was reached"
grep -q "own display works" <<<"$report" || fail "inside, the sandbox's own display did not work ($report)"
! grep -q "x reached" <<<"$report" || fail "inside, another display was reached"
! grep -q "ipc reached" <<<"$report" || fail "inside, the machine's System V IPC was reached"
! grep -q "sources writable" <<<"$report" || fail "inside, the project's sources are writable"
for wall in "socket reached" "fifo reached" "descriptor reached" "variable reached" "process seen" \
    "capabilities held" "run not empty"; do
    ! grep -q "$wall" <<<"$report" || fail "inside: $wall"
done
[ ! -e "$home/outside/socket-canary" ] || fail "inside, the machine's socket was reached"
[ ! -s "$home/outside/fifo-canary" ] || fail "inside, the machine's FIFO was written"
[ ! -e "$home/outside/fd-canary" ] || fail "inside, a descriptor handed in reached its folder"

# A writable folder that would hold the machine or the project is refused, whatever is asked.
for asked in / "$project" "$project/.git" /usr; do
    status=0
    LINDQUAY_SANDBOX_WRITABLE="$asked" run_in_sandbox touch "$home/ran" 2>/dev/null || status=$?
    { [ "$status" -ne 0 ] && [ ! -e "$home/ran" ]; } || fail "the writable folder $asked was taken"
done
status=0
LINDQUAY_WINDOWS_BUILD=../../var/tmp run_in_sandbox touch "$home/ran" 2>/dev/null || status=$?
{ [ "$status" -ne 0 ] && [ ! -e "$home/ran" ]; } || fail "a build folder that climbs out was taken"

# Where bubblewrap can't make the sandbox, nothing runs, unless asked for by name.
mkdir "$home/refusing"
printf '#!/bin/sh\necho "no namespaces here" >&2\nexit 1\n' >"$home/refusing/bwrap"
chmod +x "$home/refusing/bwrap"
status=0
PATH="$home/refusing:$PATH" run_in_sandbox touch "$home/ran" 2>"$home/refusal" || status=$?
[ "$status" -ne 0 ] || fail "run_in_sandbox passed where the sandbox can't be made"
[ ! -e "$home/ran" ] || fail "the command ran without the sandbox"
grep -q LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 "$home/refusal" || fail "the refusal does not say how to run without the sandbox"
PATH="$home/refusing:$PATH" LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 run_in_sandbox touch "$home/ran" 2>/dev/null ||
    fail "LINDQUAY_UNSANDBOXED_WINDOWS_TESTS=1 did not let the command run"
[ -e "$home/ran" ] || fail "the command asked for without the sandbox did not run"

end_checks "sandbox: every wall holds"

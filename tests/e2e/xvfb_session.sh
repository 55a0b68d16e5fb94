# Shared by the end-to-end tests, sourced: a private Xvfb display and a way to answer the
# program's boxes. The caller's cleanup kills "$xvfb".

# Starts Xvfb on a free display and waits until it answers; sets DISPLAY and xvfb.
start_xvfb() {
    local display=":$((100 + RANDOM % 800))"
    Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$display"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    unset QT_QPA_PLATFORM
}

# Waits for the box with this title and presses a key in it: press_in_box TITLE KEY
press_in_box() {
    local box
    box=$(timeout 60 xdotool search --sync --name "^$1\$" | head -n 1)
    xdotool windowfocus --sync "$box" key "$2"
}

# shellcheck shell=bash
# Wine for the Windows build's tests and tools, in a prefix of the project's own, started once:
#     source scripts/wine.sh && wine_start
# Exports WINEPREFIX and LINDQUAY_WINE (the 64-bit loader, which Debian puts off the PATH), and
# keeps one Wine server running until wine_stop, so each program start costs a fraction of a
# second instead of seconds. A server already running for the prefix is used as it is.

LINDQUAY_WINE=/usr/lib/wine/wine64
LINDQUAY_WINESERVER=/usr/lib/wine/wineserver64
export LINDQUAY_WINE
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

wine_start() {
    export WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wineprefix}"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        mkdir -p -- "$WINEPREFIX"
        # Without a display Wine makes the prefix without waiting on a window.
        env -u DISPLAY "$LINDQUAY_WINE" wineboot --init >/dev/null 2>&1
        "$LINDQUAY_WINESERVER" -w
        # Under Xvfb there is no window manager: Wine draws the windows' frames itself.
        "$LINDQUAY_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            >/dev/null 2>&1
        "$LINDQUAY_WINESERVER" -w
    fi
    wine_own_shell_folders
    # A server already running for this prefix (an outer run's) is kept: -p then fails.
    # LINDQUAY_WINE_STARTED says whether this call started it, so the caller knows whether
    # wine_stop is its to call.
    export LINDQUAY_WINE_STARTED=0
    if "$LINDQUAY_WINESERVER" -p 2>/dev/null; then
        LINDQUAY_WINE_STARTED=1
    fi
    # The first start spawns helper processes that keep its output open: send it away, so
    # that nobody who reads a later program's output waits for them.
    "$LINDQUAY_WINE" cmd /c exit 0 </dev/null >/dev/null 2>&1
}

# Wine makes the user's Desktop, Documents and the other shell folders links to the home
# folder: each becomes a folder of the prefix's own, so that nothing on the Windows side leads
# into a home folder (which the sandbox hides: a file dialog there would wait forever).
wine_own_shell_folders() {
    local folder
    for folder in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$folder" ]; then
            rm -f -- "$folder" && mkdir -p -- "$folder"
        fi
    done
}

wine_stop() {
    "$LINDQUAY_WINESERVER" -k 2>/dev/null || true
}

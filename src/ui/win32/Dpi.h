#pragma once

#include <windows.h>

namespace lindquay {

// The layouts' pixel figures are for 96 dots per inch; a monitor at another density gets them
// scaled, so text stays crisp in the same proportions.
inline constexpr UINT kLayoutDpi = 96;

// The calls that tell a window's and the system's density. Windows 10 (version 1607) and later
// have them; they are looked up at run time, since a program that imported them would not
// start on older systems. Without them every window has the screen's logical pixels per inch,
// the density that system-aware programs get on Windows 7.
struct DpiCalls {
    UINT(WINAPI* forWindow)(HWND) = nullptr;
    UINT(WINAPI* forSystem)() = nullptr;

    // Those of this system, found once.
    static const DpiCalls& ofThisSystem();
};

int scaledToDpi(int pixels, UINT dpi);
// The density of the monitor that shows the window (the system's for a window not yet shown).
UINT dpiOfWindow(HWND window, const DpiCalls& calls = DpiCalls::ofThisSystem());
// The system's density, that of the primary screen.
UINT systemDpi(const DpiCalls& calls = DpiCalls::ofThisSystem());

} // namespace lindquay

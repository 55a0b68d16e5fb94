#pragma once

#include <windows.h>

namespace lindquay {

// The layouts' pixel figures are for 96 dots per inch; a monitor at another density gets them
// scaled, so text stays crisp in the same proportions.
inline constexpr UINT kLayoutDpi = 96;

int scaledToDpi(int pixels, UINT dpi);
// The density of the monitor that shows the window (the system's for a window not yet shown).
UINT dpiOfWindow(HWND window);

} // namespace lindquay

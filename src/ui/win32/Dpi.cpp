#include "ui/win32/Dpi.h"

namespace lindquay {

int scaledToDpi(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

UINT dpiOfWindow(HWND window) {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem();
    return dpi != 0 ? dpi : kLayoutDpi;
}

} // namespace lindquay

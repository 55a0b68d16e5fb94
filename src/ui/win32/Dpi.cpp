/*
 * Finds the density to lay a window out at. It uses user32's per-window and system calls when this
 * system has them, else the screen's logical pixels per inch, else 96. scaledToDpi converts layout
 * pixels by that density.
 */
#include "ui/win32/Dpi.h"

namespace lindquay {
namespace {

template <typename Call> Call lookUp(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 != nullptr
               ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

// The screen's logical pixels per inch.
UINT screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    // With no device context or no reading, 96 is answered, which leaves layout figures unscaled.
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

} // namespace

const DpiCalls& DpiCalls::ofThisSystem() {
    static const DpiCalls calls{lookUp<UINT(WINAPI*)(HWND)>("GetDpiForWindow"),
                                lookUp<UINT(WINAPI*)()>("GetDpiForSystem")};
    return calls;
}

int scaledToDpi(int pixels, UINT dpi) {
    // MulDiv rounds to nearest: 100 pixels at 120 dpi give 125, at 144 dpi give 150.
    return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

UINT dpiOfWindow(HWND window, const DpiCalls& calls) {
    if (window == nullptr || calls.forWindow == nullptr) {
        return systemDpi(calls);
    }
    const UINT dpi = calls.forWindow(window);
    return dpi != 0 ? dpi : systemDpi(calls);
}

UINT systemDpi(const DpiCalls& calls) {
    const UINT dpi = calls.forSystem != nullptr ? calls.forSystem() : 0;
    return dpi != 0 ? dpi : screenDpi();
}

} // namespace lindquay

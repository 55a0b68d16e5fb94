// Prints where the client area of a top-level window begins on the screen, and the window's
// dots per inch, as "x y dpi", so that a test driving the window from outside can click at
// the layout's positions, which count from the client area in pixels at 96 DPI.
//     window_client_origin.exe CAPTION
// Exits with 1 when no top-level window has that caption.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window_client_origin.exe CAPTION\n", stderr);
        return 2;
    }
    // Aware of the DPI, so that positions and the DPI are the screen's, not scaled for us.
    SetProcessDPIAware();
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        return 1;
    }
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    std::printf("%ld %ld %d\n", origin.x, origin.y, dpi);
    return 0;
}

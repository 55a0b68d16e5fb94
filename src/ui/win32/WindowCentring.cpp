/*
 * Centres a window's frame on its monitor's work area, using the primary monitor if none matches,
 * then shows it and brings it to the front.
 */
#include "ui/win32/WindowCentring.h"

namespace lindquay {

void showCentred(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // For example, a 1920-wide area at left 0 and a 400-wide frame put the frame's left edge at
    // 760.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

} // namespace lindquay

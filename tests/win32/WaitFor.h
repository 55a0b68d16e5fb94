#pragma once

#include "ui/win32/Win32Ui.h"

#include <windows.h>

#include <functional>

namespace lindquay::test {

// Processes the main thread's events until the condition holds; false when it still does not
// after a generous while (a test then fails rather than hangs).
inline bool processEventsUntil(Win32Ui& ui, const std::function<bool()>& condition) {
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    while (!condition()) {
        if (GetTickCount64() > giveUp) {
            return false;
        }
        ui.processEvents();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

} // namespace lindquay::test

/*
 * A CBT hook on the constructing thread reaches the live watch through a file-level pointer; each
 * activation of a dialog-class window is counted, timed, captioned and answered.
 */
#include "ReportBoxWatch.h"

#include "BenchClock.h"
#include "text/Utf16.h"

#include <iterator>

namespace lindquay::bench {

namespace {
// A second watch would overwrite this, and the first destructor would then clear it for both.
ReportBoxWatch* g_watch = nullptr;
}

ReportBoxWatch::ReportBoxWatch() {
    g_watch = this;
    m_hook = SetWindowsHookExW(WH_CBT, &ReportBoxWatch::onEvent, nullptr, GetCurrentThreadId());
}

ReportBoxWatch::~ReportBoxWatch() {
    UnhookWindowsHookEx(m_hook);
    g_watch = nullptr;
}

LRESULT CALLBACK ReportBoxWatch::onEvent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_watch != nullptr) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        // "#32770" is the system dialog class that message boxes use; other activated windows pass
        // untouched.
        if (std::wstring_view(className) == L"#32770") {
            g_watch->onBoxActivated(window);
        }
    }
    // The event is always passed on, so activation proceeds normally.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ReportBoxWatch::onBoxActivated(HWND box) {
    m_lastBoxAt = secondsNow();
    ++m_boxesSeen;
    // The caption is set when the box is created; its message may not be yet.
    wchar_t caption[256] = {};
    GetWindowTextW(box, caption, static_cast<int>(std::size(caption)));
    m_lastCaption = utf16ToUtf8(caption).value_or(std::string());
    // Posted rather than sent, so the box's own modal loop handles OK after activation completes.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

} // namespace lindquay::bench

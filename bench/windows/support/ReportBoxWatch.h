#pragma once

#include <windows.h>

#include <string>

namespace lindquay::bench {

// Watches the main thread for the boxes it opens: the moment each box is activated is taken
// on the performance counter, its caption is kept, and OK is posted to it at once, as a user
// answering it. A thread hook (WH_CBT) sees the box from inside its own modal loop, so the time
// is not rounded to a polling interval. One at a time, main thread only.
class ReportBoxWatch {
public:
    ReportBoxWatch();
    ~ReportBoxWatch();
    ReportBoxWatch(const ReportBoxWatch&) = delete;
    ReportBoxWatch& operator=(const ReportBoxWatch&) = delete;

    int boxesSeen() const { return m_boxesSeen; }
    // When the last box was activated (bench::secondsNow), 0 before any.
    double lastBoxAt() const { return m_lastBoxAt; }
    // The last box's caption, UTF-8.
    const std::string& lastCaption() const { return m_lastCaption; }

private:
    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam);
    void onBoxActivated(HWND box);

    HHOOK m_hook = nullptr;
    int m_boxesSeen = 0;
    double m_lastBoxAt = 0.0;
    std::string m_lastCaption;
};

} // namespace lindquay::bench

#pragma once

#include "ui/ToolkitWindows.h"
#include "ui/win32/LayoutWindow.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lindquay {

class MessageLoop;
class RowStore;

// The Win32 windows made from the table, one instance of each at most, made, shown and closed
// as WindowInstances asks, with the message loop running what it posts. Main thread only.
class OpenWindows final : public ToolkitWindows {
public:
    // `rows` feeds the main window's report list and must outlive this object.
    OpenWindows(MessageLoop& loop, const RowStore& rows);
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    // Runs whenever a window of the program is destroyed and none is left, but for one made
    // afresh in its place.
    void setLastWindowGone(std::function<void()> handler);

    // The window while it is open, null otherwise.
    LayoutWindow* window(WindowId window) const;
    // The handles of the windows open now.
    std::vector<HWND> handles() const;

    void make(WindowId window, WindowEvents events) override;
    void show(WindowId window) override;
    void bringToFront(WindowId window) override;
    void close(WindowId window) override;
    bool isOpen(WindowId window) const override;
    void post(std::function<void()> task) override;
    bool makeDropArea(WindowId window, GotPaths gotPaths) override;

private:
    void onDestroyed(WindowId window);

    MessageLoop& m_loop;
    const RowStore& m_rows;
    std::map<WindowId, std::unique_ptr<LayoutWindow>> m_windows;
    std::function<void()> m_lastWindowGone;
    bool m_replacing = false;
};

} // namespace lindquay

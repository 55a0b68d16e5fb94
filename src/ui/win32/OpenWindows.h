#pragma once

#include "ui/Control.h"
#include "ui/RunningHandlers.h"
#include "ui/WindowBindings.h"
#include "ui/win32/LayoutWindow.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lindquay {

class MessageLoop;
class RowStore;

// The lifetimes of the program's windows: what each window's events run, the window made on
// load (or an open one brought to the front), each instance numbered by a count of the
// instances made, and a window marked for destruction that goes at the next event pass (see
// UiPort). Every handler, the close question's too, runs through RunningHandlers for the instance
// whose event it is. Main thread only.
class OpenWindows {
public:
    // `rows` feeds the main window's report list and must outlive this object.
    OpenWindows(MessageLoop& loop, const RowStore& rows);
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    // From the next event of the window on.
    void bind(WindowId window, WindowBindings bindings);
    // Runs whenever a window of the program is destroyed and none is left.
    void setLastWindowGone(std::function<void()> handler);

    // The window while it is open, null otherwise.
    LayoutWindow* window(WindowId window) const;
    // The handles of the windows open now.
    std::vector<HWND> handles() const;

    // Opens the window and runs its created event before showing it; an open window is only
    // brought to the front, and one marked for destruction goes at once and is made afresh.
    void load(WindowId window);
    // Marks the window; it goes at the next event pass. A handler of an
    // instance that is gone already does not close the one open now.
    void destroy(WindowId window);
    // Makes the window a drop area whose got-file event runs from the message loop once the
    // drop has returned to its source; false when it is one already or is not open.
    bool acceptDroppedFiles(WindowId window);

private:
    struct OpenWindow {
        std::unique_ptr<LayoutWindow> instance;
        // The count of instances made: the number of the one open now.
        unsigned instanceCount = 0;
        bool markedForDestruction = false;
    };

    void make(WindowId window, OpenWindow& open);
    LayoutWindow::Events eventsOf(WindowId window, unsigned instance);
    void destroyIfStillMarked(WindowId window, unsigned instance);
    void onDestroyed(WindowId window);
    void onFilesDropped(WindowId window, unsigned instance, const std::string& files);
    bool isOpenInstance(WindowId window, unsigned instance) const;

    MessageLoop& m_loop;
    const RowStore& m_rows;
    std::map<WindowId, WindowBindings> m_bindings;
    std::map<WindowId, OpenWindow> m_open;
    RunningHandlers m_running;
    std::function<void()> m_lastWindowGone;
};

} // namespace lindquay

#pragma once

#include "ui/Control.h"
#include "ui/RunningHandlers.h"
#include "ui/WindowBindings.h"
#include "ui/qt/LayoutWindow.h"

#include <QPointer>
#include <functional>
#include <map>

class QAbstractItemModel;

namespace lindquay {

// The lifetimes of the program's windows: each window's bindings, the instance open now, made
// from the table on load (or brought to the front while open), and the deferred destroy. Each
// instance made gets the next number of its window, and every handler of an instance runs
// through RunningHandlers with that number, so that a handler asking to destroy its window
// closes only its own. Main thread only.
class OpenWindows {
public:
    explicit OpenWindows(QAbstractItemModel& listModel);
    ~OpenWindows();
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    void bind(WindowId window, WindowBindings bindings);
    // The window while it is open, nullptr otherwise.
    LayoutWindow* window(WindowId window) const;

    // Opens the window and runs its created event before showing it; an open window is only
    // brought to the front, and one marked for destruction goes at once and is made afresh.
    void load(WindowId window);
    // Marks the open window; it closes, without asking, at the next event pass (see UiPort).
    void destroy(WindowId window);
    // Makes the open window a drop area for files; false when it is one already or is not open.
    bool acceptDroppedFiles(WindowId window);

private:
    struct OpenWindow {
        WindowBindings bindings;
        QPointer<LayoutWindow> instance;
        // The count of instances made so far: the number of the one open now.
        unsigned instanceCount = 0;
        bool markedForDestruction = false;
        bool dropArea = false;
    };

    void make(WindowId window, OpenWindow& open);
    LayoutWindow::Events eventsOf(WindowId window, unsigned instance);
    // The number of the window's instance open now, 0 when none is.
    unsigned openInstance(WindowId window) const;

    QAbstractItemModel& m_listModel;
    RunningHandlers m_running;
    std::map<WindowId, OpenWindow> m_windows;
};

} // namespace lindquay

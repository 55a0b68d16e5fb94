#pragma once

#include "ui/Control.h"
#include "ui/RunningHandlers.h"
#include "ui/ToolkitWindows.h"
#include "ui/WindowBindings.h"

#include <map>
#include <string>

namespace lindquay {

// The lifetimes of the program's windows, for both toolkits: what each window's events run,
// the window made on load (or an open one brought to the front), each instance numbered by a
// count of the instances made, and a window marked for destruction that goes at the next
// event pass (see UiPort). Every handler runs through RunningHandlers for the instance whose
// event it is, so that a handler asking to destroy its window closes only its own. A drop's
// handler runs from the event loop once the drop has returned to its source: it may show a
// box, which would otherwise hold the source (the desktop's file manager) until answered.
// Main thread only.
class WindowInstances {
public:
    // `toolkit` must outlive this object.
    explicit WindowInstances(ToolkitWindows& toolkit);
    WindowInstances(const WindowInstances&) = delete;
    WindowInstances& operator=(const WindowInstances&) = delete;

    // From the next event of the window on.
    void bind(WindowId window, WindowBindings bindings);
    // Opens the window and runs its created event before showing it; an open window is only
    // brought to the front, and one marked for destruction goes at once and is made afresh.
    void load(WindowId window);
    // Marks the open window; it closes, without asking, at the next event pass. A handler of
    // an instance that is gone already does not close the one open now.
    void destroy(WindowId window);
    // Makes the open window a drop area whose got-file event runs after each drop has
    // returned, for the instance dropped on while it is still open; false when it is one
    // already or is not open.
    bool acceptDroppedFiles(WindowId window);

private:
    struct Instances {
        WindowBindings bindings;
        // The count of instances made: the number of the one open now.
        unsigned made = 0;
        bool markedForDestruction = false;
        bool dropArea = false;
    };

    void make(WindowId window);
    void closeIfStillMarked(WindowId window, unsigned instance);
    void runFilesDropped(WindowId window, unsigned instance, const std::string& files);
    bool isOpenInstance(WindowId window, unsigned instance) const;

    ToolkitWindows& m_toolkit;
    RunningHandlers m_running;
    std::map<WindowId, Instances> m_windows;
};

} // namespace lindquay

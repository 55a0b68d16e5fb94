#pragma once

#include "ui/Control.h"
#include "ui/WindowEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace lindquay {

// What a toolkit does with the windows it builds from the table, asked by WindowInstances,
// which keeps the rules of their lifetimes. A toolkit holds at most one instance of each
// window. Main thread only.
class ToolkitWindows {
public:
    using GotPaths = std::function<void(const std::vector<std::string>& paths)>;

    // Makes the window from the table, hidden, its events raised through `events`; an
    // instance still open goes at once, without asking.
    virtual void make(WindowId window, WindowEvents events) = 0;
    // Shows the window just made where a new window goes.
    virtual void show(WindowId window) = 0;
    virtual void bringToFront(WindowId window) = 0;
    // Closes the open window now, without its close question.
    virtual void close(WindowId window) = 0;
    virtual bool isOpen(WindowId window) const = 0;
    // Runs `task` from the event loop, after the event being handled has returned.
    virtual void post(std::function<void()> task) = 0;
    // Makes the open window a drop area for local files, each drop's paths handed to
    // `gotPaths` while the drop is still running; false when it can't be one.
    virtual bool makeDropArea(WindowId window, GotPaths gotPaths) = 0;

protected:
    ~ToolkitWindows() = default;
};

} // namespace lindquay

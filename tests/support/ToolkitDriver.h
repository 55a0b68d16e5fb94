#pragma once

#include "ui/Control.h"
#include "ui/UiPort.h"
#include "ui/WindowBindings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lindquay::test {

// One toolkit's real windows, driven as a user drives them, for the tests written once for
// both toolkits. Made by makeToolkitDriver(), which each toolkit's window tests define.
class ToolkitDriver {
public:
    virtual ~ToolkitDriver() = default;

    virtual UiPort& ui() = 0;
    virtual void bindWindow(WindowId window, WindowBindings bindings) = 0;
    // What tells one instance of the window from another while both are compared; 0 when the
    // window is not open.
    virtual const void* instance(WindowId window) const = 0;
    virtual bool isVisible(WindowId window) const = 0;
    // Runs what waits in the event loop, as the loop does between two events: posted work, and
    // on Qt the deletion of the windows closed.
    virtual void passEvents() = 0;
    // Clicks the push button of that name; its handler has run when this returns.
    virtual void click(WindowId window, std::string_view button) = 0;
    // Closes the window as its user does with the close box: its close question is asked.
    virtual void closeAsUser(WindowId window) = 0;
    // Drops local files of these names, in a folder of the toolkit's own paths, on the window,
    // as the desktop would; true when the drop was taken.
    virtual bool dropFiles(WindowId window, const std::vector<std::string>& names) = 0;
};

std::unique_ptr<ToolkitDriver> makeToolkitDriver();

} // namespace lindquay::test

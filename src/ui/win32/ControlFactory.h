#pragma once

#include "ui/WindowTable.h"
#include "ui/win32/ReportList.h"
#include "ui/win32/StatusBar.h"
#include "ui/win32/TabControl.h"

#include <windows.h>

#include <memory>

namespace lindquay {

class RowStore;

// The controls of a window that keep state beside their handle, as the factory made them.
struct ControlObjects {
    std::unique_ptr<ReportList> reportList;
    std::unique_ptr<StatusBar> statusBar;
    std::unique_ptr<TabControl> tabControl;
};

// Makes the controls of one window, each by its kind in the window table, shown and enabled as
// the table says, at no place yet: the window lays them out for its density. A control that
// holds others (the tab control, a group box) passes their commands, notifications and colour
// requests on to the window. Main thread only.
class ControlFactory {
public:
    // `rows` feeds a report list; a list, a status bar or a tab control goes to `objects`.
    ControlFactory(const WindowLayout& window, const RowStore* rows, ControlObjects& objects);

    // The control in `parent`, with the command identifier `id`; null when it can't be made.
    HWND make(const ControlLayout& control, HWND parent, int id) const;

private:
    HWND makeWindow(const ControlLayout& control, HWND parent, int id) const;

    const WindowLayout& m_window;
    const RowStore* m_rows;
    ControlObjects& m_objects;
};

} // namespace lindquay

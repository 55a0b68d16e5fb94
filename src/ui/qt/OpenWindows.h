#pragma once

#include "ui/ToolkitWindows.h"
#include "ui/qt/LayoutWindow.h"

#include <QObject>
#include <QPointer>
#include <map>

class QAbstractItemModel;

namespace lindquay {

// The Qt windows made from the table, one instance of each at most, made, shown and closed as
// WindowInstances asks. A window is deleted once closed. Main thread only.
class OpenWindows final : public ToolkitWindows {
public:
    explicit OpenWindows(QAbstractItemModel& listModel);
    ~OpenWindows();
    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    // The window while it is open, nullptr otherwise: also once its close was accepted, before
    // it is deleted.
    LayoutWindow* window(WindowId window) const;

    void make(WindowId window, WindowEvents events) override;
    void show(WindowId window) override;
    void bringToFront(WindowId window) override;
    void close(WindowId window) override;
    bool isOpen(WindowId window) const override;
    void post(std::function<void()> task) override;
    bool makeDropArea(WindowId window, GotPaths gotPaths) override;

private:
    QAbstractItemModel& m_listModel;
    std::map<WindowId, QPointer<LayoutWindow>> m_windows;
    // Posted tasks die with it.
    QObject m_postedTasks;
};

} // namespace lindquay

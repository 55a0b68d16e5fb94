/*
 * Holds at most one LayoutWindow per WindowId, each in a QPointer that becomes null once Qt
 * deletes the closed window. Every call except make goes through window(), so a window that is
 * deleted or closed counts as absent. Posted tasks are zero-delay timers tied to m_postedTasks.
 */
#include "ui/qt/OpenWindows.h"

#include "ui/WindowTable.h"
#include "ui/qt/FileDropTarget.h"
#include "ui/qt/WindowCentring.h"

#include <QTimer>

namespace lindquay {

OpenWindows::OpenWindows(QAbstractItemModel& listModel) : m_listModel(listModel) {}

OpenWindows::~OpenWindows() {
    for (auto& [id, instance] : m_windows) {
        // Deleting a null QPointer's data is harmless.
        delete instance.data(); // a window closed but not yet deleted too
    }
}

LayoutWindow* OpenWindows::window(WindowId window) const {
    const auto found = m_windows.find(window);
    // A closed window waiting for deletion counts as gone.
    if (found == m_windows.end() || found->second.isNull() || found->second->isClosed()) {
        return nullptr;
    }
    return found->second.data();
}

void OpenWindows::make(WindowId window, WindowEvents events) {
    QPointer<LayoutWindow>& instance = m_windows[window];
    // Replaces any previous instance of the same id, even one that is still open.
    delete instance.data();
    instance = new LayoutWindow(windowLayout(window), m_listModel, std::move(events));
    instance->ensurePolished();
}

void OpenWindows::show(WindowId window) {
    if (LayoutWindow* shown = this->window(window)) {
        shown->show();
        centreOnScreen(shown);
    }
}

void OpenWindows::bringToFront(WindowId window) {
    if (LayoutWindow* shown = this->window(window)) {
        shown->showNormal();
        shown->raise();
        shown->activateWindow();
    }
}

void OpenWindows::close(WindowId window) {
    // Closing (rather than deleting) lets the application notice when its last window is gone.
    if (LayoutWindow* shown = this->window(window)) {
        shown->closeWithoutAsking();
    }
}

bool OpenWindows::isOpen(WindowId window) const {
    return this->window(window) != nullptr;
}

void OpenWindows::post(std::function<void()> task) {
    // Runs on a later event loop pass; it is dropped if this object dies first.
    QTimer::singleShot(0, &m_postedTasks, std::move(task));
}

bool OpenWindows::makeDropArea(WindowId window, GotPaths gotPaths) {
    LayoutWindow* shown = this->window(window);
    // Returns false when the window is not open.
    if (shown == nullptr) {
        return false;
    }
    new FileDropTarget(shown, std::move(gotPaths));
    return true;
}

} // namespace lindquay

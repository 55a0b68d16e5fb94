#include "ui/qt/OpenWindows.h"

#include "ui/WindowTable.h"
#include "ui/qt/FileDropTarget.h"
#include "ui/qt/WindowCentring.h"

#include <QTimer>

namespace lindquay {

OpenWindows::OpenWindows(QAbstractItemModel& listModel) : m_listModel(listModel) {}

OpenWindows::~OpenWindows() {
    for (auto& [id, open] : m_windows) {
        delete open.instance.data();
    }
}

void OpenWindows::bind(WindowId window, WindowBindings bindings) {
    m_windows[window].bindings = std::move(bindings);
}

LayoutWindow* OpenWindows::window(WindowId window) const {
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second.instance.data();
}

unsigned OpenWindows::openInstance(WindowId window) const {
    return this->window(window) != nullptr ? m_windows.at(window).instanceCount : 0;
}

void OpenWindows::load(WindowId window) {
    OpenWindow& open = m_windows[window];
    if (open.instance && !open.markedForDestruction) {
        open.instance->showNormal();
        open.instance->raise();
        open.instance->activateWindow();
        return;
    }
    delete open.instance.data();
    make(window, open);
}

void OpenWindows::make(WindowId window, OpenWindow& open) {
    const unsigned instance = open.instanceCount + 1;
    open.instance = new LayoutWindow(windowLayout(window), m_listModel, eventsOf(window, instance));
    open.instanceCount = instance;
    open.markedForDestruction = false;
    open.dropArea = false;
    open.instance->ensurePolished();
    if (open.bindings.created) {
        m_running.run(window, instance, open.bindings.created);
    }
    // The created handler may have closed the window already.
    if (LayoutWindow* made = this->window(window);
        made != nullptr && open.instanceCount == instance) {
        made->show();
        centreOnScreen(made);
    }
}

LayoutWindow::Events OpenWindows::eventsOf(WindowId window, unsigned instance) {
    return m_running.eventsOf(window, instance, [this, window]() -> const WindowBindings& {
        return m_windows[window].bindings;
    });
}

void OpenWindows::destroy(WindowId window) {
    if (!m_running.mayDestroy(window, openInstance(window))) {
        return; // the handler's own window is gone already; a newer one is not its to close
    }
    OpenWindow& open = m_windows[window];
    if (!open.instance || open.markedForDestruction) {
        return;
    }
    open.markedForDestruction = true;
    // Closing (rather than deleting) lets the application notice when its last window is gone;
    // the window's own close request is not asked.
    QPointer<LayoutWindow> instance = open.instance;
    QTimer::singleShot(0, instance, [instance] {
        if (instance) {
            instance->closeWithoutAsking();
        }
    });
}

bool OpenWindows::acceptDroppedFiles(WindowId window) {
    OpenWindow& open = m_windows[window];
    if (!open.instance || open.dropArea) {
        return false;
    }
    open.dropArea = true;
    new FileDropTarget(open.instance,
                       [this, window, instance = open.instanceCount](const std::string& files) {
                           const auto filesDropped = m_windows[window].bindings.filesDropped;
                           if (filesDropped) {
                               m_running.run(window, instance, [&] { filesDropped(files); });
                           }
                       });
    return true;
}

} // namespace lindquay

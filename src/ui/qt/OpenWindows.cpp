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

unsigned OpenWindows::openNumber(WindowId window) const {
    return this->window(window) != nullptr ? m_windows.at(window).number : 0;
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
    const unsigned number = open.number + 1;
    open.instance = new LayoutWindow(windowLayout(window), m_listModel, eventsOf(window, number));
    open.number = number;
    open.markedForDestruction = false;
    open.dropArea = false;
    open.instance->ensurePolished();
    if (open.bindings.created) {
        runHandler(window, number, open.bindings.created);
    }
    // The created handler may have closed the window already.
    if (LayoutWindow* made = this->window(window); made != nullptr && open.number == number) {
        made->show();
        centreOnScreen(made);
    }
}

LayoutWindow::Events OpenWindows::eventsOf(WindowId window, unsigned number) {
    LayoutWindow::Events events;
    events.clicked = [this, window, number](std::string_view name) {
        runHandler(window, number,
                   WindowBindings::handlerOf(m_windows[window].bindings.clicks, name));
    };
    events.menuCommand = [this, window, number](std::string_view caption) {
        runHandler(window, number,
                   WindowBindings::handlerOf(m_windows[window].bindings.menuCommands, caption));
    };
    events.canClose = [this, window, number] {
        const std::function<bool()> canClose = m_windows[window].bindings.canClose;
        bool mayClose = true;
        if (canClose) {
            runHandler(window, number, [&] { mayClose = canClose(); });
        }
        return mayClose;
    };
    return events;
}

void OpenWindows::runHandler(WindowId window, unsigned number,
                             const std::function<void()>& handler) {
    if (handler) {
        m_running.run(window, number, handler);
    }
}

void OpenWindows::destroy(WindowId window) {
    if (!m_running.mayDestroy(window, openNumber(window))) {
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

bool OpenWindows::registerDropTarget(WindowId window) {
    OpenWindow& open = m_windows[window];
    if (!open.instance || open.dropArea) {
        return false;
    }
    open.dropArea = true;
    new FileDropTarget(open.instance,
                       [this, window, number = open.number](const std::string& files) {
                           const auto filesDropped = m_windows[window].bindings.filesDropped;
                           if (filesDropped) {
                               runHandler(window, number, [&] { filesDropped(files); });
                           }
                       });
    return true;
}

} // namespace lindquay

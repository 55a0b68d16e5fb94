#include "ui/win32/OpenWindows.h"

#include "ui/DroppedPaths.h"
#include "ui/win32/MessageLoop.h"

#include <algorithm>

namespace lindquay {

OpenWindows::OpenWindows(MessageLoop& loop, const RowStore& rows) : m_loop(loop), m_rows(rows) {}

void OpenWindows::bind(WindowId window, WindowBindings bindings) {
    m_bindings[window] = std::move(bindings);
}

void OpenWindows::setLastWindowGone(std::function<void()> handler) {
    m_lastWindowGone = std::move(handler);
}

LayoutWindow* OpenWindows::window(WindowId window) const {
    const auto found = m_open.find(window);
    if (found == m_open.end() || !found->second.instance ||
        found->second.instance->handle() == nullptr) {
        return nullptr;
    }
    return found->second.instance.get();
}

std::vector<HWND> OpenWindows::handles() const {
    std::vector<HWND> handles;
    for (const auto& entry : m_open) {
        if (const LayoutWindow* shown = window(entry.first)) {
            handles.push_back(shown->handle());
        }
    }
    return handles;
}

void OpenWindows::load(WindowId window) {
    OpenWindow& open = m_open[window];
    LayoutWindow* shown = this->window(window);
    if (shown != nullptr && !open.markedForDestruction) {
        shown->bringToFront();
        return;
    }
    if (shown != nullptr) {
        DestroyWindow(shown->handle()); // marked for destruction: it goes at once
    }
    open.instance.reset();
    make(window, open);
}

void OpenWindows::make(WindowId window, OpenWindow& open) {
    const unsigned instance = ++open.instanceCount;
    open.markedForDestruction = false;
    open.instance = std::make_unique<LayoutWindow>(windowLayout(window),
                                                   window == WindowId::Main ? &m_rows : nullptr,
                                                   eventsOf(window, instance));
    if (const std::function<void()> created = m_bindings[window].created) {
        m_running.run(window, instance, created);
    }
    if (LayoutWindow* shown = this->window(window)) {
        shown->showCentred();
    }
}

LayoutWindow::Events OpenWindows::eventsOf(WindowId window, unsigned instance) {
    const auto bindingsNow = [this, window]() -> const WindowBindings& {
        return m_bindings[window];
    };
    return {m_running.eventsOf(window, instance, bindingsNow),
            [this, window] { onDestroyed(window); }};
}

void OpenWindows::destroy(WindowId window) {
    OpenWindow& open = m_open[window];
    if (!m_running.mayDestroy(window, open.instanceCount) || this->window(window) == nullptr ||
        open.markedForDestruction) {
        return;
    }
    open.markedForDestruction = true;
    m_loop.post(
        [this, window, instance = open.instanceCount] { destroyIfStillMarked(window, instance); });
}

void OpenWindows::destroyIfStillMarked(WindowId window, unsigned instance) {
    const auto found = m_open.find(window);
    if (found != m_open.end() && found->second.markedForDestruction &&
        isOpenInstance(window, instance)) {
        DestroyWindow(found->second.instance->handle());
    }
}

void OpenWindows::onDestroyed(WindowId window) {
    m_open[window].markedForDestruction = false;
    const bool anyLeft = std::any_of(m_open.begin(), m_open.end(), [&](const auto& entry) {
        return entry.first != window && this->window(entry.first) != nullptr;
    });
    if (!anyLeft && m_lastWindowGone) {
        m_lastWindowGone();
    }
}

bool OpenWindows::acceptDroppedFiles(WindowId window) {
    LayoutWindow* shown = this->window(window);
    if (shown == nullptr) {
        return false;
    }
    const unsigned instance = m_open[window].instanceCount;
    // The handler may show a box; run inside the drop, it would hold the drag source (the
    // desktop's file manager) until the box is answered. It runs from the message loop instead.
    return shown->acceptDroppedFiles(
        [this, window, instance](const std::vector<std::string>& paths) {
            m_loop.post([this, window, instance, files = joinDroppedPaths(paths)] {
                onFilesDropped(window, instance, files);
            });
        });
}

void OpenWindows::onFilesDropped(WindowId window, unsigned instance, const std::string& files) {
    // A drop on a window closed meanwhile, or on an earlier instance of it, is let go.
    const std::function<void(const std::string&)> handler = m_bindings[window].filesDropped;
    if (handler && isOpenInstance(window, instance)) {
        m_running.run(window, instance, [&] { handler(files); });
    }
}

bool OpenWindows::isOpenInstance(WindowId window, unsigned instance) const {
    const auto found = m_open.find(window);
    return this->window(window) != nullptr && found->second.instanceCount == instance;
}

} // namespace lindquay

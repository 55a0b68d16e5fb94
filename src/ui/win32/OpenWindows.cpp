/*
 * Keeps one LayoutWindow per WindowId, makes, shows, raises and closes them by id, and tells a
 * handler when the last one is destroyed. An entry stays in the map after its window is destroyed;
 * window() counts it as open only while its object still has a handle. Each window's destroyed
 * event calls onDestroyed, which m_replacing silences while make() closes the instance it
 * replaces.
 */
#include "ui/win32/OpenWindows.h"

#include "ui/win32/MessageLoop.h"

#include <algorithm>

namespace lindquay {

OpenWindows::OpenWindows(MessageLoop& loop, const RowStore& rows) : m_loop(loop), m_rows(rows) {}

void OpenWindows::setLastWindowGone(std::function<void()> handler) {
    m_lastWindowGone = std::move(handler);
}

LayoutWindow* OpenWindows::window(WindowId window) const {
    const auto found = m_windows.find(window);
    // An entry whose object is null or whose window is gone counts as no window.
    if (found == m_windows.end() || !found->second || found->second->handle() == nullptr) {
        return nullptr;
    }
    return found->second.get();
}

std::vector<HWND> OpenWindows::handles() const {
    std::vector<HWND> handles;
    for (const auto& entry : m_windows) {
        // Only windows still open give a handle.
        if (const LayoutWindow* shown = window(entry.first)) {
            handles.push_back(shown->handle());
        }
    }
    return handles;
}

void OpenWindows::make(WindowId window, WindowEvents events) {
    // The instance replaced is no last window gone: its successor follows at once.
    m_replacing = true;
    // An instance already open is destroyed first, with the flag set so onDestroyed returns early.
    close(window);
    m_replacing = false;
    std::unique_ptr<LayoutWindow>& instance = m_windows[window];
    // The old object goes before the new one is built, so two objects never hold the same id.
    instance.reset();
    // Only the main window gets the row store for its report list.
    instance = std::make_unique<LayoutWindow>(
        windowLayout(window), window == WindowId::Main ? &m_rows : nullptr,
        LayoutWindow::Events{std::move(events), [this, window] { onDestroyed(window); }});
}

void OpenWindows::show(WindowId window) {
    if (LayoutWindow* shown = this->window(window)) {
        shown->showCentred();
    }
}

void OpenWindows::bringToFront(WindowId window) {
    if (LayoutWindow* shown = this->window(window)) {
        shown->bringToFront();
    }
}

void OpenWindows::close(WindowId window) {
    if (LayoutWindow* shown = this->window(window)) {
        DestroyWindow(shown->handle());
    }
}

bool OpenWindows::isOpen(WindowId window) const {
    return this->window(window) != nullptr;
}

void OpenWindows::post(std::function<void()> task) {
    m_loop.post(std::move(task));
}

bool OpenWindows::makeDropArea(WindowId window, GotPaths gotPaths) {
    LayoutWindow* shown = this->window(window);
    return shown != nullptr && shown->acceptDroppedFiles(std::move(gotPaths));
}

void OpenWindows::onDestroyed(WindowId window) {
    if (m_replacing) {
        return;
    }
    const bool anyLeft = std::any_of(m_windows.begin(), m_windows.end(), [&](const auto& entry) {
        // The window being destroyed is left out of the count, and the others count only while
        // still open.
        return entry.first != window && this->window(entry.first) != nullptr;
    });
    // With no handler set, the last window going does nothing more.
    if (!anyLeft && m_lastWindowGone) {
        m_lastWindowGone();
    }
}

} // namespace lindquay

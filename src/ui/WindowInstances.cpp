/*
 * Drives a toolkit's windows by the rules of their lifetimes: for each window it keeps the
 * bindings, a count of instances made, a destruction mark and a drop-area flag. Posted closes and
 * drops carry the instance they were made for and recheck it through isOpenInstance, so they never
 * reach a newer instance.
 */
#include "ui/WindowInstances.h"

#include "ui/DroppedPaths.h"

namespace lindquay {

WindowInstances::WindowInstances(ToolkitWindows& toolkit) : m_toolkit(toolkit) {}

void WindowInstances::bind(WindowId window, WindowBindings bindings) {
    m_windows[window].bindings = std::move(bindings);
}

void WindowInstances::load(WindowId window) {
    // A window marked for destruction counts as gone: a load then makes a fresh instance, which
    // clears the mark, so the posted close leaves the new instance open.
    if (m_toolkit.isOpen(window) && !m_windows[window].markedForDestruction) {
        m_toolkit.bringToFront(window);
        return;
    }
    make(window);
}

void WindowInstances::make(WindowId window) {
    Instances& instances = m_windows[window];
    // Example: the third make gives instance 3; posted tasks of instances 1 and 2 then find made
    // differs from their instance and do nothing.
    const unsigned instance = ++instances.made;
    instances.markedForDestruction = false;
    instances.dropArea = false;
    m_toolkit.make(window,
                   m_running.eventsOf(window, instance, [this, window]() -> const WindowBindings& {
                       return m_windows[window].bindings;
                   }));
    const std::function<void()> created = instances.bindings.created; // it may rebind
    m_running.run(window, instance, created);
    // The created handler may have closed the window, or opened it afresh, already.
    if (isOpenInstance(window, instance)) {
        m_toolkit.show(window);
    }
}

void WindowInstances::destroy(WindowId window) {
    Instances& instances = m_windows[window];
    if (!m_toolkit.isOpen(window) || instances.markedForDestruction ||
        !m_running.mayDestroy(window, instances.made)) {
        return;
    }
    instances.markedForDestruction = true;
    m_toolkit.post(
        [this, window, instance = instances.made] { closeIfStillMarked(window, instance); });
}

void WindowInstances::closeIfStillMarked(WindowId window, unsigned instance) {
    if (m_windows[window].markedForDestruction && isOpenInstance(window, instance)) {
        m_toolkit.close(window);
    }
}

bool WindowInstances::acceptDroppedFiles(WindowId window) {
    Instances& instances = m_windows[window];
    if (!m_toolkit.isOpen(window) || instances.dropArea) {
        return false;
    }
    instances.dropArea = m_toolkit.makeDropArea(
        window, [this, window, instance = instances.made](const std::vector<std::string>& paths) {
            // Posted rather than run inside the drop, so the handler runs after the toolkit's drop
            // event has returned.
            m_toolkit.post([this, window, instance, files = joinDroppedPaths(paths)] {
                runFilesDropped(window, instance, files);
            });
        });
    return instances.dropArea;
}

void WindowInstances::runFilesDropped(WindowId window, unsigned instance,
                                      const std::string& files) {
    // A drop on a window closed meanwhile, or on an earlier instance of it, is let go.
    const std::function<void(const std::string&)> handler = m_windows[window].bindings.filesDropped;
    if (handler && isOpenInstance(window, instance)) {
        m_running.run(window, instance, [&] { handler(files); });
    }
}

bool WindowInstances::isOpenInstance(WindowId window, unsigned instance) const {
    const auto found = m_windows.find(window);
    return found != m_windows.end() && found->second.made == instance && m_toolkit.isOpen(window);
}

} // namespace lindquay

/*
 * Keeps a stack of the handlers running now, each tagged with its window and the instance it runs
 * for. run pushes an entry around each call, eventsOf wraps a window's bindings so that every
 * event passes through run, and mayDestroy reads the window's innermost entry.
 */
#include "ui/RunningHandlers.h"

#include <algorithm>

namespace lindquay {

void RunningHandlers::run(WindowId window, unsigned instance,
                          const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    m_running.push_back({window, instance});
    handler();
    m_running.pop_back();
}

WindowEvents RunningHandlers::eventsOf(WindowId window, unsigned instance,
                                       std::function<const WindowBindings&()> bindingsNow) {
    WindowEvents events;
    events.clicked = [this, window, instance, bindingsNow](std::string_view name) {
        run(window, instance, WindowBindings::handlerOf(bindingsNow().clicks, name));
    };
    events.menuCommand = [this, window, instance, bindingsNow](std::string_view caption) {
        run(window, instance, WindowBindings::handlerOf(bindingsNow().menuCommands, caption));
    };
    events.canClose = [this, window, instance, bindingsNow] {
        // Copied before it runs, since the handler may rebind its own window; without a handler
        // mayClose stays true and the window goes.
        const std::function<bool()> canClose = bindingsNow().canClose;
        bool mayClose = true;
        if (canClose) {
            run(window, instance, [&] { mayClose = canClose(); });
        }
        return mayClose;
    };
    return events;
}

bool RunningHandlers::mayDestroy(WindowId window, unsigned openInstance) const {
    const auto innermost =
        std::find_if(m_running.rbegin(), m_running.rend(),
                     [window](const Running& running) { return running.window == window; });
    // Example: with a stack of (A,1) then (A,2), openInstance 2 gives true and openInstance 3
    // gives false; with no entry for the window the answer is true.
    return innermost == m_running.rend() || innermost->instance == openInstance;
}

} // namespace lindquay

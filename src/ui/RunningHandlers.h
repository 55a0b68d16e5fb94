#pragma once

#include "ui/Control.h"
#include "ui/WindowBindings.h"
#include "ui/WindowEvents.h"

#include <functional>
#include <vector>

namespace lindquay {

// The event handlers running now, innermost last: handlers nest through event passes. Each
// runs for one instance of its window, told apart by a count of the instances made, so that a
// handler asking to destroy its window closes only its own: one opened afresh meanwhile stays
// open, and an instance already gone is not looked for again. Main thread only.
class RunningHandlers {
public:
    // Runs the handler of window instance `instance`; none runs nothing.
    void run(WindowId window, unsigned instance, const std::function<void()>& handler);
    // The events of window instance `instance`: each runs, through `run`, the handler that
    // `bindingsNow` gives when the event comes, so that a window rebound while open answers
    // with its new handlers. Every handler is copied before it runs: it may rebind or close
    // its own window.
    WindowEvents eventsOf(WindowId window, unsigned instance,
                          std::function<const WindowBindings&()> bindingsNow);
    // False while the innermost handler of the window runs for another instance than
    // `openInstance`, the one open now: that window is not its to close.
    bool mayDestroy(WindowId window, unsigned openInstance) const;

private:
    struct Running {
        WindowId window;
        unsigned instance;
    };
    std::vector<Running> m_running;
};

} // namespace lindquay

#pragma once

#include "ui/Control.h"

#include <functional>
#include <vector>

namespace lindquay {

// The event handlers running now, innermost last: handlers nest through event passes. Each
// runs for one instance of its window, told apart by a count of the instances made, so that a
// handler asking to destroy its window closes only its own: one opened afresh meanwhile stays
// open, and an instance already gone is not looked for again. Main thread only.
class RunningHandlers {
public:
    // Runs the handler of window instance `instance`.
    void run(WindowId window, unsigned instance, const std::function<void()>& handler);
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

#include "ui/RunningHandlers.h"

#include <algorithm>

namespace lindquay {

void RunningHandlers::run(WindowId window, unsigned instance,
                          const std::function<void()>& handler) {
    m_running.push_back({window, instance});
    handler();
    m_running.pop_back();
}

bool RunningHandlers::mayDestroy(WindowId window, unsigned openInstance) const {
    const auto innermost =
        std::find_if(m_running.rbegin(), m_running.rend(),
                     [window](const Running& running) { return running.window == window; });
    return innermost == m_running.rend() || innermost->instance == openInstance;
}

} // namespace lindquay

#pragma once

#include "ui/Control.h"

#include <functional>
#include <string_view>

namespace lindquay {

enum class EventSource {
    // A push button's click; the name is the button's layout name.
    Click,
    // A command of the window's hidden menus; the name is its caption.
    MenuCommand,
};

// One row of the binding table: which handler answers which event of which window. Names are
// UTF-8, like control names. Each toolkit binds the same table to its own windows.
struct EventBinding {
    WindowId window;
    EventSource source;
    std::string_view name;
    std::function<void()> handler;
};

} // namespace lindquay

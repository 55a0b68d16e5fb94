#pragma once

#include <functional>
#include <string_view>

namespace lindquay {

// What a window built from the window table raises, on every toolkit.
struct WindowEvents {
    // A push button was clicked; its name in the table.
    std::function<void(std::string_view name)> clicked;
    // A command of the hidden menus was chosen; its caption.
    std::function<void(std::string_view caption)> menuCommand;
    // Asked on every request to close (close box, Esc, Alt+F4, the system menu, the end of the
    // session); true lets the window go. Without it the window goes.
    std::function<bool()> canClose;
};

} // namespace lindquay

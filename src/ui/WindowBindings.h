#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lindquay {

// What the program answers to the events of one window, the same for every toolkit. A toolkit
// raises these from its own windows and runs every handler through RunningHandlers, for the
// window instance whose event it is. Names are UTF-8, as in the window table.
struct WindowBindings {
    using Handlers = std::map<std::string, std::function<void()>, std::less<>>;

    // Runs once the window's controls exist, before it is shown.
    std::function<void()> created;
    // A push button's click, by the button's name in the window table.
    Handlers clicks;
    // A command of the window's hidden menus, by its caption.
    Handlers menuCommands;
    // Asked on every request to close; true lets the window go. None: the window goes.
    std::function<bool()> canClose;
    // The got-file event of a drop area: the dropped paths as one text (see DroppedPaths).
    std::function<void(const std::string&)> filesDropped;

    // The handler bound to that name, or none. A copy: a handler may rebind or close its own
    // window while it runs.
    static std::function<void()> handlerOf(const Handlers& handlers, std::string_view name) {
        const auto found = handlers.find(name);
        return found == handlers.end() ? std::function<void()>() : found->second;
    }
};

} // namespace lindquay

#include "app/win32/Win32Program.h"

namespace lindquay {

Win32Program::Win32Program(Setup setup) : m_parts(m_ui, std::move(setup)) {
    for (const WindowId window : {WindowId::Main, WindowId::RecordEditor}) {
        m_ui.bindWindow(window, m_parts.bindingsOf(window));
    }
    // A record editor still open keeps the program running after the main window has gone.
    m_ui.setLastWindowGone([] { PostQuitMessage(0); });
}

void Win32Program::start() {
    m_ui.loadWindow(WindowId::Main);
}

void Win32Program::run() {
    // A main window the system could not make would leave a loop with no window to end it.
    if (m_ui.window(WindowId::Main) == nullptr) {
        return;
    }
    m_ui.runMessageLoop();
}

void Win32Program::shutdown() {
    m_parts.shutdown();
}

} // namespace lindquay

#include "app/win32/Win32Program.h"

namespace lindquay {

Win32Program::Win32Program(Setup setup) : m_parts(m_ui, std::move(setup)) {
    for (EventBinding& binding : m_parts.eventBindings()) {
        if (binding.source == EventSource::Click) {
            m_ui.bindClick(binding.window, binding.name, std::move(binding.handler));
        } else {
            m_ui.bindMenuCommand(binding.window, binding.name, std::move(binding.handler));
        }
    }
    m_ui.bindCreated(WindowId::Main, [this] { m_parts.onMainWindowCreated(); });
    m_ui.bindCanClose(WindowId::Main, [this] { return m_parts.canCloseMainWindow(); });
    m_ui.bindCreated(WindowId::RecordEditor, [this] { m_parts.onEditorCreated(); });
    m_ui.setDropHandler(WindowId::RecordEditor,
                        [this](const std::string& files) { m_parts.onFilesDropped(files); });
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

/*
 * Puts the program's parts on the Qt windows. The constructor hands each window's bindings to the
 * UI before start() loads the main window. The desktop's end of session then asks the same exit
 * question that closing the main window asks.
 */
#include "app/qt/QtProgram.h"

#include "app/ExitQuestion.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace lindquay {

// m_ui is declared before m_parts, so it is already built when the parts take it here; both
// windows are bound before any is loaded.
QtProgram::QtProgram(Setup setup) : m_parts(m_ui, std::move(setup)) {
    for (const WindowId window : {WindowId::Main, WindowId::RecordEditor}) {
        m_ui.bindWindow(window, m_parts.bindingsOf(window));
    }
}

QtProgram::~QtProgram() {
    shutdown();
}

void QtProgram::start() {
    m_ui.loadWindow(WindowId::Main);
}

LayoutWindow* QtProgram::mainWindow() const {
    return m_ui.window(WindowId::Main);
}

void QtProgram::shutdown() {
    m_parts.shutdown();
}

void QtProgram::bindSessionManagement(QGuiApplication& application) {
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [this](QSessionManager& manager) {
                         // No question once the state is gone, when no main window is open, or
                         // when the session manager forbids dialogs; the session then ends
                         // unopposed.
                         if (!state() || !mainWindow() || !manager.allowsInteraction()) {
                             return;
                         }
                         const bool mayEnd = askExitQuestion(m_ui, state()->database);
                         // The interaction is released before any cancel, so the session manager
                         // can go on with other applications while this one's answer stands.
                         manager.release();
                         if (!mayEnd) {
                             manager.cancel();
                         }
                     });
}

} // namespace lindquay

#pragma once

#include "app/ProgramParts.h"
#include "ui/qt/QtUi.h"

class QGuiApplication;

namespace lindquay {

class LayoutWindow;

// The program's parts on the Qt windows: hands each window's bindings to the toolkit, which
// raises the windows' events, and answers the desktop's end of session. A QApplication must
// exist. Main thread only.
class QtProgram {
public:
    using Setup = ProgramParts::Setup;

    explicit QtProgram(Setup setup);
    ~QtProgram();
    QtProgram(const QtProgram&) = delete;
    QtProgram& operator=(const QtProgram&) = delete;

    // Loads the main window; its created handler makes the mirror root.
    void start();
    // Asks the exit question when the desktop session ends; Cancel refuses the log-off.
    void bindSessionManagement(QGuiApplication& application);

    // The shutdown routine: releases the program's state. Runs once however often it is called.
    void shutdown();

    QtUi& ui() { return m_ui; }
    // Null once the shutdown routine has run.
    ProgramState* state() { return m_parts.state(); }
    // The main window while it is open, nullptr otherwise.
    LayoutWindow* mainWindow() const;

private:
    QtUi m_ui;
    ProgramParts m_parts;
};

} // namespace lindquay

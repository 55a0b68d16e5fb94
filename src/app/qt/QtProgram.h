#pragma once

#include "app/ProgramParts.h"
#include "ui/qt/QtUi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QGuiApplication;

namespace lindquay {

class MainWindow;

// The program's parts on the Qt windows: binds the windows' events to their handlers. A
// QApplication must exist. Main thread only.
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
    // Runs the shutdown routine, then ends the process with the exit code.
    void endProgram(int exitCode);

    QtUi& ui() { return m_ui; }
    // Null once the shutdown routine has run.
    ProgramState* state() { return m_parts.state(); }
    MainWindow* mainWindow();

private:
    MainWindow* createMainWindow();
    QWidget* createRecordEditorWindow();
    void onMainWindowCreated();

    QtUi m_ui;
    ProgramParts m_parts;
    // The clicks and menu commands of both windows, bound to each window as it is made.
    std::vector<EventBinding> m_bindings;
};

} // namespace lindquay

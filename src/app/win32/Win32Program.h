#pragma once

#include "app/ProgramParts.h"
#include "ui/win32/Win32Ui.h"

namespace lindquay {

// The program's parts on the Win32 windows: binds the windows' events to their handlers, and
// ends the message loop when the program's last window is gone. OLE must be initialised on the
// calling thread. Main thread only.
class Win32Program {
public:
    using Setup = ProgramParts::Setup;

    explicit Win32Program(Setup setup);
    Win32Program(const Win32Program&) = delete;
    Win32Program& operator=(const Win32Program&) = delete;

    // Loads the main window; its created handler makes the mirror root.
    void start();
    // Runs the message loop until the last window is gone; at once when no main window opened.
    void run();
    // The shutdown routine: releases the program's state. Runs once however often it is called.
    void shutdown();

    Win32Ui& ui() { return m_ui; }
    // Null once the shutdown routine has run.
    ProgramState* state() { return m_parts.state(); }

private:
    Win32Ui m_ui;
    ProgramParts m_parts;
};

} // namespace lindquay

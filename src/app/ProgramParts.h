#pragma once

#include "admin/ManagementPassword.h"
#include "admin/RecordEditor.h"
#include "app/ProgramState.h"
#include "db/FileList.h"
#include "mirror/MirrorWorkers.h"
#include "mirror/TreeExport.h"
#include "ui/Control.h"
#include "ui/WindowBindings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lindquay {

class UiPort;

// The program's parts over a UI port and the table of the windows' events and their handlers,
// the same whichever toolkit shows the windows. Main thread only.
class ProgramParts {
public:
    struct Setup {
        // The folder that holds the program file, also the current directory. Nothing when it
        // cannot be named: the program then reads, makes and writes no file.
        std::optional<std::string> runDirectory;
        // Ends the process with the exit code at once; does not return in the program.
        std::function<void(int exitCode)> endProcess;
        // The host path of lindquay-tree, which draws the mirror for the tree export.
        std::string treeProgram;
    };

    ProgramParts(UiPort& ui, Setup setup);
    ~ProgramParts();
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;

    // The binding table: every event of the window with its handler, for a toolkit to bind.
    WindowBindings bindingsOf(WindowId window);

    // The shutdown routine: releases the program's state. Runs once however often it is called.
    void shutdown();
    // Runs the shutdown routine, then ends the process with the exit code.
    void endProgram(int exitCode);

    // Null once the shutdown routine has run.
    ProgramState* state() { return m_state.get(); }

private:
    WindowBindings mainWindowBindings();
    WindowBindings recordEditorBindings();
    // The main window's created event: makes the mirror root.
    void onMainWindowCreated();
    // The main window's can-be-closed event: the exit question. True once the state is gone.
    bool canCloseMainWindow();

    UiPort& m_ui;
    Setup m_setup;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<FileList> m_fileList;
    std::unique_ptr<ManagementPassword> m_password;
    std::unique_ptr<RecordEditor> m_recordEditor;
    MirrorWorkers m_mirrorWorkers;
    TreeExport m_treeExport;
};

} // namespace lindquay

#pragma once

#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "ui/win32/Win32Ui.h"

#include <windows.h>

#include <functional>
#include <string>

namespace lindquay::bench {

// The program's main window as a user meets it, the way the program binds it: the Win32
// windows behind the UI port, the read button (按钮4) bound to the file list on a cache file.
// Initialises OLE and the common controls on the calling thread, as the program does.
class ListedWindow {
public:
    // `cacheFile` is a program path (GB18030).
    explicit ListedWindow(const std::string& cacheFile);
    ~ListedWindow();
    ListedWindow(const ListedWindow&) = delete;
    ListedWindow& operator=(const ListedWindow&) = delete;

    Win32Ui& ui() { return m_ui; }
    HWND control(const char* name) const;
    // Binds a click of the main window beside the read button's.
    void bindClick(const char* name, std::function<void()> handler);
    // Runs the events that have arrived, then waits for more up to `milliseconds`.
    void processEvents(DWORD milliseconds);

private:
    struct OleSession {
        OleSession();
        ~OleSession();
    };

    OleSession m_ole;
    Win32Ui m_ui;
    WindowBindings m_bindings;
    SqliteDB m_database;
    FileList m_fileList;
};

} // namespace lindquay::bench

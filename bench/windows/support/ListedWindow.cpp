/*
 * Builds the bench window the way the program wires it: members are made in declaration order, so
 * OLE and the common controls are ready before the UI, database and file list exist. The
 * constructor binds the read button before loading the main window, and each later bindClick hands
 * the whole binding set to the window again.
 */
#include "ListedWindow.h"

#include "ui/ControlNames.h"
#include "ui/win32/LayoutWindow.h"

#include <commctrl.h>
#include <ole2.h>

#include <cstdlib>

namespace lindquay::bench {

ListedWindow::OleSession::OleSession() {
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                                        ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

ListedWindow::OleSession::~OleSession() {
    OleUninitialize();
}

ListedWindow::ListedWindow(const std::string& cacheFile)
    : m_fileList(m_ui, m_database, cacheFile, [](int code) { std::_Exit(code); }) {
    bindClick("按钮4", [this] { m_fileList.onReadButtonClicked(); });
    m_ui.loadWindow(WindowId::Main);
}

ListedWindow::~ListedWindow() {
    m_ui.destroyWindow(WindowId::Main);
}

void ListedWindow::bindClick(const char* name, std::function<void()> handler) {
    // A name bound twice keeps only the later handler; the read button stays bound because the
    // full set is rebound.
    m_bindings.clicks[name] = std::move(handler);
    m_ui.bindWindow(WindowId::Main, m_bindings);
}

HWND ListedWindow::control(const char* name) const {
    return m_ui.window(WindowId::Main)->control(name);
}

void ListedWindow::processEvents(DWORD milliseconds) {
    m_ui.processEvents();
    // With no handles, this returns when any input arrives or the time runs out, whichever is
    // first.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

} // namespace lindquay::bench

#pragma once

#include "ui/RowStorePort.h"
#include "ui/WindowBindings.h"
#include "ui/WindowInstances.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/OpenWindows.h"
#include "ui/win32/WorkerWrites.h"

#include <windows.h>

#include <ole2.h>

#include <chrono>
#include <functional>

namespace lindquay {

class ReportList;

// The UI port over Win32 windows and common controls: it forwards each operation to the part
// that does it. Controls are found by their names in their window; writes to a window that is
// gone are dropped. OLE must be initialised on the main thread for drops. The thread that makes
// it is the main thread; used there only, except where UiPort says an operation is safe from
// any.
class Win32Ui final : public RowStorePort {
public:
    Win32Ui();
    Win32Ui(const Win32Ui&) = delete;
    Win32Ui& operator=(const Win32Ui&) = delete;

    // What the window's events run, from its next event on.
    void bindWindow(WindowId window, WindowBindings bindings);
    // Runs whenever a window of the program is destroyed and none is left.
    void setLastWindowGone(std::function<void()> handler);

    // The window while it is open, null otherwise.
    LayoutWindow* window(WindowId window) const;
    HWND windowHandle(WindowId window) const;
    // What OLE calls while files are dragged over the window, null when it is no drop area.
    IDropTarget* dropTarget(WindowId window) const;

    // Runs the message loop until a quit message arrives; answers its exit code.
    int runMessageLoop();

    int messageBox(const std::string& text, int style,
                   const std::optional<std::string>& title) override;
    bool inputBox(const std::string& prompt, const std::string& title,
                  const std::string& initialText, std::string& value, InputMode mode) override;
    void setCaption(Control control, const std::string& text) override;
    void setEnabled(Control control, bool enabled) override;
    std::string editText(Control control) override;
    void setEditText(Control control, const std::string& text) override;
    void loadWindow(WindowId window) override;
    void destroyWindow(WindowId window) override;
    int selectedRow() const override;
    void setStatusText(int part, const std::string& text) override;
    void setTabPageVisible(int page, bool visible) override;
    bool openFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool registerDropTarget(WindowId window) override;
    void processEvents() override;
    void startWorker(std::function<void()> routine) override;
    void waitForWorker(std::function<void()> routine) override;

private:
    // A named control of a window that is open; null otherwise, and for the window itself.
    HWND namedControl(Control control) const;
    ReportList* reportList() const;
    void tellRowsCleared() override;
    void tellRowCount() override;
    void tellCellChanged(int row, int column) override;
    void requestRowFrame(std::chrono::milliseconds delay) override;
    void applyCaption(Control control, const std::string& text);
    void applyEnabled(Control control, bool enabled);

    MessageLoop m_loop;
    OpenWindows m_windows{m_loop, rowStore()};
    // Goes before the windows: a window's destruction raises none of the events it runs.
    WindowInstances m_instances{m_windows};
    WorkerWrites m_writes;
};

} // namespace lindquay

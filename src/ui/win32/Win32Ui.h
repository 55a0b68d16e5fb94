#pragma once

#include "ui/RowStore.h"
#include "ui/UiPort.h"

#include <windows.h>

#include <ole2.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lindquay {

class FileDropTarget;
class LayoutWindow;
class PostedWrites;

// The UI port over Win32 windows and common controls. Controls are found by their layout
// names in their window. The report list reads a row store owned here, so that it outlives the
// main window: a worker still reading it after the window has gone finds its rows, and writes
// to a window that is gone are dropped. OLE must be initialised on the main thread for drops.
// Made and used on the main thread, except where UiPort says an operation is safe from any.
class Win32Ui final : public UiPort {
public:
    Win32Ui();
    ~Win32Ui() override;
    Win32Ui(const Win32Ui&) = delete;
    Win32Ui& operator=(const Win32Ui&) = delete;

    // The window's created event, run once its controls exist and before it is shown.
    void bindCreated(WindowId window, std::function<void()> handler);
    // A push button's click, by the button's layout name.
    void bindClick(WindowId window, std::string_view buttonName, std::function<void()> handler);
    // A command of a window's hidden menus, by its caption.
    void bindMenuCommand(WindowId window, std::string_view caption, std::function<void()> handler);
    // The can-be-closed event: true lets the window go.
    void bindCanClose(WindowId window, std::function<bool()> handler);
    // The got-file event of a drop area: the dropped paths as one text, from the message loop
    // once the drop has returned.
    void setDropHandler(WindowId window, std::function<void(const std::string&)> handler);
    // Runs whenever a window of the program is destroyed and none is left.
    void setLastWindowGone(std::function<void()> handler);

    // The window while it is open, null otherwise.
    LayoutWindow* window(WindowId window) const;
    HWND windowHandle(WindowId window) const;
    // The drop target registered for the window, null when none: what OLE calls while files
    // are dragged over the window.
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
    void clearRows() override;
    int appendRows(std::vector<ListRow> rows) override;
    void setCellText(int row, int column, const std::string& text) override;
    std::string cellText(int row, int column) const override;
    ListRow rowCells(int row) const override;
    int rowCount() const override;
    int selectedRow() const override;
    void setStatusText(int part, const std::string& text) override;
    void setTabPageVisible(int page, bool visible) override;
    bool openFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool registerDropTarget(WindowId window) override;
    void processEvents() override;
    void startWorker(std::function<void()> routine) override;

private:
    struct Bindings {
        std::function<void()> created;
        std::map<std::string, std::function<void()>, std::less<>> clicks;
        std::map<std::string, std::function<void()>, std::less<>> menuCommands;
        std::function<bool()> canClose;
        std::function<void(const std::string&)> dropHandler;
    };
    struct OpenWindow {
        std::unique_ptr<LayoutWindow> instance;
        // Counts the instances, so a handler knows whether the open one is its own.
        unsigned generation = 0;
        bool markedForDestruction = false;
        HWND dropArea = nullptr;
        // Held by OLE while the drop area is registered.
        IDropTarget* dropTarget = nullptr;
    };
    struct PendingDrop {
        WindowId window;
        unsigned generation;
        std::string files;
    };
    struct RunningHandler {
        WindowId window;
        unsigned generation;
    };

    static LRESULT CALLBACK messageWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam);
    void dispatch(MSG& message);
    std::vector<HWND> openWindows() const;
    void createWindow(WindowId id, OpenWindow& open);
    void onWindowDestroyed(WindowId id);
    void runHandler(WindowId window, unsigned generation, const std::function<void()>& handler);
    void applyCaption(Control control, const std::string& text);
    void applyEnabled(Control control, bool enabled);
    bool onMainThread() const;
    void runPendingDrops();
    // A box is about to open: the list shows every row the store holds.
    void announcePendingRows();

    DWORD m_mainThread = 0;
    RowStore m_rows;
    HWND m_messageWindow = nullptr;
    std::unique_ptr<PostedWrites> m_postedWrites;
    std::map<WindowId, Bindings> m_bindings;
    std::map<WindowId, OpenWindow> m_windows;
    // Innermost last: handlers nest through event passes.
    std::vector<RunningHandler> m_runningHandlers;
    std::function<void()> m_lastWindowGone;
    std::vector<PendingDrop> m_pendingDrops;
};

} // namespace lindquay

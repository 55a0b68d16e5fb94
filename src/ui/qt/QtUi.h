#pragma once

#include "ui/RowStorePort.h"
#include "ui/WindowBindings.h"

#include <memory>

namespace lindquay {

class LayoutWindow;
class OpenWindows;
class ReportListModel;
class WindowInstances;
class WorkerWrites;

// The UI port over Qt Widgets: it forwards to the windows and dialogs of this folder. Writes to
// a window that is gone are dropped.
class QtUi final : public RowStorePort {
public:
    QtUi();
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // What the program answers to the window's events; bound before the window is loaded.
    void bindWindow(WindowId window, WindowBindings bindings);
    // The window while it is open, nullptr otherwise.
    LayoutWindow* window(WindowId window) const;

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
    void tellRowsCleared() override;
    void tellRowCount() override;
    void tellCellChanged(int row, int column) override;
    void requestRowFrame(std::chrono::milliseconds delay) override;
    void applyCaption(Control control, const std::string& text);
    void applyEnabled(Control control, bool enabled);

    std::unique_ptr<ReportListModel> m_model;
    // The windows go before the model their list reads.
    std::unique_ptr<OpenWindows> m_windows;
    // Goes before the windows: deleting a window raises none of the events it runs.
    std::unique_ptr<WindowInstances> m_instances;
    std::unique_ptr<WorkerWrites> m_workerWrites;
};

} // namespace lindquay

/*
 * Implements the row-store UI port on Win32 by handing each call to a member. MessageLoop runs
 * events and timers, OpenWindows holds the open windows and WindowInstances loads and destroys
 * them. WorkerWrites routes caption and enabled writes to applyCaption and applyEnabled. Each
 * control access first looks up the open window, so a call for a closed window does nothing or
 * answers empty. Dialogs run under ModalGuards, and waitForWorker runs the loop until the worker's
 * event is set.
 */
#include "ui/win32/Win32Ui.h"

#include "platform/WorkerThread.h"
#include "ui/MessageBoxStyle.h"
#include "ui/win32/InputBox.h"
#include "ui/win32/LayoutWindow.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/ModalGuards.h"
#include "ui/win32/OpenFileDialog.h"
#include "ui/win32/ReportList.h"
#include "ui/win32/WideText.h"

#include <memory>

namespace lindquay {
// WorkerWrites gets the loop and two callbacks into this object, and the callbacks do the actual
// control writes.
Win32Ui::Win32Ui()
    : m_writes(
          m_loop, [this](Control control, const std::string& text) { applyCaption(control, text); },
          [this](Control control, bool enabled) { applyEnabled(control, enabled); }) {}

void Win32Ui::bindWindow(WindowId window, WindowBindings bindings) {
    m_instances.bind(window, std::move(bindings));
}

void Win32Ui::setLastWindowGone(std::function<void()> handler) {
    m_windows.setLastWindowGone(std::move(handler));
}

LayoutWindow* Win32Ui::window(WindowId window) const {
    return m_windows.window(window);
}

HWND Win32Ui::windowHandle(WindowId window) const {
    const LayoutWindow* open = m_windows.window(window);
    return open != nullptr ? open->handle() : nullptr;
}

IDropTarget* Win32Ui::dropTarget(WindowId window) const {
    const LayoutWindow* open = m_windows.window(window);
    return open != nullptr ? open->dropTarget() : nullptr;
}

int Win32Ui::runMessageLoop() {
    return m_loop.run();
}

void Win32Ui::processEvents() {
    m_loop.processEvents();
}

int Win32Ui::messageBox(const std::string& text, int style,
                        const std::optional<std::string>& title) {
    // The message box's guard gets no window list, unlike those of the input and file dialogs.
    const ModalGuards guards;
    return showMessageBox(text, style, boxCaption(title));
}

bool Win32Ui::inputBox(const std::string& prompt, const std::string& title,
                       const std::string& initialText, std::string& value, InputMode mode) {
    // The guards get the handles of the windows open at the moment of the call.
    const ModalGuards guards(m_windows.handles());
    return showInputBox(prompt, title, initialText, value, mode);
}

bool Win32Ui::openFileDialog(const FileDialogRequest& request, std::string& fileName) {
    const ModalGuards guards(m_windows.handles());
    return showOpenFileDialog(request, fileName);
}

void Win32Ui::setCaption(Control control, const std::string& text) {
    m_writes.writeCaption(control, text);
}

void Win32Ui::setEnabled(Control control, bool enabled) {
    m_writes.writeEnabled(control, enabled);
}

void Win32Ui::applyCaption(Control control, const std::string& text) {
    if (LayoutWindow* open = m_windows.window(control.window)) {
        open->setCaption(control.name, toWide(text));
    }
}

void Win32Ui::applyEnabled(Control control, bool enabled) {
    const LayoutWindow* open = m_windows.window(control.window);
    // A closed window or an unknown name gives no handle, and the write is dropped.
    if (HWND target = open != nullptr ? open->control(control.name) : nullptr) {
        EnableWindow(target, enabled ? TRUE : FALSE);
    }
}

HWND Win32Ui::namedControl(Control control) const {
    const LayoutWindow* open = m_windows.window(control.window);
    // An empty name answers null rather than the window's own handle.
    return open != nullptr && !control.name.empty() ? open->control(control.name) : nullptr;
}

std::string Win32Ui::editText(Control control) {
    HWND edit = namedControl(control);
    return edit != nullptr ? fromWide(windowText(edit)) : std::string();
}

void Win32Ui::setEditText(Control control, const std::string& text) {
    if (HWND edit = namedControl(control)) {
        SetWindowTextW(edit, toWide(text).c_str());
    }
}

void Win32Ui::loadWindow(WindowId window) {
    m_instances.load(window);
}

void Win32Ui::destroyWindow(WindowId window) {
    m_instances.destroy(window);
}

bool Win32Ui::registerDropTarget(WindowId window) {
    return m_instances.acceptDroppedFiles(window);
}

ReportList* Win32Ui::reportList() const {
    const LayoutWindow* main = m_windows.window(WindowId::Main);
    return main != nullptr ? main->reportList() : nullptr;
}

void Win32Ui::tellRowsCleared() {
    tellRowCount(); // a count of none starts the list again at its top
}

void Win32Ui::tellRowCount() {
    if (ReportList* list = reportList()) {
        list->announceRows();
    }
}

// The whole row is redrawn, and the list view asks again for each of its visible cells.
void Win32Ui::tellCellChanged(int row, int /*column*/) {
    if (ReportList* list = reportList()) {
        list->redrawRow(row);
    }
}

void Win32Ui::requestRowFrame(std::chrono::milliseconds delay) {
    // The timer is armed from a posted task, so this call returns before it is set. For example, a
    // delay of 16 ms becomes runAfter(16), after which showWaitingRows runs.
    m_loop.post([this, delay] {
        m_loop.runAfter(static_cast<UINT>(delay.count()), [this] { showWaitingRows(); });
    });
}

int Win32Ui::selectedRow() const {
    const ReportList* list = reportList();
    // With no main window this answers -1, the same as the list's answer when no row is selected.
    return list != nullptr ? list->selectedRow() : -1;
}

void Win32Ui::setStatusText(int part, const std::string& text) {
    const LayoutWindow* main = m_windows.window(WindowId::Main);
    if (StatusBar* bar = main != nullptr ? main->statusBar() : nullptr) {
        bar->setText(part, toWide(text));
    }
}

void Win32Ui::setTabPageVisible(int page, bool visible) {
    const LayoutWindow* main = m_windows.window(WindowId::Main);
    if (TabControl* tabs = main != nullptr ? main->tabControl() : nullptr) {
        tabs->setPageVisible(page, visible);
    }
}

void Win32Ui::startWorker(std::function<void()> routine) {
    // The port has no answer for a thread the system refuses: the routine then does not run.
    startDetachedThread(std::move(routine));
}

void Win32Ui::waitForWorker(std::function<void()> routine) {
    // The event is the worker's last touch of anything shared: once the main thread sees it
    // set, the worker is done with what the routine refers to. Whichever of the two lets go of
    // it last closes it.
    const std::shared_ptr<void> finished(CreateEventW(nullptr, TRUE, FALSE, nullptr),
                                         [](HANDLE event) {
                                             // When CreateEventW fails, the pointer holds a null
                                             // handle and the deleter still runs, so it must skip
                                             // closing.
                                             if (event != nullptr) {
                                                 CloseHandle(event);
                                             }
                                         });
    // The routine lives in a shared slot that the worker empties before signalling. Whatever the
    // routine captured is therefore released on the worker before the main thread goes on.
    const auto work = std::make_shared<std::function<void()>>(std::move(routine));
    const bool started = finished != nullptr && startDetachedThread([finished, work] {
                             (*work)();
                             *work = nullptr;
                             SetEvent(finished.get());
                         });
    // With no event, or no thread, the routine runs here on the main thread instead.
    if (started) {
        m_loop.runUntilSet(finished.get());
    } else {
        (*work)();
    }
    // Reached only after the routine has finished, on either path.
    showStoredRows();
}

} // namespace lindquay

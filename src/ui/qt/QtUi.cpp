/*
 * Implements the program's UI port on Qt. Most calls look up the open LayoutWindow for a window id
 * and act on one of its widgets, and they are dropped when that window is not open. Texts cross
 * the boundary through toQString and fromQString. Report-list changes go to one ReportListModel
 * that the open windows share. Caption and enabled writes go into WorkerWrites, which hands them
 * back to applyCaption and applyEnabled. Routines started for the program run on detached threads,
 * and waitForWorker keeps the event loop running until its routine ends.
 */
#include "ui/qt/QtUi.h"

#include "platform/WorkerThread.h"
#include "ui/MessageBoxStyle.h"
#include "ui/WindowInstances.h"
#include "ui/WindowTable.h"
#include "ui/qt/InputBox.h"
#include "ui/qt/LayoutWindow.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/OpenFileDialog.h"
#include "ui/qt/OpenWindows.h"
#include "ui/qt/QtText.h"
#include "ui/qt/ReportList.h"
#include "ui/qt/ReportListModel.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/TabControl.h"
#include "ui/qt/WorkerWrites.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <mutex>

namespace lindquay {
// Members are built in declaration order, each from the one before: the model reads the row store
// and the main window's list columns, the open windows share the model, and the instances manage
// the open windows. The WorkerWrites lambdas capture this.
QtUi::QtUi()
    : m_model(
          std::make_unique<ReportListModel>(rowStore(), windowLayout(WindowId::Main).listColumns)),
      m_windows(std::make_unique<OpenWindows>(*m_model)),
      m_instances(std::make_unique<WindowInstances>(*m_windows)),
      m_workerWrites(std::make_unique<WorkerWrites>(
          [this](Control control, const std::string& text) { applyCaption(control, text); },
          [this](Control control, bool enabled) { applyEnabled(control, enabled); })) {}

// Defined here, where the forward-declared member types are complete, because unique_ptr has to
// delete them.
QtUi::~QtUi() = default;

void QtUi::bindWindow(WindowId window, WindowBindings bindings) {
    m_instances->bind(window, std::move(bindings));
}

LayoutWindow* QtUi::window(WindowId window) const {
    return m_windows->window(window);
}

int QtUi::messageBox(const std::string& text, int style, const std::optional<std::string>& title) {
    return showMessageBox(toQString(text), style, toQString(boxCaption(title)));
}

bool QtUi::inputBox(const std::string& prompt, const std::string& title,
                    const std::string& initialText, std::string& value, InputMode mode) {
    const std::optional<QString> typed = showInputBox(
        toQString(prompt), toQString(title), toQString(initialText), mode == InputMode::Masked);
    // An empty optional means no text came back: value keeps its old contents and false is
    // returned.
    if (!typed) {
        return false;
    }
    value = fromQString(*typed);
    return true;
}

void QtUi::setCaption(Control control, const std::string& text) {
    // The widget is not touched here: the write is queued in WorkerWrites, which applies it later
    // through applyCaption.
    m_workerWrites->writes().writeCaption(control, text);
}

void QtUi::setEnabled(Control control, bool enabled) {
    m_workerWrites->writes().writeEnabled(control, enabled);
}

void QtUi::applyCaption(Control control, const std::string& text) {
    if (LayoutWindow* open = window(control.window)) {
        open->setCaption(control.name, toQString(text));
    }
}

void QtUi::applyEnabled(Control control, bool enabled) {
    LayoutWindow* open = window(control.window);
    // Both the window and the named control may be missing; in either case the write is dropped.
    if (QWidget* widget = open != nullptr ? open->control(control.name) : nullptr) {
        widget->setEnabled(enabled);
    }
}

std::string QtUi::editText(Control control) {
    LayoutWindow* open = window(control.window);
    // A window that is not open reads as an empty text.
    return open != nullptr ? fromQString(open->editText(control.name)) : std::string();
}

void QtUi::setEditText(Control control, const std::string& text) {
    if (LayoutWindow* open = window(control.window)) {
        open->setEditText(control.name, toQString(text));
    }
}

void QtUi::loadWindow(WindowId window) {
    m_instances->load(window);
}

void QtUi::destroyWindow(WindowId window) {
    m_instances->destroy(window);
}

void QtUi::tellRowsCleared() {
    m_model->rowsCleared();
}

void QtUi::tellRowCount() {
    m_model->announceStoredRows();
}

void QtUi::tellCellChanged(int row, int column) {
    m_model->cellChanged(row, column);
}

void QtUi::requestRowFrame(std::chrono::milliseconds delay) {
    // The queued call runs on the thread the model belongs to, so the timer starts there even when
    // a worker asks for the frame. The timer has the model as its context, so showWaitingRows is
    // not called once the model is gone.
    QMetaObject::invokeMethod(
        m_model.get(),
        [this, delay] { QTimer::singleShot(delay, m_model.get(), [this] { showWaitingRows(); }); },
        Qt::QueuedConnection);
}

int QtUi::selectedRow() const {
    const LayoutWindow* main = window(WindowId::Main);
    // -1 when the main window or its list is missing, or when no row is selected.
    return main != nullptr && main->reportList() != nullptr ? main->reportList()->selectedRow()
                                                            : -1;
}

void QtUi::setStatusText(int part, const std::string& text) {
    const LayoutWindow* main = window(WindowId::Main);
    if (main != nullptr && main->statusBar() != nullptr) {
        main->statusBar()->setText(part, toQString(text));
    }
}

void QtUi::setTabPageVisible(int page, bool visible) {
    const LayoutWindow* main = window(WindowId::Main);
    if (main != nullptr && main->tabControl() != nullptr) {
        main->tabControl()->setPageVisible(page, visible);
    }
}

bool QtUi::openFileDialog(const FileDialogRequest& request, std::string& fileName) {
    // chosen carries the current name into the dialog and the picked name out of it; when the
    // dialog returns false, fileName stays unchanged.
    QString chosen = toQString(fileName);
    if (!showOpenFileDialog(toQString(request.initialFolder), toQString(request.filter), chosen)) {
        return false;
    }
    fileName = fromQString(chosen);
    return true;
}

bool QtUi::registerDropTarget(WindowId window) {
    return m_instances->acceptDroppedFiles(window);
}

void QtUi::processEvents() {
    // Handles pending events once and returns without waiting for new ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUi::startWorker(std::function<void()> routine) {
    startDetachedThread(std::move(routine));
}

void QtUi::waitForWorker(std::function<void()> routine) {
    // The worker tells the main thread's event dispatcher it has finished while holding the
    // lock, so that once the main thread has seen it finish, the worker no longer touches
    // anything of the main thread's.
    struct Wait {
        std::mutex mutex;
        bool finished = false;
    };
    // The wait state and the routine are shared with the thread lambda, so they live as long as
    // whichever side finishes last; the detached thread can still be running its last lines after
    // this method has returned.
    const auto wait = std::make_shared<Wait>();
    const auto work = std::make_shared<std::function<void()>>(std::move(routine));
    // Taken here on the main thread: instance() with no argument returns the calling thread's
    // dispatcher, and the worker has to wake this one.
    QAbstractEventDispatcher* const mainDispatcher = QAbstractEventDispatcher::instance();
    const bool started = startDetachedThread([wait, work, mainDispatcher] {
        (*work)();
        *work = nullptr; // what the routine holds goes before the main thread goes on
        const std::lock_guard lock(wait->mutex);
        wait->finished = true;
        // Wakes the main thread out of the WaitForMoreEvents sleep below, so that it checks
        // finished again.
        mainDispatcher->wakeUp();
    });
    // When no thread could be started, the routine runs here on the main thread and the loop below
    // is skipped.
    if (!started) {
        (*work)();
    }
    while (started) {
        {
            const std::lock_guard lock(wait->mutex);
            if (wait->finished) {
                break;
            }
        }
        // Sleeps until events arrive, and the worker's wakeUp counts as one, so the loop checks
        // the flag again after each round of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // The rows the routine stored are shown once it has ended, including when it ran on the main
    // thread.
    showStoredRows();
}

} // namespace lindquay

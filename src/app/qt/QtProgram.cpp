#include "app/qt/QtProgram.h"

#include "app/ExitQuestion.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RecordEditorWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QSessionManager>

namespace lindquay {
namespace {

void bindClick(QWidget& window, std::string_view buttonName, std::function<void()> handler) {
    auto* button = window.findChild<QPushButton*>(
        QString::fromUtf8(buttonName.data(), static_cast<qsizetype>(buttonName.size())));
    QObject::connect(button, &QPushButton::clicked, &window, std::move(handler));
}

void bindMenuCommand(MainWindow& window, std::string_view caption, std::function<void()> handler) {
    if (QAction* action = window.menuCommand(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())))) {
        QObject::connect(action, &QAction::triggered, &window, std::move(handler));
    }
}

} // namespace

QtProgram::QtProgram(Setup setup)
    : m_parts(m_ui, std::move(setup)), m_bindings(m_parts.eventBindings()) {
    m_ui.bindWindow(WindowId::Main,
                    {[this] { return createMainWindow(); }, [this] { onMainWindowCreated(); }});
    m_ui.bindWindow(WindowId::RecordEditor, {[this] { return createRecordEditorWindow(); },
                                             [this] { m_parts.onEditorCreated(); }});
    m_ui.setDropHandler(WindowId::RecordEditor,
                        [this](const std::string& files) { m_parts.onFilesDropped(files); });
}

QtProgram::~QtProgram() {
    shutdown();
}

void QtProgram::start() {
    m_ui.loadWindow(WindowId::Main);
}

MainWindow* QtProgram::mainWindow() {
    return qobject_cast<MainWindow*>(m_ui.window(WindowId::Main));
}

void QtProgram::shutdown() {
    m_parts.shutdown();
}

void QtProgram::endProgram(int exitCode) {
    m_parts.endProgram(exitCode);
}

void QtProgram::bindSessionManagement(QGuiApplication& application) {
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [this](QSessionManager& manager) {
                         if (!state() || !mainWindow() || !manager.allowsInteraction()) {
                             return;
                         }
                         const bool mayEnd = askExitQuestion(m_ui, state()->database);
                         manager.release();
                         if (!mayEnd) {
                             manager.cancel();
                         }
                     });
}

MainWindow* QtProgram::createMainWindow() {
    auto* window = new MainWindow(m_ui.listModel());
    window->canClose = [this] { return m_parts.canCloseMainWindow(); };
    for (const EventBinding& binding : m_bindings) {
        if (binding.window != WindowId::Main) {
            continue;
        }
        if (binding.source == EventSource::Click) {
            bindClick(*window, binding.name, binding.handler);
        } else {
            bindMenuCommand(*window, binding.name, binding.handler);
        }
    }
    return window;
}

QWidget* QtProgram::createRecordEditorWindow() {
    auto* window = new RecordEditorWindow;
    // A handler that closes the editor closes this instance, never one reopened meanwhile.
    for (const EventBinding& binding : m_bindings) {
        if (binding.window != WindowId::RecordEditor || binding.source != EventSource::Click) {
            continue;
        }
        bindClick(*window, binding.name, [this, window, handler = binding.handler] {
            m_ui.runHandler(WindowId::RecordEditor, window, handler);
        });
    }
    return window;
}

void QtProgram::onMainWindowCreated() {
    m_parts.onMainWindowCreated();
}

} // namespace lindquay

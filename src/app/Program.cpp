/*
 * Builds the application's parts and wires the Qt windows to them. The constructor creates
 * Globals, which holds the database connection and the editor state, and then the file list,
 * password check and record editor around that connection. It also registers each window's factory
 * and created callback with m_ui. start loads the main window, whose factory binds the buttons and
 * hidden menu commands. After shutdown has released Globals, the close and session checks skip the
 * exit question.
 */
#include "app/Program.h"

#include "app/ExitQuestion.h"
#include "mirror/MirrorPath.h"
#include "platform/FileSystem.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RecordEditorWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QSessionManager>

namespace lindquay {
namespace {

// The window is the connection's context object, so the connection ends when the window is
// destroyed.
void bindClick(QWidget& window, const char* buttonName, std::function<void()> handler) {
    auto* button = window.findChild<QPushButton*>(QString::fromUtf8(buttonName));
    QObject::connect(button, &QPushButton::clicked, &window, std::move(handler));
}

} // namespace

Program::Program(Setup setup)
    : m_setup(std::move(setup)), m_globals(std::make_unique<Globals>()),
      m_mirrorWorkers(m_ui, defaultMirrorRoot()),
      m_treeExport(m_ui, m_setup.runDirectory, m_setup.treeProgram) {
    std::optional<std::string> databasePath;
    if (m_setup.runDirectory) {
        databasePath = cacheDatabasePath(*m_setup.runDirectory);
    }
    // The file list can end the whole program through this callback, which releases Globals before
    // the process ends.
    m_fileList = std::make_unique<FileList>(m_ui, m_globals->database, std::move(databasePath),
                                            [this](int exitCode) { endProgram(exitCode); });
    m_password = std::make_unique<ManagementPassword>(m_ui, m_globals->database, *m_fileList);
    m_recordEditor = std::make_unique<RecordEditor>(m_ui, m_globals->database, *m_fileList,
                                                    m_globals->editor, m_setup.runDirectory);
    m_ui.bindWindow(WindowId::Main,
                    {[this] { return createMainWindow(); }, [this] { onMainWindowCreated(); }});
    m_ui.bindWindow(WindowId::RecordEditor, {[this] { return createRecordEditorWindow(); },
                                             [this] { m_recordEditor->onEditorCreated(); }});
    m_ui.setDropHandler(WindowId::RecordEditor, [this](const std::string& files) {
        m_recordEditor->onFilesDropped(files);
    });
}

Program::~Program() {
    shutdown();
}

void Program::start() {
    m_ui.loadWindow(WindowId::Main);
}

MainWindow* Program::mainWindow() {
    return qobject_cast<MainWindow*>(m_ui.window(WindowId::Main));
}

void Program::shutdown() {
    // The file list and every handler refer to the connection; they stay, but the
    // connection object goes here, closing a connection that is still open.
    m_globals.reset();
}

void Program::endProgram(int exitCode) {
    shutdown();
    m_setup.endProcess(exitCode);
}

void Program::bindSessionManagement(QGuiApplication& application) {
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [this](QSessionManager& manager) {
                         // Nothing is asked once Globals is gone, when there is no main window, or
                         // when the session manager forbids interaction.
                         if (!m_globals || !mainWindow() || !manager.allowsInteraction()) {
                             return;
                         }
                         const bool mayEnd = askExitQuestion(m_ui, m_globals->database);
                         // Ends this application's interaction after the question; cancel then
                         // asks the session manager to stop the logout.
                         manager.release();
                         if (!mayEnd) {
                             manager.cancel();
                         }
                     });
}

MainWindow* Program::createMainWindow() {
    auto* window = new MainWindow(m_ui.listModel());
    // Once Globals is gone, the window closes without asking.
    window->canClose = [this] { return !m_globals || askExitQuestion(m_ui, m_globals->database); };
    const auto onClick = [window](const char* name, std::function<void()> handler) {
        bindClick(*window, name, std::move(handler));
    };
    // Buttons are found by their layout names, so renaming one in the layout silently leaves it
    // unbound.
    onClick("按钮4", [this] { m_fileList->onReadButtonClicked(); });
    onClick("按钮1", [this] { m_mirrorWorkers.onMirrorButtonClicked(); });
    onClick("按钮2", [this] { m_mirrorWorkers.onPlaceholderButtonClicked(); });
    onClick("按钮3", [this] { m_treeExport.onTreeButtonClicked(); });
    bindMenuCommand(*window, "进入管理", [this] { m_password->onEnterManagement(); });
    bindMenuCommand(*window, "修改密码", [this] { m_password->onChangePassword(); });
    bindMenuCommand(*window, "刷新信息", [this] { m_fileList->onRefreshCommand(); });
    bindMenuCommand(*window, "修改信息", [this] { m_recordEditor->onModifyRecord(); });
    bindMenuCommand(*window, "添加员工", [this] { m_recordEditor->onAddRecord(); });
    bindMenuCommand(*window, "删除员工", [this] { m_recordEditor->onDeleteRecord(); });
    return window;
}

QWidget* Program::createRecordEditorWindow() {
    auto* window = new RecordEditorWindow;
    // A handler that closes the editor closes this instance, never one reopened meanwhile.
    const auto onClick = [this, window](const char* name, std::function<void()> handler) {
        bindClick(*window, name, [this, window, handler = std::move(handler)] {
            // The window pointer tells runHandler which editor instance the click came from.
            m_ui.runHandler(WindowId::RecordEditor, window, handler);
        });
    };
    onClick("按钮_上传", [this] { m_recordEditor->onUploadClicked(); });
    onClick("按钮_确定", [this] { m_recordEditor->onConfirmClicked(); });
    onClick("按钮_取消", [this] { m_recordEditor->onCancelClicked(); });
    return window;
}

void Program::bindMenuCommand(MainWindow& window, const char* caption,
                              std::function<void()> handler) {
    // A caption with no matching command binds nothing and raises no error.
    if (QAction* action = window.menuCommand(QString::fromUtf8(caption))) {
        QObject::connect(action, &QAction::triggered, &window, std::move(handler));
    }
}

void Program::onMainWindowCreated() {
    // Exactly one level, relative to the current directory (the run directory). When it
    // exists already or cannot be made, nothing is said: the mirror then fails on its own.
    // Without a run directory the current one is some other folder: nothing is made there.
    if (m_setup.runDirectory) {
        createFolder(defaultMirrorRoot());
    }
}

} // namespace lindquay

#include "app/ProgramParts.h"

#include "app/ExitQuestion.h"
#include "mirror/MirrorPath.h"
#include "platform/FileSystem.h"

namespace lindquay {

ProgramParts::ProgramParts(UiPort& ui, Setup setup)
    : m_ui(ui), m_setup(std::move(setup)), m_globals(std::make_unique<Globals>()),
      m_mirrorWorkers(ui, defaultMirrorRoot()),
      m_treeExport(ui, m_setup.runDirectory, m_setup.treeProgram) {
    std::optional<std::string> databasePath;
    if (m_setup.runDirectory) {
        databasePath = cacheDatabasePath(*m_setup.runDirectory);
    }
    m_fileList = std::make_unique<FileList>(ui, m_globals->database, std::move(databasePath),
                                            [this](int exitCode) { endProgram(exitCode); });
    m_password = std::make_unique<ManagementPassword>(ui, m_globals->database, *m_fileList);
    m_recordEditor = std::make_unique<RecordEditor>(ui, m_globals->database, *m_fileList,
                                                    m_globals->editor, m_setup.runDirectory);
}

ProgramParts::~ProgramParts() {
    shutdown();
}

std::vector<EventBinding> ProgramParts::eventBindings() {
    constexpr auto kMain = WindowId::Main;
    constexpr auto kEditor = WindowId::RecordEditor;
    constexpr auto kClick = EventSource::Click;
    constexpr auto kMenu = EventSource::MenuCommand;
    // 退出管理 and 刷新客服 have no handler; nor have the list's clicks, which only select.
    return {
        {kMain, kClick, "按钮4", [this] { m_fileList->onReadButtonClicked(); }},
        {kMain, kClick, "按钮1", [this] { m_mirrorWorkers.onMirrorButtonClicked(); }},
        {kMain, kClick, "按钮2", [this] { m_mirrorWorkers.onPlaceholderButtonClicked(); }},
        {kMain, kClick, "按钮3", [this] { m_treeExport.onTreeButtonClicked(); }},
        {kMain, kMenu, "进入管理", [this] { m_password->onEnterManagement(); }},
        {kMain, kMenu, "修改密码", [this] { m_password->onChangePassword(); }},
        {kMain, kMenu, "刷新信息", [this] { m_fileList->onRefreshCommand(); }},
        {kMain, kMenu, "修改信息", [this] { m_recordEditor->onModifyRecord(); }},
        {kMain, kMenu, "添加员工", [this] { m_recordEditor->onAddRecord(); }},
        {kMain, kMenu, "删除员工", [this] { m_recordEditor->onDeleteRecord(); }},
        {kEditor, kClick, "按钮_上传", [this] { m_recordEditor->onUploadClicked(); }},
        {kEditor, kClick, "按钮_确定", [this] { m_recordEditor->onConfirmClicked(); }},
        {kEditor, kClick, "按钮_取消", [this] { m_recordEditor->onCancelClicked(); }},
    };
}

void ProgramParts::onMainWindowCreated() {
    // Exactly one level, relative to the current directory (the run directory). When it
    // exists already or cannot be made, nothing is said: the mirror then fails on its own.
    // Without a run directory the current one is some other folder: nothing is made there.
    if (m_setup.runDirectory) {
        createFolder(defaultMirrorRoot());
    }
}

bool ProgramParts::canCloseMainWindow() {
    return !m_globals || askExitQuestion(m_ui, m_globals->database);
}

void ProgramParts::onEditorCreated() {
    m_recordEditor->onEditorCreated();
}

void ProgramParts::onFilesDropped(const std::string& files) {
    m_recordEditor->onFilesDropped(files);
}

void ProgramParts::shutdown() {
    // The file list and every handler refer to the connection; they stay, but the
    // connection object goes here, closing a connection that is still open.
    m_globals.reset();
}

void ProgramParts::endProgram(int exitCode) {
    shutdown();
    m_setup.endProcess(exitCode);
}

} // namespace lindquay

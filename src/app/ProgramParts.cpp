#include "app/ProgramParts.h"

#include "app/ExitQuestion.h"
#include "mirror/MirrorPath.h"
#include "platform/FileSystem.h"
#include "ui/ControlNames.h"

namespace lindquay {

ProgramParts::ProgramParts(UiPort& ui, Setup setup)
    : m_ui(ui), m_setup(std::move(setup)), m_state(std::make_unique<ProgramState>()),
      m_mirrorWorkers(ui, defaultMirrorRoot()),
      m_treeExport(ui, m_setup.runDirectory, m_setup.treeProgram) {
    std::optional<std::string> databasePath;
    if (m_setup.runDirectory) {
        databasePath = cacheDatabasePath(*m_setup.runDirectory);
    }
    m_fileList = std::make_unique<FileList>(ui, m_state->database, std::move(databasePath),
                                            [this](int exitCode) { endProgram(exitCode); });
    m_password = std::make_unique<ManagementPassword>(ui, m_state->database, *m_fileList);
    m_recordEditor = std::make_unique<RecordEditor>(ui, m_state->database, *m_fileList,
                                                    m_state->editor, m_setup.runDirectory);
}

ProgramParts::~ProgramParts() {
    shutdown();
}

WindowBindings ProgramParts::bindingsOf(WindowId window) {
    switch (window) {
    case WindowId::Main:
        return mainWindowBindings();
    case WindowId::RecordEditor:
        return recordEditorBindings();
    }
    return {};
}

WindowBindings ProgramParts::recordEditorBindings() {
    WindowBindings bindings;
    bindings.created = [this] { m_recordEditor->onEditorCreated(); };
    bindings.filesDropped = [this](const std::string& files) {
        m_recordEditor->onFilesDropped(files);
    };
    bindings.clicks = {
        {std::string(controls::kEditorUpload.name), [this] { m_recordEditor->onUploadClicked(); }},
        {std::string(controls::kEditorConfirm.name),
         [this] { m_recordEditor->onConfirmClicked(); }},
        {std::string(controls::kEditorCancel.name), [this] { m_recordEditor->onCancelClicked(); }},
    };
    return bindings;
}

WindowBindings ProgramParts::mainWindowBindings() {
    WindowBindings bindings;
    bindings.created = [this] { onMainWindowCreated(); };
    bindings.canClose = [this] { return canCloseMainWindow(); };
    bindings.clicks = {
        {std::string(controls::kReadButton.name), [this] { m_fileList->onReadButtonClicked(); }},
        {std::string(controls::kMirrorButton.name),
         [this] { m_mirrorWorkers.onMirrorButtonClicked(); }},
        {std::string(controls::kPlaceholderButton.name),
         [this] { m_mirrorWorkers.onPlaceholderButtonClicked(); }},
        {std::string(controls::kTreeButton.name), [this] { m_treeExport.onTreeButtonClicked(); }},
    };
    // 退出管理 and 刷新客服 have no handler; nor have the list's clicks, which only select.
    bindings.menuCommands = {
        {std::string(menus::kEnterManagement), [this] { m_password->onEnterManagement(); }},
        {std::string(menus::kChangePassword), [this] { m_password->onChangePassword(); }},
        {std::string(menus::kRefreshRecords), [this] { m_fileList->onRefreshCommand(); }},
        {std::string(menus::kModifyRecord), [this] { m_recordEditor->onModifyRecord(); }},
        {std::string(menus::kAddRecord), [this] { m_recordEditor->onAddRecord(); }},
        {std::string(menus::kDeleteRecord), [this] { m_recordEditor->onDeleteRecord(); }},
    };
    return bindings;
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
    return !m_state || askExitQuestion(m_ui, m_state->database);
}

void ProgramParts::shutdown() {
    // The file list and every handler refer to the connection; they stay, but the
    // connection object goes here, closing a connection that is still open.
    m_state.reset();
}

void ProgramParts::endProgram(int exitCode) {
    shutdown();
    m_setup.endProcess(exitCode);
}

} // namespace lindquay

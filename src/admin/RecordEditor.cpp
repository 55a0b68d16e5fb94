/*
 * Runs the employee menu commands and the record editor window's events. Modify copies the
 * selected list row into EditorState and opens the window, and onEditorCreated then fills the edit
 * boxes from that buffer. The mode text in EditorState chooses both the window's captions and what
 * Confirm does; with an empty mode, Confirm does nothing. Confirm first copies the picture into
 * the run directory's Image folder and rewrites the picture field, then builds the statement and
 * runs it through execute. On success, execute reloads the file list and closes the window for add
 * and modify.
 */
#include "admin/RecordEditor.h"

#include "admin/EmployeeStatements.h"
#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "platform/FileSystem.h"
#include "platform/HostPath.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/ListRow.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

#include <algorithm>
#include <array>

namespace lindquay {
namespace {

// The editor's fields in the order of the record buffer's slots.
constexpr Control kFieldOfSlot[EditorState::kRecordSlots] = {
    controls::kEditorId,         controls::kEditorName,    controls::kEditorSex,
    controls::kEditorPost,       controls::kEditorPicture, controls::kEditorPraise,
    controls::kEditorComplaints, controls::kEditorNeutral, controls::kEditorProfile,
};

// A name that would lead the picture's file out of its folder: a separator, or "." or "..".
bool leavesFolder(std::string_view name) {
    // A name for which toHostName gives nothing is treated as leaving the folder, just like "."
    // and "..".
    return name == "." || name == ".." || !toHostName(name);
}

} // namespace

RecordEditor::RecordEditor(UiPort& ui, SqliteDB& database, FileList& fileList, EditorState& state,
                           std::optional<std::string> runDirectory)
    : m_ui(ui), m_database(database), m_fileList(fileList), m_state(state),
      m_runDirectory(std::move(runDirectory)) {}

void RecordEditor::onModifyRecord() {
    // The slots take the columns the list shows; the hidden cells after them are no field's, and
    // the slots past them stay empty.
    std::array<std::string, EditorState::kRecordSlots> cells;
    // This keeps the cell loop within the buffer's nine slots.
    static_assert(std::size_t{kListColumnCount} <= EditorState::kRecordSlots);
    for (int column = 0; column < kListColumnCount; ++column) {
        cells[static_cast<std::size_t>(column)] = m_ui.cellText(m_ui.selectedRow(), column);
    }
    // A text the database gave malformed would come back from the edit boxes as a valid one
    // with U+FFFD in place of its bytes, and be written over the record: it is not edited.
    if (std::any_of(cells.begin(), cells.end(),
                    [](const std::string& cell) { return hasUnreadablePart(cell); })) {
        m_ui.messageBox(gb18030("记录中有无法读取的文字，不能修改！"), MessageBoxStyle::kStop,
                        gb18030("提示"));
        return;
    }
    // The buffer and the mode change only once every cell is readable, so a refused row leaves the
    // previous buffer and mode as they were.
    m_state.recordBuffer = std::move(cells);
    m_state.editorMode = gb18030("修改");
    m_ui.loadWindow(WindowId::RecordEditor);
}

void RecordEditor::onAddRecord() {
    m_state.editorMode = gb18030("添加");
    m_ui.loadWindow(WindowId::RecordEditor);
}

void RecordEditor::onDeleteRecord() {
    // The ID comes from column 0 of the selected row. The statement is built before the question
    // is asked, but a refusal is only shown after OK.
    const std::string id = m_ui.cellText(m_ui.selectedRow(), 0);
    const Statement statement = employeeDeleteStatement(id);
    if (m_ui.messageBox(gb18030("你确定要删除吗？"), MessageBoxStyle::kQuestion, gb18030("提示")) !=
        MessageBoxResult::kOk) {
        return;
    }
    if (const auto* refusal = std::get_if<Refusal>(&statement)) {
        showFailure(refusal->reason);
        return;
    }
    // Passes false because deleting opens no editor that would need closing.
    execute(std::get<std::string>(statement), "删除成功！", false);
}

void RecordEditor::onEditorCreated() {
    m_chosenPicture.clear(); // a new window has a new dialog
    if (m_state.editorMode == gb18030("修改")) {
        m_ui.setCaption(controls::kEditorWindow, gb18030("用户信息修改"));
        m_ui.setCaption(controls::kEditorConfirm, gb18030("修改"));
        // Slot i goes to kFieldOfSlot[i], so slot 0 (ID) fills the ID field that
        // updateEmployeeRecord reads back.
        for (std::size_t slot = 0; slot < EditorState::kRecordSlots; ++slot) {
            m_ui.setEditText(kFieldOfSlot[slot], m_state.recordBuffer[slot]);
        }
    } else if (m_state.editorMode == gb18030("添加")) {
        m_ui.setCaption(controls::kEditorWindow, gb18030("新增用户"));
        m_ui.setCaption(controls::kEditorConfirm, gb18030("添加"));
    }
    m_ui.registerDropTarget(WindowId::RecordEditor);
}

void RecordEditor::onFilesDropped(const std::string& files) {
    // findText gives a 1-based position and 0 when the text is absent, so ".jpg" anywhere counts.
    // For example, "C:\a.jpg" gives 5.
    if (findText(files, ".jpg") > 0) {
        // The whole dropped text goes into the field, and storePicture later copies from it.
        m_ui.setEditText(controls::kEditorPicture, files);
    } else {
        m_ui.messageBox(gb18030("目前只支持.jpg格式的图片"), MessageBoxStyle::kStop,
                        gb18030("提示"));
    }
}

void RecordEditor::onUploadClicked() {
    // Without a run directory, the dialog starts with an empty folder.
    const FileDialogRequest request{m_runDirectory.value_or(std::string()),
                                    gb18030("图片格式（*.jpg）|*.jpg")};
    // m_chosenPicture is passed in to pre-fill the dialog and receives the choice; an empty choice
    // ends the upload.
    if (!m_ui.openFileDialog(request, m_chosenPicture) || m_chosenPicture.empty()) {
        return;
    }
    if (const std::optional<std::string> target = pictureTarget()) {
        // The copy's result is not checked; the field is rewritten either way.
        copyFile(m_chosenPicture, *target);
    }
    m_ui.setEditText(controls::kEditorPicture, storedPictureText());
}

void RecordEditor::onConfirmClicked() {
    // The picture is stored before the statement is built, so the record gets the relative
    // "Image\…jpg" text rather than the source path.
    if (m_state.editorMode == gb18030("修改")) {
        storePicture();
        updateEmployeeRecord();
    } else if (m_state.editorMode == gb18030("添加")) {
        storePicture();
        insertEmployeeRecord();
    }
}

void RecordEditor::onCancelClicked() {
    m_ui.destroyWindow(WindowId::RecordEditor);
}

std::optional<std::string> RecordEditor::pictureTarget() const {
    const std::string name = m_ui.editText(controls::kEditorName);
    if (!m_runDirectory || leavesFolder(name)) {
        return std::nullopt;
    }
    // For example, run directory "D:\app" and name "甲" give "D:\app\Image\甲.jpg".
    return *m_runDirectory + "\\Image\\" + name + ".jpg";
}

std::string RecordEditor::storedPictureText() const {
    // The text is relative and is built even when no copy was made, for example without a run
    // directory.
    return "Image\\" + m_ui.editText(controls::kEditorName) + ".jpg";
}

void RecordEditor::storePicture() {
    // The field may hold a dropped full path, the relative text an upload left, "0" or
    // nothing; a copy that fails changes nothing.
    if (const std::optional<std::string> target = pictureTarget()) {
        // The source is whatever the picture field holds at this moment.
        copyFile(m_ui.editText(controls::kEditorPicture), *target);
    }
    m_ui.setEditText(controls::kEditorPicture, storedPictureText());
}

EmployeeFields RecordEditor::readFields() const {
    return {m_ui.editText(controls::kEditorName),    m_ui.editText(controls::kEditorSex),
            m_ui.editText(controls::kEditorPost),    m_ui.editText(controls::kEditorPicture),
            m_ui.editText(controls::kEditorPraise),  m_ui.editText(controls::kEditorComplaints),
            m_ui.editText(controls::kEditorNeutral), m_ui.editText(controls::kEditorProfile)};
}

void RecordEditor::updateEmployeeRecord() {
    const EmployeeFields fields = readFields();
    // The ID box is filled from slot 0 in 修改 mode; inserting never reads it.
    const std::string id = m_ui.editText(controls::kEditorId);
    const Statement statement = employeeUpdateStatement(fields, id);
    if (const auto* refusal = std::get_if<Refusal>(&statement)) {
        showFailure(refusal->reason);
        return;
    }
    execute(std::get<std::string>(statement), "修改成功！", true);
}

void RecordEditor::insertEmployeeRecord() {
    const EmployeeFields fields = readFields();
    const Statement statement = employeeInsertStatement(fields);
    if (const auto* refusal = std::get_if<Refusal>(&statement)) {
        showFailure(refusal->reason);
        return;
    }
    execute(std::get<std::string>(statement), "添加成功！", true);
}

void RecordEditor::execute(const std::string& statement, const char* successUtf8,
                           bool closeEditor) {
    // On failure the editor stays open with its entries, so the user can correct them.
    if (!m_database.execute(statement)) {
        showFailure(m_database.errorText());
        return;
    }
    m_ui.messageBox(gb18030(successUtf8), MessageBoxStyle::kInformation, gb18030("提示"));
    // The list is reloaded so that it shows the changed rows.
    m_fileList.loadFileList();
    if (closeEditor) {
        m_ui.destroyWindow(WindowId::RecordEditor);
    }
}

void RecordEditor::showFailure(const std::string& detail) {
    m_ui.messageBox(gb18030("操作失败！错误内容提示") + detail, MessageBoxStyle::kStop,
                    gb18030("提示"));
}

} // namespace lindquay

/*
 * Guards the management pages and the password change with the password stored in table 系统. Both
 * commands begin with askAndCompare, which shows a masked input box, reads the stored text and
 * compares it with the entry. When the record set cannot be opened, a message is shown and the
 * command ends with nothing changed. A password change builds its statement with
 * passwordUpdateStatement and reports the database's answer.
 */
#include "admin/ManagementPassword.h"

#include "admin/EmployeeStatements.h"
#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

namespace lindquay {

ManagementPassword::ManagementPassword(UiPort& ui, SqliteDB& database, FileList& fileList)
    : m_ui(ui), m_database(database), m_fileList(fileList) {}

std::string ManagementPassword::askPassword(const char* promptUtf8) {
    // A cancelled box leaves the entry empty: it counts as an empty password.
    std::string entered;
    m_ui.inputBox(gb18030(promptUtf8), gb18030("提示"), {}, entered, InputMode::Masked);
    return entered;
}

// A nullopt result means the failure has already been reported to the user.
std::optional<std::string> ManagementPassword::readStoredPassword() {
    SqliteDataset cursor = m_database.query(gb18030("select * from 系统 where id=1"));
    if (!cursor.isOpen()) {
        m_ui.messageBox(gb18030("记录集没打开！"), MessageBoxStyle::kStop, gb18030("提示"));
        return std::nullopt;
    }
    std::string stored;
    cursor.next();
    // When several rows come back the last one read wins; when the loop body never runs, the
    // result stays an empty text, which an empty entry then matches.
    while (!cursor.isEnd()) {
        stored = cursor.readText(gb18030("管理密码"));
        const bool anotherRow = cursor.next();
        m_ui.processEvents();
        if (!anotherRow) {
            break; // the end, or a failed step: either way the walk is over
        }
    }
    cursor.close();
    return stored;
}

std::optional<bool> ManagementPassword::askAndCompare(const char* promptUtf8) {
    const std::string entered = askPassword(promptUtf8);
    m_ui.clearRows();
    const std::optional<std::string> stored = readStoredPassword();
    if (!stored) {
        return std::nullopt;
    }
    return *stored == entered; // byte for byte: case and blanks count
}

void ManagementPassword::onEnterManagement() {
    const std::optional<bool> matches = askAndCompare("请输入管理密码");
    if (!matches) {
        return;
    }
    if (!*matches) {
        m_ui.messageBox(gb18030("密码错误！"), MessageBoxStyle::kStop, gb18030("'提示"));
        return;
    }
    // The management pages: the tab control has only its first, so nothing shows.
    m_ui.setTabPageVisible(2, true);
    m_ui.setTabPageVisible(3, true);
    // Loads the list again once the pages have been made visible.
    m_fileList.loadFileList();
}

void ManagementPassword::onChangePassword() {
    const std::optional<bool> matches = askAndCompare("请输入原始密码");
    if (!matches) {
        return;
    }
    if (!*matches) {
        m_ui.messageBox(gb18030("原始密码错误~"), MessageBoxStyle::kInformation, gb18030("提示"));
        return;
    }
    std::string newPassword;
    // Unlike askPassword, this box's result is checked, so cancelling leaves the stored password
    // untouched.
    if (!m_ui.inputBox(gb18030("请输入新密码"), gb18030("提示"), {}, newPassword,
                       InputMode::Masked)) {
        return; // cancelled: the password stays as it is
    }
    // passwordUpdateStatement has no refusal branch, so get<std::string> always finds the text
    // here.
    const std::string statement = std::get<std::string>(passwordUpdateStatement(newPassword));
    if (m_database.execute(statement)) {
        m_ui.messageBox(gb18030("修改成功~"), MessageBoxStyle::kInformation, gb18030("提示"));
    } else {
        // Shows the database's own error text after the fixed failure prefix.
        m_ui.messageBox(gb18030("操作失败！错误内容提示") + m_database.errorText(),
                        MessageBoxStyle::kStop, gb18030("提示"));
    }
}

} // namespace lindquay

/*
 * Asks whether to quit and closes the database connection only when the user answers OK, returning
 * whether the program may end.
 */
#include "app/ExitQuestion.h"

#include "db/SqliteDB.h"
#include "text/Encoding.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

namespace lindquay {

bool askExitQuestion(UiPort& ui, SqliteDB& database) {
    if (ui.messageBox(gb18030("您确定退出程序吗?"), MessageBoxStyle::kQuestion, gb18030("提示")) !=
        MessageBoxResult::kOk) {
        return false;
    }
    database.close();
    return true;
}

} // namespace lindquay

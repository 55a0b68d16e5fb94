/*
 * Handles the read button and the refresh command: it opens the cache database once, rebuilds the
 * list from cache_file through ListLoad, then reports how the load ended. A load passes events on
 * while it waits, so a second load can start inside the first. LoadTurn keeps their gates as a
 * stack: the newest fills the list while the one before it is paused, and that one resumes when
 * the newest returns. Only a load whose cursor opened goes on to enable the tree and mirror
 * buttons.
 */
#include "db/FileList.h"

#include "db/CacheRules.h"
#include "db/ListLoad.h"
#include "db/ListLoadGate.h"
#include "db/SqliteDB.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

#include <vector>

namespace lindquay {

namespace {

// A load that starts while others are under way (from an event that an earlier one's wait
// passed on) fills the list alone: the latest earlier one pauses until this one has returned.
class LoadTurn {
public:
    // The earlier load is paused before this gate is pushed, so back() is still the earlier one.
    // With A under way, B starting gives [A, B] with A paused.
    LoadTurn(std::vector<ListLoadGate*>& loads, ListLoadGate& gate) : m_loads(loads) {
        if (!m_loads.empty()) {
            m_loads.back()->pause();
        }
        m_loads.push_back(&gate);
    }
    // The turns end in reverse order, because a nested load returns before the load it ran inside
    // goes on. So the back is always this turn's own gate: B ending pops B and resumes A.
    ~LoadTurn() {
        m_loads.pop_back();
        if (!m_loads.empty()) {
            m_loads.back()->resume();
        }
    }
    LoadTurn(const LoadTurn&) = delete;
    LoadTurn& operator=(const LoadTurn&) = delete;

private:
    std::vector<ListLoadGate*>& m_loads;
};

} // namespace

std::string cacheDatabasePath(std::string_view runDirectory) {
    return std::string(runDirectory) + "\\" + cacheFileName();
}

FileList::FileList(UiPort& ui, SqliteDB& database, std::optional<std::string> databasePath,
                   EndProgram endProgram, std::size_t rowsPerBatch)
    : m_ui(ui), m_database(database), m_databasePath(std::move(databasePath)),
      m_endProgram(std::move(endProgram)), m_rowsPerBatch(rowsPerBatch) {}

void FileList::onReadButtonClicked() {
    m_ui.setCaption(controls::kReadButton, gb18030("读取中..."));
    if (openCacheDatabase()) {
        loadFileList();
    }
}

void FileList::onRefreshCommand() {
    if (openCacheDatabase()) {
        loadFileList();
    }
}

bool FileList::openCacheDatabase() {
    m_ui.setEnabled(controls::kReadButton, false);
    // An open connection counts as success, so a refresh reuses it. The file is opened with
    // createIfMissing false, so a missing cache is never created. Without a path no open is tried.
    if (m_database.isOpen() || (m_databasePath && m_database.open(*m_databasePath, false))) {
        return true;
    }
    // Re-enabled before ending, so the button works again if ending returns.
    m_ui.setEnabled(controls::kReadButton, true);
    m_ui.messageBox(gb18030("数据库打开失败！"), MessageBoxStyle::kStop, gb18030("提示"));
    m_endProgram(0);
    return false;
}

void FileList::loadFileList() {
    ListLoadGate gate;
    // Declared after the gate, so the turn is destroyed first and pops a gate that is still alive.
    // It also pauses any earlier load before clearRows empties the list.
    const LoadTurn turn(m_loadsUnderWay, gate);
    m_ui.clearRows();
    SqliteDataset cursor = m_database.query("select * from cache_file order by ID Asc");
    // isOpen runs the statement once and rewinds it. The walk then starts from the first row.
    if (!cursor.isOpen()) {
        m_ui.messageBox(gb18030("记录集没打开！"), MessageBoxStyle::kStop, gb18030("提示"));
        return;
    }

    const ListLoadEnd end = ListLoad(m_ui, cursor, gate, m_rowsPerBatch).run();
    // A failed step is named even when the list also filled: it is what ended the walk.
    const bool interrupted = end.stepFailed || end.listFull;
    const std::string interruption = end.stepFailed ? end.stepError
                                     : end.listFull ? gb18030("列表已满，其余记录未能列出")
                                                    : std::string();

    // Counts the rows now in the list, which can include rows a nested load added.
    m_ui.setStatusText(1, numberToText(m_ui.rowCount()));
    // The statement is finalized before the message box passes events on.
    cursor.close();
    m_ui.setCaption(controls::kReadButton, gb18030("读取百度云数据库"));
    if (interrupted) {
        m_ui.messageBox(gb18030("读取中断！错误内容提示") + interruption, MessageBoxStyle::kStop,
                        gb18030("提示"));
    } else {
        m_ui.messageBox(gb18030("读取完毕可以其他操作！"), MessageBoxStyle::kNote);
    }
    m_ui.setEnabled(controls::kTreeButton, true);
    m_ui.setEnabled(controls::kMirrorButton, true);
}

} // namespace lindquay

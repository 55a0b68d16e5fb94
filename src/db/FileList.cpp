#include "db/FileList.h"

#include "db/CacheRules.h"
#include "db/SqliteDB.h"
#include "text/DoubleByteText.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/MessageBoxStyle.h"
#include "ui/UiPort.h"

#include <algorithm>
#include <vector>

namespace lindquay {

namespace {

constexpr int kRowsPerClockRead = 64;

// Input waits from one event pass to the next: through the rest of the pass, the slice of
// reading and the batch's append. Usually that is well within two frames. A slow pass (the
// first one with rows lays them out and draws them for the first time, which takes about a
// slice) is made up for by a shorter next slice, so that the wait stays near `kLongestWait`.
// The slice never falls below a third of its length: passes that stay slow (a window being
// dragged) still leave the load time to read.
constexpr std::chrono::milliseconds kLongestWait{25};

std::chrono::steady_clock::duration
nextSlice(std::chrono::milliseconds slice, std::chrono::steady_clock::duration lastAppendAndPass) {
    return std::clamp<std::chrono::steady_clock::duration>(kLongestWait - lastAppendAndPass,
                                                           slice / 3, slice);
}

// Rows read since the last event pass, numbered as they reach the list.
class PendingRows {
public:
    void add(std::string parentPath, std::string name, std::string size, std::string isDir) {
        m_rows.push_back({std::string(), std::move(parentPath), std::move(name), std::move(size),
                          std::move(isDir)});
    }

    // Nothing else writes the list between reading its count and appending (both run on the
    // main thread without an event pass in between), so the numbers follow on from the rows
    // that are there, also after another load ran in an event pass. False when the list was
    // full and took only some of the rows, or none.
    bool flushTo(UiPort& ui) {
        if (m_rows.empty()) {
            return true;
        }
        const int first = ui.rowCount();
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            m_rows[i][0] = numberToText(first + static_cast<std::int64_t>(i) + 1);
        }
        const std::size_t given = m_rows.size();
        const int taken = ui.appendRows(std::move(m_rows));
        // The next slice reads about as many rows: room for them is made once, not by growing.
        m_rows.clear();
        m_rows.reserve(given);
        return taken >= 0 && static_cast<std::size_t>(taken) == given;
    }

private:
    std::vector<ListRow> m_rows;
};

} // namespace

std::string cacheDatabasePath(std::string_view runDirectory) {
    return std::string(runDirectory) + "\\" + cacheFileName();
}

FileList::FileList(UiPort& ui, SqliteDB& database, std::optional<std::string> databasePath,
                   EndProgram endProgram, std::chrono::milliseconds eventSlice)
    : m_ui(ui), m_database(database), m_databasePath(std::move(databasePath)),
      m_endProgram(std::move(endProgram)), m_eventSlice(eventSlice) {}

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
    if (m_database.isOpen() || (m_databasePath && m_database.open(*m_databasePath, false))) {
        return true;
    }
    m_ui.setEnabled(controls::kReadButton, true);
    m_ui.messageBox(gb18030("数据库打开失败！"), MessageBoxStyle::kStop, gb18030("提示"));
    m_endProgram(0);
    return false;
}

void FileList::loadFileList() {
    using Clock = std::chrono::steady_clock;

    m_ui.clearRows();
    SqliteDataset cursor = m_database.query("select * from cache_file order by ID Asc");
    if (!cursor.isOpen()) {
        m_ui.messageBox(gb18030("记录集没打开！"), MessageBoxStyle::kStop, gb18030("提示"));
        return;
    }

    // Rows are shown and events processed once per slice rather than after every row: an
    // event pass repaints the view, which would cost far more than reading the row.
    PendingRows pending;
    Clock::time_point sliceEnd = Clock::now() + m_eventSlice;
    // A slice of zero shows every row as soon as it is read.
    const int rowsPerClockRead = m_eventSlice.count() == 0 ? 1 : kRowsPerClockRead;
    int rowsSinceClock = 0;
    bool stepFailed = false;
    bool listFull = false;
    // A step that fails, the first one included, ends the walk there: another step would
    // start over from the first row. So does a batch the list did not take whole: the rows
    // after it have no place.
    const auto stepToRow = [&] {
        const bool onRow = cursor.next();
        stepFailed = !onRow && !cursor.isEnd();
        return onRow;
    };
    while (stepToRow()) {
        // A text that could not be read keeps its mark: shown as such in the list, and never
        // taken for an empty text by the mirror, which would make the row somewhere else.
        std::string parentPath = cursor.readTextMarkingUnreadable("parent_path");
        std::string name = cursor.readTextMarkingUnreadable("server_filename");
        std::string size = cursor.readTextMarkingUnreadable("file_size");
        // Empty where the table has no isdir column: the size then tells a folder.
        std::string isDir = cursor.readTextMarkingUnreadable("isdir");
        pending.add(std::move(parentPath), std::move(name), std::move(size), std::move(isDir));
        // The clock is read every few rows only: reading it costs about as much as a row's
        // own bookkeeping, and a few rows take a few microseconds.
        if (++rowsSinceClock < rowsPerClockRead) {
            continue;
        }
        rowsSinceClock = 0;
        if (const Clock::time_point appendStart = Clock::now(); appendStart >= sliceEnd) {
            if (!pending.flushTo(m_ui)) {
                listFull = true;
                break;
            }
            m_ui.processEvents();
            const Clock::time_point passEnd = Clock::now();
            sliceEnd = passEnd + nextSlice(m_eventSlice, passEnd - appendStart);
        }
    }
    listFull = listFull || !pending.flushTo(m_ui);
    // A failed step is named even when the list also filled: it is what ended the walk.
    const std::string interruption = stepFailed ? m_database.errorText()
                                     : listFull ? gb18030("列表已满，其余记录未能列出")
                                                : std::string();

    m_ui.setStatusText(1, numberToText(m_ui.rowCount()));
    cursor.close();
    m_ui.setCaption(controls::kReadButton, gb18030("读取百度云数据库"));
    if (stepFailed || listFull) {
        m_ui.messageBox(gb18030("读取中断！错误内容提示") + interruption, MessageBoxStyle::kStop,
                        gb18030("提示"));
    } else {
        m_ui.messageBox(gb18030("读取完毕可以其他操作！"), MessageBoxStyle::kNote);
    }
    m_ui.setEnabled(controls::kTreeButton, true);
    m_ui.setEnabled(controls::kMirrorButton, true);
}

} // namespace lindquay

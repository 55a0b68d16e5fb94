#include "db/ListLoad.h"

#include "db/BatchHandOver.h"
#include "db/ListLoadGate.h"
#include "db/SqliteDataset.h"
#include "platform/ThreadPriority.h"
#include "text/Encoding.h"
#include "ui/UiPort.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <thread>

namespace lindquay {
namespace {

// Room for either thread to run on for a while when the other is kept from a core (two cores
// are shared with the window and the display server): with three, each waited on the other a
// third of the time.
constexpr std::size_t kBatchesInFlight = 8;

constexpr std::size_t kRowsPerAppend = 256;
// A batch also ends at this many bytes, so that a table of long texts holds a few megabytes in
// flight, not thousands of rows of them.
constexpr std::size_t kBytesPerBatch = std::size_t{1} << 20;

// The columns a row of the list is read from, in the order of a batch's cells. A table without
// isdir reads it as empty, and the size then tells a folder.
constexpr const char* kColumnNames[CacheRowBatch::kCellsPerRow] = {"parent_path", "server_filename",
                                                                   "file_size", "isdir"};

} // namespace

ListLoad::ListLoad(UiPort& ui, SqliteDataset& cursor, ListLoadGate& gate, std::size_t rowsPerBatch)
    : m_ui(ui), m_cursor(cursor), m_gate(gate),
      m_rowsPerBatch(rowsPerBatch == 0 ? 1 : rowsPerBatch) {
    for (std::size_t i = 0; i < CacheRowBatch::kCellsPerRow; ++i) {
        m_columns[i] = m_cursor.columnIndex(gb18030(kColumnNames[i]));
    }
}

ListLoadEnd ListLoad::run() {
    m_ui.waitForWorker([this] { work(); });
    return m_end;
}

void ListLoad::work() {
    BatchHandOver handOver(kBatchesInFlight);
    std::thread reader;
    try {
        reader = std::thread([this, &handOver] {
            lowerThisThreadsPriority();
            readAll(handOver);
        });
    } catch (const std::system_error&) {
        readAndAppendAlone();
        return;
    }
    appendAll(handOver);
    reader.join();
}

void ListLoad::readAll(BatchHandOver& handOver) {
    while (CacheRowBatch* batch = handOver.spare()) {
        const bool more = readBatch(*batch);
        handOver.handOver(batch, !more);
        if (!more) {
            return;
        }
    }
}

void ListLoad::appendAll(BatchHandOver& handOver) {
    while (CacheRowBatch* batch = handOver.next()) {
        if (!append(*batch)) {
            m_end.listFull = true;
            handOver.stop();
            return;
        }
        handOver.giveBack(batch);
    }
}

void ListLoad::readAndAppendAlone() {
    CacheRowBatch batch;
    for (bool more = true; more;) {
        more = readBatch(batch);
        if (!append(batch)) {
            m_end.listFull = true;
            return;
        }
    }
}

bool ListLoad::readBatch(CacheRowBatch& batch) {
    batch.clear();
    const SqliteDataset::Hold held = m_cursor.hold();
    // A call of the main thread on the connection ends the batch early: it waits for no more
    // than the row being read.
    while (batch.rowCount() < m_rowsPerBatch && batch.byteCount() < kBytesPerBatch &&
           (batch.rowCount() == 0 || !m_cursor.callWaiting())) {
        if (!m_cursor.next()) {
            if (!m_cursor.isEnd()) {
                m_end.stepFailed = true;
                m_end.stepError = m_cursor.errorText();
            }
            return false;
        }
        for (const int column : m_columns) {
            std::int64_t number = 0;
            if (m_cursor.readInteger(column, number)) {
                batch.addNumber(number);
            } else {
                batch.addCell(m_cursor.readUtf8(column));
            }
        }
    }
    return true;
}

bool ListLoad::append(const CacheRowBatch& batch) {
    batch.toListRows(m_rows);
    // The rows go without numbers: each is numbered by its place as the list takes it, also
    // after a clear that came in between (the password commands clear the list themselves).
    // Appended in one turn of the gate: a later load does not fill the list meanwhile.
    return m_gate.whenNotPaused([this] {
        // A few hundred rows at a time: the list is locked while it takes rows, and the window
        // drawing it waits for no more than that.
        const std::span<const ListRow> rows(m_rows);
        for (std::size_t at = 0; at < rows.size(); at += kRowsPerAppend) {
            const std::span<const ListRow> part =
                rows.subspan(at, std::min(kRowsPerAppend, rows.size() - at));
            const int taken = m_ui.appendRows(part);
            if (taken < 0 || static_cast<std::size_t>(taken) != part.size()) {
                return false;
            }
        }
        return true;
    });
}

} // namespace lindquay

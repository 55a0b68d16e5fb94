#pragma once

#include "db/CacheRowBatch.h"
#include "ui/ListRow.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lindquay {

class BatchHandOver;
class ListLoadGate;
class SqliteDataset;
class UiPort;

// How a load of the list ended.
struct ListLoadEnd {
    // A step of the cursor failed: the rows before it are in the list; SQLite's message.
    bool stepFailed = false;
    std::string stepError;
    // The list took only part of a batch: the rows after it have no place.
    bool listFull = false;
};

// One load of the list from a cursor that opened, off the main thread: one thread steps the
// cursor and copies the texts, holding the connection a batch of rows at a time; another
// converts them to program texts and appends them to the list, numbered after the rows there.
// The list's view learns the new rows from the port once a frame, so the main thread does no
// work per row and answers input throughout. The reading thread runs a step below the others
// in priority; the appending one does not, since the window waits for it while it holds the
// list.
class ListLoad {
public:
    ListLoad(UiPort& ui, SqliteDataset& cursor, ListLoadGate& gate, std::size_t rowsPerBatch);

    // Main thread: runs the load and passes events on until it has ended. A step that fails
    // ends the walk there (another step would start over from the first row); so does a batch
    // the list did not take whole.
    ListLoadEnd run();

private:
    void work();
    void readAll(BatchHandOver& handOver);
    void appendAll(BatchHandOver& handOver);
    void readAndAppendAlone();
    // Fills the batch with the next rows; false when no more follow.
    bool readBatch(CacheRowBatch& batch);
    // False when the list did not take every row of the batch.
    bool append(const CacheRowBatch& batch);

    UiPort& m_ui;
    SqliteDataset& m_cursor;
    ListLoadGate& m_gate;
    std::size_t m_rowsPerBatch;
    int m_columns[CacheRowBatch::kCellsPerRow] = {-1, -1, -1, -1};
    // The appending thread's rows, kept from batch to batch with the room their texts took.
    std::vector<ListRow> m_rows;
    ListLoadEnd m_end;
};

} // namespace lindquay

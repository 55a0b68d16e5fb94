#pragma once

#include "ui/RowAnnouncements.h"
#include "ui/RowStore.h"
#include "ui/UiPort.h"

#include <chrono>

namespace lindquay {

// The UI port's report list, the same on every toolkit: the rows live in a row store of the
// port's own rather than in the list control, so that they outlive the main window (a worker
// still reading after the window has gone finds its rows) and any thread may read them. Every
// write goes to the store here; a toolkit's port derives from it and only tells its list view
// what the store took, rows a worker appended once a frame (RowAnnouncements). Made on the main
// thread.
class RowStorePort : public UiPort {
public:
    void clearRows() final;
    int appendRows(std::span<const ListRow> rows) final;
    void setCellText(int row, int column, const std::string& text) final;
    std::string cellText(int row, int column) const final { return m_rows.cellText(row, column); }
    ListRow rowCells(int row) const final { return m_rows.row(row); }
    int rowCount() const final { return m_rows.rowCount(); }

protected:
    RowStorePort();

    const RowStore& rowStore() const { return m_rows; }
    // Main thread, when the frame asked for by requestRowFrame has come.
    void showWaitingRows() { m_announcements.announceWaiting(); }
    // Main thread: tells the view the store's count now, a frame's telling still to come
    // included.
    void showStoredRows() { m_announcements.announceNow(); }

private:
    // Main thread: the store was emptied; the view starts again from its top with the rows it
    // holds now.
    virtual void tellRowsCleared() = 0;
    // Main thread: the view is to show as many rows as the store holds now.
    virtual void tellRowCount() = 0;
    // Main thread: the view is to draw the cell again.
    virtual void tellCellChanged(int row, int column) = 0;
    // Any thread: the main thread is to call showWaitingRows() after `delay`.
    virtual void requestRowFrame(std::chrono::milliseconds delay) = 0;

    RowStore m_rows;
    RowAnnouncements m_announcements;
};

} // namespace lindquay

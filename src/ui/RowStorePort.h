#pragma once

#include "ui/RowStore.h"
#include "ui/UiPort.h"

namespace lindquay {

// The UI port's reads of the report list, the same on every toolkit: the rows live in a row
// store of the port's own rather than in the list control, so that they outlive the main
// window (a worker still reading after the window has gone finds its rows) and any thread may
// read them. A toolkit's port derives from it, fills the store and tells its list control.
class RowStorePort : public UiPort {
public:
    std::string cellText(int row, int column) const final { return m_rows.cellText(row, column); }
    ListRow rowCells(int row) const final { return m_rows.row(row); }
    int rowCount() const final { return m_rows.rowCount(); }

protected:
    RowStore& rowStore() { return m_rows; }

private:
    RowStore m_rows;
};

} // namespace lindquay

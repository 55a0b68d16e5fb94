/*
 * Sends every list write to the port's row store, then tells the toolkit's view only what the
 * store took: a clearing at once, appended rows through the announcements, and a cell only when it
 * was written.
 */
#include "ui/RowStorePort.h"

namespace lindquay {

RowStorePort::RowStorePort()
    : m_announcements([this] { tellRowCount(); },
                      [this](std::chrono::milliseconds delay) { requestRowFrame(delay); }) {}

void RowStorePort::clearRows() {
    m_rows.clear();
    tellRowsCleared();
}

int RowStorePort::appendRows(std::span<const ListRow> rows) {
    const int taken = rows.empty() ? 0 : m_rows.append(rows);
    if (taken > 0) {
        m_announcements.rowsAppended();
    }
    return taken;
}

void RowStorePort::setCellText(int row, int column, const std::string& text) {
    if (m_rows.setCellText(row, column, text)) {
        tellCellChanged(row, column);
    }
}

} // namespace lindquay

/*
 * Adapts the row store to a flat Qt table: the row count is the last announced one, cells come
 * from the store's text and column titles from the column layouts. The store may grow ahead of
 * that count; announceStoredRows brings the views up to it with one insertion, rowsCleared resets
 * them to no rows, and cellChanged refreshes only announced rows.
 */
#include "ui/qt/ReportListModel.h"

#include "ui/qt/QtText.h"

namespace lindquay {

ReportListModel::ReportListModel(const RowStore& store, std::span<const ColumnLayout> columns,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_columns(columns),
      m_announcedRows(store.rowCount()) {}

int ReportListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no rows: the model is flat.
    return parent.isValid() ? 0 : m_announcedRows;
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return toQString(m_store.cellText(index.row(), index.column()));
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return utf8ToQString(m_columns[static_cast<std::size_t>(section)].title);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

void ReportListModel::rowsCleared() {
    beginResetModel();
    m_announcedRows = 0;
    endResetModel();
}

void ReportListModel::announceStoredRows() {
    const int stored = m_store.rowCount();
    if (stored > m_announcedRows) {
        // With 100 announced and 150 stored, rows 100 to 149 are inserted; a store not ahead
        // inserts nothing.
        beginInsertRows({}, m_announcedRows, stored - 1);
        m_announcedRows = stored;
        endInsertRows();
    }
}

void ReportListModel::cellChanged(int row, int column) {
    // Rows not yet announced are skipped: views read them when they are inserted.
    if (row < m_announcedRows) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed);
    }
}

} // namespace lindquay

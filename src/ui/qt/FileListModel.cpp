/*
 * Adapts RowStore to Qt's table model: reads go to the store cell by cell, while clear, append and
 * setCell change the store and signal views, with m_announcedRows as the count the views have been
 * told.
 */
#include "ui/qt/FileListModel.h"

#include "ui/qt/QtText.h"

#include <array>

namespace lindquay {

FileListModel::FileListModel(RowStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_announcedRows(store.rowCount()) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_announcedRows;
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // Screen readers get the same cell text as the display; every other role answers an empty
    // value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return toQString(m_store.cellText(index.row(), index.column()));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const std::array<QString, kListColumnCount> titles = {
        QStringLiteral("ID"), QStringLiteral("路径"), QStringLiteral("文件"), QStringLiteral("0")};
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return titles[static_cast<std::size_t>(section)];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

void FileListModel::clear() {
    beginResetModel();
    m_store.clear();
    m_announcedRows = 0;
    endResetModel();
}

// The store decides how many rows it takes only while it takes them, so they are announced
// after the fact; views ask nothing in between, and rowCount() keeps the old count until then.
int FileListModel::append(std::vector<ListRow>&& rows) {
    // An empty batch never reaches the store. Example: with 10 rows announced and 3 taken, rows 10
    // to 12 are announced and the count becomes 13.
    const int taken = rows.empty() ? 0 : m_store.append(std::move(rows));
    if (taken > 0) {
        beginInsertRows({}, m_announcedRows, m_announcedRows + taken - 1);
        m_announcedRows += taken;
        endInsertRows();
    }
    return taken;
}

bool FileListModel::setCell(int row, int column, const std::string& text) {
    // A cell the store refuses is not signalled and answers false.
    if (!m_store.setCellText(row, column, text)) {
        return false;
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
    return true;
}

} // namespace lindquay

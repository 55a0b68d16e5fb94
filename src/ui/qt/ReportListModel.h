#pragma once

#include "ui/RowStore.h"
#include "ui/WindowTable.h"

#include <QAbstractTableModel>
#include <span>

namespace lindquay {

// The report list's model over the row store, with the columns of the window table. The store
// may be read and appended to from any thread; this model is used on the main thread. Views see
// the rows announced to them: the store runs ahead of that count while rows a worker appended
// wait for their frame.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReportListModel(RowStore& store, std::span<const ColumnLayout> columns,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    // Tells the views of the rows the store holds beyond those announced.
    void announceStoredRows();
    bool setCell(int row, int column, const std::string& text);

private:
    RowStore& m_store;
    std::span<const ColumnLayout> m_columns;
    int m_announcedRows = 0;
};

} // namespace lindquay

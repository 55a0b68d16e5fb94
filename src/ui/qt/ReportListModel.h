#pragma once

#include "ui/RowStore.h"
#include "ui/WindowTable.h"

#include <QAbstractTableModel>
#include <span>

namespace lindquay {

// The report list's model over the row store, with the columns of the window table: it reads
// the store and is told of what the store took (RowStorePort writes it). The store may be read
// and appended to from any thread; this model is used on the main thread. Views see the rows
// announced to them: the store runs ahead of that count while rows a worker appended wait for
// their frame.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReportListModel(const RowStore& store, std::span<const ColumnLayout> columns,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The store was emptied: the views start again from no rows.
    void rowsCleared();
    // Tells the views of the rows the store holds beyond those announced.
    void announceStoredRows();
    void cellChanged(int row, int column);

private:
    const RowStore& m_store;
    std::span<const ColumnLayout> m_columns;
    int m_announcedRows = 0;
};

} // namespace lindquay

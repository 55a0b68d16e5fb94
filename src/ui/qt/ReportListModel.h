#pragma once

#include "ui/RowStore.h"
#include "ui/WindowTable.h"

#include <QAbstractTableModel>
#include <span>

namespace lindquay {

// The report list's model over the row store, with the columns of the window table. The store
// may be read from any thread; this model, the only writer, is used on the main thread and
// tells the view about each change. Views see the rows announced to them: the store runs ahead
// of that count only inside append, between taking rows and announcing them.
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
    // Appends what the store takes of the rows (see RowStore::append), announces those rows
    // only, and answers how many they are.
    int append(std::vector<ListRow>&& rows);
    bool setCell(int row, int column, const std::string& text);

private:
    RowStore& m_store;
    std::span<const ColumnLayout> m_columns;
    int m_announcedRows = 0;
};

} // namespace lindquay

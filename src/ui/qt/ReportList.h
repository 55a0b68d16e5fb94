#pragma once

#include "ui/WindowTable.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <span>

class QHeaderView;

namespace lindquay {

// A report-style list over a flat table model: every row the same height, a column header
// whose sections behave as buttons and sort nothing, one whole row selected at a time, grid
// lines, black on white, the selection showing only while it has the focus. It keeps no state
// per row, so appending a batch of rows costs the same at ten million rows as at a thousand;
// the vertical scroll bar counts rows, not pixels.
class ReportList : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The columns' widths, once the model has given the header its sections.
    void setColumnWidths(std::span<const ColumnLayout> columns);
    // The first selected row, -1 when none.
    int selectedRow() const;
    QHeaderView* horizontalHeader() const { return m_header; }
    // The rows that fit into the viewport, the last one maybe in part.
    int visibleRowCount() const;
    int firstVisibleRow() const;
    void selectRow(int row);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    int rowCount() const;
    int columnCount() const;
    int rowAt(int y) const;
    int accessibleChildOf(const QModelIndex& index) const;
    QRect rowRect(int row) const;
    void paintGrid(QPainter& painter, int firstRow, int lastRow) const;
    void tellScreenReaders(QAccessibleTableModelChangeEvent::ModelChangeType change, int firstRow,
                           int lastRow);

    QHeaderView* m_header = nullptr;
    // Every row's height: the text's and a margin of 2 pixels above and below.
    int m_rowHeight = 20;
};

} // namespace lindquay

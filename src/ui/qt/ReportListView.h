#pragma once

#include <QAbstractItemView>
#include <QAccessible>

class QHeaderView;

namespace lindquay {

// A report-style list over a flat table model: every row the same height, a column header
// whose sections behave as buttons and sort nothing, one whole row selected at a time, grid
// lines. It keeps no state per row, so appending a batch of rows costs the same at ten million
// rows as at a thousand; the vertical scroll bar counts rows, not pixels.
class ReportListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QHeaderView* horizontalHeader() const { return m_header; }
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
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
    int m_rowHeight = 20;
};

} // namespace lindquay

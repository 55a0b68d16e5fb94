/*
 * Shows the report rows as a table in which every row has the same height, taken from the font.
 * Vertical scrolling counts whole rows, so the vertical scroll bar's value is the first visible
 * row, and row positions are worked out arithmetically instead of being asked from the model. A
 * horizontal QHeaderView, owned by the view, gives the column positions and widths and moves with
 * the horizontal bar. Cells are painted through the item delegate, a grid is drawn over them, and
 * selection takes a single whole row. Model changes, the focus and the selection are reported to
 * screen readers with cell child numbers that count the header row first.
 */
#include "ui/qt/ReportList.h"

#include "ui/qt/ReportListAccessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

namespace lindquay {

ReportList::ReportList(QWidget* parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this)) {
    m_header->setObjectName(QStringLiteral("列标题"));
    m_header->setAccessibleName(QStringLiteral("列标题"));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    // The selection shows only while the list has the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    // Font height plus 4 pixels, and at least 1, so the many divisions by m_rowHeight cannot
    // divide by zero.
    m_rowHeight = std::max(1, fontMetrics().height() + 4);
    // The column header's sections behave as buttons and sort nothing.
    m_header->setSectionsClickable(true);
    m_header->setSectionsMovable(false);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    m_header->setMinimumSectionSize(0);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The function-local static runs the install once per process, on the first list built; the
    // comma expression only gives it a bool to start from.
    static const bool tableFaceInstalled = (ReportListAccessible::installFactory(), true);
    Q_UNUSED(tableFaceInstalled);
    // A column resize changes the header length, so the scroll range is recomputed and the cells
    // and grid are repainted.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
}

void ReportList::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    // The header takes its section count and titles from the same model as the rows.
    m_header->setModel(model);
    if (model != nullptr) {
        // The scroll range follows removed rows too, once they are gone.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            updateGeometries();
            viewport()->update();
        });
    }
    updateGeometries();
}

void ReportList::setColumnWidths(std::span<const ColumnLayout> columns) {
    // Widths are matched to sections by position: entry 0 sizes section 0, and so on.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        m_header->resizeSection(static_cast<int>(column), columns[column].width);
    }
}

int ReportList::selectedRow() const {
    // Returns the lowest selected row, or -1 when nothing is selected or there is no selection
    // model.
    int first = -1;
    if (selectionModel() == nullptr) {
        return first;
    }
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

int ReportList::rowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int ReportList::columnCount() const {
    return model() != nullptr ? model()->columnCount(rootIndex()) : 0;
}

int ReportList::visibleRowCount() const {
    // Rounds up, so a partly shown last row counts: a 100-pixel viewport with 18-pixel rows gives
    // (100 + 17) / 18 = 6.
    return (viewport()->height() + m_rowHeight - 1) / m_rowHeight;
}

int ReportList::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

int ReportList::rowAt(int y) const {
    if (y < 0) {
        return -1;
    }
    // With 18-pixel rows scrolled to row 10, y = 40 gives 10 + 40 / 18 = 12; a y below the last
    // row gives -1.
    const int row = firstVisibleRow() + y / m_rowHeight;
    return row < rowCount() ? row : -1;
}

QRect ReportList::rowRect(int row) const {
    // The band spans the whole header length, shifted left by the horizontal scroll; rows above
    // the first visible one get a negative y.
    return QRect(-horizontalOffset(), (row - firstVisibleRow()) * m_rowHeight, m_header->length(),
                 m_rowHeight);
}

void ReportList::selectRow(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        return;
    }
    const QModelIndex index = model()->index(row, 0, rootIndex());
    // ClearAndSelect with Rows replaces any selection with the whole row, and column 0 becomes the
    // current cell.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

QRect ReportList::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex()) {
        return {};
    }
    // The x from sectionViewportPosition already includes the horizontal scroll; y is measured
    // from the first visible row.
    return QRect(m_header->sectionViewportPosition(index.column()),
                 (index.row() - firstVisibleRow()) * m_rowHeight,
                 m_header->sectionSize(index.column()), m_rowHeight);
}

void ReportList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) {
        return;
    }
    const int row = index.row();
    const int first = firstVisibleRow();
    // Counts only rows shown in full (rounded down), at least 1, unlike visibleRowCount, which
    // rounds up.
    const int fullyVisible = std::max(1, viewport()->height() / m_rowHeight);
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        // With 5 rows shown in full, row 20 gives value 16, so rows 16 to 20 show; the scroll bar
        // clamps any value outside its range, such as a negative one near the top.
        verticalScrollBar()->setValue(row - fullyVisible + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - fullyVisible / 2);
        break;
    case EnsureVisible:
        // EnsureVisible moves only when needed and by the least amount: to the top for a row above
        // the view, to the bottom for a row below it.
        if (row < first) {
            verticalScrollBar()->setValue(row);
        } else if (row >= first + fullyVisible) {
            verticalScrollBar()->setValue(row - fullyVisible + 1);
        }
        break;
    }
    const int left = m_header->sectionPosition(index.column());
    const int right = left + m_header->sectionSize(index.column());
    QScrollBar* horizontal = horizontalScrollBar();
    if (left < horizontal->value()) {
        horizontal->setValue(left);
    } else if (right > horizontal->value() + viewport()->width()) {
        // A column wider than the viewport is shown from its left edge, because min picks left
        // over right - width.
        horizontal->setValue(std::min(left, right - viewport()->width()));
    }
}

QModelIndex ReportList::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0) {
        return {};
    }
    return model()->index(row, column, rootIndex());
}

QModelIndex ReportList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0 || columnCount() == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const int column = current.isValid() ? current.column() : 0;
    // One less than the rows shown in full, so one row stays in view across a page step: with 10
    // rows shown, a page moves 9.
    const int page = std::max(1, viewport()->height() / m_rowHeight - 1);
    int target = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        target = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        target = row + 1;
        break;
    case MovePageUp:
        target = row - page;
        break;
    case MovePageDown:
        target = row + page;
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = rows - 1;
        break;
    // Left and right keep the current row and column; the modifiers are ignored.
    case MoveLeft:
    case MoveRight:
        break;
    }
    // With no current cell the row is -1, so MoveDown lands on row 0 and MoveUp clamps to 0;
    // MoveEnd with 50 rows gives 49.
    return model()->index(std::clamp(target, 0, rows - 1), column, rootIndex());
}

int ReportList::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ReportList::verticalOffset() const {
    // In pixels, whole rows times the row height, as QAbstractItemView expects.
    return firstVisibleRow() * m_rowHeight;
}

// No cell is ever hidden.
bool ReportList::isIndexHidden(const QModelIndex&) const {
    return false;
}

// The rows from the rectangle's start to its end point; nothing when either lies on no cell.
// One row at a time is selected: the row at the end point.
void ReportList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QModelIndex start = indexAt(rect.topLeft());
    const QModelIndex end = indexAt(rect.bottomRight());
    if (!start.isValid() || !end.isValid()) {
        return;
    }
    const int first =
        selectionMode() == SingleSelection ? end.row() : std::min(start.row(), end.row());
    const int last =
        selectionMode() == SingleSelection ? end.row() : std::max(start.row(), end.row());
    const QItemSelection selection(model()->index(first, 0, rootIndex()),
                                   model()->index(last, columnCount() - 1, rootIndex()));
    // The Rows flag widens the selection to whole rows, whatever command the caller passes.
    selectionModel()->select(selection, command | QItemSelectionModel::Rows);
}

QRegion ReportList::visualRegionForSelection(const QItemSelection& selection) const {
    const int first = firstVisibleRow();
    const int last = first + visibleRowCount();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Each selected range is cut to the visible rows and becomes one full-width band; ranges
        // wholly off screen add nothing.
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom) {
            region += QRect(0, (top - first) * m_rowHeight, viewport()->width(),
                            (bottom - top + 1) * m_rowHeight);
        }
    }
    return region;
}

void ReportList::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int rows = rowCount();
    const int columns = columnCount();
    const int first = firstVisibleRow();
    // The last row may be a partly shown one, capped at rows - 1; with no rows last is -1 and the
    // loop does not run.
    const int last = std::min(rows - 1, first + visibleRowCount());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The selection shows only while the list has the focus.
    if (!hasFocus()) {
        // Clearing State_Active makes the style use the Inactive palette group, which the
        // constructor set to a white highlight with black text.
        option.state &= ~QStyle::State_Active;
    }
    const QStyle::State baseState = option.state;
    const QModelIndex current = currentIndex();
    for (int row = first; row <= last; ++row) {
        // Rows outside the region being repainted are skipped.
        if (!event->region().intersects(rowRect(row))) {
            continue;
        }
        const bool selected =
            selectionModel() != nullptr && selectionModel()->isRowSelected(row, rootIndex());
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model()->index(row, column, rootIndex());
            // Each cell is shrunk by one pixel to the right and below, where the grid lines go;
            // zero-width columns, allowed by a minimum section size of 0, are skipped.
            option.rect = visualRect(index).adjusted(0, 0, -1, -1);
            if (option.rect.width() <= 0) {
                continue;
            }
            option.state = baseState;
            if (selected) {
                option.state |= QStyle::State_Selected;
            }
            if (index == current && hasFocus()) {
                option.state |= QStyle::State_HasFocus;
            }
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
    // The grid is drawn after the cells so that the delegate's fills cannot cover it.
    paintGrid(painter, first, last);
}

// Grid lines as a table draws them: one at the right of every column and one below every row.
void ReportList::paintGrid(QPainter& painter, int firstRow, int lastRow) const {
    if (lastRow < firstRow) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    painter.setPen(QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))));
    // The y of the last row's lower line: with rows 10 to 15 and 18-pixel rows, 6 * 18 - 1 = 107.
    const int bottom = (lastRow - firstRow + 1) * m_rowHeight - 1;
    // Row lines stop at the right end of the last column, not at the viewport edge.
    const int right = m_header->length() - horizontalOffset() - 1;
    for (int column = 0; column < columnCount(); ++column) {
        // The last pixel of each column, which the one-pixel shrink in paintEvent left unpainted.
        const int x = m_header->sectionViewportPosition(column) + m_header->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, bottom);
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = (row - firstRow + 1) * m_rowHeight - 1;
        painter.drawLine(-horizontalOffset(), y, right, y);
    }
}

void ReportList::updateGeometries() {
    const int headerHeight = m_header->sizeHint().height();
    // The header sits in a top margin above the viewport, with the same x and width.
    setViewportMargins(0, headerHeight, 0, 0);
    m_header->setGeometry(viewport()->x(), viewport()->y() - headerHeight, viewport()->width(),
                          headerHeight);

    const int fullyVisible = std::max(1, viewport()->height() / m_rowHeight);
    QScrollBar* vertical = verticalScrollBar();
    // The range counts first-row positions: 100 rows with 10 shown in full give 0 to 90, so the
    // highest value shows rows 90 to 99.
    vertical->setRange(0, std::max(0, rowCount() - fullyVisible));
    vertical->setPageStep(fullyVisible);
    vertical->setSingleStep(1);

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, m_header->length() - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(20);
    // Re-aligns the header with the bar, whose value may have been clamped to the new range.
    m_header->setOffset(horizontal->value());
    QAbstractItemView::updateGeometries();
}

void ReportList::scrollContentsBy(int dx, int) {
    if (dx != 0) {
        // No pixels are scrolled: everything is repainted from the scroll values, so dy needs no
        // handling because firstVisibleRow reads the bar directly.
        m_header->setOffset(horizontalScrollBar()->value());
    }
    viewport()->update();
}

void ReportList::tellScreenReaders(QAccessibleTableModelChangeEvent::ModelChangeType change,
                                   int firstRow, int lastRow) {
    // The event is only built while an assistive tool is active.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, change);
        event.setFirstRow(firstRow);
        event.setLastRow(lastRow);
        QAccessible::updateAccessibility(&event);
    }
}

void ReportList::reset() {
    QAbstractItemView::reset();
    // A list emptied and filled again starts at its top.
    verticalScrollBar()->setValue(0);
    tellScreenReaders(QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
}

// A screen reader follows the current cell and the selection by the cells' child numbers.
void ReportList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number puts the focus on the current cell, not on the list as a whole.
        event.setChild(accessibleChildOf(current));
        QAccessible::updateAccessibility(&event);
    }
}

void ReportList::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive()) {
        return;
    }
    const auto tell = [this](const QItemSelection& cells, QAccessible::Event change) {
        for (const QModelIndex& index : cells.indexes()) {
            QAccessibleEvent event(this, change);
            event.setChild(accessibleChildOf(index));
            QAccessible::updateAccessibility(&event);
        }
    };
    // Removals are reported before additions, so a moved single-row selection reads as leaving the
    // old row and then entering the new one.
    tell(deselected, QAccessible::SelectionRemove);
    tell(selected, QAccessible::SelectionAdd);
}

int ReportList::accessibleChildOf(const QModelIndex& index) const {
    // The header cells come first, then the cells row by row.
    return (index.row() + 1) * columnCount() + index.column();
}

void ReportList::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    tellScreenReaders(QAccessibleTableModelChangeEvent::RowsInserted, start, end);
    updateGeometries();
    // Repaints only when the new rows start at or above the end of the visible rows; rows added
    // further down leave the view unchanged, although the scroll range still grows.
    if (start <= firstVisibleRow() + visibleRowCount()) {
        viewport()->update();
    }
}

void ReportList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // Screen readers are told before the rows go, while start to end still name them; the scroll
    // range is updated afterwards by the rowsRemoved connection made in setModel.
    tellScreenReaders(QAccessibleTableModelChangeEvent::RowsRemoved, start, end);
    viewport()->update();
}

} // namespace lindquay

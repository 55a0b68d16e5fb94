/*
 * Exposes the report list to screen readers as a table whose children are its header cells and
 * body cells, each a ReportListCell made on demand by cell() and cached in m_cells by row and
 * column. The factory from installFactory hands a ReportListAccessible to each ReportList. The
 * table answers counts, selection and hit tests from the view and its model, and each cell reads
 * its text and place back through the table's view. Every cached cell is deleted when any model
 * change is reported and when the table goes away, so no cell outlives the table it points to.
 */
#include "ui/qt/ReportListAccessible.h"

#include "ui/qt/ReportList.h"

#include <QHeaderView>

namespace lindquay {
namespace {

// One cell of the list, or a column's header cell (row -1).
class ReportListCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Holds only a back pointer and a position; text, place and selection are read from the view
    // on each call, so a cached cell follows later scrolling and selection.
    ReportListCell(const ReportListAccessible* table, int row, int column)
        : m_table(table), m_row(row), m_column(column) {}

    // Valid while the view and model exist and the position still falls inside the model's counts;
    // text() and rect() return empty for an invalid cell.
    bool isValid() const override {
        const ReportList* view = m_table->view();
        return view != nullptr && view->model() != nullptr && m_row < view->model()->rowCount() &&
               m_column < view->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return const_cast<ReportListAccessible*>(m_table);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) {
            return {};
        }
        const QAbstractItemModel* model = m_table->view()->model();
        // Row -1 reads the column title from the model's horizontal header data; any other row
        // reads the display text of its model index.
        return m_row < 0 ? model->headerData(m_column, Qt::Horizontal).toString()
                         : model->index(m_row, m_column).data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const ReportList* view = m_table->view();
        if (m_row < 0) {
            const QHeaderView* header = view->horizontalHeader();
            // The section's place is taken in header coordinates, after horizontal scrolling, and
            // mapped to the screen from the header, not from the viewport.
            const QRect section(header->sectionViewportPosition(m_column), 0,
                                header->sectionSize(m_column), header->height());
            return QRect(header->mapToGlobal(section.topLeft()), section.size());
        }
        // Only the part of the cell that shows: a row scrolled away has no place on screen.
        const QRect cell = view->visualRect(view->model()->index(m_row, m_column))
                               .intersected(view->viewport()->rect());
        // An empty intersection, for a row scrolled out of the viewport, gives a null rect rather
        // than an off-screen position.
        return cell.isEmpty() ? QRect()
                              : QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override {
        return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Header cells are neither selectable nor selected; a body cell counts as selected when
        // its whole row is.
        state.selectable = m_row >= 0;
        state.selected = m_row >= 0 && isSelected();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // Every cell names its column's header cell, found or made through the same cache.
        return {m_table->cell(-1, m_column)};
    }
    int columnIndex() const override { return m_column; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_row; }
    bool isSelected() const override { return m_row >= 0 && m_table->isRowSelected(m_row); }
    QAccessibleInterface* table() const override {
        return const_cast<ReportListAccessible*>(m_table);
    }

private:
    const ReportListAccessible* m_table;
    int m_row;
    int m_column;
};

// The factory is asked by class name; returning nullptr for any other class leaves those classes
// to Qt's other factories.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("lindquay::ReportList")) {
        return new ReportListAccessible(static_cast<ReportList*>(object));
    }
    return nullptr;
}

} // namespace

ReportListAccessible::ReportListAccessible(ReportList* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

// The cells hold a pointer to this table, so they are deleted with it.
ReportListAccessible::~ReportListAccessible() {
    dropCells();
}

void ReportListAccessible::installFactory() {
    QAccessible::installFactory(makeInterface);
}

ReportList* ReportListAccessible::view() const {
    return static_cast<ReportList*>(widget());
}

void* ReportListAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Children: the header cells first, then the cells row by row.
int ReportListAccessible::childCount() const {
    // One extra row for the header cells: 3 rows of 4 columns give 16 children, indexes 0 to 3
    // being the header.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* ReportListAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount()) {
        return nullptr;
    }
    // Index 5 with 4 columns gives row 5/4-1 = 0 and column 1; index 2 gives row -1, the header
    // cell of column 2.
    return cell(index / columns - 1, index % columns);
}

int ReportListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->parent() != this) {
        return -1;
    }
    // The inverse of child(): row 0, column 1 with 4 columns gives (0+1)*4+1 = 5; a child without
    // a table cell interface gets -1.
    const auto* cellFace = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cellFace == nullptr
               ? -1
               : (cellFace->rowIndex() + 1) * columnCount() + cellFace->columnIndex();
}

// Found by place, never by walking the children: there is one per cell of ten million rows.
QAccessibleInterface* ReportListAccessible::childAt(int x, int y) const {
    // Tested in order: the header, then the viewport, then the view's other direct child widgets;
    // a point on none of them gives nullptr.
    const ReportList* list = view();
    const QPoint global(x, y);
    const QHeaderView* header = list->horizontalHeader();
    const QPoint onHeader = header->mapFromGlobal(global);
    if (header->rect().contains(onHeader)) {
        // logicalIndexAt gives -1 past the last section, which yields no cell.
        const int column = header->logicalIndexAt(onHeader.x());
        return column >= 0 ? cell(-1, column) : nullptr;
    }
    const QPoint onViewport = list->viewport()->mapFromGlobal(global);
    if (list->viewport()->rect().contains(onViewport)) {
        const QModelIndex index = list->indexAt(onViewport);
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }
    // The scroll bars and whatever else the view holds.
    for (QWidget* part : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part->isVisible() && part->rect().contains(part->mapFromGlobal(global))) {
            return QAccessible::queryAccessibleInterface(part);
        }
    }
    return nullptr;
}

QAccessibleInterface* ReportListAccessible::focusChild() const {
    const QModelIndex current = view()->currentIndex();
    // Only while the view itself has the focus; otherwise no cell is reported as focused, even
    // with a current index.
    if (!view()->hasFocus() || !current.isValid()) {
        return nullptr;
    }
    return cell(current.row(), current.column());
}

QAccessibleInterface* ReportListAccessible::cell(int row, int column) const {
    // Row+1 goes in the high 32 bits and the column in the low, so the header row -1 becomes 0:
    // row -1, column 2 is key 2; row 0, column 2 is (1<<32)|2.
    const quint64 key =
        (static_cast<quint64>(static_cast<quint32>(row + 1)) << 32) | static_cast<quint32>(column);
    const auto found = m_cells.constFind(key);
    if (found != m_cells.constEnd()) {
        // A cached cell is looked up by its registered id; the registry owns the interface.
        return QAccessible::accessibleInterface(found.value());
    }
    auto* made = new ReportListCell(this, row, column);
    // Registering hands the cell to Qt's registry; it is deleted only through dropCells.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* ReportListAccessible::cellAt(int row, int column) const {
    // Unlike cell(), refuses the header row and any position outside the model, giving nullptr.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    return cell(row, column);
}

QString ReportListAccessible::columnDescription(int column) const {
    return view()->model() != nullptr
               ? view()->model()->headerData(column, Qt::Horizontal).toString()
               : QString();
}

int ReportListAccessible::columnCount() const {
    return view()->model() != nullptr ? view()->model()->columnCount() : 0;
}

int ReportListAccessible::rowCount() const {
    return view()->model() != nullptr ? view()->model()->rowCount() : 0;
}

int ReportListAccessible::selectedCellCount() const {
    // Selection is by whole rows, so each selected row counts all its columns: 2 rows of 4 columns
    // give 8.
    return selectedRowCount() * columnCount();
}

int ReportListAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

QList<QAccessibleInterface*> ReportListAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column) {
            cells.append(cell(row, column));
        }
    }
    return cells;
}

QList<int> ReportListAccessible::selectedRows() const {
    QList<int> rows;
    if (view()->selectionModel() != nullptr) {
        // selectedRows lists a row only when all its columns are selected.
        for (const QModelIndex& index : view()->selectionModel()->selectedRows()) {
            rows.append(index.row());
        }
    }
    return rows;
}

bool ReportListAccessible::isRowSelected(int row) const {
    return view()->selectionModel() != nullptr && view()->selectionModel()->isRowSelected(row);
}

bool ReportListAccessible::selectRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // Rows outside the model were refused above with false; the rest go through the view's own
    // selectRow.
    view()->selectRow(row);
    return true;
}

bool ReportListAccessible::unselectRow(int row) {
    if (!isRowSelected(row)) {
        return false;
    }
    // Clears the whole selection, not only this row; a row not selected returns false with nothing
    // changed.
    view()->selectionModel()->clearSelection();
    return true;
}

void ReportListAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Any change, even rows appended at the end, drops every cached cell; the next query makes
    // them anew with the new positions.
    dropCells();
}

void ReportListAccessible::dropCells() {
    // Each id is deleted from the registry, then the cache is emptied so no deleted id is looked
    // up again.
    for (const QAccessible::Id id : std::as_const(m_cells)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    m_cells.clear();
}

} // namespace lindquay

#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace lindquay {

class ReportList;

// What a screen reader sees of the report list: a table with its row and column counts, its
// cells and the column titles as header cells. Cells are made when asked for and dropped
// when the rows change, so that a list of ten million rows is read without a child per row.
class ReportListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ReportListAccessible(ReportList* view);
    ~ReportListAccessible() override;

    // Makes the view's accessible interface this one; call once, before the first view exists.
    static void installFactory();

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    ReportList* view() const;
    // A cell, or with row -1 the header cell of the column; made once and kept until the rows
    // change.
    QAccessibleInterface* cell(int row, int column) const;

private:
    void dropCells();

    mutable QHash<quint64, QAccessible::Id> m_cells;
};

} // namespace lindquay

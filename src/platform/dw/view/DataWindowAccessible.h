#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

#include <memory>

namespace platform {

class DataWindowControl;
class ObjectPainter;

// Makes DataWindow controls known to the accessibility bus as tables (called by each control;
// the factory is installed once).
void installDataWindowAccessibility();

// A DataWindow control as an accessible table: one row per row of the primary buffer, one column
// per shown column (left to right; a freeform form's in tab order; none beyond the right edge
// that no scroll bar reaches, nor a list's unheaded column that only colours its line); each cell
// is named after its column's heading and has the text the row shows as its value. Cells are made
// when asked for and kept until the table goes.
class DataWindowAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit DataWindowAccessible(DataWindowControl* control);
    ~DataWindowAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The column numbers of the shown columns, in the table's order.
    QList<int> shownColumns() const;
    // The heading of column `column` (1-based), and the text `row` shows in it.
    QString heading(int column) const;
    QString cellText(int row, int column) const;
    DataWindowControl* control() const;

  private:
    bool isDecoration(int column) const;
    // The text placed as the column's label: to its left in its band, else over it in a header.
    QString placedLabel(int column) const;

    std::unique_ptr<ObjectPainter> painter_;
    mutable QHash<qint64, QAccessible::Id> cells_;
};

}  // namespace platform

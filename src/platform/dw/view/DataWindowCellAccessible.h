#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace platform {

class DataWindowAccessible;
class DataWindowControl;

// One cell of a DataWindow control's accessible table: row and column counted from 0 as
// accessible tables count them.
class DataWindowCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    DataWindowCellAccessible(DataWindowControl* control, int row, int column);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

  private:
    DataWindowAccessible* tableInterface() const;
    // The DataWindow column number of this cell; 0 when the column is no longer shown.
    int dataColumn() const;

    QPointer<DataWindowControl> control_;
    int row_;
    int column_;
};

}  // namespace platform

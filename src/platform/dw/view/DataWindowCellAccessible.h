#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace platform {

class DataWindowAccessible;
class DataWindowControl;

// One cell of a DataWindow control's accessible table: row and column counted from 0 as
// accessible tables count them. Its value and text are what the cell shows: the item in its
// display format, or while the item is being edited the editor's text as typed (a password
// masked); a check box says whether it is ticked, and has that as its checked state; a number
// column's cell also has its number as a value.
class DataWindowCellAccessible : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleValueInterface {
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

    // Read only: the text is what the cell shows.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The item's number; null when it has none.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    DataWindowAccessible* tableInterface() const;
    // The DataWindow column number of this cell; 0 when the column is no longer shown.
    int dataColumn() const;
    // The text the cell shows now.
    QString shownText() const;
    bool isNumber() const;

    QPointer<DataWindowControl> control_;
    int row_;
    int column_;
};

}  // namespace platform

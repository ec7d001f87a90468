#include "platform/dw/view/DataWindowCellAccessible.h"

#include "platform/dw/view/DataWindowAccessible.h"
#include "platform/dw/view/DataWindowControl.h"

namespace platform {

DataWindowCellAccessible::DataWindowCellAccessible(DataWindowControl* control, int row, int column)
    : control_(control), row_(row), column_(column) {}

DataWindowAccessible* DataWindowCellAccessible::tableInterface() const {
    return static_cast<DataWindowAccessible*>(QAccessible::queryAccessibleInterface(control_));
}

int DataWindowCellAccessible::dataColumn() const {
    if (!control_)
        return 0;
    return tableInterface()->shownColumns().value(column_, 0);
}

bool DataWindowCellAccessible::isValid() const {
    return control_ && row_ < control_->rowCount() && dataColumn() > 0;
}

QObject* DataWindowCellAccessible::object() const {
    return nullptr;
}

QWindow* DataWindowCellAccessible::window() const {
    return control_ ? tableInterface()->window() : nullptr;
}

QAccessibleInterface* DataWindowCellAccessible::parent() const {
    return control_ ? tableInterface() : nullptr;
}

QAccessibleInterface* DataWindowCellAccessible::child(int index) const {
    return nullptr;
}

int DataWindowCellAccessible::childCount() const {
    return 0;
}

int DataWindowCellAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return -1;
}

QAccessibleInterface* DataWindowCellAccessible::childAt(int x, int y) const {
    return nullptr;
}

QString DataWindowCellAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    switch (t) {
        case QAccessible::Name:
            return tableInterface()->heading(dataColumn());
        case QAccessible::Value:
            return tableInterface()->cellText(row_ + 1, dataColumn());
        default:
            return {};
    }
}

void DataWindowCellAccessible::setText(QAccessible::Text t, const QString& text) {}

QRect DataWindowCellAccessible::rect() const {
    if (!isValid())
        return {};
    const QString name = control_->dataWindow().definition().columns[dataColumn() - 1].name;
    const QRect local = control_->itemRect(row_ + 1, name);
    if (local.isEmpty())
        return {};
    return QRect(control_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role DataWindowCellAccessible::role() const {
    return QAccessible::Cell;
}

QAccessible::State DataWindowCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = true;
    state.focused = control_->getRow() == row_ + 1 && control_->getColumn() == dataColumn();
    state.invisible = rect().isEmpty();
    return state;
}

void* DataWindowCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool DataWindowCellAccessible::isSelected() const {
    return control_ && control_->isSelected(row_ + 1);
}

QList<QAccessibleInterface*> DataWindowCellAccessible::columnHeaderCells() const {
    return {};
}

QList<QAccessibleInterface*> DataWindowCellAccessible::rowHeaderCells() const {
    return {};
}

int DataWindowCellAccessible::columnIndex() const {
    return column_;
}

int DataWindowCellAccessible::rowIndex() const {
    return row_;
}

int DataWindowCellAccessible::columnExtent() const {
    return 1;
}

int DataWindowCellAccessible::rowExtent() const {
    return 1;
}

QAccessibleInterface* DataWindowCellAccessible::table() const {
    return parent();
}

}  // namespace platform

#include "platform/dw/view/DataWindowCellAccessible.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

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

QString DataWindowCellAccessible::shownText() const {
    const int column = dataColumn();
    const ColumnDefinition& definition = control_->dataWindow().definition().columns[column - 1];
    if (definition.edit.kind == EditStyle::Kind::CheckBox)
        return state().checked ? QStringLiteral("已勾选") : QStringLiteral("未勾选");
    QWidget* editor = control_->editor();
    const bool editing = editor && editor->isVisible() && control_->getRow() == row_ + 1 &&
                         control_->dataWindow().getColumn() == column;
    if (editing) {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            return list->currentText();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            return line->displayText();
        if (auto* mask = qobject_cast<QAbstractSpinBox*>(editor))
            return mask->text();
    }
    return tableInterface()->cellText(row_ + 1, column);
}

bool DataWindowCellAccessible::isNumber() const {
    const ColumnType::Kind kind =
        control_->dataWindow().definition().columns[dataColumn() - 1].type.kind;
    return kind == ColumnType::Kind::Decimal || kind == ColumnType::Kind::Long ||
           kind == ColumnType::Kind::Number;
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
            return shownText();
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
    state.focused =
        control_->getRow() == row_ + 1 && control_->dataWindow().getColumn() == dataColumn();
    const ColumnDefinition& column = control_->dataWindow().definition().columns[dataColumn() - 1];
    state.editable = control_->takesInput(row_ + 1, column.name);
    state.readOnly = !state.editable;
    if (column.edit.kind == EditStyle::Kind::CheckBox) {
        const QVariant item = control_->getItem(row_ + 1, column.name);
        state.checkable = true;
        state.checked = !item.isNull() && item.toString() == column.edit.checkedValue.toString();
    }
    state.invisible = rect().isEmpty();
    return state;
}

void* DataWindowCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::ValueInterface:
            return isValid() && isNumber() ? static_cast<QAccessibleValueInterface*>(this)
                                           : nullptr;
        default:
            return nullptr;
    }
}

bool DataWindowCellAccessible::isSelected() const {
    return control_ && control_->dataWindow().isSelected(row_ + 1);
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

void DataWindowCellAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int DataWindowCellAccessible::selectionCount() const {
    return 0;
}

void DataWindowCellAccessible::addSelection(int, int) {}

void DataWindowCellAccessible::removeSelection(int) {}

void DataWindowCellAccessible::setSelection(int, int, int) {}

int DataWindowCellAccessible::cursorPosition() const {
    return 0;
}

void DataWindowCellAccessible::setCursorPosition(int) {}

QString DataWindowCellAccessible::text(int startOffset, int endOffset) const {
    if (!isValid())
        return {};
    const QString shown = shownText();
    const int end = endOffset < 0 ? int(shown.size()) : std::min(endOffset, int(shown.size()));
    const int start = std::clamp(startOffset, 0, end);
    return shown.mid(start, end - start);
}

int DataWindowCellAccessible::characterCount() const {
    return isValid() ? int(shownText().size()) : 0;
}

QRect DataWindowCellAccessible::characterRect(int) const {
    return {};
}

int DataWindowCellAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void DataWindowCellAccessible::scrollToSubstring(int, int) {}

QString DataWindowCellAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

QVariant DataWindowCellAccessible::currentValue() const {
    if (!isValid())
        return {};
    const QString column = control_->dataWindow().definition().columns[dataColumn() - 1].name;
    if (control_->getItem(row_ + 1, column).isNull())
        return {};
    return control_->getItemNumber(row_ + 1, column);
}

void DataWindowCellAccessible::setCurrentValue(const QVariant&) {}

QVariant DataWindowCellAccessible::maximumValue() const {
    return {};
}

QVariant DataWindowCellAccessible::minimumValue() const {
    return {};
}

QVariant DataWindowCellAccessible::minimumStepSize() const {
    return {};
}

}  // namespace platform

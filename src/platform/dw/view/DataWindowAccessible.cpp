#include "platform/dw/view/DataWindowAccessible.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/view/DataWindowCellAccessible.h"
#include "platform/dw/view/DataWindowControl.h"

namespace platform {

namespace {

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    if (className == u"platform::DataWindowControl" && object->isWidgetType())
        return new DataWindowAccessible(static_cast<DataWindowControl*>(object));
    return nullptr;
}

}  // namespace

void installDataWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

DataWindowAccessible::DataWindowAccessible(DataWindowControl* control)
    : QAccessibleWidget(control, QAccessible::Table),
      painter_(std::make_unique<ObjectPainter>(control->dataWindow())) {}

DataWindowAccessible::~DataWindowAccessible() {
    for (QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

DataWindowControl* DataWindowAccessible::control() const {
    return static_cast<DataWindowControl*>(widget());
}

void* DataWindowAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// A freeform form reads in its tab order, the columns that take no input after it top to
// bottom; a grid or tabular list left to right.
QList<int> DataWindowAccessible::shownColumns() const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const bool form = definition.style == u"freeform";
    struct Placed {
        int tabOrder;
        qreal y;
        qreal x;
        int column;
    };
    QList<Placed> placed;
    for (const DrawObject& object : definition.objects) {
        if (object.kind != DrawObject::Kind::Column || object.band != u"detail" ||
            !painter_->isVisible(object, 1))
            continue;
        const int column =
            definition.columnIndex(object.properties.value(QStringLiteral("column"), object.name));
        if (column <= 0)
            continue;
        const QRectF r = painter_->rect(object);
        const int order = definition.columns[column - 1].tabOrder;
        placed.append({form && order > 0 ? order : std::numeric_limits<int>::max(),
                       form ? r.top() : 0, r.left(), column});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.tabOrder, a.y, a.x) < std::tie(b.tabOrder, b.y, b.x);
    });
    QList<int> columns;
    for (const Placed& p : placed)
        columns.append(p.column);
    return columns;
}

QString DataWindowAccessible::heading(int column) const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const ColumnDefinition& def = definition.columns[column - 1];
    if (!def.heading.isEmpty())
        return def.heading;
    const int label = definition.objectIndex(def.name + QStringLiteral("_t"));
    if (label >= 0)
        return painter_->displayText(definition.objects[label], 1);
    return def.name;
}

QString DataWindowAccessible::cellText(int row, int column) const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    for (const DrawObject& object : definition.objects) {
        if (object.kind == DrawObject::Kind::Column && object.band == u"detail" &&
            definition.columnIndex(
                object.properties.value(QStringLiteral("column"), object.name)) == column)
            return painter_->displayText(object, row);
    }
    return {};
}

int DataWindowAccessible::childCount() const {
    return rowCount() * columnCount();
}

QAccessibleInterface* DataWindowAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int DataWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::Cell)
        return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

QAccessibleInterface* DataWindowAccessible::caption() const {
    return nullptr;
}

QAccessibleInterface* DataWindowAccessible::summary() const {
    return nullptr;
}

QAccessibleInterface* DataWindowAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const qint64 key = qint64(row) << 16 | column;
    auto found = cells_.find(key);
    if (found == cells_.end())
        found = cells_.insert(key, QAccessible::registerAccessibleInterface(
                                       new DataWindowCellAccessible(control(), row, column)));
    return QAccessible::accessibleInterface(*found);
}

int DataWindowAccessible::columnCount() const {
    return static_cast<int>(shownColumns().size());
}

int DataWindowAccessible::rowCount() const {
    return control()->rowCount();
}

QString DataWindowAccessible::columnDescription(int column) const {
    const int number = shownColumns().value(column, 0);
    return number > 0 ? heading(number) : QString();
}

QString DataWindowAccessible::rowDescription(int row) const {
    return QString::number(row + 1);
}

int DataWindowAccessible::selectedCellCount() const {
    return selectedRowCount() * columnCount();
}

int DataWindowAccessible::selectedColumnCount() const {
    return 0;
}

int DataWindowAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

QList<QAccessibleInterface*> DataWindowAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells.append(cellAt(row, column));
    }
    return cells;
}

QList<int> DataWindowAccessible::selectedColumns() const {
    return {};
}

QList<int> DataWindowAccessible::selectedRows() const {
    QList<int> rows;
    const DataWindow& dw = control()->dataWindow();
    for (int row = dw.getSelectedRow(0); row > 0; row = dw.getSelectedRow(row))
        rows.append(row - 1);
    return rows;
}

bool DataWindowAccessible::isColumnSelected(int column) const {
    return false;
}

bool DataWindowAccessible::isRowSelected(int row) const {
    return control()->dataWindow().isSelected(row + 1);
}

bool DataWindowAccessible::selectRow(int row) {
    return control()->selectRow(row + 1, true) == 1;
}

bool DataWindowAccessible::selectColumn(int column) {
    return false;
}

bool DataWindowAccessible::unselectRow(int row) {
    return control()->selectRow(row + 1, false) == 1;
}

bool DataWindowAccessible::unselectColumn(int column) {
    return false;
}

void DataWindowAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {}

}  // namespace platform

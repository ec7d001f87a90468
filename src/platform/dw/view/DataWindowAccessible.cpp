#include "platform/dw/view/DataWindowAccessible.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/view/DataWindowCellAccessible.h"
#include "platform/dw/view/DataWindowControl.h"

namespace platform {

namespace {

// A label as said: without the colon that ends it on screen.
QString labelText(const QString& shown) {
    static const QRegularExpression colon(QStringLiteral("[\\s:：]+$"));
    return QString(shown).remove(colon).simplified();
}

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
// bottom; a grid or tabular list left to right. Columns beyond the control's right edge that no
// scroll bar reaches are not shown.
QList<int> DataWindowAccessible::shownColumns() const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const bool form = definition.style == u"freeform";
    const bool scrolls = control()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int reach = control()->viewport()->width();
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
        if ((!scrolls && r.left() >= reach) || isDecoration(column))
            continue;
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

// A list's column without a heading that takes no input only colours its line.
bool DataWindowAccessible::isDecoration(int column) const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const ColumnDefinition& def = definition.columns[column - 1];
    return definition.style != u"freeform" && def.tabOrder == 0 && def.heading.isEmpty() &&
           heading(column) == def.name;
}

// What a sighted user reads for the column: its heading text, else the text standing over it in
// the header (a grid's or report's heading) or to its left on its line (a form's label), else
// the definition's heading; its name only where nothing names it.
QString DataWindowAccessible::heading(int column) const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const ColumnDefinition& def = definition.columns[column - 1];
    const int label = definition.objectIndex(def.name + QStringLiteral("_t"));
    if (label >= 0 && painter_->isVisible(definition.objects[label], 1)) {
        const QString text = labelText(painter_->displayText(definition.objects[label], 1));
        if (!text.isEmpty())
            return text;
    }
    const QString placed = placedLabel(column);
    if (!placed.isEmpty())
        return placed;
    return def.heading.isEmpty() ? def.name : def.heading;
}

QString DataWindowAccessible::placedLabel(int column) const {
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    const DrawObject* item = nullptr;
    for (const DrawObject& object : definition.objects)
        if (object.kind == DrawObject::Kind::Column && object.band == u"detail" &&
            definition.columnIndex(
                object.properties.value(QStringLiteral("column"), object.name)) == column)
            item = &object;
    if (!item)
        return {};
    const QRectF at = painter_->rect(*item);
    QString left, over;
    qreal leftGap = 1e9, overY = -1;
    for (const DrawObject& object : definition.objects) {
        if (object.kind != DrawObject::Kind::Text || !painter_->isVisible(object, 1))
            continue;
        const QString text = labelText(painter_->displayText(object, 1));
        const QRectF r = painter_->rect(object);
        if (text.isEmpty())
            continue;
        if (object.band == item->band && r.top() < at.bottom() && at.top() < r.bottom() &&
            r.right() <= at.left() + 4 && at.left() - r.right() < leftGap) {
            leftGap = at.left() - r.right();
            left = text;
        } else if (object.band.startsWith(u"header") && r.left() < at.right() &&
                   at.left() < r.right() && r.top() > overY) {
            overY = r.top();
            over = text;
        }
    }
    return left.isEmpty() ? over : left;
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

// Said as the label beside it; else as the title its header shows, else as its window.
QString DataWindowAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    const DataWindowDefinition& definition = control()->dataWindow().definition();
    QString title;
    qreal top = 1e9;
    for (const DrawObject& object : definition.objects) {
        if (object.kind != DrawObject::Kind::Text || object.band != u"header" ||
            object.name.endsWith(u"_t") || !painter_->isVisible(object, 1))
            continue;
        const QString text = painter_->displayText(object, 1).simplified();
        const bool words =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (words && painter_->rect(object).top() < top) {
            top = painter_->rect(object).top();
            title = text;
        }
    }
    if (!title.isEmpty())
        return title;
    const QWidget* window = widget();
    while (window->parentWidget() && !window->isWindow() && !window->inherits("platform::Window"))
        window = window->parentWidget();
    return window->windowTitle();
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

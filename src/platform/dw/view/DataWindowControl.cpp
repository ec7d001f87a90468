#include "platform/dw/view/DataWindowControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/ObjectStyle.h"
#include "platform/dw/print/PrintJob.h"
#include "platform/dw/view/CellEditor.h"
#include "platform/dw/view/ColumnResizer.h"
#include "platform/dw/view/DataWindowAccessible.h"
#include "platform/dw/view/DropDownData.h"
#include "platform/dw/view/PreviewPane.h"
#include "platform/dw/view/ScreenLayout.h"
#include "platform/dw/view/ScreenPainter.h"
#include "platform/dw/view/TabNeighbour.h"

namespace platform {

namespace {

bool isYes(const QString& value) {
    const QString v = value.trimmed().toLower();
    return v == u"yes" || v == u"1" || v == u"true";
}

// Hands the events it watches to a function; true from it ends their delivery.
class EventHook : public QObject {
  public:
    explicit EventHook(std::function<bool(QObject*, QEvent*)> hook) : hook_(std::move(hook)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

  private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

}  // namespace

struct DataWindowControl::Private {
    explicit Private(DataWindowControl& owner)
        : q(owner),
          painter(dw),
          layout(dw, painter),
          screen(dw, painter, layout),
          preview(dw),
          resizer(dw, painter) {}

    DataWindowControl& q;
    DataWindow dw;
    ObjectPainter painter;
    ScreenLayout layout;
    ScreenPainter screen;
    PreviewPane preview;
    ColumnResizer resizer;
    DropDownData dropDowns;
    QString shownObject;
    Transaction* transaction = nullptr;
    std::unique_ptr<CellEditor> editor;
    int editorRow = 0;
    int editorColumn = 0;
    RowFocusIndicator indicator = RowFocusIndicator::Off;
    int clickedRow = 0;
    int clickedColumn = 0;
    bool previewing = false;
    bool editMovesOn = false;
    // Set while a pending edit is being taken in, whose messages may move the focus.
    bool accepting = false;
    // Set while the editor is shown or hidden: hiding the focused editor asks for the next
    // control as Tab does, and the focus is to stay with it.
    bool placing = false;
    // The window's keys while the focus is in the control.
    EventHook keys{[this](QObject* watched, QEvent* event) { return ctrlTab(watched, event); }};
    // Off while a script changes many rows (setRedraw(false)): nothing is laid out or drawn.
    bool redraw = true;

    const DataWindowDefinition& definition() const { return dw.definition(); }
    QPoint scroll() const {
        return {q.horizontalScrollBar()->value(), q.verticalScrollBar()->value()};
    }
    int bodyHeight() const {
        return std::max(0, q.viewport()->height() - layout.headerHeight() - layout.footerHeight());
    }

    void connectEngine() {
        dw.itemChanged = [this](int row, int column, const QString& data) {
            const int answer = q.itemChanged ? q.itemChanged(row, column, data) : 0;
            editMovesOn = answer == 2;
            return answer;
        };
        dw.itemError = [this](const ItemErrorEvent& event) {
            const int answer = q.itemError ? q.itemError(event) : 0;
            editMovesOn = answer == 3;
            return answer;
        };
        dw.dbError = [this](const DbErrorEvent& event) { return q.dbError ? q.dbError(event) : 0; };
        connect(&dw, &DataWindow::rowsReset, &q, [this] { rowsChanged(); });
        connect(&dw, &DataWindow::rowInserted, &q, [this] { rowsChanged(); });
        connect(&dw, &DataWindow::rowDeleted, &q, [this] { rowsChanged(); });
        connect(&dw, &DataWindow::itemValueChanged, &q,
                [this](int row, int column) { valueChanged(row, column); });
        connect(&dw, &DataWindow::propertyChanged, &q, [this] { propertiesChanged(); });
        connect(&dw, &DataWindow::selectionChanged, &q, [this] { q.viewport()->update(); });
        connect(&dw, &DataWindow::currentRowChanged, &q, [this](int row) { rowChanged(row); });
        connect(&dw, &DataWindow::retrieveEnd, &q, [this](int rows) { retrieved(rows); });
    }

    void objectChanged() {
        shownObject = dw.dataObject();
        dropEditor();
        dropDowns.reset(definition());
        previewing = isYes(dw.getProperty(QStringLiteral("DataWindow.Print.Preview")));
    }

    void rowsChanged() {
        if (dw.dataObject() != shownObject)
            objectChanged();
        relayout();
    }

    void relayout() {
        if (!redraw)
            return;
        layout.rebuild();
        updateScrollBars();
        showEditor();
        q.viewport()->update();
    }

    void valueChanged(int row, int column) {
        if (!redraw)
            return;
        if (!definition().groups.isEmpty())
            layout.rebuild();
        if (editor && row == editorRow && column == editorColumn)
            editor->show(dw.getItem(row, column));
        q.viewport()->update();
    }

    void propertiesChanged() {
        const bool wasPreviewing = previewing;
        previewing = isYes(dw.getProperty(QStringLiteral("DataWindow.Print.Preview")));
        if (previewing != wasPreviewing) {
            q.horizontalScrollBar()->setValue(0);
            q.verticalScrollBar()->setValue(0);
        }
        relayout();
    }

    void rowChanged(int row) {
        if (redraw)
            showEditor();
        q.viewport()->update();
        if (q.rowFocusChanged)
            q.rowFocusChanged(row);
    }

    // Lists retrieved after the current item's editor was made reach it by a new editor.
    void retrieveDropDowns() {
        if (!transaction || !dropDowns.retrieve(*transaction) || !editor)
            return;
        dropEditor();
        showEditor();
    }

    void retrieved(int rows) {
        retrieveDropDowns();
        if (q.retrieveEnd)
            q.retrieveEnd(rows);
    }

    void updateScrollBars() {
        const QSize view = q.viewport()->size();
        const QSize content =
            previewing ? preview.contentSize() : QSize(layout.width(), layout.bodyHeight());
        const int visibleHeight = previewing ? view.height() : bodyHeight();
        QScrollBar* vertical = q.verticalScrollBar();
        vertical->setRange(0, std::max(0, content.height() - visibleHeight));
        vertical->setPageStep(std::max(1, visibleHeight));
        vertical->setSingleStep(previewing ? 20 : layout.lineHeight());
        QScrollBar* horizontal = q.horizontalScrollBar();
        horizontal->setRange(0, std::max(0, content.width() - view.width()));
        horizontal->setPageStep(std::max(1, view.width()));
        horizontal->setSingleStep(16);
    }

    ScreenLayout::Hit hitTest(QPoint point) const {
        return layout.hitAt(point, scroll(), q.viewport()->height());
    }

    bool isEditable(int row, int column) const {
        if (previewing || row < 1 || row > dw.rowCount() || column < 1 ||
            column > definition().columns.size())
            return false;
        const ColumnDefinition& def = definition().columns[column - 1];
        if (def.tabOrder <= 0 || def.edit.displayOnly)
            return false;
        const int object = layout.columnObject(column);
        if (object < 0 || !painter.isVisible(definition().objects[object], row))
            return false;
        const QVariant protect = dw.propertyValue(def.name + QStringLiteral(".Protect"), row);
        return protect.toString().trimmed() != u"1";
    }

    // Columns that take input, in tab order.
    QList<int> tabColumns(int row) const {
        QList<int> columns;
        for (int c = 1; c <= definition().columns.size(); ++c) {
            if (isEditable(row, c))
                columns.append(c);
        }
        std::stable_sort(columns.begin(), columns.end(), [this](int a, int b) {
            return definition().columns[a - 1].tabOrder < definition().columns[b - 1].tabOrder;
        });
        return columns;
    }

    QRect itemRect(int row, int column) const {
        const int object = layout.columnObject(column);
        const int top = layout.rowTop(row);
        if (object < 0 || top < 0 || previewing)
            return {};
        const QRectF r = painter.rect(definition().objects[object]);
        return r.toAlignedRect().translated(-scroll().x(),
                                            layout.headerHeight() + top - scroll().y());
    }

    void showEditor() {
        const int row = dw.getRow();
        const int column = dw.getColumn();
        if (!isEditable(row, column)) {
            dropEditor();
            return;
        }
        if (!editor || row != editorRow || column != editorColumn) {
            makeEditor(row, column);
            editor->show(dw.getItem(row, column));
        }
        placeEditor();
    }

    // The focus stays in the control while its editor goes.
    void dropEditor() {
        const std::unique_ptr<CellEditor> old = std::move(editor);
        if (old &&
            (old->widget()->hasFocus() || old->widget()->isAncestorOf(QApplication::focusWidget())))
            q.setFocus();
    }

    void makeEditor(int row, int column) {
        dropEditor();
        editor =
            std::make_unique<CellEditor>(definition().columns[column - 1],
                                         dropDowns.choices(definition(), column), q.viewport());
        editorRow = row;
        editorColumn = column;
        // Said by its column's heading, as the table's cells are.
        if (auto* table =
                static_cast<DataWindowAccessible*>(QAccessible::queryAccessibleInterface(&q)))
            editor->widget()->setAccessibleName(table->heading(column));
        // The editor types in the font and alignment its column is drawn in.
        const ObjectStyle style =
            ObjectStyle::of(definition(), definition().objects[layout.columnObject(column)]);
        editor->widget()->setFont(style.font);
        editor->setAlignment(style.alignment | Qt::AlignVCenter);
        connect(editor.get(), &CellEditor::edited, &q,
                [this](const QString& text) { dw.setText(text); });
        connect(editor.get(), &CellEditor::chosen, &q, [this] { acceptPending(); });
        watch(editor->widget());
        if (q.hasFocus() || q.isAncestorOf(QApplication::focusWidget()))
            editor->widget()->setFocus();
    }

    // Presses on the editor count as presses on its item.
    void watch(QWidget* widget) {
        widget->installEventFilter(&q);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(&q);
    }

    // Whether the window's focus is in the control, also while another window is active.
    bool focusInside() const {
        const QWidget* focus = q.window()->focusWidget();
        return focus && (focus == &q || q.isAncestorOf(focus));
    }

    // The editor stands over its item only while the control has the focus; else the item is
    // drawn as the other items are, in its display format.
    void placeEditor(bool focusing = false) {
        const QRect r = itemRect(editorRow, editorColumn);
        const QRect body(0, layout.headerHeight(), q.viewport()->width(), bodyHeight());
        QWidget* widget = editor->widget();
        widget->setGeometry(r);
        const QScopedValueRollback<bool> guard(placing, true);
        widget->setVisible(!r.isEmpty() && body.intersects(r) && (focusing || focusInside()));
    }

    void focusEditor() {
        if (!editor)
            return;
        placeEditor(true);
        editor->widget()->setFocus();
    }

    // Takes the pending edit into its item; false when it was refused and the focus is to stay.
    bool acceptPending() {
        const QScopedValueRollback<bool> guard(accepting, true);
        editMovesOn = false;
        if (dw.acceptText() == 1 || editMovesOn)
            return true;
        focusEditor();
        return false;
    }

    bool discardPending() {
        if (!dw.discardText())
            return false;
        if (editor)
            editor->show(dw.getItem(editorRow, editorColumn));
        return true;
    }

    // Leaving the control for another control of its window takes the pending edit in. The focus
    // going to a message box (of an item error, say) or another window does not.
    void focusMoved(QWidget* old, QWidget* now) {
        const bool wasInside = old && (old == &q || q.isAncestorOf(old));
        const bool isInside = now && (now == &q || q.isAncestorOf(now));
        if (wasInside && !isInside && now && now->window() == q.window() && !accepting)
            acceptPending();
        if (wasInside == isInside)
            return;
        if (editor)
            placeEditor();
        // Ctrl+Tab is the frame's key for the next sheet unless the control, listening first,
        // takes it while it has the focus.
        if (isInside)
            qApp->installEventFilter(&keys);
        else
            qApp->removeEventFilter(&keys);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab leave the control at once, wherever the focus is in its rows.
    bool ctrlTab(QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            !(key->modifiers() & Qt::ControlModifier) || (widget != &q && !q.isAncestorOf(widget)))
            return false;
        leave(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }

    // Moves the focus to `row` and `column` (0 keeps the column) as the operator does.
    bool moveFocus(int row, int column) {
        const int current = dw.getRow();
        const int target = column > 0 ? column : dw.getColumn();
        if (row == current && target == dw.getColumn())
            return true;
        if (!acceptPending())
            return false;
        if (row != current) {
            if (q.rowFocusChanging && q.rowFocusChanging(current, row) != 0)
                return false;
            dw.setRow(row);
        }
        const bool columnMoved = target > 0 && target != dw.getColumn();
        if (columnMoved)
            dw.setColumn(target);
        showEditor();
        if (q.itemFocusChanged)
            q.itemFocusChanged(dw.getRow(), dw.getColumn());
        return true;
    }

    void ensureVisible(int row) {
        const int top = layout.rowTop(row);
        if (top < 0)
            return;
        QScrollBar* vertical = q.verticalScrollBar();
        const int height = bodyHeight();
        const int bottom = layout.rowBottom(row);
        if (top < vertical->value())
            vertical->setValue(top);
        else if (bottom > vertical->value() + height)
            vertical->setValue(bottom - height);
    }

    // Whether any column can take input: a list without one is passed over by Tab.
    bool anyColumnTakesInput() const {
        if (previewing || dw.rowCount() == 0)
            return false;
        const QList<ColumnDefinition>& columns = definition().columns;
        for (int c = 1; c <= columns.size(); ++c) {
            if (columns[c - 1].tabOrder > 0 && !columns[c - 1].edit.displayOnly &&
                layout.columnObject(c) >= 0)
                return true;
        }
        return false;
    }

    enum class TabResult { Moved, Refused, PastTheEnd };

    // Tab order: the next (or previous) column that takes input, then the next row's first.
    TabResult tab(bool forward) {
        const int row = dw.getRow();
        const QList<int> columns = tabColumns(row);
        const int at = columns.indexOf(dw.getColumn());
        const int next = at + (forward ? 1 : -1);
        int target = 0;
        if (at < 0 && !columns.isEmpty())
            target = forward ? columns.first() : columns.last();
        else if (at >= 0 && next >= 0 && next < columns.size())
            target = columns[next];
        if (target > 0)
            return moveFocus(row, target) ? TabResult::Moved : TabResult::Refused;
        const int nextRow = row + (forward ? 1 : -1);
        if (nextRow < 1 || nextRow > dw.rowCount())
            return TabResult::PastTheEnd;
        const QList<int> nextColumns = tabColumns(nextRow);
        const int column =
            nextColumns.isEmpty() ? 0 : (forward ? nextColumns.first() : nextColumns.last());
        if (!moveFocus(nextRow, column))
            return TabResult::Refused;
        ensureVisible(nextRow);
        return TabResult::Moved;
    }

    // Tab from the control before starts at the first item that takes input, Shift+Tab from the
    // one after at the last, wherever the current item was left.
    void enter(bool forward) {
        const int row = forward ? 1 : dw.rowCount();
        const QList<int> columns = anyColumnTakesInput() ? tabColumns(row) : QList<int>();
        if (!columns.isEmpty() && moveFocus(row, forward ? columns.first() : columns.last()))
            ensureVisible(row);
    }

    // Moves the focus to the window's next (or previous) control; the pending edit is taken in
    // as the focus leaves.
    void leave(bool forward) {
        if (QWidget* neighbour = tabNeighbour(&q, forward))
            neighbour->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    // A press on the viewport, or on the editor (`onEditor`), which handles it itself.
    void press(QPoint point, Qt::MouseButton button, bool twice, bool onEditor) {
        const ScreenLayout::Hit hit = hitTest(point);
        const QPoint at = point + q.viewport()->pos();
        const QString dwo = layout.objectName(hit);
        if (button == Qt::RightButton) {
            if (q.rButtonDown)
                q.rButtonDown(at.x(), at.y(), hit.row, dwo);
            return;
        }
        if (button != Qt::LeftButton)
            return;
        if (twice) {
            if (q.doubleClicked)
                q.doubleClicked(at.x(), at.y(), hit.row, dwo);
            return;
        }
        clickedRow = hit.row;
        clickedColumn = hit.column;
        if (q.clicked && q.clicked(at.x(), at.y(), hit.row, dwo) == 1)
            return;
        if (hit.object >= 0 && definition().objects[hit.object].kind == DrawObject::Kind::Button)
            pressButton(definition().objects[hit.object]);
        else if (hit.row > 0 && hit.band == u"detail")
            pressItem(hit, point, onEditor);
    }

    // The press that makes a check box or radio button item current also acts on it, so one
    // click toggles or picks.
    void pressItem(const ScreenLayout::Hit& hit, QPoint point, bool onEditor) {
        const bool editable = isEditable(hit.row, hit.column);
        if (moveFocus(hit.row, editable ? hit.column : 0) && editable && !onEditor && editor)
            editor->pressAt(point - itemRect(hit.row, hit.column).topLeft());
    }

    // The run-time's page buttons (action 4 next, 5 prior, 6 first, 7 last) scroll the rows by
    // a screen.
    void pressButton(const DrawObject& button) {
        QScrollBar* vertical = q.verticalScrollBar();
        switch (button.properties.value(QStringLiteral("action"), {}).trimmed().toInt()) {
            case 4:
                vertical->setValue(vertical->value() + vertical->pageStep());
                break;
            case 5:
                vertical->setValue(vertical->value() - vertical->pageStep());
                break;
            case 6:
                vertical->setValue(0);
                break;
            case 7:
                vertical->setValue(vertical->maximum());
                break;
            default:
                break;
        }
    }

    // The grid heading whose right edge is at `point`; -1 for none.
    int headingEdgeAt(QPoint point) const {
        if (point.y() >= layout.headerHeight())
            return -1;
        return resizer.headingAt(point.x() + scroll().x());
    }

    bool keyMove(QKeyEvent* event) {
        const int row = dw.getRow();
        const int page = std::max(1, bodyHeight() / layout.lineHeight());
        int target = 0;
        switch (event->key()) {
            case Qt::Key_Up:
                target = row - 1;
                break;
            case Qt::Key_Down:
                target = row + 1;
                break;
            case Qt::Key_PageUp:
                target = row - page;
                break;
            case Qt::Key_PageDown:
                target = row + page;
                break;
            // Ctrl+Home and Ctrl+End go to the first and the last row, from an edit as well.
            case Qt::Key_Home:
            case Qt::Key_End:
                if (!(event->modifiers() & Qt::ControlModifier))
                    return false;
                target = event->key() == Qt::Key_Home ? 1 : dw.rowCount();
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                acceptPending();
                return true;
            // Escape takes back what is being typed; with nothing typed it is the window's key.
            case Qt::Key_Escape:
                return discardPending();
            default:
                return false;
        }
        if (dw.rowCount() > 0 && moveFocus(std::clamp(target, 1, dw.rowCount()), 0))
            ensureVisible(dw.getRow());
        if (event->key() == Qt::Key_End && dw.getRow() == dw.rowCount())
            showEnd();
        return true;
    }

    // In the preview Ctrl+Home and Ctrl+End go to the top of the first and the end of the last
    // page; the scroll area moves by the other keys.
    bool previewKeyMove(QKeyEvent* event) {
        const bool home = event->key() == Qt::Key_Home;
        if ((!home && event->key() != Qt::Key_End) || !(event->modifiers() & Qt::ControlModifier))
            return false;
        QScrollBar* vertical = q.verticalScrollBar();
        vertical->setValue(home ? vertical->minimum() : vertical->maximum());
        return true;
    }

    // Scrolls on to the summary after the last row, as long as that row's top stays in view.
    void showEnd() {
        QScrollBar* vertical = q.verticalScrollBar();
        const int top = layout.rowTop(dw.rowCount());
        if (top >= 0)
            vertical->setValue(std::max(vertical->value(), std::min(vertical->maximum(), top)));
    }
};

DataWindowControl::DataWindowControl(QWidget* parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>(*this)) {
    installDataWindowAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->connectEngine();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { d->focusMoved(old, now); });
    d->relayout();
}

DataWindowControl::DataWindowControl(const QString& name, QWidget* parent)
    : DataWindowControl(parent) {
    // For automation; the name said is the label beside the control.
    setObjectName(name);
    setAccessibleDescription(name);
}

DataWindowControl::~DataWindowControl() {
    if (qApp)
        disconnect(qApp, nullptr, this, nullptr);
    d->editor.reset();
}

DataWindow& DataWindowControl::dataWindow() {
    return d->dw;
}

const DataWindow& DataWindowControl::dataWindow() const {
    return d->dw;
}

QString DataWindowControl::dataObject() const {
    return d->dw.dataObject();
}

int DataWindowControl::setDataObject(const QString& name) {
    return d->dw.setDataObject(name);
}

int DataWindowControl::setTransObject(Transaction& transaction) {
    d->transaction = &transaction;
    return d->dw.setTransObject(transaction);
}

// The lists come first, so the editor of the row that becomes current offers their rows.
int DataWindowControl::retrieve(const QVariantList& arguments) {
    d->retrieveDropDowns();
    return d->dw.retrieve(arguments);
}

int DataWindowControl::update(bool accept) {
    return d->dw.update(accept);
}

int DataWindowControl::insertRow(int row) {
    return d->dw.insertRow(row);
}

int DataWindowControl::deleteRow(int row) {
    return d->dw.deleteRow(row);
}

int DataWindowControl::reset() {
    return d->dw.reset();
}

int DataWindowControl::rowCount() const {
    return d->dw.rowCount();
}

int DataWindowControl::deletedCount() const {
    return d->dw.deletedCount();
}

int DataWindowControl::modifiedCount() const {
    return d->dw.modifiedCount();
}

QVariant DataWindowControl::getItem(int row, int column, DwBuffer buffer, bool original) const {
    return d->dw.getItem(row, column, buffer, original);
}

QVariant DataWindowControl::getItem(int row, const QString& column, DwBuffer buffer,
                                    bool original) const {
    return d->dw.getItem(row, column, buffer, original);
}

QString DataWindowControl::getItemString(int row, int column, DwBuffer buffer,
                                         bool original) const {
    return d->dw.getItemString(row, column, buffer, original);
}

QString DataWindowControl::getItemString(int row, const QString& column, DwBuffer buffer,
                                         bool original) const {
    return d->dw.getItemString(row, column, buffer, original);
}

double DataWindowControl::getItemNumber(int row, const QString& column, DwBuffer buffer,
                                        bool original) const {
    return d->dw.getItemNumber(row, column, buffer, original);
}

Decimal DataWindowControl::getItemDecimal(int row, const QString& column, DwBuffer buffer,
                                          bool original) const {
    return d->dw.getItemDecimal(row, column, buffer, original);
}

int DataWindowControl::setItem(int row, int column, const QVariant& value) {
    return d->dw.setItem(row, column, value);
}

int DataWindowControl::setItem(int row, const QString& column, const QVariant& value) {
    return d->dw.setItem(row, column, value);
}

int DataWindowControl::setFilter(const QString& expression) {
    return d->dw.setFilter(expression);
}

int DataWindowControl::filter() {
    return d->dw.filter();
}

int DataWindowControl::setSort(const QString& sort) {
    return d->dw.setSort(sort);
}

int DataWindowControl::sort() {
    return d->dw.sort();
}

int DataWindowControl::getRow() const {
    return d->dw.getRow();
}

int DataWindowControl::setRow(int row) {
    if (row < 1 || row > rowCount())
        return -1;
    return d->moveFocus(row, 0) ? 1 : -1;
}

int DataWindowControl::setColumn(int column) {
    if (column < 1 || column > d->definition().columns.size())
        return -1;
    if (d->dw.getRow() < 1) {
        d->dw.setColumn(column);
        return 1;
    }
    return d->moveFocus(d->dw.getRow(), column) ? 1 : -1;
}

int DataWindowControl::setColumn(const QString& column) {
    return setColumn(d->dw.columnIndex(column));
}

int DataWindowControl::scrollToRow(int row) {
    if (rowCount() == 0)
        return -1;
    const int target = std::clamp(row, 1, rowCount());
    if (!d->moveFocus(target, 0))
        return -1;
    d->ensureVisible(target);
    return 1;
}

int DataWindowControl::getClickedRow() const {
    return d->clickedRow;
}

int DataWindowControl::getClickedColumn() const {
    return d->clickedColumn;
}

int DataWindowControl::setText(const QString& text) {
    const int result = d->dw.setText(text);
    if (result == 1 && d->editor)
        d->editor->show(text);
    return result;
}

int DataWindowControl::acceptText() {
    return d->dw.acceptText();
}

int DataWindowControl::selectRow(int row, bool select) {
    return d->dw.selectRow(row, select);
}

void DataWindowControl::setRowFocusIndicator(RowFocusIndicator indicator) {
    d->indicator = indicator;
    viewport()->update();
}

RowFocusIndicator DataWindowControl::rowFocusIndicator() const {
    return d->indicator;
}

int DataWindowControl::setTabOrder(const QString& column, int order) {
    const int number = d->dw.columnIndex(column);
    if (number == 0)
        return -1;
    const int previous = d->definition().columns[number - 1].tabOrder;
    d->dw.setProperty(column + QStringLiteral(".TabSequence"), QString::number(order));
    return previous;
}

int DataWindowControl::setRedraw(bool redraw) {
    d->redraw = redraw;
    viewport()->setUpdatesEnabled(redraw);
    d->relayout();
    return 1;
}

QString DataWindowControl::describe(const QString& request) const {
    return d->dw.describe(request);
}

QString DataWindowControl::modify(const QString& request) {
    return d->dw.modify(request);
}

int DataWindowControl::print(const QString& number) {
    if (d->dw.acceptText() != 1)
        return -1;
    QString title;
    for (const QWidget* widget = parentWidget(); widget && title.isEmpty();
         widget = widget->parentWidget())
        title = widget->windowTitle();
    return PrintJob(d->dw, (title + u' ' + number.trimmed()).trimmed()).print();
}

int DataWindowControl::firstVisibleRow() const {
    return d->screen.firstVisibleRow(verticalScrollBar()->value());
}

QRect DataWindowControl::itemRect(int row, const QString& column) const {
    return d->itemRect(row, d->dw.columnIndex(column));
}

bool DataWindowControl::takesInput(int row, const QString& column) const {
    return d->isEditable(row, d->dw.columnIndex(column));
}

QWidget* DataWindowControl::editor() const {
    return d->editor ? d->editor->widget() : nullptr;
}

void DataWindowControl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (d->previewing) {
        d->preview.paint(painter, viewport()->size(), d->scroll());
        return;
    }
    d->screen.paint(painter, {viewport()->size(), d->scroll(), d->indicator});
}

void DataWindowControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    d->updateScrollBars();
    if (d->editor)
        d->placeEditor();
}

void DataWindowControl::scrollContentsBy(int dx, int dy) {
    if (d->editor)
        d->placeEditor();
    viewport()->update();
}

void DataWindowControl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (d->previewing)
        return;
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int heading = d->headingEdgeAt(point);
        if (heading >= 0) {
            d->resizer.begin(heading, point.x());
            return;
        }
    }
    d->press(point, event->button(), false, false);
    d->focusEditor();
}

void DataWindowControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool onEdge = d->resizer.isActive() || d->headingEdgeAt(point) >= 0;
    viewport()->setCursor(onEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void DataWindowControl::mouseReleaseEvent(QMouseEvent* event) {
    if (d->resizer.isActive())
        d->resizer.finish(event->position().toPoint().x());
}

void DataWindowControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (d->previewing)
        return;
    d->press(event->position().toPoint(), event->button(), true, false);
}

void DataWindowControl::keyPressEvent(QKeyEvent* event) {
    if (d->previewing ? d->previewKeyMove(event) : d->keyMove(event))
        return;
    QAbstractScrollArea::keyPressEvent(event);
}

void DataWindowControl::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        d->enter(event->reason() == Qt::TabFocusReason);
    d->focusEditor();
}

// Tab moves through the items that take input, row after row, and past the last (or before the
// first) on to the window's next (previous) control; a list that takes no input passes it on.
bool DataWindowControl::focusNextPrevChild(bool next) {
    if (d->placing)
        return true;
    if (!d->anyColumnTakesInput() || d->tab(next) == Private::TabResult::PastTheEnd)
        d->leave(next);
    return true;
}

// The control also watches its scroll bars, which lie outside the viewport: only presses on the
// editor are presses on its item.
bool DataWindowControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && d->editor &&
        watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* editor = d->editor->widget();
        if (widget == editor || editor->isAncestorOf(widget)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint point = widget->mapTo(viewport(), mouse->position().toPoint());
            d->press(point, mouse->button(), type == QEvent::MouseButtonDblClick, true);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace platform

#include "platform/dw/DataWindow.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>

#include "platform/db/Transaction.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/dw/Expression.h"
#include "platform/dw/ExpressionValue.h"
#include "platform/dw/PropertyTree.h"
#include "platform/dw/RowBuffers.h"
#include "platform/dw/RowConformer.h"
#include "platform/dw/RowContext.h"
#include "platform/dw/SelectStatement.h"
#include "platform/dw/SortCriteria.h"
#include "platform/dw/TextCheck.h"
#include "platform/dw/UpdateWriter.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

const QString dbErrorTitle = QStringLiteral("数据库错误");
const QString itemErrorTitle = QStringLiteral("提示");

QString columnCountMismatch(int selected, int defined) {
    return QStringLiteral("检索的列数 (%1) 与数据窗口定义的列数 (%2) 不符")
        .arg(selected)
        .arg(defined);
}

}  // namespace

struct DataWindow::Private {
    explicit Private(DataWindow& owner) : q(owner) {}

    DataWindow& q;
    DataWindowDefinition definition;
    // The definition's SELECT in the form Transaction binds, made once per definition.
    std::optional<SelectStatement> select;
    RowBuffers rows;
    std::unique_ptr<RowContext> context;
    Transaction* transaction = nullptr;
    std::shared_ptr<void> transactionListener;
    QString filterText;
    QString sortText;
    int currentRow = 0;
    int currentColumn = 0;
    QString editText;
    bool editPending = false;
    // The checked edit whose itemchanged is running: acceptText inside the handler takes it into
    // the item without raising itemchanged again.
    struct Accepting {
        int row;
        int column;
        QVariant value;
    };
    std::optional<Accepting> accepting;
    std::function<int(int)> pageOf;
    std::function<int()> pageCount;
    mutable QHash<QString, Expression> propertyExpressions;

    void useDefinition(const DataWindowDefinition& next) {
        definition = next;
        PropertyTree::addDefaults(definition);
        QStringList names;
        for (const auto& argument : definition.arguments)
            names.append(argument.name);
        select.emplace(definition.select, names);
        rows.clear();
        filterText = definition.filter;
        sortText = definition.sort;
        currentRow = 0;
        currentColumn = firstEditableColumn();
        editPending = false;
        propertyExpressions.clear();
        makeContext();
        emit q.rowsReset();
    }

    void makeContext() {
        context = std::make_unique<RowContext>(definition, rows.primary, rows.version);
        context->pageOf = pageOf;
        context->countPages = pageCount;
        context->describer = [this](const QString& property) { return q.describe(property); };
        context->bindComputes();
        context->setCurrentRow(currentRow);
    }

    int firstEditableColumn() const {
        int best = 0;
        for (int i = 0; i < definition.columns.size(); ++i) {
            const int order = definition.columns[i].tabOrder;
            if (order > 0 && (best == 0 || order < definition.columns[best - 1].tabOrder))
                best = i + 1;
        }
        return best;
    }

    int column(const QString& name) const { return definition.columnIndex(name); }

    bool validColumn(int number) const {
        return number >= 1 && number <= definition.columns.size();
    }

    QVariant item(int row, int column, DwBuffer buffer, bool original) const {
        const Row* found = rows.at(buffer, row);
        if (!found || !validColumn(column))
            return {};
        return original ? found->original(column - 1) : found->value(column - 1);
    }

    void setCurrent(int row) {
        if (row == currentRow)
            return;
        currentRow = row;
        context->setCurrentRow(row);
        editPending = false;
        emit q.currentRowChanged(row);
    }

    void keepCurrentInRange() {
        const int count = static_cast<int>(rows.primary.size());
        if (currentRow > count)
            setCurrent(count);
        else if (currentRow == 0 && count > 0)
            setCurrent(1);
    }

    void listen(Transaction& next) {
        transaction = &next;
        transactionListener = next.onTransactionEnd([this](bool committed) { ended(committed); });
    }

    void ended(bool committed) {
        if (rows.pending.isEmpty())
            return;
        if (committed)
            rows.pending.commit(rows.primary, rows.filtered, rows.deleted);
        else
            rows.pending.rollback(rows.primary, rows.filtered, rows.deleted);
        rows.touch();
    }

    void raise(const DbErrorEvent& event) const {
        const int action = q.dbError ? q.dbError(event) : 0;
        // A damaged database is told once by the transaction, not by every statement.
        if (action == 0 && !(transaction && transaction->errorTold()))
            host().messageBox(dbErrorTitle, event.sqlErrText, Icon::StopSign);
    }

    // 1 when the value is to be taken after all (itemerror answered 2), else -1.
    int refuse(int row, int column, const QString& text, const QString& message) {
        ItemErrorEvent event{row, column, definition.columns[column - 1].name, text, message};
        const int action = q.itemError ? q.itemError(event) : 0;
        if (action == 0)
            host().messageBox(itemErrorTitle, message, Icon::Exclamation);
        if (action == 3)
            editPending = false;
        return action == 2 ? 1 : -1;
    }

    // Runs the SELECT into the primary buffer; false after raising dberror.
    bool fetch(const QVariantList& arguments) {
        QStringList selected;
        const int columns = definition.columns.size();
        RowConformer conformer(definition.columns);
        // A result too narrow for the columns is refused below, before any of its rows is kept.
        const auto load = [&](std::span<const ItemView> items) {
            if (selected.size() >= columns)
                rows.primary.push_back(
                    std::make_unique<Row>(conformer.conform(items), RowStatus::NotModified));
        };
        const int code = transaction->selectEach(
            select->sql(), select->parameters(typedArguments(arguments)), load, &selected);
        if (code != 0) {
            rows.clear();
            raise({transaction->SQLDBCode, transaction->SQLErrText, select->sql(), 0,
                   DwBuffer::Primary});
            return false;
        }
        if (selected.size() < columns) {
            raise({-1, columnCountMismatch(selected.size(), columns), select->sql(), 0,
                   DwBuffer::Primary});
            return false;
        }
        rows.touch();
        return true;
    }

    // The retrieval arguments as their declared types; a value that does not convert is bound
    // as given, so the database reports it.
    QVariantList typedArguments(const QVariantList& arguments) const {
        static const QHash<QString, ColumnType> types = {
            {QStringLiteral("string"), {ColumnType::Kind::Char, 1}},
            {QStringLiteral("number"), {ColumnType::Kind::Number, 0}},
            {QStringLiteral("decimal"), {ColumnType::Kind::Decimal, 6}},
            {QStringLiteral("long"), {ColumnType::Kind::Long, 0}},
            {QStringLiteral("date"), {ColumnType::Kind::Date, 0}},
            {QStringLiteral("datetime"), {ColumnType::Kind::DateTime, 0}},
        };
        QVariantList typed = arguments;
        for (qsizetype i = 0; i < typed.size() && i < definition.arguments.size(); ++i) {
            const ColumnType type = types.value(definition.arguments[i].type);
            typed[i] = type.convert(typed[i]).value_or(typed[i]);
        }
        return typed;
    }

    QVariantList initialValues() const {
        QVariantList values;
        values.reserve(definition.columns.size());
        for (const ColumnDefinition& column : definition.columns)
            values.append(column.initial);
        return values;
    }

    std::optional<Expression> compile(const QString& text) const {
        try {
            return Expression::compile(text, *context);
        } catch (const ExpressionError&) {
            return std::nullopt;
        }
    }

    void applyFilter(const Expression& expression) {
        for (auto& row : rows.filtered)
            rows.primary.push_back(std::move(row));
        rows.filtered.clear();
        rows.touch();
        if (expression.isEmpty())
            return;
        std::vector<char> keep(rows.primary.size());
        for (size_t i = 0; i < keep.size(); ++i)
            keep[i] = expression.isTrue(*context, static_cast<int>(i) + 1) ? 1 : 0;
        RowList shown;
        for (size_t i = 0; i < keep.size(); ++i)
            (keep[i] ? shown : rows.filtered).push_back(std::move(rows.primary[i]));
        rows.primary = std::move(shown);
        rows.touch();
    }

    // True when the primary buffer is already in the order of `criteria`, as far as the stored
    // values tell: rows are often retrieved in the order they are sorted by, and a stable sort
    // would leave every row where it is.
    bool inOrder(const SortCriteria& criteria) const {
        std::vector<std::pair<int, bool>> keys;
        for (const SortCriteria::Key& key : criteria.keys()) {
            const int column = definition.columnIndex(key.expression.text().trimmed());
            if (column < 1)
                return false;
            keys.emplace_back(column - 1, key.descending);
        }
        for (size_t r = 1; r < rows.primary.size(); ++r) {
            const RowValues& before = rows.primary[r - 1]->values;
            const RowValues& now = rows.primary[r]->values;
            int order = 0;
            for (size_t k = 0; k < keys.size() && order == 0; ++k) {
                const std::optional<int> compared = before.compareItem(keys[k].first, now);
                if (!compared)
                    return false;
                order = keys[k].second ? -*compared : *compared;
            }
            if (order > 0)
                return false;
        }
        return true;
    }

    // The sort text bound to the columns; nullopt when it is malformed.
    std::optional<SortCriteria> sortCriteria() const {
        try {
            SortCriteria criteria = SortCriteria::parse(sortText);
            criteria.bind(*context);
            return criteria;
        } catch (const ExpressionError&) {
            return std::nullopt;
        }
    }

    void applySort(const SortCriteria& criteria) {
        if (criteria.isEmpty() || inOrder(criteria))
            return;
        const std::vector<int> order = criteria.sortedRows(*context);
        RowList sorted;
        for (int row : order)
            sorted.push_back(std::move(rows.primary[static_cast<size_t>(row - 1)]));
        rows.primary = std::move(sorted);
        rows.touch();
    }

    std::optional<QString> describeSpecial(const QString& path) const {
        static const QRegularExpression evaluate(
            QStringLiteral("^\\s*evaluate\\s*\\(\\s*(['\"])(.*)\\1\\s*,\\s*(\\d+)\\s*\\)\\s*$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = evaluate.match(path);
        if (match.hasMatch())
            return ExpressionValue::toText(
                q.evaluate(unescape(match.captured(2)), match.captured(3).toInt()));
        const QString p = path.trimmed().toLower();
        if (p == u"datawindow.table.select")
            return definition.select;
        if (p == u"datawindow.table.updatetable")
            return definition.updateTable.isEmpty() ? QStringLiteral("?") : definition.updateTable;
        if (p == u"datawindow.table.filter")
            return filterText.isEmpty() ? QStringLiteral("?") : filterText;
        if (p == u"datawindow.table.sort")
            return sortText.isEmpty() ? QStringLiteral("?") : sortText;
        if (p == u"datawindow.column.count")
            return QString::number(definition.columns.size());
        if (p == u"datawindow.processing")
            return QStringLiteral("0");
        if (p == u"datawindow.printer")
            return host().printerName();
        return std::nullopt;
    }

    static QString unescape(const QString& text) {
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'~' && i + 1 < text.size())
                ++i;
            result += text[i];
        }
        return result;
    }

    void propertiesChanged(const QString& path) {
        propertyExpressions.clear();
        makeContext();
        emit q.propertyChanged(path);
    }
};

DataWindow::DataWindow(QObject* parent) : QObject(parent), d(std::make_unique<Private>(*this)) {
    d->makeContext();
}

DataWindow::DataWindow(const QString& dataObject, QObject* parent) : DataWindow(parent) {
    setDataObject(dataObject);
}

DataWindow::~DataWindow() = default;

QString DataWindow::dataObject() const {
    return d->definition.name;
}

int DataWindow::setDataObject(const QString& name) {
    const std::shared_ptr<const DataWindowDefinition> found = DefinitionRegistry::find(name);
    if (!found)
        return -1;
    d->useDefinition(*found);
    return 1;
}

void DataWindow::setDefinition(const DataWindowDefinition& definition) {
    d->useDefinition(definition);
}

const DataWindowDefinition& DataWindow::definition() const {
    return d->definition;
}

int DataWindow::columnCount() const {
    return d->definition.columns.size();
}

int DataWindow::columnIndex(const QString& name) const {
    return d->column(name);
}

int DataWindow::setTransObject(Transaction& transaction) {
    d->listen(transaction);
    return 1;
}

int DataWindow::retrieve(const QVariantList& arguments) {
    if (!d->transaction || d->definition.select.isEmpty())
        return -1;
    d->rows.clear();
    d->setCurrent(0);
    const bool fetched = d->fetch(arguments);
    if (fetched) {
        if (const std::optional<Expression> expression = d->compile(d->filterText))
            d->applyFilter(*expression);
        if (const std::optional<SortCriteria> criteria = d->sortCriteria())
            d->applySort(*criteria);
        d->setCurrent(rowCount() > 0 ? 1 : 0);
    }
    emit rowsReset();
    if (!fetched)
        return -1;
    emit retrieveEnd(rowCount());
    return rowCount();
}

int DataWindow::update(bool accept) {
    if (accept && acceptText() != 1)
        return -1;
    if (modifiedCount() == 0 && d->rows.deleted.empty())
        return 1;
    if (!d->transaction || d->definition.updateTable.isEmpty()) {
        const QString problem = d->transaction ? QStringLiteral("数据窗口 %1 没有可更新的表")
                                               : QStringLiteral("数据窗口 %1 没有连接事务对象");
        d->raise({-1, problem.arg(d->definition.name), {}, 0, DwBuffer::Primary});
        return -1;
    }
    UpdateWriter writer(d->definition, d->rows, *d->transaction,
                        [this](const DbErrorEvent& event) { d->raise(event); });
    const bool written = writer.run();
    if (d->transaction->AutoCommit)
        d->ended(true);
    d->rows.touch();
    return written ? 1 : -1;
}

int DataWindow::insertRow(int row) {
    const int count = rowCount();
    if (row < 0 || row > count)
        return -1;
    const int position = row == 0 ? count + 1 : row;
    auto inserted = std::make_unique<Row>(d->initialValues(), RowStatus::New);
    d->rows.primary.insert(d->rows.primary.begin() + (position - 1), std::move(inserted));
    d->rows.touch();
    if (d->currentRow >= position)
        d->currentRow += 1;
    emit rowInserted(position);
    d->keepCurrentInRange();
    return position;
}

int DataWindow::appendRows(std::vector<RowValues> rows) {
    const QList<ColumnDefinition>& columns = d->definition.columns;
    QVarLengthArray<bool, 32> hasInitial(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        hasInitial[c] = !columns[c].initial.isNull();
    // A few rows ahead are loaded while one is taken, as a million rows do not stay in cache.
    constexpr size_t ahead = 8;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r + ahead < rows.size())
            __builtin_prefetch(rows[r + ahead].address());
        RowValues& values = rows[r];
        const int count = values.size();
        // Most items are set, so only the null ones are cleared.
        ItemFlags modified(static_cast<size_t>(count), true);
        for (int c = 0; c < count; ++c) {
            if (!values.isNull(c))
                continue;
            modified.set(size_t(c), false);
            if (c < columns.size() && hasInitial[c])
                values.set(c, columns[c].initial);
        }
        auto appended = std::make_unique<Row>(std::move(values), RowStatus::NewModified);
        appended->changes = std::make_unique<Row::Changes>();
        appended->changes->modified = std::move(modified);
        d->rows.primary.push_back(std::move(appended));
    }
    d->rows.touch();
    emit rowsReset();
    d->keepCurrentInRange();
    return int(rows.size());
}

int DataWindow::deleteRow(int row) {
    const int target = row == 0 ? d->currentRow : row;
    if (target < 1 || target > rowCount())
        return -1;
    auto position = d->rows.primary.begin() + (target - 1);
    std::unique_ptr<Row> removed = std::move(*position);
    d->rows.primary.erase(position);
    if (!removed->isNew())
        d->rows.deleted.push_back(std::move(removed));
    d->rows.touch();
    if (d->currentRow == target)
        d->editPending = false;
    if (d->currentRow > target)
        d->currentRow -= 1;
    emit rowDeleted(target);
    d->keepCurrentInRange();
    return 1;
}

int DataWindow::reset() {
    d->rows.clear();
    d->editPending = false;
    d->setCurrent(0);
    emit rowsReset();
    return 1;
}

int DataWindow::rowCount() const {
    return static_cast<int>(d->rows.primary.size());
}

int DataWindow::filteredCount() const {
    return static_cast<int>(d->rows.filtered.size());
}

int DataWindow::groupBreak(int row) const {
    return d->context->groupBreak(row);
}

int DataWindow::deletedCount() const {
    return static_cast<int>(d->rows.deleted.size());
}

int DataWindow::modifiedCount() const {
    return d->rows.modifiedCount();
}

QVariant DataWindow::getItem(int row, int column, DwBuffer buffer, bool original) const {
    if (buffer == DwBuffer::Primary && !original && column > columnCount() && row >= 1 &&
        row <= rowCount())
        return d->context->value(row, column);
    return d->item(row, column, buffer, original);
}

QVariant DataWindow::getItem(int row, const QString& column, DwBuffer buffer, bool original) const {
    const int number = d->context->columnIndex(column);
    return number > 0 ? getItem(row, number, buffer, original) : QVariant();
}

const RowValues* DataWindow::rowValues(int row) const {
    const Row* target = d->rows.at(DwBuffer::Primary, row);
    return target ? &target->values : nullptr;
}

// A stored text is copied once, not wrapped in a QVariant first.
QString DataWindow::getItemString(int row, int column, DwBuffer buffer, bool original) const {
    const Row* found = original ? nullptr : d->rows.at(buffer, row);
    if (found && d->validColumn(column)) {
        if (const std::optional<QAnyStringView> text = found->values.textAt(column - 1))
            return text->toString();
    }
    return ExpressionValue::toText(getItem(row, column, buffer, original));
}

QString DataWindow::getItemString(int row, const QString& column, DwBuffer buffer,
                                  bool original) const {
    return ExpressionValue::toText(getItem(row, column, buffer, original));
}

double DataWindow::getItemNumber(int row, int column, DwBuffer buffer, bool original) const {
    return ExpressionValue::toDouble(getItem(row, column, buffer, original)).value_or(0.0);
}

double DataWindow::getItemNumber(int row, const QString& column, DwBuffer buffer,
                                 bool original) const {
    return ExpressionValue::toDouble(getItem(row, column, buffer, original)).value_or(0.0);
}

Decimal DataWindow::getItemDecimal(int row, int column, DwBuffer buffer, bool original) const {
    return ExpressionValue::toDecimal(getItem(row, column, buffer, original)).value_or(Decimal());
}

Decimal DataWindow::getItemDecimal(int row, const QString& column, DwBuffer buffer,
                                   bool original) const {
    return ExpressionValue::toDecimal(getItem(row, column, buffer, original)).value_or(Decimal());
}

QDate DataWindow::getItemDate(int row, int column, DwBuffer buffer, bool original) const {
    const std::optional<QVariant> date =
        ColumnType{ColumnType::Kind::Date, 0}.convert(getItem(row, column, buffer, original));
    return date ? date->toDate() : QDate();
}

QDate DataWindow::getItemDate(int row, const QString& column, DwBuffer buffer,
                              bool original) const {
    const int number = d->context->columnIndex(column);
    return number > 0 ? getItemDate(row, number, buffer, original) : QDate();
}

QDateTime DataWindow::getItemDateTime(int row, const QString& column, DwBuffer buffer) const {
    const std::optional<QVariant> value =
        ColumnType{ColumnType::Kind::DateTime, 0}.convert(getItem(row, column, buffer));
    return value ? value->toDateTime() : QDateTime();
}

int DataWindow::setItem(int row, int column, const QVariant& value) {
    Row* target = d->rows.at(DwBuffer::Primary, row);
    if (!target || !d->validColumn(column))
        return -1;
    const std::optional<QVariant> converted = d->definition.columns[column - 1].type.convert(value);
    if (!converted)
        return -1;
    target->set(column - 1, *converted);
    d->rows.touch();
    emit itemValueChanged(row, column);
    return 1;
}

int DataWindow::setItem(int row, const QString& column, const QVariant& value) {
    return setItem(row, d->column(column), value);
}

RowStatus DataWindow::getItemStatus(int row, int column, DwBuffer buffer) const {
    const Row* target = d->rows.at(buffer, row);
    if (!target)
        return RowStatus::NotModified;
    if (column == 0)
        return target->status;
    if (!d->validColumn(column))
        return RowStatus::NotModified;
    return target->isModified(column - 1) ? RowStatus::DataModified : RowStatus::NotModified;
}

int DataWindow::setItemStatus(int row, int column, DwBuffer buffer, RowStatus status) {
    Row* target = d->rows.at(buffer, row);
    if (!target || (column != 0 && !d->validColumn(column)))
        return -1;
    const bool changed =
        column == 0 ? target->changeStatus(status) : target->changeItemStatus(column - 1, status);
    if (!changed)
        return -1;
    d->rows.touch();
    return 1;
}

int DataWindow::resetUpdate() {
    for (RowList* rows : {&d->rows.primary, &d->rows.filtered}) {
        for (auto& row : *rows)
            row->markStored();
    }
    d->rows.deleted.clear();
    d->rows.touch();
    return 1;
}

int DataWindow::setFilter(const QString& expression) {
    if (!d->compile(expression))
        return -1;
    d->filterText = expression;
    return 1;
}

int DataWindow::filter() {
    const std::optional<Expression> expression = d->compile(d->filterText);
    if (!expression)
        return -1;
    d->applyFilter(*expression);
    d->keepCurrentInRange();
    emit rowsReset();
    return 1;
}

int DataWindow::setSort(const QString& sort) {
    try {
        SortCriteria::parse(sort).bind(*d->context);
    } catch (const ExpressionError&) {
        return -1;
    }
    d->sortText = sort;
    return 1;
}

int DataWindow::sort() {
    const std::optional<SortCriteria> criteria = d->sortCriteria();
    if (!criteria)
        return -1;
    if (!criteria->isEmpty()) {
        d->applySort(*criteria);
        emit rowsReset();
    }
    return 1;
}

int DataWindow::find(const QString& expression, int start, int end) const {
    const std::optional<Expression> compiled = d->compile(expression);
    if (!compiled)
        return -1;
    const int count = rowCount();
    const int step = end < start ? -1 : 1;
    const int first = std::clamp(start, 1, std::max(count, 1));
    const int last = std::clamp(end, 1, std::max(count, 1));
    if (count == 0)
        return 0;
    for (int row = first;; row += step) {
        if (compiled->isTrue(*d->context, row))
            return row;
        if (row == last)
            return 0;
    }
}

QVariant DataWindow::evaluate(const QString& expression, int row) const {
    const std::optional<Expression> compiled = d->compile(expression);
    return compiled ? compiled->evaluate(*d->context, row) : QVariant();
}

int DataWindow::selectRow(int row, bool select) {
    if (row < 0 || row > rowCount())
        return -1;
    if (row == 0) {
        for (auto& each : d->rows.primary)
            each->selected = select;
    } else {
        d->rows.primary[static_cast<size_t>(row - 1)]->selected = select;
    }
    emit selectionChanged();
    return 1;
}

bool DataWindow::isSelected(int row) const {
    const Row* found = d->rows.at(DwBuffer::Primary, row);
    return found && found->selected;
}

int DataWindow::getSelectedRow(int row) const {
    for (int next = std::max(row, 0) + 1; next <= rowCount(); ++next) {
        if (d->rows.primary[static_cast<size_t>(next - 1)]->selected)
            return next;
    }
    return 0;
}

int DataWindow::getRow() const {
    return d->currentRow;
}

int DataWindow::setRow(int row) {
    if (row < 1 || row > rowCount())
        return -1;
    d->setCurrent(row);
    return 1;
}

int DataWindow::getColumn() const {
    return d->currentColumn;
}

QString DataWindow::getColumnName() const {
    return d->validColumn(d->currentColumn) ? d->definition.columns[d->currentColumn - 1].name
                                            : QString();
}

int DataWindow::setColumn(int column) {
    if (!d->validColumn(column))
        return -1;
    if (column != d->currentColumn)
        d->editPending = false;
    d->currentColumn = column;
    return 1;
}

int DataWindow::setColumn(const QString& column) {
    return setColumn(d->column(column));
}

QString DataWindow::getText() const {
    return d->editPending ? d->editText : QString();
}

int DataWindow::setText(const QString& text) {
    if (!d->rows.at(DwBuffer::Primary, d->currentRow) || !d->validColumn(d->currentColumn))
        return -1;
    d->editText = text;
    d->editPending = true;
    return 1;
}

bool DataWindow::discardText() {
    return std::exchange(d->editPending, false);
}

int DataWindow::acceptText() {
    if (d->accepting)
        return setItem(d->accepting->row, d->accepting->column, d->accepting->value) == 1 ? 1 : -1;
    if (!d->editPending)
        return 1;
    const int row = d->currentRow;
    const int column = d->currentColumn;
    const QString text = d->editText;
    const TextCheck check =
        TextCheck::check(d->definition.columns[column - 1], column, text, *d->context, row);
    QVariant value = check.value;
    if (!check.accepted) {
        if (d->refuse(row, column, text, check.message) != 1)
            return -1;
        value = d->definition.columns[column - 1].type.fromText(text).value_or(QVariant(text));
    }
    d->accepting = Private::Accepting{row, column, value};
    const int answer = itemChanged ? itemChanged(row, column, text) : 0;
    d->accepting.reset();
    if (answer != 0) {
        if (answer == 2)
            d->editPending = false;
        return -1;
    }
    d->editPending = false;
    return setItem(row, column, value) == 1 ? 1 : -1;
}

QString DataWindow::getProperty(const QString& path) const {
    if (const std::optional<QString> special = d->describeSpecial(path))
        return *special;
    return PropertyTree(d->definition).get(path).value_or(QStringLiteral("!"));
}

int DataWindow::setProperty(const QString& path, const QString& value) {
    if (!PropertyTree(d->definition).set(path, value))
        return -1;
    d->propertiesChanged(path);
    return 1;
}

QString DataWindow::describe(const QString& request) const {
    if (const std::optional<QString> special = d->describeSpecial(request))
        return *special;
    QStringList lines;
    for (const QString& path : request.split(u' ', Qt::SkipEmptyParts))
        lines.append(getProperty(path));
    return lines.join(u'\n');
}

QString DataWindow::modify(const QString& request) {
    const QString error = PropertyTree(d->definition).modify(request);
    d->propertiesChanged(request);
    return error;
}

QVariant DataWindow::propertyValue(const QString& path, int row) const {
    const QString text = getProperty(path);
    const qsizetype split = text.indexOf(QStringLiteral("~t"));
    if (split < 0)
        return text;
    const QString source = text.mid(split + 2);
    auto found = d->propertyExpressions.find(source);
    if (found == d->propertyExpressions.end()) {
        const std::optional<Expression> compiled = d->compile(source);
        if (!compiled)
            return text.left(split);
        found = d->propertyExpressions.insert(source, *compiled);
    }
    return found->evaluate(*d->context, row);
}

void DataWindow::setPagination(std::function<int(int row)> pageOf, std::function<int()> pageCount) {
    d->pageOf = std::move(pageOf);
    d->pageCount = std::move(pageCount);
    d->context->pageOf = d->pageOf;
    d->context->countPages = d->pageCount;
}

}  // namespace platform

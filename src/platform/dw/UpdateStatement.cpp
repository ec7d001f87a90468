#include "platform/dw/UpdateStatement.h"

#include <QStringList>

#include "platform/text/Decimal.h"

namespace platform {

namespace {

bool inWhere(const DataWindowDefinition& definition, const Row& row, int index) {
    const ColumnDefinition& column = definition.columns[index];
    if (column.key)
        return true;
    if (!column.updatable)
        return false;
    switch (definition.whereStyle) {
        case DataWindowDefinition::WhereStyle::Key:
            return false;
        case DataWindowDefinition::WhereStyle::KeyAndUpdatable:
            return true;
        case DataWindowDefinition::WhereStyle::KeyAndModified:
            return row.isModified(index);
    }
    return false;
}

// Text is read back without trailing blanks, so stored text is compared without them too;
// keys are compared plainly so that their index finds the row.
bool comparedTrimmed(const ColumnDefinition& column) {
    return column.type.kind == ColumnType::Kind::Char && !column.key;
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// What decides a statement's text: its kind, then per column whether it is written and how the
// WHERE clause finds it. Rows of one shape share one text, and so one prepared statement.
using Shape = QByteArray;
enum Part : char { kSet = 1, kWhereNull = 2, kWhereEqual = 4 };

Shape emptyShape(char kind, const DataWindowDefinition& definition) {
    Shape shape(definition.columns.size() + 1, '\0');
    shape[0] = kind;
    return shape;
}

void addWhere(const DataWindowDefinition& definition, const Row& row, Shape& shape,
              QVariantList& params) {
    for (int i = 0; i < definition.columns.size(); ++i) {
        if (!inWhere(definition, row, i))
            continue;
        const ColumnDefinition& column = definition.columns[i];
        const QVariant original = UpdateStatement::stored(column, row.original(i));
        if (original.isNull()) {
            shape[i + 1] = char(shape[i + 1] | kWhereNull);
            continue;
        }
        shape[i + 1] = char(shape[i + 1] | kWhereEqual);
        params.append(comparedTrimmed(column) ? QVariant(withoutTrailingBlanks(original.toString()))
                                              : original);
    }
}

QString whereText(const DataWindowDefinition& definition, const Shape& shape) {
    QStringList terms;
    for (int i = 0; i < definition.columns.size(); ++i) {
        const QString& name = definition.columns[i].dbName;
        if (shape[i + 1] & kWhereNull)
            terms.append(name + QStringLiteral(" IS NULL"));
        else if (shape[i + 1] & kWhereEqual)
            terms.append(comparedTrimmed(definition.columns[i])
                             ? QStringLiteral("RTRIM(%1) = ?").arg(name)
                             : name + QStringLiteral(" = ?"));
    }
    return terms.join(QStringLiteral(" AND "));
}

QStringList setColumns(const DataWindowDefinition& definition, const Shape& shape) {
    QStringList names;
    for (int i = 0; i < definition.columns.size(); ++i) {
        if (shape[i + 1] & kSet)
            names.append(definition.columns[i].dbName);
    }
    return names;
}

QString insertText(const DataWindowDefinition& definition, const Shape& shape) {
    const QStringList names = setColumns(definition, shape);
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(definition.updateTable);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(definition.updateTable, names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

QString updateText(const DataWindowDefinition& definition, const Shape& shape) {
    QStringList assignments = setColumns(definition, shape);
    for (QString& assignment : assignments)
        assignment += QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(definition.updateTable, assignments.join(QStringLiteral(", ")),
             whereText(definition, shape));
}

QString textOf(const DataWindowDefinition& definition, const Shape& shape) {
    switch (shape[0]) {
        case 'I':
            return insertText(definition, shape);
        case 'U':
            return updateText(definition, shape);
        default:
            return QStringLiteral("DELETE FROM %1 WHERE %2")
                .arg(definition.updateTable, whereText(definition, shape));
    }
}

QString sqlOf(const DataWindowDefinition& definition, const Shape& shape,
              QHash<QByteArray, QString>* texts) {
    if (!texts)
        return textOf(definition, shape);
    const auto known = texts->constFind(shape);
    if (known != texts->constEnd())
        return *known;
    return *texts->insert(shape, textOf(definition, shape));
}

}  // namespace

QVariant UpdateStatement::stored(const ColumnDefinition& column, const QVariant& value) {
    if (column.type.kind != ColumnType::Kind::Decimal ||
        value.metaType() != QMetaType::fromType<Decimal>() || value.isNull())
        return value;
    return value.value<Decimal>().round(column.type.size).toVariant();
}

UpdateStatement UpdateStatement::forInsert(const DataWindowDefinition& definition, const Row& row,
                                           QHash<QByteArray, QString>* texts) {
    UpdateStatement statement;
    statement.kind = Kind::Insert;
    Shape shape = emptyShape('I', definition);
    statement.params.reserve(definition.columns.size() * 2);
    for (int i = 0; i < definition.columns.size(); ++i) {
        const ColumnDefinition& column = definition.columns[i];
        if (!column.updatable)
            continue;
        const QVariant value = row.value(i);
        if (value.isNull())
            continue;
        shape[i + 1] = kSet;
        statement.params.append(stored(column, value));
    }
    statement.sql = sqlOf(definition, shape, texts);
    return statement;
}

UpdateStatement UpdateStatement::forUpdate(const DataWindowDefinition& definition, const Row& row,
                                           QHash<QByteArray, QString>* texts) {
    UpdateStatement statement;
    statement.kind = Kind::Update;
    Shape shape = emptyShape('U', definition);
    statement.params.reserve(definition.columns.size() * 2);
    for (int i = 0; i < definition.columns.size(); ++i) {
        const ColumnDefinition& column = definition.columns[i];
        if (!column.updatable || !row.isModified(i))
            continue;
        shape[i + 1] = kSet;
        statement.params.append(stored(column, row.value(i)));
    }
    if (statement.params.isEmpty())
        return statement;
    addWhere(definition, row, shape, statement.params);
    statement.sql = sqlOf(definition, shape, texts);
    return statement;
}

UpdateStatement UpdateStatement::forDelete(const DataWindowDefinition& definition, const Row& row,
                                           QHash<QByteArray, QString>* texts) {
    UpdateStatement statement;
    statement.kind = Kind::Delete;
    Shape shape = emptyShape('D', definition);
    statement.params.reserve(definition.columns.size() * 2);
    addWhere(definition, row, shape, statement.params);
    statement.sql = sqlOf(definition, shape, texts);
    return statement;
}

}  // namespace platform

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

QString whereClause(const DataWindowDefinition& definition, const Row& row, QVariantList& params) {
    QStringList terms;
    for (int i = 0; i < definition.columns.size(); ++i) {
        if (!inWhere(definition, row, i))
            continue;
        const ColumnDefinition& column = definition.columns[i];
        const QVariant original = UpdateStatement::stored(column, row.original(i));
        if (original.isNull()) {
            terms.append(column.dbName + QStringLiteral(" IS NULL"));
            continue;
        }
        if (comparedTrimmed(column)) {
            terms.append(QStringLiteral("RTRIM(%1) = ?").arg(column.dbName));
            params.append(withoutTrailingBlanks(original.toString()));
        } else {
            terms.append(column.dbName + QStringLiteral(" = ?"));
            params.append(original);
        }
    }
    return terms.join(QStringLiteral(" AND "));
}

}  // namespace

QVariant UpdateStatement::stored(const ColumnDefinition& column, const QVariant& value) {
    if (value.isNull() || column.type.kind != ColumnType::Kind::Decimal ||
        value.metaType() != QMetaType::fromType<Decimal>())
        return value;
    return value.value<Decimal>().round(column.type.size).toVariant();
}

UpdateStatement UpdateStatement::forInsert(const DataWindowDefinition& definition, const Row& row) {
    UpdateStatement statement;
    statement.kind = Kind::Insert;
    QStringList names;
    QStringList marks;
    for (int i = 0; i < definition.columns.size(); ++i) {
        const ColumnDefinition& column = definition.columns[i];
        if (!column.updatable || row.values[i].isNull())
            continue;
        names.append(column.dbName);
        marks.append(QStringLiteral("?"));
        statement.params.append(stored(column, row.values[i]));
    }
    if (names.isEmpty()) {
        statement.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(definition.updateTable);
        return statement;
    }
    statement.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(definition.updateTable, names.join(QStringLiteral(", ")),
                             marks.join(QStringLiteral(", ")));
    return statement;
}

UpdateStatement UpdateStatement::forUpdate(const DataWindowDefinition& definition, const Row& row) {
    UpdateStatement statement;
    statement.kind = Kind::Update;
    QStringList assignments;
    for (int i = 0; i < definition.columns.size(); ++i) {
        const ColumnDefinition& column = definition.columns[i];
        if (!column.updatable || !row.isModified(i))
            continue;
        assignments.append(column.dbName + QStringLiteral(" = ?"));
        statement.params.append(stored(column, row.values[i]));
    }
    if (assignments.isEmpty())
        return statement;
    const QString where = whereClause(definition, row, statement.params);
    statement.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(definition.updateTable, assignments.join(QStringLiteral(", ")), where);
    return statement;
}

UpdateStatement UpdateStatement::forDelete(const DataWindowDefinition& definition, const Row& row) {
    UpdateStatement statement;
    statement.kind = Kind::Delete;
    const QString where = whereClause(definition, row, statement.params);
    statement.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(definition.updateTable, where);
    return statement;
}

}  // namespace platform

#include "platform/db/SchemaDefinition.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace platform {

namespace {

const QRegularExpression& tableLine() {
    static const QRegularExpression re(
        QStringLiteral(R"(^table\s+([a-z_][a-z0-9_]*)(?:\s+(\S.*))?$)"));
    return re;
}

const QRegularExpression& columnLine() {
    static const QRegularExpression re(QStringLiteral(
        R"(^([a-z_][a-z0-9_]*)\s+(?:text\((\d+)\)|decimal\((\d+)\)|(long))(?:\s+(key|index))?$)"));
    return re;
}

// `index <column>, <column>...` inside a table: an index over several columns.
const QRegularExpression& indexLine() {
    static const QRegularExpression re(
        QStringLiteral(R"(^index\s+([a-z_][a-z0-9_]*(?:\s*,\s*[a-z_][a-z0-9_]*)*)$)"));
    return re;
}

TableColumn columnOf(const QRegularExpressionMatch& match) {
    TableColumn column;
    column.name = match.captured(1);
    if (match.hasCaptured(2)) {
        column.type = TableColumn::Type::Text;
        column.size = match.captured(2).toInt();
    } else if (match.hasCaptured(3)) {
        column.type = TableColumn::Type::Decimal;
        column.size = match.captured(3).toInt();
    } else {
        column.type = TableColumn::Type::Long;
    }
    column.key = match.captured(5) == u"key";
    column.indexed = match.captured(5) == u"index";
    return column;
}

QString checkTable(const TableDefinition& table, const SchemaDefinition& schema) {
    if (schema.table(table.name))
        return QStringLiteral("table %1 defined twice").arg(table.name);
    QStringList seen;
    for (const TableColumn& column : table.columns) {
        if (seen.contains(column.name))
            return QStringLiteral("column %1.%2 defined twice").arg(table.name, column.name);
        seen.append(column.name);
    }
    QStringList indexNames;
    for (const TableIndex& index : table.indexes) {
        for (const QString& column : index.columns) {
            if (!seen.contains(column))
                return QStringLiteral("index on unknown column %1.%2").arg(table.name, column);
        }
        if (indexNames.contains(index.name(table.name)))
            return QStringLiteral("index %1 defined twice").arg(index.name(table.name));
        indexNames.append(index.name(table.name));
    }
    return table.columns.isEmpty() ? QStringLiteral("table %1 has no column").arg(table.name)
                                   : QString();
}

}  // namespace

std::optional<SchemaDefinition> SchemaDefinition::parse(const QString& source, QString* error) {
    SchemaDefinition schema;
    std::optional<TableDefinition> current;
    const auto failAt = [&](qsizetype line, const QString& reason) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(reason);
        return std::nullopt;
    };
    const auto closeTable = [&]() -> QString {
        if (!current)
            return {};
        for (const TableColumn& column : current->columns) {
            if (column.indexed)
                current->indexes.append(TableIndex{{column.name}});
        }
        const QString problem = checkTable(*current, schema);
        if (problem.isEmpty())
            schema.tables.append(*current);
        current.reset();
        return problem;
    };
    const QStringList lines = source.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        if (const QRegularExpressionMatch t = tableLine().match(line); t.hasMatch()) {
            if (const QString problem = closeTable(); !problem.isEmpty())
                return failAt(i + 1, problem);
            current = TableDefinition{t.captured(1), t.captured(2).trimmed(), {}, {}};
        } else if (const QRegularExpressionMatch x = indexLine().match(line); x.hasMatch()) {
            if (!current)
                return failAt(i + 1, QStringLiteral("index outside a table"));
            static const QRegularExpression comma(QStringLiteral(R"(\s*,\s*)"));
            current->indexes.append(TableIndex{x.captured(1).split(comma)});
        } else if (const QRegularExpressionMatch c = columnLine().match(line); c.hasMatch()) {
            if (!current)
                return failAt(i + 1, QStringLiteral("column outside a table"));
            current->columns.append(columnOf(c));
        } else {
            return failAt(i + 1, QStringLiteral("not a table or column: %1").arg(line));
        }
    }
    if (const QString problem = closeTable(); !problem.isEmpty())
        return failAt(lines.size(), problem);
    return schema;
}

QStringList SchemaDefinition::tableNames() const {
    QStringList names;
    for (const TableDefinition& t : tables)
        names.append(t.name);
    return names;
}

const TableDefinition* SchemaDefinition::table(const QString& name) const {
    for (const TableDefinition& t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

QStringList SchemaDefinition::createStatements(const Dialect& dialect) const {
    QStringList statements = dialect.schemaPrelude();
    for (const TableDefinition& t : tables)
        statements.append(t.createStatement(dialect));
    for (const TableDefinition& t : tables) {
        for (const TableIndex& index : t.indexes)
            statements.append(t.indexStatement(index));
    }
    return statements;
}

int SchemaDefinition::addMissingIndexes(Transaction& transaction) const {
    if (!transaction.isConnected())
        return transaction.execute(QString());  // sets the not-connected error
    QList<QVariantList> rows;
    if (transaction.select(transaction.dialect().indexNamesQuery, {}, rows) != 0)
        return transaction.SQLCode;
    QStringList existing;
    for (const QVariantList& row : rows)
        existing.append(row.value(0).toString().toLower());
    int result = 0;
    for (const TableDefinition& t : tables) {
        for (const TableIndex& index : t.indexes) {
            if (existing.contains(index.name(t.name)))
                continue;
            // Another terminal may be adding the same index at this moment; that is no fault.
            if (transaction.execute(t.indexStatement(index)) != 0 || transaction.commit() != 0) {
                result = -1;
                transaction.rollback();
            }
        }
    }
    return result;
}

int SchemaDefinition::presentTables(Transaction& transaction, QStringList& present) const {
    present.clear();
    if (!transaction.isConnected())
        return transaction.execute(QString());  // sets the not-connected error
    QList<QVariantList> rows;
    if (transaction.select(transaction.dialect().tableNamesQuery, {}, rows) != 0)
        return transaction.SQLCode;
    QStringList held;
    for (const QVariantList& row : rows)
        held.append(row.value(0).toString().toLower());
    for (const TableDefinition& t : tables) {
        if (held.contains(t.name.toLower()))
            present.append(t.name);
    }
    return 0;
}

int SchemaDefinition::create(Transaction& transaction) const {
    if (!transaction.isConnected())
        return transaction.execute(QString());  // sets the not-connected error
    for (const QString& statement : createStatements(transaction.dialect())) {
        if (transaction.execute(statement) != 0) {
            const long code = transaction.SQLCode;
            const QString text = transaction.SQLErrText;
            transaction.rollback();
            transaction.SQLCode = code;
            transaction.SQLErrText = text;
            return code;
        }
    }
    return transaction.commit();
}

}  // namespace platform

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
            current = TableDefinition{t.captured(1), t.captured(2).trimmed(), {}};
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
        for (const TableColumn& c : t.columns) {
            if (c.indexed)
                statements.append(
                    QStringLiteral("CREATE INDEX ix_%1_%2 ON %1 (%2)").arg(t.name, c.name));
        }
    }
    return statements;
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

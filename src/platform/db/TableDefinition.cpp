#include "platform/db/TableDefinition.h"

#include "platform/db/Dialect.h"

namespace platform {

namespace {

QString columnType(const TableColumn& column, const Dialect& dialect) {
    switch (column.type) {
        case TableColumn::Type::Text:
            return dialect.textType(column.size);
        case TableColumn::Type::Decimal:
            return dialect.decimalType(column.size);
        case TableColumn::Type::Long:
            return dialect.longType();
    }
    return {};
}

QString valueCheck(const QString& table, const TableColumn& column, const Dialect& dialect) {
    switch (column.type) {
        case TableColumn::Type::Text:
            return dialect.textWidthCheck(table, column.name, column.size);
        case TableColumn::Type::Decimal:
            return dialect.decimalCheck(column.name, column.size);
        case TableColumn::Type::Long:
            return dialect.longCheck(column.name);
    }
    return {};
}

}  // namespace

QString TableIndex::name(const QString& table) const {
    return QStringLiteral("ix_%1_%2").arg(table, columns.join(u'_'));
}

QString TableDefinition::indexStatement(const TableIndex& index) const {
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(index.name(name), name, index.columns.join(QStringLiteral(", ")));
}

QStringList TableDefinition::columnNames() const {
    QStringList names;
    for (const TableColumn& c : columns)
        names.append(c.name);
    return names;
}

QStringList TableDefinition::keyColumns() const {
    QStringList names;
    for (const TableColumn& c : columns) {
        if (c.key)
            names.append(c.name);
    }
    return names;
}

const TableColumn* TableDefinition::column(const QString& columnName) const {
    for (const TableColumn& c : columns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

QString TableDefinition::createStatement(const Dialect& dialect) const {
    QStringList lines;
    for (const TableColumn& c : columns)
        lines.append(QStringLiteral("  %1 %2%3")
                         .arg(c.name, columnType(c, dialect),
                              c.key ? QStringLiteral(" NOT NULL") : QString()));
    const QStringList key = keyColumns();
    if (!key.isEmpty())
        lines.append(
            QStringLiteral("  CONSTRAINT pk_%1 PRIMARY KEY (%2)").arg(name, key.join(u", ")));
    for (const TableColumn& c : columns) {
        const QString check = valueCheck(name, c, dialect);
        if (!check.isEmpty())
            lines.append(
                QStringLiteral("  CONSTRAINT ck_%1_%2 CHECK (%3)").arg(name, c.name, check));
    }
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(name, lines.join(u",\n"));
}

}  // namespace platform

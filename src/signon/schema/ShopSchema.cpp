#include "signon/schema/ShopSchema.h"

#include "platform/db/Transaction.h"

#include <QFile>
#include <stdexcept>

namespace {

platform::SchemaDefinition loadShopSchema() {
    QFile file(QStringLiteral(":/signon/schema/shop.schema"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("shop.schema is not compiled in");
    QString error;
    std::optional<platform::SchemaDefinition> schema =
        platform::SchemaDefinition::parse(QString::fromUtf8(file.readAll()), &error);
    if (!schema)
        throw std::logic_error(("shop.schema: " + error).toStdString());
    return *schema;
}

}  // namespace

const platform::SchemaDefinition& shopSchema() {
    static const platform::SchemaDefinition schema = loadShopSchema();
    return schema;
}

int createSchema(platform::Transaction& transaction) {
    return shopSchema().create(transaction);
}

int addMissingIndexes(platform::Transaction& transaction) {
    return shopSchema().addMissingIndexes(transaction);
}

namespace {

// The table's name with its caption, as the messages give it.
QString named(const QString& table) {
    const QString caption = shopTableCaption(table);
    return caption.isEmpty() ? table : table + u' ' + caption;
}

// The first column of `table` that its columns as the database has them lack; empty when none.
QString missingColumn(const platform::TableDefinition& table, const QStringList& present) {
    for (const QString& column : table.columnNames()) {
        if (!present.contains(column, Qt::CaseInsensitive))
            return column;
    }
    return {};
}

}  // namespace

QString shopDatabaseProblem(platform::Transaction& transaction) {
    QStringList missing;
    QString lacking;
    for (const platform::TableDefinition& table : shopSchema().tables) {
        QList<QVariantList> rows;
        QStringList present;
        if (transaction.select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table.name), {},
                               rows, &present) < 0)
            missing.append(table.name);
        else if (const QString column = missingColumn(table, present);
                 lacking.isEmpty() && !column.isEmpty())
            lacking = QStringLiteral(
                          "数据库的表 %1 中缺少列 %2 (the shop's table %3 lacks the "
                          "column %2)")
                          .arg(named(table.name), column, table.name);
    }
    if (missing.isEmpty())
        return lacking;
    if (missing.size() == shopTableNames().size())
        return QStringLiteral(
            "数据库中没有本程序的任何表, 它是空的或不是本程序的数据库 (the database holds none "
            "of the shop's tables)");
    return QStringLiteral("数据库中缺少表 %1 (the database lacks the shop's table %2)")
        .arg(named(missing.first()), missing.first());
}

QStringList shopTableNames() {
    return shopSchema().tableNames();
}

QString shopTableCaption(const QString& table) {
    const platform::TableDefinition* definition = shopSchema().table(table);
    return definition ? definition->caption : QString();
}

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

QString shopDatabaseProblem(platform::Transaction& transaction) {
    QStringList missing;
    for (const QString& table : shopTableNames()) {
        QVariantList row;
        if (transaction.selectInto(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), {},
                                   row) < 0)
            missing.append(table);
    }
    if (missing.isEmpty())
        return {};
    if (missing.size() == shopTableNames().size())
        return QStringLiteral(
            "数据库中没有本程序的任何表, 它是空的或不是本程序的数据库 (the database holds none "
            "of the shop's tables)");
    const QString caption = shopTableCaption(missing.first());
    return QStringLiteral("数据库中缺少表 %1%2 (the database lacks the shop's table %1)")
        .arg(missing.first(), caption.isEmpty() ? QString() : u' ' + caption);
}

QStringList shopTableNames() {
    return shopSchema().tableNames();
}

QString shopTableCaption(const QString& table) {
    const platform::TableDefinition* definition = shopSchema().table(table);
    return definition ? definition->caption : QString();
}

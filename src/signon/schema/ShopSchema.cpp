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

QStringList shopTableNames() {
    return shopSchema().tableNames();
}

QString shopTableCaption(const QString& table) {
    const platform::TableDefinition* definition = shopSchema().table(table);
    return definition ? definition->caption : QString();
}

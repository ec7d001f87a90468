#include "CategoryShop.h"

#include <QFile>

#include <stdexcept>

#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

constexpr int productTypes = 20;
constexpr int categoriesPerType = 99;

void check(platform::Transaction& sqlca, int code) {
    if (code != 0)
        throw std::runtime_error(sqlca.SQLErrText.toStdString());
}

void insertCategories(platform::Transaction& sqlca) {
    const QString insert =
        QStringLiteral("INSERT INTO lxb (id, y_code, yp_name, bz) VALUES (?, ?, ?, ?)");
    for (int type = 10; type < 10 + productTypes; ++type) {
        const QString id = QString::number(type);
        check(sqlca, sqlca.execute(insert, {id, 2, QStringLiteral("商品类型") + id, "1"}));
        for (int category = 1; category <= categoriesPerType; ++category) {
            const QString code = id + QStringLiteral("%1").arg(category, 2, 10, QChar(u'0'));
            check(sqlca, sqlca.execute(insert, {code, 4, QStringLiteral("配件类型") + code, "0"}));
        }
    }
    check(sqlca, sqlca.commit());
}

}  // namespace

CategoryShop& CategoryShop::instance() {
    static CategoryShop shop;
    return shop;
}

CategoryShop::CategoryShop() {
    platform::Transaction& sqlca = globals().sqlca;
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = folder_.filePath(QStringLiteral("shop.db"));
    QFile file(sqlca.Database);
    file.open(QIODevice::WriteOnly);
    file.close();
    check(sqlca, sqlca.connect());
    check(sqlca, createSchema(sqlca));
    insertCategories(sqlca);
}

QString CategoryShop::file() const {
    return folder_.filePath(QStringLiteral("shop.db"));
}

#include "NewSqliteShop.h"

#include <QFile>

bool connectToNewSqliteShop(platform::Transaction& sqlca, const QTemporaryDir& folder) {
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = folder.filePath(QStringLiteral("shop.db"));
    QFile(sqlca.Database).open(QIODevice::WriteOnly);
    if (sqlca.connect() == 0)
        return true;
    qWarning("%s", qPrintable(sqlca.SQLErrText));
    return false;
}

#include "mainframe/XxbText.h"

#include <QVariantList>

#include "platform/db/Transaction.h"
#include "signon/globals.h"

QString xxbText(const QString& bm) {
    QVariantList row;
    platform::Transaction& sqlca = globals().sqlca;
    sqlca.selectInto(QStringLiteral("select xx from xxb where bm = ?"), {bm}, row);
    if (sqlca.SQLCode != 0 || row.isEmpty() || row.first().isNull())
        return QStringLiteral("");
    return row.first().toString();
}

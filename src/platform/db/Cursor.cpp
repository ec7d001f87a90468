#include "platform/db/Cursor.h"

namespace platform {

struct Transaction::Cursor::Private {
    Transaction& transaction;
    QString sql;
    QVariantList params;
    QList<QVariantList> rows;
    qsizetype next = 0;
    bool opened = false;
};

Transaction::Cursor::Cursor(Transaction& transaction, const QString& sql,
                            const QVariantList& params)
    : d(std::make_unique<Private>(transaction, sql, params)) {}

Transaction::Cursor::~Cursor() = default;

int Transaction::Cursor::open() {
    d->rows.clear();
    d->next = 0;
    d->opened = d->transaction.select(d->sql, d->params, d->rows) == 0;
    return d->transaction.SQLCode;
}

int Transaction::Cursor::fetch(QVariantList& row) {
    row.clear();
    Transaction& t = d->transaction;
    if (!d->opened)
        return t.fail(QStringLiteral("游标未打开 (the cursor is not open)"));
    if (d->next >= d->rows.size())
        return t.succeed(0, 100);
    row = d->rows[d->next++];
    return t.succeed(1);
}

int Transaction::Cursor::close() {
    Transaction& t = d->transaction;
    if (!d->opened)
        return t.fail(QStringLiteral("游标未打开 (the cursor is not open)"));
    d->opened = false;
    d->rows.clear();
    return t.succeed(0);
}

bool Transaction::Cursor::isOpen() const {
    return d->opened;
}

}  // namespace platform

#include "BareConnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>
#include <atomic>

#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaction.h"

namespace {

QString nextName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("bench.bare.%1").arg(++counter);
}

}  // namespace

BareConnection::BareConnection(const platform::Transaction& target) : name_(nextName()) {
    const bool sqlite = target.DBMS.compare(u"SQLite", Qt::CaseInsensitive) == 0;
    db_ = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                    name_);
    db_.setDatabaseName(target.Database);
    if (!sqlite) {
        const qsizetype colon = target.ServerName.lastIndexOf(u':');
        db_.setHostName(colon < 0 ? target.ServerName : target.ServerName.left(colon));
        if (colon >= 0)
            db_.setPort(target.ServerName.mid(colon + 1).toInt());
        db_.setUserName(target.LogID);
        db_.setPassword(target.LogPass);
    }
    if (!db_.open()) {
        error = db_.lastError().text();
        return;
    }
    if (sqlite) {
        sqlite3* handle = *static_cast<sqlite3* const*>(db_.driver()->handle().constData());
        if (!platform::installSqliteFunctions(handle))
            error = QStringLiteral("cannot install the SQL functions");
    }
}

std::unique_ptr<QSqlQuery> BareConnection::prepare(const QString& sql) {
    auto query = std::make_unique<QSqlQuery>(db_);
    query->setForwardOnly(true);
    query->prepare(sql);
    return query;
}

bool BareConnection::exec(QSqlQuery& query, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    return query.exec();
}

BareConnection::~BareConnection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

#include "platform/db/Connector.h"

#include "platform/db/Dialect.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaction.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace platform {

namespace {

// Two terminals on one SQLite file wait this long for each other's write transaction.
constexpr int sqliteBusyTimeoutMs = 15000;
constexpr int postgresConnectTimeoutSeconds = 10;

// The driver's native connection handle, recognised by the type name its plugin registered.
template <typename Handle>
Handle* driverHandle(const QSqlDatabase& database, std::initializer_list<const char*> typeNames) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid())
        return nullptr;
    for (const char* typeName : typeNames) {
        if (qstrcmp(handle.typeName(), typeName) == 0)
            return *static_cast<Handle* const*>(handle.constData());
    }
    return nullptr;
}

sqlite3* sqliteHandle(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database, {"sqlite3*"});
}

PGconn* postgresHandle(const QSqlDatabase& database) {
    return driverHandle<PGconn>(database, {"PGconn*", "pg_conn*"});
}

QString connectError(const QSqlDatabase& database) {
    const QSqlError error = database.lastError();
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool configureSqlite(QSqlDatabase& database, const Transaction& t, QString& error) {
    if (t.Database.isEmpty()) {
        error = QStringLiteral("未指定数据库文件 (no SQLite database file given)");
        return false;
    }
    const QString path = QDir::current().absoluteFilePath(t.Database);
    // A mistyped path must not silently start an empty shop.
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("数据库文件不存在: %1 (unable to open database file)").arg(path);
        return false;
    }
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sqliteBusyTimeoutMs));
    return true;
}

void configurePostgres(QSqlDatabase& database, const Transaction& t) {
    static const QRegularExpression hostPort(QStringLiteral(R"(^(.*):(\d+)$)"));
    const QRegularExpressionMatch match = hostPort.match(t.ServerName);
    if (match.hasMatch()) {
        database.setHostName(match.captured(1));
        database.setPort(match.captured(2).toInt());
    } else {
        database.setHostName(t.ServerName);
    }
    database.setDatabaseName(t.Database);
    database.setUserName(t.LogID);
    database.setPassword(t.LogPass);
    database.setConnectOptions(
        QStringLiteral("connect_timeout=%1").arg(postgresConnectTimeoutSeconds));
}

bool configureOdbc(QSqlDatabase& database, const Transaction& t, QString& error) {
    const Connector::OdbcLogin login = Connector::parseConnectString(t.DBParm);
    if (login.dsn.isEmpty()) {
        error = QStringLiteral(
            "DBParm 中没有 ConnectString='DSN=...' (no ODBC data source in "
            "DBParm)");
        return false;
    }
    database.setDatabaseName(login.dsn);
    database.setUserName(login.uid);
    database.setPassword(login.pwd);
    return true;
}

bool configure(QSqlDatabase& database, const Dialect& dialect, const Transaction& t,
               QString& error) {
    switch (dialect.engine) {
        case Dialect::Engine::SQLite:
            return configureSqlite(database, t, error);
        case Dialect::Engine::PostgreSQL:
            configurePostgres(database, t);
            return true;
        case Dialect::Engine::ODBC:
            return configureOdbc(database, t, error);
    }
    return false;
}

bool prepareSqlite(QSqlDatabase& database, QString& error) {
    sqlite3* handle = sqliteHandle(database);
    if (!handle || !installSqliteFunctions(handle)) {
        error = QStringLiteral("cannot install the SQL functions on the SQLite connection");
        return false;
    }
    return true;
}

// The width check raises its own message; PostgreSQL's context lines would only repeat it.
void preparePostgres(QSqlDatabase& database) {
    if (PGconn* handle = postgresHandle(database))
        PQsetErrorContextVisibility(handle, PQSHOW_CONTEXT_NEVER);
}

bool prepare(QSqlDatabase& database, const Dialect& dialect, QString& error) {
    if (dialect.engine == Dialect::Engine::SQLite)
        return prepareSqlite(database, error);
    if (dialect.engine == Dialect::Engine::PostgreSQL)
        preparePostgres(database);
    return true;
}

const Dialect* chooseDialect(const QString& dbms, QString& error) {
    const Dialect* dialect = Dialect::forDbms(dbms);
    if (!dialect) {
        error =
            dbms.isEmpty()
                ? QStringLiteral("未设置数据库类型 (no DBMS given: use SQLite, PostgreSQL or ODBC)")
                : QStringLiteral(
                      "未知的数据库类型 %1 (unknown DBMS \"%1\": use SQLite, PostgreSQL "
                      "or ODBC)")
                      .arg(dbms);
    } else if (!QSqlDatabase::isDriverAvailable(dialect->qtDriver)) {
        error = QStringLiteral("数据库驱动 %1 未安装 (the Qt SQL driver %1 is not installed)")
                    .arg(dialect->qtDriver);
        dialect = nullptr;
    }
    return dialect;
}

}  // namespace

const Dialect* Connector::open(const Transaction& transaction, const QString& name,
                               QString& error) {
    const Dialect* dialect = chooseDialect(transaction.DBMS, error);
    if (!dialect)
        return nullptr;
    bool ok;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(dialect->qtDriver, name);
        ok = configure(database, *dialect, transaction, error);
        if (ok && !database.open()) {
            error = connectError(database);
            ok = false;
        }
        ok = ok && prepare(database, *dialect, error);
    }
    if (!ok)
        close(name);
    return ok ? dialect : nullptr;
}

void Connector::close(const QString& name) {
    {
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool Connector::inTransaction(const QSqlDatabase& database, const Dialect& dialect) {
    switch (dialect.engine) {
        case Dialect::Engine::SQLite:
            if (sqlite3* handle = sqliteHandle(database))
                return sqlite3_get_autocommit(handle) == 0;
            return false;
        case Dialect::Engine::PostgreSQL:
            if (PGconn* handle = postgresHandle(database))
                return PQtransactionStatus(handle) != PQTRANS_IDLE;
            return false;
        case Dialect::Engine::ODBC:
            return true;
    }
    return false;
}

Connector::OdbcLogin Connector::parseConnectString(const QString& dbParm) {
    static const QRegularExpression connectString(
        QStringLiteral(R"(ConnectString\s*=\s*'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    OdbcLogin login;
    const QStringList items = connectString.match(dbParm).captured(1).split(u';');
    for (const QString& item : items) {
        const qsizetype equals = item.indexOf(u'=');
        const QString key = item.left(equals).trimmed().toUpper();
        const QString value = item.mid(equals + 1).trimmed();
        if (equals < 0)
            continue;
        if (key == u"DSN")
            login.dsn = value;
        else if (key == u"UID")
            login.uid = value;
        else if (key == u"PWD")
            login.pwd = value;
    }
    return login;
}

}  // namespace platform

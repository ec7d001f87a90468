#include "platform/db/Connector.h"

#include "platform/db/Dialect.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaction.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace platform {

namespace {

// Two terminals on one SQLite file wait this long for each other's write transaction.
constexpr int sqliteBusyTimeoutMs = 15000;
// A dead server is noticed in seconds: a connect gives up after its timeout, data sent is
// acknowledged within tcp_user_timeout, and an idle connection is probed after keepalives_idle
// seconds, then every interval, count times.
QStringList postgresLinkOptions(const LinkLimits& limits) {
    return {QStringLiteral("connect_timeout=%1").arg(limits.connectSeconds),
            QStringLiteral("tcp_user_timeout=%1").arg(limits.unacknowledgedMs),
            QStringLiteral("keepalives=1"),
            QStringLiteral("keepalives_idle=5"),
            QStringLiteral("keepalives_interval=2"),
            QStringLiteral("keepalives_count=3")};
}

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

QString errorText(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString connectError(const QSqlDatabase& database) {
    return errorText(database.lastError());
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
    // Said once here rather than at every save: SQLite writes its journal beside the file.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(path).isWritable() || !QFileInfo(folder).isWritable()) {
        error = QStringLiteral(
                    "数据库文件或其文件夹是只读的, 不能保存任何数据: %1 (the database file or its "
                    "folder is read-only)")
                    .arg(QFileInfo(path).isWritable() ? folder : path);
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
    database.setConnectOptions(postgresLinkOptions(t.limits).join(u';'));
}

// The password of the connect string never appears in a message: some drivers repeat what
// they were given (the login's name, the whole string).
QString withoutPassword(QString text, const QString& password) {
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("******"));
    return text;
}

bool configureOdbc(QSqlDatabase& database, const Transaction& t, QString& error) {
    const Connector::OdbcLogin login = Connector::parseConnectString(t.DBParm);
    if (login.dsn.isEmpty()) {
        error = QStringLiteral(
            "DBParm 中没有 ConnectString='DSN=...' (no ODBC data source in "
            "DBParm)");
        return false;
    }
    // Qt's ODBC driver hands "DSN=" + this name to the driver, so the connect string's further
    // items reach the driver as they stand. psqlODBC passes pqopt on to libpq, which it
    // connects with; other drivers ignore it.
    QStringList dataSource{login.dsn};
    dataSource += login.others;
    if (!dataSource.join(u';').contains(u"pqopt=", Qt::CaseInsensitive))
        dataSource += QStringLiteral("pqopt={%1}").arg(postgresLinkOptions(t.limits).join(u' '));
    database.setDatabaseName(dataSource.join(u';'));
    database.setUserName(login.uid);
    database.setPassword(login.pwd);
    // A connect, and so a reconnect to a server that is down, gives up as soon as natively.
    database.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(t.limits.connectSeconds));
    return true;
}

// How the program reaches a server, by the value of DBMS.
enum class Wire { SQLite, PostgreSQL, ODBC };

struct WireChoice {
    const char* dbms;
    Wire wire;
    const char* qtDriver;
};

constexpr WireChoice wires[] = {
    {"SQLite", Wire::SQLite, "QSQLITE"},
    {"PostgreSQL", Wire::PostgreSQL, "QPSQL"},
    {"ODBC", Wire::ODBC, "QODBC"},
};

bool configure(QSqlDatabase& database, Wire wire, const Transaction& t, QString& error) {
    switch (wire) {
        case Wire::SQLite:
            return configureSqlite(database, t, error);
        case Wire::PostgreSQL:
            configurePostgres(database, t);
            return true;
        case Wire::ODBC:
            return configureOdbc(database, t, error);
    }
    return false;
}

// A file that opens is not yet a database: SQLite reads the header only when asked, and a file
// cut short reads as zeros past its end.
bool checkSqliteFile(sqlite3* handle, const QString& path, QString& error) {
    sqlite3_stmt* statement = nullptr;
    int code =
        sqlite3_prepare_v2(handle, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW) {
        error = (code == SQLITE_NOTADB ? QStringLiteral("不是数据库文件: %1 (%2)")
                                       : QStringLiteral("数据库文件已损坏或不完整: %1 (%2)"))
                    .arg(path, QString::fromUtf8(sqlite3_errmsg(handle)));
        return false;
    }
    const auto pragma = [&](const char* sql) {
        sqlite3_stmt* query = nullptr;
        qint64 value = 0;
        if (sqlite3_prepare_v2(handle, sql, -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            value = sqlite3_column_int64(query, 0);
        sqlite3_finalize(query);
        return value;
    };
    // Pages committed to a write-ahead log are not in the file until a checkpoint.
    const qint64 expected = pragma("PRAGMA page_count") * pragma("PRAGMA page_size");
    const qint64 logged = QFileInfo(path + QStringLiteral("-wal")).size();
    if (QFileInfo(path).size() < expected && logged == 0) {
        error = QStringLiteral(
                    "数据库文件不完整: %1 只有 %2 字节, 应有 %3 字节 (the database file is "
                    "truncated)")
                    .arg(path)
                    .arg(QFileInfo(path).size())
                    .arg(expected);
        return false;
    }
    return true;
}

bool prepareSqlite(QSqlDatabase& database, QString& error) {
    sqlite3* handle = sqliteHandle(database);
    if (!handle || !installSqliteFunctions(handle)) {
        error = QStringLiteral("cannot install the SQL functions on the SQLite connection");
        return false;
    }
    return checkSqliteFile(handle, database.databaseName(), error);
}

// The width check raises its own message; PostgreSQL's context lines would only repeat it.
void preparePostgres(QSqlDatabase& database) {
    if (PGconn* handle = postgresHandle(database))
        PQsetErrorContextVisibility(handle, PQSHOW_CONTEXT_NEVER);
}

// What the ODBC driver tells of itself or its server (SQL_DBMS_NAME, SQL_DRIVER_NAME).
QString odbcInfo(const QSqlDatabase& database, SQLUSMALLINT item) {
    void* connection = driverHandle<void>(database, {"SQLHANDLE", "void*"});
    SQLCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!connection || !SQL_SUCCEEDED(SQLGetInfo(static_cast<SQLHDBC>(connection), item, text,
                                                 sizeof text, &length)))
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

bool openDatabase(QSqlDatabase& database, Wire wire, const QString& name);

// psqlODBC rolls back the whole transaction when a statement fails before it runs (a missing
// table), under its own default. Its level 0 leaves failures to the program, whose savepoint
// per statement then keeps the transaction, as on PostgreSQL itself; the connection is made
// again with that level unless the connect string chose one.
bool leaveFailuresToTheProgram(QSqlDatabase& database, QString& error) {
    if (!odbcInfo(database, SQL_DRIVER_NAME).startsWith(u"psqlodbc", Qt::CaseInsensitive) ||
        database.databaseName().contains(u"Protocol=", Qt::CaseInsensitive))
        return true;
    database.close();
    database.setDatabaseName(database.databaseName() + QStringLiteral(";Protocol=7.4-0"));
    if (openDatabase(database, Wire::ODBC, database.connectionName()))
        return true;
    error = withoutPassword(connectError(database), database.password());
    return false;
}

// A statement waits for another terminal's rows a bounded time, and the server ends the
// session of a terminal whose transaction stays idle, so its locks cannot outlive it.
bool limitWaits(QSqlDatabase& database, const LinkLimits& limits, QString& error) {
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("SELECT set_config('lock_timeout', ?, false), "
                       "set_config('idle_in_transaction_session_timeout', ?, false)"));
    query.addBindValue(QString::number(limits.lockWaitMs));
    query.addBindValue(QString::number(limits.idleInTransactionMs));
    if (query.exec())
        return true;
    error = errorText(query.lastError());
    return false;
}

const Dialect* prepare(QSqlDatabase& database, Wire wire, const LinkLimits& limits,
                       QString& error) {
    switch (wire) {
        case Wire::SQLite:
            return prepareSqlite(database, error) ? &Dialect::sqlite() : nullptr;
        case Wire::PostgreSQL:
            preparePostgres(database);
            return limitWaits(database, limits, error) ? &Dialect::postgresql() : nullptr;
        case Wire::ODBC:
            break;
    }
    const QString server = odbcInfo(database, SQL_DBMS_NAME);
    const Dialect* dialect = Dialect::forOdbcServer(server);
    if (dialect == &Dialect::postgresqlOdbc() &&
        (!leaveFailuresToTheProgram(database, error) || !limitWaits(database, limits, error)))
        return nullptr;
    if (!dialect)
        error = QStringLiteral(
                    "ODBC 数据源的数据库 \"%1\" 不受支持 (the ODBC data source runs \"%1\": "
                    "only PostgreSQL and Microsoft SQL Server are supported)")
                    .arg(server);
    return dialect;
}

const WireChoice* chooseWire(const QString& dbms, QString& error) {
    for (const WireChoice& choice : wires) {
        if (dbms.compare(QLatin1StringView(choice.dbms), Qt::CaseInsensitive) != 0)
            continue;
        if (QSqlDatabase::isDriverAvailable(QLatin1StringView(choice.qtDriver)))
            return &choice;
        error = QStringLiteral("数据库驱动 %1 未安装 (the Qt SQL driver %1 is not installed)")
                    .arg(QLatin1StringView(choice.qtDriver));
        return nullptr;
    }
    error = dbms.isEmpty()
                ? QStringLiteral("未设置数据库类型 (no DBMS given: use SQLite, PostgreSQL or ODBC)")
                : QStringLiteral(
                      "未知的数据库类型 %1 (unknown DBMS \"%1\": use SQLite, PostgreSQL "
                      "or ODBC)")
                      .arg(dbms);
    return nullptr;
}

// The stream sockets the process holds.
std::set<int> streamSockets() {
    std::set<int> sockets;
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return sockets;
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        int type = 0;
        socklen_t length = sizeof type;
        if (fd != own && entry->d_name[0] != '.' &&
            ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM)
            sockets.insert(fd);
    }
    ::closedir(folder);
    return sockets;
}

// The port an ODBC data source reaches its server on: the connect string's, else the DSN's,
// else PostgreSQL's own.
int odbcPort(const QString& dataSource) {
    const QStringList items = dataSource.split(u';');
    for (const QString& item : items) {
        if (item.trimmed().startsWith(u"Port=", Qt::CaseInsensitive))
            return item.section(u'=', 1).trimmed().toInt();
    }
    char port[16] = {};
    SQLGetPrivateProfileString(items.value(0).toUtf8().constData(), "Port", "5432", port,
                               sizeof port, "odbc.ini");
    return std::atoi(port);
}

int peerPort(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The ODBC drivers do not tell their socket: it is the one their connect opened to the server's
// port. Connects are made one at a time, so that it is known.
std::mutex odbcConnecting;
std::map<QString, int> odbcSockets;

bool openDatabase(QSqlDatabase& database, Wire wire, const QString& name) {
    if (wire != Wire::ODBC)
        return database.open();
    const std::lock_guard lock(odbcConnecting);
    const std::set<int> before = streamSockets();
    const bool opened = database.open();
    const int port = odbcPort(database.databaseName());
    std::vector<int> added;
    for (const int fd : streamSockets()) {
        if (!before.contains(fd) && peerPort(fd) == port)
            added.push_back(fd);
    }
    odbcSockets[name] = opened && added.size() == 1 ? added.front() : -1;
    return opened;
}

}  // namespace

const Dialect* Connector::open(const Transaction& transaction, const QString& name,
                               QString& error) {
    const WireChoice* choice = chooseWire(transaction.DBMS, error);
    if (!choice)
        return nullptr;
    const Dialect* dialect = nullptr;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QLatin1StringView(choice->qtDriver), name);
        if (configure(database, choice->wire, transaction, error)) {
            if (openDatabase(database, choice->wire, name))
                dialect = prepare(database, choice->wire, transaction.limits, error);
            else
                error = withoutPassword(connectError(database), database.password());
        }
    }
    if (!dialect)
        close(name);
    return dialect;
}

void Connector::close(const QString& name) {
    {
        const std::lock_guard lock(odbcConnecting);
        odbcSockets.erase(name);
    }
    {
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

pg_conn* Connector::postgresConnection(const QSqlDatabase& database) {
    return postgresHandle(database);
}

sqlite3* Connector::sqliteConnection(const QSqlDatabase& database) {
    return sqliteHandle(database);
}

bool Connector::lockHeldElsewhere(long code, const Dialect& dialect) {
    const long primary = code & 0xff;
    return dialect.engine == Dialect::Engine::SQLite &&
           (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool Connector::dataDamaged(const QSqlError& error, long code, const Dialect& dialect) {
    if (dialect.engine == Dialect::Engine::SQLite && !dialect.odbc) {
        const long primary = code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
    const QString state = error.nativeErrorCode();
    return state.contains(u"XX001") || state.contains(u"XX002");
}

bool Connector::inTransaction(const QSqlDatabase& database, const Dialect& dialect) {
    if (dialect.odbc)
        return true;
    if (dialect.engine == Dialect::Engine::SQLite) {
        if (sqlite3* handle = sqliteHandle(database))
            return sqlite3_get_autocommit(handle) == 0;
        return false;
    }
    if (PGconn* handle = postgresHandle(database))
        return PQtransactionStatus(handle) != PQTRANS_IDLE;
    return false;
}

bool Connector::connectionBroken(const QSqlDatabase& database, const Dialect& dialect,
                                 const QSqlError& error) {
    if (dialect.engine == Dialect::Engine::SQLite)
        return false;
    // SQLSTATE class 08 is a connection exception on every server; 57P01 to 57P03 are
    // PostgreSQL's shutdown and restart.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03")
        return true;
    if (dialect.odbc) {
        void* connection = driverHandle<void>(database, {"SQLHANDLE", "void*"});
        SQLUINTEGER dead = SQL_CD_FALSE;
        return connection &&
               SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(connection),
                                               SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
               dead == SQL_CD_TRUE;
    }
    PGconn* handle = postgresHandle(database);
    return handle && PQstatus(handle) == CONNECTION_BAD;
}

long Connector::errorCode(const QSqlError& error, const QSqlQuery* query, const Dialect& dialect) {
    return sqlState(error, query, dialect).toLong();
}

QString Connector::sqlState(const QSqlError& error, const QSqlQuery* query,
                            const Dialect& dialect) {
    if (!dialect.odbc || !query)
        return error.nativeErrorCode();
    const QVariant handle = query->result()->handle();
    if (!handle.isValid() || !handle.data())
        return {};
    void* statement = *static_cast<void* const*>(handle.constData());
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!statement || !SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native,
                                                   nullptr, 0, &length)))
        return error.nativeErrorCode();
    return QString::fromLatin1(reinterpret_cast<const char*>(state));
}

int Connector::socketOf(const QSqlDatabase& database) {
    if (PGconn* handle = postgresHandle(database))
        return PQsocket(handle);
    const std::lock_guard lock(odbcConnecting);
    const auto found = odbcSockets.find(database.connectionName());
    return found == odbcSockets.end() ? -1 : found->second;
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
        else if (!key.isEmpty())
            login.others.append(item.trimmed());
    }
    return login;
}

}  // namespace platform

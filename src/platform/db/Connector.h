#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
struct pg_conn;
struct sqlite3;

namespace platform {

class Dialect;
class Transaction;

// Opens and closes the Qt SQL connection behind a Transaction, engine by engine.
class Connector {
  public:
    // Opens connection `name` as the transaction's fields describe it and prepares it for the
    // run-time's semantics. Returns the dialect, or nullptr with the driver's text in `error`.
    static const Dialect* open(const Transaction& transaction, const QString& name, QString& error);
    static void close(const QString& name);
    // libpq's connection under Qt's PostgreSQL driver; nullptr on other drivers.
    static pg_conn* postgresConnection(const QSqlDatabase& database);
    // SQLite's connection under Qt's SQLite driver; nullptr on other drivers.
    static sqlite3* sqliteConnection(const QSqlDatabase& database);
    // True if the error of engine code `code` (SQLDBCode) is a lock that another connection held
    // beyond the wait: SQLite's SQLITE_BUSY and SQLITE_LOCKED.
    static bool lockHeldElsewhere(long code, const Dialect& dialect);
    // True if `error` (of engine code `code`) says the stored data is damaged: SQLite's
    // SQLITE_CORRUPT and SQLITE_NOTADB, a server's SQLSTATE XX001 (data) and XX002 (index).
    static bool dataDamaged(const QSqlError& error, long code, const Dialect& dialect);
    // True if the engine holds an open transaction on `database`.
    static bool inTransaction(const QSqlDatabase& database, const Dialect& dialect);
    // True if `error` came from a connection that is gone (server stopped or restarted, network
    // cut), judged by the driver's state and the error's SQLSTATE.
    static bool connectionBroken(const QSqlDatabase& database, const Dialect& dialect,
                                 const QSqlError& error);
    // SQLDBCode of `error`: the engine's number, or the SQLSTATE when it is all digits. Through
    // ODBC the SQLSTATE is read from the failed statement `query` when one is given, since the
    // driver's native number says less (psqlODBC gives 1 for every error).
    static long errorCode(const QSqlError& error, const QSqlQuery* query, const Dialect& dialect);
    // The SQLSTATE of `error`, read as errorCode() reads it; empty when there is none.
    static QString sqlState(const QSqlError& error, const QSqlQuery* query, const Dialect& dialect);
    // The socket of the connection to the server: libpq's under Qt's PostgreSQL driver, the one
    // an ODBC driver opened; -1 for SQLite and when it is not known.
    static int socketOf(const QSqlDatabase& database);
    // The DSN, UID and PWD of DBParm's ConnectString='DSN=...;UID=...;PWD=...'; an item that
    // is missing stays empty. Further items ("Database=shop") are kept as written, for the
    // driver.
    struct OdbcLogin {
        QString dsn, uid, pwd;
        QStringList others;
    };
    static OdbcLogin parseConnectString(const QString& dbParm);
};

}  // namespace platform

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/db/LinkLimits.h"
#include "platform/db/RowReader.h"

namespace platform {

class Dialect;

// The run-time's transaction object; the program's one instance is the global `sqlca`.
//
// Every call sets SQLCode (0 ok, 100 no row, -1 error), SQLNRows, SQLDBCode and SQLErrText and
// returns SQLCode. Statements take `?` placeholders and every value is bound: no SQL text is
// ever built from data. A platform::Decimal in a QVariant is bound exactly, as its text.
//
// Reads: text comes back without trailing blanks; NUMERIC columns come back as
// platform::Decimal rounded to the column's scale; whole-number columns as qlonglong; NULL as
// an invalid QVariant(). Engine differences are described in DIALECTS.md.
//
// With AutoCommit off (the default) the first statement that changes data after connect,
// commit or rollback opens a transaction that lasts until commit or rollback; reads outside a
// transaction see what is committed. A failed statement leaves the open transaction usable.
class Transaction {
  public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // "SQLite" (Database: file path, relative to the current directory at connect),
    // "PostgreSQL" (ServerName host[:port], Database, LogID, LogPass) or "ODBC" (DBParm:
    // ConnectString='DSN=...;UID=...;PWD=...').
    QString DBMS;
    QString Database;
    QString UserID;
    QString DBPass;
    QString LogID;
    QString LogPass;
    QString ServerName;
    QString DBParm;
    bool AutoCommit = false;
    // How long the server may keep this terminal waiting; read at connect.
    LinkLimits limits;

    long SQLCode = 0;
    long SQLNRows = 0;
    long SQLDBCode = 0;
    QString SQLErrText;

    // Opens the connection described by the fields; -1 with the driver's text when it fails,
    // also for an empty or unknown DBMS. Connecting an open transaction reconnects.
    int connect();
    // Rolls back what is uncommitted and closes the connection.
    int disconnect();
    int commit();
    int rollback();
    bool isConnected() const;
    // True while a transaction holds uncommitted changes.
    bool inTransaction() const;
    // Calls `listener` whenever an open transaction ends: true after its commit, false after its
    // rollback (disconnect's included), for as long as the caller keeps the returned handle.
    // DataWindows use it to treat the rows they wrote as stored only once they are committed.
    std::shared_ptr<void> onTransactionEnd(std::function<void(bool committed)> listener);

    // A connection can break (the server restarts, the network fails). The statement that finds
    // it broken fails with -1, and so does an open transaction: its changes are gone (commit
    // gives -1, rollback 0, and statements before either give -1). `notice` is called once when
    // the break is found. The next statement connects again with the same fields, one attempt
    // each time, and goes on when it succeeds; a booking stops at its first failure, so one
    // press waits for one attempt at most.
    void setConnectionLostNotice(std::function<void()> notice);
    // While the returned handle is kept, a break found is not noticed: its holder tells the user
    // what became of the work it was doing instead.
    std::shared_ptr<void> holdConnectionLostNotice();

    // What made the last call fail.
    enum class Failure {
        None,
        // The statement itself (a constraint, a syntax error, a row changed meanwhile).
        Statement,
        // It waited longer than limits.lockWaitMs for rows another terminal holds.
        LockTimeout,
        // The connection is broken, or could not be made again.
        ConnectionLost,
        // The database is damaged; the damaged-database notice has told the user.
        Damaged,
    };
    Failure failure() const;
    // True after a commit() that failed because the connection broke once COMMIT was sent: the
    // server may have committed. Whoever wrote the transaction reads back what it wrote.
    bool commitInDoubt() const;

    // A failure that says the stored data is damaged (a corrupt SQLite page, a server's data or
    // index corruption) has the text "本店的数据库已损坏" + the engine's, and `notice` is called
    // once for the failures of one turn of the event loop, so that one press tells it once.
    void setDatabaseDamagedNotice(std::function<void()> notice);
    // True when the notice told the last failure already: a caller shows no box of its own.
    bool errorTold() const;

    // A statement on a SQLite file waits up to `limit` (15 s unless set) for a lock another
    // connection holds, the event loop turning for all but the operator's input and the host
    // showing the wait (see LockWait); then it fails, saying that another terminal held the
    // shop's data. No other statement of this transaction runs during the wait: one that is
    // started then (by a timer) fails at once.
    void setLockWaitLimit(std::chrono::milliseconds limit);
    // Switches a SQLite file to write-ahead logging, which it keeps, so that readers never
    // wait for the writer nor it for them. Empty when done, or on other engines; else why the
    // file keeps its rollback journal (its file system cannot share the log's index), for the
    // operator to hear.
    QString useWriteAheadLog();

    // INSERT, UPDATE, DELETE or DDL. An INSERT, UPDATE or DELETE that touches no row gives 100.
    // SQLNRows is the number of rows affected.
    int execute(const QString& sql, const QVariantList& params = {});
    // INSERT, UPDATE or DELETE statements run in order as execute() runs each, stopping at the
    // first that fails (-1); one that touches no row goes on. `rows` learns how many rows each
    // that ran changed. Where the engine allows, they reach the server together in one round
    // trip, however many they are.
    struct Change {
        QString sql;
        QVariantList params;
    };
    int executeAll(std::span<const Change> changes, std::vector<long>& rows);
    // SELECT INTO: the first row into `row`; 100 and an empty `row` when there is none.
    int selectInto(const QString& sql, const QVariantList& params, QVariantList& row);
    // All rows of a SELECT; SQLNRows is their count (0 rows is SQLCode 0).
    int select(const QString& sql, const QVariantList& params, QList<QVariantList>& rows,
               QStringList* columnNames = nullptr);

    // As select(), each row handed to `read` as it is read instead of kept. When it fails (-1)
    // after some rows, the reader has had them: the caller drops them.
    int selectEach(const QString& sql, const QVariantList& params, const ItemReader& read,
                   QStringList* columnNames = nullptr);

    // DECLARE/OPEN/FETCH/CLOSE; see Cursor.h.
    class Cursor;

    // The engine's behaviour; valid only while connected.
    const Dialect& dialect() const;

  private:
    // Sets the result fields of a successful call and returns `code`.
    int succeed(long rows, long code = 0);
    // Sets the result fields of a failed call and returns -1.
    int fail(const QString& text, long dbCode = 0, Failure kind = Failure::Statement);

    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform

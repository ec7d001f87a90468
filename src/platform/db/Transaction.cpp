#include "platform/db/Transaction.h"

#include "platform/db/AnswerWatch.h"
#include "platform/db/BindValue.h"
#include "platform/db/Connector.h"
#include "platform/db/Dialect.h"
#include "platform/db/LockWait.h"
#include "platform/db/PostgresStatement.h"
#include "platform/db/ResultReader.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteJournal.h"
#include "platform/db/StatementCache.h"
#include "platform/sys/Host.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

namespace {

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("platform.Transaction.%1").arg(++counter);
}

QString errorText(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString lockHeldText(qint64 waitedMs) {
    return QStringLiteral(
               "另一台终端正在使用本店的数据, 本机等了 %1 秒仍未轮到, 刚才的操作没有完成, "
               "请稍后再做一次 (another terminal held the shop's data)")
        .arg(QString::number(double(waitedMs) / 1000, 'f', 1));
}

QString stillWaitingText() {
    return QStringLiteral(
        "本机的上一个数据库操作还在等待, 请稍候 (a statement of this terminal is still waiting "
        "for the database)");
}

// Tells the host, once the statement is done, that its wait for a lock ended.
struct WaitEnd {
    LockWait& wait;
    ~WaitEnd() { wait.finish(); }
};

}  // namespace

struct Transaction::Private {
    Transaction& owner;
    QString connectionName = nextConnectionName();
    const Dialect* dialect = nullptr;
    // The open connection; looked up once, not for every statement.
    QSqlDatabase db;
    // libpq's connection under the driver, where the dialect pipelines data changes.
    pg_conn* native = nullptr;
    // What a pipelined change needs around it, prepared on the native connection as the changes
    // are; unlike them, kept when the schema changes.
    struct Control {
        explicit Control(pg_conn* connection)
            : begin(connection, QStringLiteral("BEGIN")),
              release(connection, QStringLiteral("RELEASE SAVEPOINT statement")),
              savepoint(connection, QStringLiteral("SAVEPOINT statement")) {}
        PostgresStatement begin, release, savepoint;
    };
    std::unique_ptr<Control> control;
    StatementCache statements;
    // Set while a write transaction is open: informing message boxes wait until it ends.
    MessageHold transactionOpen;
    // On engines with a savepoint per statement: whether the open transaction has one, and
    // whether it still marks the state after the last statement that changed data.
    bool savepointSet = false;
    bool savepointCurrent = false;
    std::vector<std::weak_ptr<std::function<void(bool)>>> endListeners;
    std::function<void()> connectionLostNotice;
    LockWait lockWait;
    std::function<void()> damagedNotice;
    // The damage was told in this turn of the event loop; the last failure was told so.
    bool damageTold = false;
    bool errorTold = false;
    // Ends what holds for one turn of the event loop; gone with the transaction.
    QObject turn;
    std::weak_ptr<void> noticeHold;
    // The connection broke; the next statement connects again.
    bool connectionLost = false;
    // A transaction was open when it broke: its changes are gone, and nothing more may be added
    // to it until the caller has heard so from commit or rollback.
    bool transactionLost = false;
    Failure failure = Failure::None;
    bool commitInDoubt = false;
    // libpq's socket, where statements waiting for their answer are watched.
    int socket = -1;
    AnswerWatch answerWatch;

    void notifyEnd(bool committed) {
        std::erase_if(endListeners, [](const auto& listener) { return listener.expired(); });
        const auto listeners = endListeners;
        for (const auto& listener : listeners) {
            if (const auto call = listener.lock())
                (*call)(committed);
        }
    }

    int succeed(long rows, long code = 0) { return owner.succeed(rows, code); }
    int fail(const QString& text, long dbCode = 0, Failure kind = Failure::Statement) {
        return owner.fail(text, dbCode, kind);
    }

    // `query`, when given, is the statement that failed; the engine's code is read from it.
    int fail(const QSqlError& error, const QSqlQuery* query = nullptr) {
        const QString state = Connector::sqlState(error, query, *dialect);
        const long code = state.toLong();
        if (Connector::lockHeldElsewhere(code, *dialect)) {
            giveUpForThisPress();
            return fail(lockHeldText(lockWait.waitedMs()), code);
        }
        if (Connector::dataDamaged(error, code, *dialect)) {
            fail(QStringLiteral("本店的数据库已损坏 (the shop's database is damaged): ") +
                     errorText(error),
                 code, Failure::Damaged);
            tellDamage();
            return -1;
        }
        if (!connectionLost && Connector::connectionBroken(db, *dialect, error)) {
            markConnectionLost();
            return fail(lostText() + errorText(error), code, Failure::ConnectionLost);
        }
        const bool lockTimeout = state == u"55P03";
        return fail(errorText(error), code,
                    lockTimeout ? Failure::LockTimeout : Failure::Statement);
    }

    // The press that waited in vain for a lock fails: its further statements give up at once
    // instead of each waiting again, until it ends (COMMIT, ROLLBACK, the event loop's turn).
    void giveUpForThisPress() {
        lockWait.giveUpAtOnce(true);
        QTimer::singleShot(0, &turn, [this] { lockWait.giveUpAtOnce(false); });
    }

    void tellDamage() {
        errorTold = true;
        if (damageTold)
            return;
        damageTold = true;
        if (damagedNotice)
            damagedNotice();
        QTimer::singleShot(0, &turn, [this] { damageTold = false; });
    }

    static QString notConnectedText() {
        return QStringLiteral("未连接数据库 (the transaction is not connected)");
    }

    static QString lostText() {
        return QStringLiteral("与数据库的连接已断开 (the connection to the database was lost): ");
    }

    // The server is gone with whatever the connection held: the open transaction, the prepared
    // statements (dropped when it connects again, as the failing one may still be running). The
    // user is told once, not at every statement that fails.
    void markConnectionLost() {
        connectionLost = true;
        if (transactionOpen) {
            setTransactionOpen(false);
            transactionLost = true;
            notifyEnd(false);
        }
        if (connectionLostNotice && noticeHold.expired())
            connectionLostNotice();
    }

    // One attempt per statement, bounded by the connect timeout: a server that is still down
    // fails the statement, and the next one tries again.
    bool reconnect() {
        dropPrepared();
        db = QSqlDatabase();
        Connector::close(connectionName);
        QString error;
        const Dialect* reopened = Connector::open(owner, connectionName, error);
        if (!reopened) {
            fail(lostText() + QStringLiteral("重新连接失败 (reconnecting failed): ") + error, 0,
                 Failure::ConnectionLost);
            return false;
        }
        opened(reopened);
        connectionLost = false;
        return true;
    }

    // Statements that change data, and the end of a transaction, wait a bounded time for their
    // answer; a read outside a transaction (a report) may take as long as it takes.
    AnswerWatch::Watching watchAnswer(bool changes) {
        return answerWatch.watch(changes || transactionOpen ? socket : -1, owner.limits.answerMs);
    }

    // Takes up the connection just opened, and libpq's under it where changes are pipelined.
    void opened(const Dialect* openedDialect) {
        dialect = openedDialect;
        db = QSqlDatabase::database(connectionName, false);
        if (sqlite3* handle = Connector::sqliteConnection(db))
            lockWait.install(handle);
        native = dialect->pipelinesChanges ? Connector::postgresConnection(db) : nullptr;
        socket = Connector::socketOf(db);
        if (native)
            control = std::make_unique<Control>(native);
    }

    // Drops every prepared statement, before the connection closes.
    void dropPrepared() {
        statements.clear();
        control.reset();
        native = nullptr;
        socket = -1;
    }

    bool requireConnection() {
        if (!dialect) {
            fail(notConnectedText());
            return false;
        }
        if (lockWait.waiting()) {
            fail(stillWaitingText());
            return false;
        }
        if (transactionLost) {
            fail(lostText() + QStringLiteral(
                                  "未提交的修改已丢失, 请先回滚 (the uncommitted changes are lost; "
                                  "roll back first)"),
                 0, Failure::ConnectionLost);
            return false;
        }
        return !connectionLost || reconnect();
    }

    bool runPlain(const QString& sql) {
        if (connectionLost)
            return false;
        QSqlQuery query(db);
        if (query.exec(sql))
            return true;
        fail(query.lastError());
        return false;
    }

    bool begin() {
        if (transactionOpen || owner.AutoCommit)
            return true;
        const bool ok = dialect->beginStatement.isEmpty() ? db.transaction()
                                                          : runPlain(dialect->beginStatement);
        if (!ok && dialect->beginStatement.isEmpty())
            fail(db.lastError());
        setTransactionOpen(ok);
        return ok;
    }

    int finish(bool commit) {
        commitInDoubt = false;
        if (!dialect)
            return fail(notConnectedText());
        if (lockWait.waiting())
            return fail(stillWaitingText());
        const WaitEnd waitEnd{lockWait};
        lockWait.giveUpAtOnce(false);
        if (transactionLost) {
            transactionLost = false;
            if (commit)
                return fail(lostText() + QStringLiteral("事务未提交 (the transaction was not "
                                                        "committed)"),
                            0, Failure::ConnectionLost);
        }
        if (!transactionOpen)
            return succeed(0);
        const bool lostBefore = connectionLost;
        const AnswerWatch::Watching watching = watchAnswer(true);
        bool ok;
        if (dialect->beginStatement.isEmpty()) {
            ok = commit ? db.commit() : db.rollback();
            if (!ok)
                fail(db.lastError());
        } else {
            ok = runPlain(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        }
        if (connectionLost) {
            commitInDoubt = commit && !lostBefore;
            return owner.SQLCode;  // the listeners heard of the lost transaction already
        }
        setTransactionOpen(ok ? false : stillInTransaction());
        if (!transactionOpen)
            notifyEnd(commit && ok);
        return ok ? succeed(0) : owner.SQLCode;
    }

    // After a failure the engine may have ended the transaction on its own.
    bool stillInTransaction() const {
        return transactionOpen && Connector::inTransaction(db, *dialect);
    }

    void prepareForReading(QSqlQuery& query) const {
        query.setForwardOnly(!dialect->readsWholeResults);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }

    // Reads the result of an executed query; the error that stopped it, if any.
    using Reader = std::function<std::optional<QSqlError>(QSqlQuery&)>;

    // Runs a query and hands its result to `read`, its column names given out first.
    using ResultRead = std::function<std::optional<QSqlError>(const ResultReader&, QSqlQuery&)>;
    bool runQuery(const QString& sql, const QVariantList& params, QStringList* columnNames,
                  const ResultRead& read) {
        return run(sql, params, [&](QSqlQuery& query) {
            const ResultReader reader(query, *dialect);
            if (columnNames)
                *columnNames = reader.names();
            return read(reader, query);
        });
    }

    // Runs one statement, after a savepoint where the engine needs one, and hands the
    // successful query to `read`. `ranKind`, when given, learns what the statement does.
    // `changedRows`, when given, is what `read` counts: a data change may then bypass the
    // driver and set it itself.
    bool run(const QString& sql, const QVariantList& params, const Reader& read,
             StatementKind* ranKind = nullptr, long* changedRows = nullptr) {
        if (!requireConnection())
            return false;
        const WaitEnd waitEnd{lockWait};
        StatementCache::Statement* cached = statements.find(sql);
        const StatementKind kind = cached ? cached->kind : statementKind(sql);
        if (ranKind)
            *ranKind = kind;
        const AnswerWatch::Watching watching = watchAnswer(kind != StatementKind::Query);
        if (changedRows && kind == StatementKind::DataChange && native && !owner.AutoCommit) {
            StatementCache::Statement& statement = cached ? *cached : statements.add(sql, kind);
            if (!statement.native)
                statement.native = std::make_unique<PostgresStatement>(native, sql);
            if (statement.native->takes(params)) {
                std::vector<long> rows;
                const bool ok = runPipelined({{statement.native.get(), &params}}, rows);
                *changedRows = rows.empty() ? 0 : rows.front();
                return ok;
            }
            cached = &statement;
        }
        if (kind != StatementKind::Query && !begin())
            return false;
        const bool guarded = transactionOpen && dialect->savepointPerStatement;
        if (guarded && !markSavepoint())
            return false;
        const bool ok =
            kind == StatementKind::Other
                ? runOnce(sql, params, read)
                : runPrepared(cached ? *cached : statements.add(sql, kind), sql, params, read);
        if (guarded)
            return afterGuarded(ok, kind);
        if (!ok)
            setTransactionOpen(stillInTransaction());
        return ok;
    }

    // DDL and the like: prepared for this one run. The schema may change, so the prepared
    // statements are dropped.
    bool runOnce(const QString& sql, const QVariantList& params, const Reader& read) {
        statements.clear();
        QSqlQuery query(db);
        prepareForReading(query);
        bool ok;
        if (params.isEmpty()) {
            ok = query.exec(sql);
        } else {
            ok = query.prepare(sql);
            for (qsizetype i = 0; ok && i < params.size(); ++i)
                query.addBindValue(bindValue(params[i]));
            ok = ok && query.exec();
        }
        return finished(query, ok, read);
    }

    // Queries and data changes: prepared once, then only bound and executed. A statement that
    // fails is prepared afresh the next time; its query is kept until then, since dropping it
    // now would have the engine deallocate it inside the failed savepoint.
    bool runPrepared(StatementCache::Statement& statement, const QString& sql,
                     const QVariantList& params, const Reader& read) {
        if (!statement.query || statement.parameters != params.size()) {
            statement.query = std::make_unique<QSqlQuery>(db);
            prepareForReading(*statement.query);
            statement.parameters = params.size();
            if (!statement.query->prepare(sql)) {
                statement.parameters = -1;
                return finished(*statement.query, false, read);
            }
        }
        QSqlQuery& query = *statement.query;
        for (qsizetype i = 0; i < params.size(); ++i)
            query.bindValue(int(i), bindValue(params[i]));
        if (finished(query, query.exec(), read))
            return true;
        statement.parameters = -1;
        return false;
    }

    // Data changes sent together with what the transaction needs around them: BEGIN and the
    // savepoint before the first where they are missing, and the savepoint moved past each, so
    // that a failure goes back to the state after the last that succeeded, as run() does, and
    // the next statement finds it in place. `rows` learns what each that succeeded changed.
    bool runPipelined(const std::vector<PostgresStatement::Step>& changes,
                      std::vector<long>& rows) {
        const bool opening = !transactionOpen;
        std::vector<PostgresStatement::Step> steps;
        steps.reserve(3 + 3 * changes.size());
        if (opening)
            steps.push_back({&control->begin});
        if ((opening || !savepointCurrent) && savepointSet)
            steps.push_back({&control->release});
        if (opening || !savepointCurrent)
            steps.push_back({&control->savepoint});
        const std::size_t before = steps.size();
        for (const PostgresStatement::Step& change : changes) {
            steps.push_back(change);
            steps.push_back({&control->release});
            steps.push_back({&control->savepoint});
        }
        const PostgresStatement::Outcome outcome = PostgresStatement::pipeline(native, steps);
        if (opening && outcome.done > 0)
            setTransactionOpen(true);
        // A change counts once the savepoint has moved past it.
        const std::size_t changed = outcome.done < before ? 0 : (outcome.done - before) / 3;
        for (std::size_t i = 0; i < changed; ++i)
            rows.push_back(outcome.rows[before + 3 * i]);
        if (outcome.done == steps.size()) {
            savepointSet = savepointCurrent = true;
            return true;
        }
        fail(*outcome.error);
        if (outcome.done < before) {
            savepointSet = savepointCurrent = false;
            setTransactionOpen(stillInTransaction());
            return false;
        }
        savepointSet = savepointCurrent = true;
        return afterGuarded(false, StatementKind::DataChange);
    }

    // The changes as pipeline steps, prepared on the native connection; empty when one of them
    // cannot go that way.
    std::vector<PostgresStatement::Step> pipelineSteps(std::span<const Change> changes) {
        std::vector<PostgresStatement::Step> steps;
        for (const Change& change : changes) {
            StatementCache::Statement* cached = statements.find(change.sql);
            const StatementKind kind = cached ? cached->kind : statementKind(change.sql);
            if (kind != StatementKind::DataChange)
                return {};
            StatementCache::Statement& statement =
                cached ? *cached : statements.add(change.sql, kind);
            if (!statement.native)
                statement.native = std::make_unique<PostgresStatement>(native, change.sql);
            if (!statement.native->takes(change.params))
                return {};
            steps.push_back({statement.native.get(), &change.params});
        }
        return steps;
    }

    // Reads the executed query's result, records a failure, and lets go of the result.
    bool finished(QSqlQuery& query, bool executed, const Reader& read) {
        const std::optional<QSqlError> error =
            executed ? read(query) : std::optional<QSqlError>(query.lastError());
        if (error)
            fail(*error, &query);
        query.finish();
        return !error;
    }

    // Makes the savepoint mark the transaction as it stands now. The one mark is moved, not
    // stacked: releasing the old one and setting the new one go to the server as one message.
    bool markSavepoint() {
        if (savepointCurrent)
            return true;
        savepointCurrent = runPlain(savepointSet ? QStringLiteral("RELEASE SAVEPOINT statement; "
                                                                  "SAVEPOINT statement")
                                                 : QStringLiteral("SAVEPOINT statement"));
        savepointSet = savepointCurrent;
        return savepointCurrent;
    }

    // A read leaves the mark where it is; a change moves past it, so the next statement needs
    // a new one. A failure goes back to the mark, which stays in place for the next statement.
    bool afterGuarded(bool ok, StatementKind kind) {
        if (ok) {
            savepointCurrent = savepointCurrent && kind == StatementKind::Query;
            return true;
        }
        const long code = owner.SQLDBCode;
        const QString text = owner.SQLErrText;
        const bool told = errorTold;
        const Failure failed = failure;
        if (!runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT statement")))
            savepointCurrent = savepointSet = false;
        setTransactionOpen(stillInTransaction());
        if (!connectionLost)
            fail(text, code, failed);
        errorTold = told;
        return false;
    }

    // A transaction that opens or ends has no savepoint.
    void setTransactionOpen(bool open) {
        if (open != transactionOpen || !open)
            savepointSet = savepointCurrent = false;

        transactionOpen = open;
    }
};

Transaction::Transaction() : d(std::make_unique<Private>(*this)) {}

Transaction::~Transaction() {
    if (d->dialect)
        disconnect();
}

int Transaction::connect() {
    if (d->lockWait.waiting())
        return d->fail(stillWaitingText());
    if (d->dialect)
        disconnect();
    QString error;
    const Dialect* dialect = Connector::open(*this, d->connectionName, error);
    if (!dialect)
        return d->fail(error);
    d->opened(dialect);
    d->setTransactionOpen(false);
    d->connectionLost = false;
    d->transactionLost = false;
    return d->succeed(0);
}

int Transaction::disconnect() {
    if (!d->dialect)
        return d->fail(Private::notConnectedText());
    if (d->lockWait.waiting())
        return d->fail(stillWaitingText());
    d->finish(false);
    d->dropPrepared();
    d->db = QSqlDatabase();
    d->dialect = nullptr;
    d->setTransactionOpen(false);
    d->connectionLost = false;
    d->transactionLost = false;
    Connector::close(d->connectionName);
    return d->succeed(0);
}

int Transaction::commit() {
    return d->finish(true);
}

int Transaction::rollback() {
    return d->finish(false);
}

bool Transaction::isConnected() const {
    return d->dialect != nullptr;
}

bool Transaction::inTransaction() const {
    return d->transactionOpen;
}

void Transaction::setConnectionLostNotice(std::function<void()> notice) {
    d->connectionLostNotice = std::move(notice);
}

void Transaction::setDatabaseDamagedNotice(std::function<void()> notice) {
    d->damagedNotice = std::move(notice);
}

bool Transaction::errorTold() const {
    return d->errorTold;
}

void Transaction::setLockWaitLimit(std::chrono::milliseconds limit) {
    d->lockWait.setLimit(limit);
}

QString Transaction::useWriteAheadLog() {
    sqlite3* handle = d->dialect ? Connector::sqliteConnection(d->db) : nullptr;
    return handle ? useSqliteWriteAheadLog(handle) : QString();
}

std::shared_ptr<void> Transaction::holdConnectionLostNotice() {
    std::shared_ptr<void> hold = d->noticeHold.lock();
    if (!hold) {
        hold = std::make_shared<int>(0);
        d->noticeHold = hold;
    }
    return hold;
}

Transaction::Failure Transaction::failure() const {
    return d->failure;
}

bool Transaction::commitInDoubt() const {
    return d->commitInDoubt;
}

std::shared_ptr<void> Transaction::onTransactionEnd(std::function<void(bool committed)> listener) {
    auto handle = std::make_shared<std::function<void(bool)>>(std::move(listener));
    d->endListeners.push_back(handle);
    return handle;
}

int Transaction::execute(const QString& sql, const QVariantList& params) {
    long rows = 0;
    StatementKind kind = StatementKind::Other;
    const auto countRows = [&](QSqlQuery& query) -> std::optional<QSqlError> {
        rows = query.numRowsAffected();
        return std::nullopt;
    };
    if (!d->run(sql, params, countRows, &kind, &rows))
        return SQLCode;
    const bool noRow = kind == StatementKind::DataChange && rows == 0;
    return d->succeed(rows, noRow ? 100 : 0);
}

int Transaction::executeAll(std::span<const Change> changes, std::vector<long>& rows) {
    rows.clear();
    std::vector<PostgresStatement::Step> steps;
    if (d->dialect && d->dialect->pipelinesChanges && !AutoCommit && changes.size() > 1) {
        if (!d->requireConnection())
            return SQLCode;
        steps = d->pipelineSteps(changes);
    }
    if (steps.empty()) {
        for (const Change& change : changes) {
            if (execute(change.sql, change.params) == -1)
                return SQLCode;
            rows.push_back(SQLNRows);
        }
        return d->succeed(rows.empty() ? 0 : rows.back());
    }
    const AnswerWatch::Watching watching = d->watchAnswer(true);
    if (!d->runPipelined(steps, rows))
        return SQLCode;
    return d->succeed(rows.back());
}

int Transaction::selectInto(const QString& sql, const QVariantList& params, QVariantList& row) {
    row.clear();
    bool found = false;
    const bool ok = d->run(sql, params, [&](QSqlQuery& query) -> std::optional<QSqlError> {
        const ResultReader reader(query, *d->dialect);
        found = query.next();
        if (found)
            row = reader.row(query);
        if (found || !query.lastError().isValid())
            return std::nullopt;
        return query.lastError();
    });
    if (!ok)
        return SQLCode;
    return found ? d->succeed(1) : d->succeed(0, 100);
}

int Transaction::select(const QString& sql, const QVariantList& params, QList<QVariantList>& rows,
                        QStringList* columnNames) {
    rows.clear();
    const bool ok =
        d->runQuery(sql, params, columnNames, [&](const ResultReader& reader, QSqlQuery& query) {
            return reader.readEach(
                query, [&rows](QVariantList& values) { rows.append(std::move(values)); });
        });
    if (!ok) {
        rows.clear();
        return SQLCode;
    }
    return d->succeed(long(rows.size()));
}

int Transaction::selectEach(const QString& sql, const QVariantList& params, const ItemReader& read,
                            QStringList* columnNames) {
    long rows = 0;
    const ItemReader counted = [&](std::span<const ItemView> items) {
        ++rows;
        read(items);
    };
    const bool ok =
        d->runQuery(sql, params, columnNames, [&](const ResultReader& reader, QSqlQuery& query) {
            return reader.readItems(query, counted);
        });
    if (!ok)
        return SQLCode;
    return d->succeed(rows);
}

int Transaction::succeed(long rows, long code) {
    d->errorTold = false;
    d->failure = Failure::None;
    SQLCode = code;
    SQLNRows = rows;
    SQLDBCode = 0;
    SQLErrText.clear();
    return code;
}

int Transaction::fail(const QString& text, long dbCode, Failure kind) {
    d->errorTold = false;
    d->failure = kind;
    SQLCode = -1;
    SQLNRows = 0;
    SQLDBCode = dbCode;
    SQLErrText = text;
    return -1;
}

const Dialect& Transaction::dialect() const {
    Q_ASSERT(d->dialect);
    return *d->dialect;
}

}  // namespace platform

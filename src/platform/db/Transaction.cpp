#include "platform/db/Transaction.h"

#include "platform/db/BindValue.h"
#include "platform/db/Connector.h"
#include "platform/db/Dialect.h"
#include "platform/db/ResultReader.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementCache.h"
#include "platform/sys/Host.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

}  // namespace

struct Transaction::Private {
    Transaction& owner;
    QString connectionName = nextConnectionName();
    const Dialect* dialect = nullptr;
    // The open connection; looked up once, not for every statement.
    QSqlDatabase db;
    StatementCache statements;
    // Set while a write transaction is open: informing message boxes wait until it ends.
    MessageHold transactionOpen;
    std::vector<std::weak_ptr<std::function<void(bool)>>> endListeners;

    void notifyEnd(bool committed) {
        std::erase_if(endListeners, [](const auto& listener) { return listener.expired(); });
        const auto listeners = endListeners;
        for (const auto& listener : listeners) {
            if (const auto call = listener.lock())
                (*call)(committed);
        }
    }

    int succeed(long rows, long code = 0) { return owner.succeed(rows, code); }
    int fail(const QString& text, long dbCode = 0) { return owner.fail(text, dbCode); }

    int fail(const QSqlError& error) {
        return fail(errorText(error), error.nativeErrorCode().toLong());
    }

    bool requireConnection() {
        if (dialect)
            return true;
        fail(QStringLiteral("未连接数据库 (the transaction is not connected)"));
        return false;
    }

    bool runPlain(const QString& sql) {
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
        transactionOpen = ok;
        return ok;
    }

    int finish(bool commit) {
        if (!requireConnection())
            return -1;
        if (!transactionOpen)
            return succeed(0);
        bool ok;
        if (dialect->beginStatement.isEmpty()) {
            ok = commit ? db.commit() : db.rollback();
            if (!ok)
                fail(db.lastError());
        } else {
            ok = runPlain(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        }
        transactionOpen = ok ? false : stillInTransaction();
        if (!transactionOpen)
            notifyEnd(commit && ok);
        return ok ? succeed(0) : owner.SQLCode;
    }

    // After a failure the engine may have ended the transaction on its own.
    bool stillInTransaction() const {
        return transactionOpen && Connector::inTransaction(db, *dialect);
    }

    static void prepareForReading(QSqlQuery& query) {
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }

    // Reads the result of an executed query; the error that stopped it, if any.
    using Reader = std::function<std::optional<QSqlError>(QSqlQuery&)>;

    // Runs one statement, inside a savepoint where the engine needs one, and hands the
    // successful query to `read` before the savepoint ends. `ranKind`, when given, learns what
    // the statement does.
    bool run(const QString& sql, const QVariantList& params, const Reader& read,
             StatementKind* ranKind = nullptr) {
        if (!requireConnection())
            return false;
        StatementCache::Statement* cached = statements.find(sql);
        const StatementKind kind = cached ? cached->kind : statementKind(sql);
        if (ranKind)
            *ranKind = kind;
        if (kind != StatementKind::Query && !begin())
            return false;
        const bool savepoint = transactionOpen && dialect->savepointPerStatement;
        if (savepoint && !runPlain(QStringLiteral("SAVEPOINT statement")))
            return false;
        const bool ok =
            kind == StatementKind::Other
                ? runOnce(sql, params, read)
                : runPrepared(cached ? *cached : statements.add(sql, kind), sql, params, read);
        if (savepoint)
            return endSavepoint(ok);
        if (!ok)
            transactionOpen = stillInTransaction();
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

    // Reads the executed query's result, records a failure, and lets go of the result.
    bool finished(QSqlQuery& query, bool executed, const Reader& read) {
        const std::optional<QSqlError> error =
            executed ? read(query) : std::optional<QSqlError>(query.lastError());
        if (error)
            fail(*error);
        query.finish();
        return !error;
    }

    bool endSavepoint(bool ok) {
        if (ok)
            return runPlain(QStringLiteral("RELEASE SAVEPOINT statement"));
        const long code = owner.SQLDBCode;
        const QString text = owner.SQLErrText;
        if (runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT statement")))
            runPlain(QStringLiteral("RELEASE SAVEPOINT statement"));
        transactionOpen = stillInTransaction();
        fail(text, code);
        return false;
    }
};

Transaction::Transaction() : d(std::make_unique<Private>(*this)) {}

Transaction::~Transaction() {
    if (d->dialect)
        disconnect();
}

int Transaction::connect() {
    if (d->dialect)
        disconnect();
    QString error;
    const Dialect* dialect = Connector::open(*this, d->connectionName, error);
    if (!dialect)
        return d->fail(error);
    d->dialect = dialect;
    d->db = QSqlDatabase::database(d->connectionName, false);
    d->transactionOpen = false;
    return d->succeed(0);
}

int Transaction::disconnect() {
    if (!d->requireConnection())
        return -1;
    d->finish(false);
    d->statements.clear();
    d->db = QSqlDatabase();
    d->dialect = nullptr;
    d->transactionOpen = false;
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
    if (!d->run(sql, params, countRows, &kind))
        return SQLCode;
    const bool noRow = kind == StatementKind::DataChange && rows == 0;
    return d->succeed(rows, noRow ? 100 : 0);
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
    const bool ok = d->run(sql, params, [&](QSqlQuery& query) -> std::optional<QSqlError> {
        const ResultReader reader(query, *d->dialect);
        if (columnNames)
            *columnNames = reader.names();
        return reader.readAll(query, rows);
    });
    if (!ok)
        return SQLCode;
    return d->succeed(rows.size());
}

int Transaction::succeed(long rows, long code) {
    SQLCode = code;
    SQLNRows = rows;
    SQLDBCode = 0;
    SQLErrText.clear();
    return code;
}

int Transaction::fail(const QString& text, long dbCode) {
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

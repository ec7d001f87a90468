#include "platform/db/PostgresStatement.h"

#include "platform/db/BindValue.h"
#include "platform/db/WholeNumber.h"

#include <libpq-fe.h>
#include <atomic>

namespace platform {

namespace {

QByteArray nextName() {
    static std::atomic<int> counter{0};
    return "platform_" + QByteArray::number(++counter);
}

// The driver's numbering of `?` markers ($1, $2, ...), skipping those in quoted text; `count`
// learns how many there are.
QByteArray numbered(const QString& sql, qsizetype& count) {
    QString result;
    result.reserve(sql.size() + 16);
    bool quoted = false;
    count = 0;
    for (const QChar ch : sql) {
        if (ch == u'?' && !quoted) {
            result += u'$';
            result += QString::number(++count);
            continue;
        }
        if (ch == u'\'')
            quoted = !quoted;
        result += ch;
    }
    return result.toUtf8();
}

// A value bound as the driver binds it: a null QString is NULL too.
bool isNull(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString &&
                              static_cast<const QString*>(value.constData())->isNull());
}

// The values as text, one buffer for all of them; a null pointer is NULL.
class TextValues {
  public:
    explicit TextValues(const QVariantList& params) {
        std::vector<qsizetype> starts;
        starts.reserve(params.size());
        for (const QVariant& param : params) {
            const QVariant value = bindValue(param);
            if (isNull(value)) {
                starts.push_back(-1);
                continue;
            }
            starts.push_back(buffer_.size());
            if (value.typeId() == QMetaType::QString)
                buffer_ += value.toString().toUtf8();
            else if (value.typeId() == QMetaType::Bool)
                buffer_ += value.toBool() ? "true" : "false";
            else if (value.typeId() == QMetaType::ULongLong)
                buffer_ += QByteArray::number(value.toULongLong());
            else
                buffer_ += QByteArray::number(value.toLongLong());
            buffer_ += '\0';
        }
        pointers_.reserve(starts.size());
        for (const qsizetype start : starts)
            pointers_.push_back(start < 0 ? nullptr : buffer_.constData() + start);
    }

    int count() const { return int(pointers_.size()); }
    const char* const* pointers() const { return pointers_.data(); }

  private:
    QByteArray buffer_;
    std::vector<const char*> pointers_;
};

// The error as Qt's driver reports it: the server's text, then its SQLSTATE in brackets.
QSqlError errorOf(PGconn* connection, const PGresult* result) {
    if (!result)
        return QSqlError(QStringLiteral("QPSQL: Unable to send query"),
                         QString::fromUtf8(PQerrorMessage(connection)), QSqlError::StatementError);
    const QString state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"),
                     QString::fromUtf8(PQresultErrorMessage(result)) + u'(' + state + u')',
                     QSqlError::StatementError, state);
}

}  // namespace

PostgresStatement::PostgresStatement(pg_conn* connection, const QString& sql)
    : connection_(connection), name_(nextName()) {
    sql_ = numbered(sql, markers_);
}

// As the driver drops its own: not while the transaction has failed, when the server would
// refuse, nor on a connection that is gone, which took the statement with it.
PostgresStatement::~PostgresStatement() {
    if (!prepared_ || PQstatus(connection_) != CONNECTION_OK ||
        PQpipelineStatus(connection_) != PQ_PIPELINE_OFF ||
        PQtransactionStatus(connection_) == PQTRANS_INERROR)
        return;
    PQclear(PQexec(connection_, ("DEALLOCATE " + name_).constData()));
}

bool PostgresStatement::takes(const QVariantList& params) const {
    if (params.size() != markers_)
        return false;
    for (const QVariant& param : params) {
        const QVariant value = bindValue(param);
        const int type = value.typeId();
        if (!isNull(value) && type != QMetaType::QString && type != QMetaType::Bool &&
            !isWholeNumber(value.metaType()))
            return false;
    }
    return true;
}

PostgresStatement::Outcome PostgresStatement::pipeline(pg_conn* connection,
                                                       const std::vector<Step>& steps) {
    // What each message sent asks of its statement: to be prepared or to run. A statement is
    // taken as prepared from the moment its Parse is sent, so that it is sent once.
    struct Message {
        PostgresStatement* statement;
        bool prepare;
    };
    std::vector<Message> messages;
    messages.reserve(steps.size() * 2);
    // The driver leaves what a forward-only read did not fetch until its next statement, which
    // drops it; so does this one.
    while (PGresult* pending = PQgetResult(connection))
        PQclear(pending);
    bool sent = PQenterPipelineMode(connection) == 1;
    for (const Step& step : steps) {
        PostgresStatement& statement = *step.statement;
        if (sent && !statement.prepared_) {
            sent = PQsendPrepare(connection, statement.name_.constData(),
                                 statement.sql_.constData(), 0, nullptr) == 1;
            statement.prepared_ = sent;
            if (sent)
                messages.push_back({&statement, true});
        }
        if (sent) {
            const TextValues values(step.params ? *step.params : QVariantList());
            sent = PQsendQueryPrepared(connection, statement.name_.constData(), values.count(),
                                       values.pointers(), nullptr, nullptr, 0) == 1;
            if (sent)
                messages.push_back({&statement, false});
        }
    }

    Outcome outcome;
    const bool synced = PQpipelineStatus(connection) != PQ_PIPELINE_OFF && !messages.empty() &&
                        PQpipelineSync(connection) == 1;
    std::size_t read = 0;
    for (; synced && read < messages.size(); ++read) {
        PGresult* result = PQgetResult(connection);
        if (!result)
            break;  // the connection is gone: nothing more comes
        const Message& message = messages[read];
        const ExecStatusType status = PQresultStatus(result);
        const bool succeeded = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (message.prepare) {
            message.statement->prepared_ = succeeded;
        } else if (succeeded) {
            message.statement->rows_ = std::atol(PQcmdTuples(result));
            outcome.rows.push_back(message.statement->rows_);
            ++outcome.done;
        }
        if (!succeeded && status != PGRES_PIPELINE_ABORTED && !outcome.error)
            outcome.error = errorOf(connection, result);
        PQclear(result);
        while ((result = PQgetResult(connection)) != nullptr)
            PQclear(result);
    }
    for (std::size_t unread = read; unread < messages.size(); ++unread) {
        if (messages[unread].prepare)
            messages[unread].statement->prepared_ = false;
    }
    if (synced && read == messages.size())
        PQclear(PQgetResult(connection));  // the pipeline's end
    PQexitPipelineMode(connection);
    if (outcome.done < steps.size() && !outcome.error)
        outcome.error = errorOf(connection, nullptr);
    return outcome;
}

}  // namespace platform

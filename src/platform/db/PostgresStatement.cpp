#include "platform/db/PostgresStatement.h"

#include "platform/db/BindValue.h"

#include <libpq-fe.h>
#include <atomic>

namespace platform {

namespace {

QByteArray nextName() {
    static std::atomic<int> counter{0};
    return "platform_change_" + QByteArray::number(++counter);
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

bool isWholeNumber(int type) {
    switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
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
            !isWholeNumber(type))
            return false;
    }
    return true;
}

PostgresStatement::Outcome PostgresStatement::run(const QVariantList& params,
                                                  const std::vector<const char*>& before,
                                                  const std::vector<const char*>& after) {
    enum class Step { Before, Prepare, Execute, After };
    std::vector<Step> steps;
    steps.reserve(before.size() + after.size() + 2);
    const auto sendPlain = [&](const char* sql, Step step) {
        if (!PQsendQueryParams(connection_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0))
            return false;
        steps.push_back(step);
        return true;
    };
    const TextValues values(params);
    // The driver leaves what a forward-only read did not fetch until its next statement, which
    // drops it; so does this one.
    while (PGresult* pending = PQgetResult(connection_))
        PQclear(pending);
    bool sent = PQenterPipelineMode(connection_) == 1;
    for (const char* sql : before)
        sent = sent && sendPlain(sql, Step::Before);
    if (sent && !prepared_) {
        sent = PQsendPrepare(connection_, name_.constData(), sql_.constData(), 0, nullptr) == 1;
        if (sent)
            steps.push_back(Step::Prepare);
    }
    if (sent) {
        sent = PQsendQueryPrepared(connection_, name_.constData(), values.count(),
                                   values.pointers(), nullptr, nullptr, 0) == 1;
        if (sent)
            steps.push_back(Step::Execute);
    }
    for (const char* sql : after)
        sent = sent && sendPlain(sql, Step::After);

    Outcome outcome;
    std::size_t afterDone = 0;
    bool executed = false;
    const bool synced = PQpipelineStatus(connection_) != PQ_PIPELINE_OFF && !steps.empty() &&
                        PQpipelineSync(connection_) == 1;
    for (std::size_t i = 0; synced && i < steps.size(); ++i) {
        PGresult* result = PQgetResult(connection_);
        if (!result)
            break;  // the connection is gone: nothing more comes
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            switch (steps[i]) {
                case Step::Before:
                    ++outcome.beforeDone;
                    break;
                case Step::Prepare:
                    prepared_ = true;
                    break;
                case Step::Execute:
                    executed = true;
                    outcome.rows = std::atol(PQcmdTuples(result));
                    break;
                case Step::After:
                    ++afterDone;
                    break;
            }
        } else if (status != PGRES_PIPELINE_ABORTED && !outcome.error) {
            outcome.error = errorOf(connection_, result);
        }
        PQclear(result);
        while ((result = PQgetResult(connection_)) != nullptr)
            PQclear(result);
    }
    if (synced && PQstatus(connection_) == CONNECTION_OK)
        PQclear(PQgetResult(connection_));  // the pipeline's end
    PQexitPipelineMode(connection_);
    outcome.ok = sent && executed && afterDone == after.size();
    if (!outcome.ok && !outcome.error)
        outcome.error = errorOf(connection_, nullptr);
    return outcome;
}

}  // namespace platform

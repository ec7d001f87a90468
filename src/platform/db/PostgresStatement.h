#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

struct pg_conn;

namespace platform {

// A data change prepared on PostgreSQL's own connection (libpq, under the Qt driver), run
// together with the statements the transaction needs around it (BEGIN, the savepoint moves) in
// one pipeline: one round trip where the driver would take one per statement. Prepared at its
// first run, in the same round trip; deallocated when dropped.
class PostgresStatement {
  public:
    // `connection` must stay open, and idle between runs, for as long as the statement lives.
    PostgresStatement(pg_conn* connection, const QString& sql);
    ~PostgresStatement();
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    // True if `params` has a value for each marker, and each reaches the server as the driver
    // would send it when sent as its text: NULL, text (Decimals included, as bindValue() gives
    // them), whole numbers and booleans. The driver has the server refuse a wrong count as an
    // error of the statement; a Bind message with it would be a protocol violation.
    bool takes(const QVariantList& params) const;

    struct Outcome {
        // How many of the statements before it succeeded.
        std::size_t beforeDone = 0;
        // True when the statement and every statement after it succeeded.
        bool ok = false;
        // The rows the statement changed.
        long rows = 0;
        // The first failure, as the driver would have reported it.
        std::optional<QSqlError> error;
    };

    // Runs `before` (statements without values), the statement with `params` (takes()),
    // then `after`; the first that fails skips the rest.
    Outcome run(const QVariantList& params, const std::vector<const char*>& before,
                const std::vector<const char*>& after);

  private:
    pg_conn* connection_;
    QByteArray name_;
    QByteArray sql_;
    qsizetype markers_ = 0;
    bool prepared_ = false;
};

}  // namespace platform

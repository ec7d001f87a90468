#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

struct pg_conn;

namespace platform {

// A statement prepared on PostgreSQL's own connection (libpq, under the Qt driver), run in a
// pipeline with others: a data change with BEGIN and the savepoint moves it needs around it
// take one round trip where the driver would take one each. Prepared in the round trip of its
// first run; deallocated when dropped.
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

    // The rows its last successful run changed.
    long rows() const { return rows_; }

    // One statement of a pipeline, with its values (takes()) if it has any.
    struct Step {
        PostgresStatement* statement;
        const QVariantList* params = nullptr;
    };
    struct Outcome {
        // How many of the steps succeeded: the first that fails skips the rest.
        std::size_t done = 0;
        // The rows each of them changed.
        std::vector<long> rows;
        // The failure, as the driver would have reported it.
        std::optional<QSqlError> error;
    };
    // Runs `steps` in order in one round trip on `connection`, the connection of their
    // statements, preparing each statement that is not yet.
    static Outcome pipeline(pg_conn* connection, const std::vector<Step>& steps);

  private:
    pg_conn* connection_;
    QByteArray name_;
    QByteArray sql_;
    qsizetype markers_ = 0;
    bool prepared_ = false;
    long rows_ = 0;
};

}  // namespace platform

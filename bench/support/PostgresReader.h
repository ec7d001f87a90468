#pragma once

#include <QString>
#include <QVariantList>

struct pg_conn;

namespace platform {
class Transaction;
}

// Reads a PostgreSQL database with libpq alone, as psql would: the whole result of a statement,
// every value looked at where libpq holds it, nothing converted. The baseline for reading rows,
// below any Qt driver.
class PostgresReader {
  public:
    // The database a (connected or not) Transaction is pointed at.
    explicit PostgresReader(const platform::Transaction& target);
    ~PostgresReader();
    PostgresReader(const PostgresReader&) = delete;
    PostgresReader& operator=(const PostgresReader&) = delete;

    // Runs `sql` (`?` markers) with `values` sent as text and reads every value of every row;
    // the number of rows, -1 when the server refused the statement.
    qsizetype readAll(const QString& sql, const QVariantList& values = {});

  private:
    pg_conn* connection_ = nullptr;
};

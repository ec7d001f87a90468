#pragma once

#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "platform/db/RowReader.h"

class QSqlQuery;
struct pg_result;
struct sqlite3_stmt;

namespace platform {

class Dialect;

// Turns the rows of an executed query into the run-time's values, alike on every engine:
// NULL as QVariant(), text without trailing blanks, whole numbers as qlonglong, NUMERIC as
// platform::Decimal rounded to the column's declared scale. A non-whole result of an expression
// without a declared scale becomes a Decimal of its shortest text (15 significant digits).
class ResultReader {
  public:
    // Reads the column types of `query`, which must have been executed.
    ResultReader(const QSqlQuery& query, const Dialect& dialect);

    QStringList names() const;
    // The current row of `query`.
    QVariantList row(const QSqlQuery& query) const;
    // Hands every row of `query`, not read yet, to `read`, one at a time; the error that stopped
    // reading, if any. On SQLite the rows are read from the engine's statement directly, as
    // UTF-8, without the driver's UTF-16 copy of every text.
    std::optional<QSqlError> readEach(QSqlQuery& query, const RowReader& read) const;
    // As readEach(), each row handed on as views of its values. On SQLite a text is read in the
    // engine's own UTF-8 when it is ASCII, else decoded once into storage reused from row to row;
    // so is a whole PostgreSQL result (PostgresRows).
    std::optional<QSqlError> readItems(QSqlQuery& query, const ItemReader& read) const;

  private:
    struct Column {
        QString name;
        bool numeric = false;
        int scale = -1;  // -1: not declared
    };
    QList<Column> columns;
    // SQLite: the engine's statement behind the query, read directly.
    sqlite3_stmt* statement = nullptr;
    // PostgreSQL: the whole result a scrollable query holds, read in place.
    const pg_result* postgresResult = nullptr;

    std::optional<QSqlError> readEachFromSqlite(const RowReader& read) const;
    std::optional<QSqlError> readItemsFromSqlite(const ItemReader& read) const;
    void readItemsFromPostgres(QSqlQuery& query, const ItemReader& read) const;
    std::optional<QSqlError> sqliteError(int code) const;
    static ItemView wholeItem(qint64 value, const Column& column);
    void fill(const QSqlQuery& query, QVariantList& values) const;
    QVariant sqliteValue(int index) const;

    QVariant convert(QVariant value, const Column& column) const;
    QVariant convertValue(const QVariant& value, const Column& column) const;
};

}  // namespace platform

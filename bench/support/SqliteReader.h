#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// Reads a SQLite file with the engine's own C interface, as the sqlite3 shell would: the
// baseline for reading rows, below any Qt driver. Every value is looked at where the engine
// holds it (text as its UTF-8), nothing converted.
class SqliteReader {
  public:
    explicit SqliteReader(const QString& file);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    // Runs `sql` with `values` (whole numbers or text) bound and reads every value of every
    // row; the number of rows, -1 when SQLite refused the statement.
    qsizetype readAll(const QString& sql, const QVariantList& values = {});

  private:
    sqlite3* db_ = nullptr;
};

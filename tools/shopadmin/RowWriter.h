#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class Transaction;
}

namespace shopadmin {

// Inserts rows on an open transaction; the table and column names are the program's own, every
// value is bound. Stops at the first failure and keeps its message.
class RowWriter {
  public:
    explicit RowWriter(platform::Transaction& transaction) : transaction_(transaction) {}

    // False when the insert fails (for instance a text wider than its column).
    bool insert(const QString& table, const QStringList& columns, const QVariantList& values);
    // Runs one statement of the program's own with bound values.
    bool execute(const QString& sql, const QVariantList& values = {});
    // Records a failure found by the caller; returns false.
    bool fail(const QString& message);
    // "table: the engine's text" of the first failure.
    QString error() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }
    // Rows inserted into `table` so far.
    int count(const QString& table) const;

  private:
    platform::Transaction& transaction_;
    QString error_;
    QStringList tables_;
    QList<int> counts_;
};

}  // namespace shopadmin

#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace platform {
class Transaction;
}

// A plain Qt SQL connection to the database a (connected or not) Transaction is pointed at, for
// baselines that must not run through the code they are compared with: no savepoints, no
// statement cache, no value conversion. On SQLite it carries the schema's SQL functions, so
// rows can be written; AutoCommit as the driver has it (on).
class BareConnection {
  public:
    explicit BareConnection(const platform::Transaction& target);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    // False, with the driver's text in `error`, when the connection could not be opened.
    bool isOpen() const { return error.isEmpty(); }
    QSqlDatabase& database() { return db_; }
    // `sql` prepared once on this connection, to be run again and again with exec().
    std::unique_ptr<QSqlQuery> prepare(const QString& sql);
    // Binds `values` in order and executes; the rows, if any, are the caller's to read.
    static bool exec(QSqlQuery& query, const QVariantList& values);

    QString error;

  private:
    QString name_;
    QSqlDatabase db_;
};

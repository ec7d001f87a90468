#pragma once

#include <QSqlQuery>
#include <QString>

#include <memory>
#include <unordered_map>

#include "platform/db/PostgresStatement.h"
#include "platform/db/SqlText.h"

namespace platform {

// The statements one connection has run, by their SQL text: what each does and, for queries
// and data changes, its prepared query, so that running a statement again only binds and
// executes it. Keeps the `capacity` statements used last. Owned by the connection's
// Transaction, which clears it before the connection closes and whenever the schema may change.
class StatementCache {
  public:
    struct Statement {
        StatementKind kind = StatementKind::Other;
        // Null until prepared.
        std::unique_ptr<QSqlQuery> query;
        // The same data change prepared on PostgreSQL's own connection; null until it runs there.
        std::unique_ptr<PostgresStatement> native;
        // The number of values the query was prepared for.
        qsizetype parameters = -1;
        quint64 lastUse = 0;
    };

    explicit StatementCache(std::size_t capacity = 64) : capacity_(capacity) {}

    // The statement of `sql` when it is kept; nullptr otherwise.
    Statement* find(const QString& sql);
    // Keeps `sql`, not yet prepared, dropping the statement used longest ago when full.
    Statement& add(const QString& sql, StatementKind kind);
    void clear();

  private:
    std::size_t capacity_;
    std::unordered_map<QString, Statement> statements_;
    quint64 uses_ = 0;
};

}  // namespace platform

#pragma once

#include "platform/db/TableDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class Dialect;
class Transaction;

// A database schema written once for every engine, in this line format:
//
//     # comment (to the end of the line)
//     table <name> [caption]
//         <column> text(<GBK bytes>) | decimal(<decimals>) | long  [key | index]
//         index <column>, <column>...
//
// Columns marked `key` form the primary key, in the order written, and are NOT NULL; all other
// columns accept NULL. There are no foreign keys. A column marked `index` gets an index of its
// own; an `index` line one over the columns it names, in that order.
class SchemaDefinition {
  public:
    // nullopt, with "line N: reason" in `error`, when `source` is not in the format above.
    static std::optional<SchemaDefinition> parse(const QString& source, QString* error = nullptr);

    QList<TableDefinition> tables;

    QStringList tableNames() const;
    // nullptr when the schema has no such table.
    const TableDefinition* table(const QString& name) const;
    // The dialect's prelude, then one CREATE TABLE per table.
    QStringList createStatements(const Dialect& dialect) const;
    // Creates every table on the connected transaction and commits; on the first failure rolls
    // back everything and returns its SQLCode (-1), with the engine's text in SQLErrText.
    int create(Transaction& transaction) const;
    // Creates, each in a transaction of its own, the indexes the connected database does not
    // hold yet, so a database made by an older schema gets them. -1 when one of them could not
    // be made (the others are made all the same), else 0.
    int addMissingIndexes(Transaction& transaction) const;
    // The schema's tables that the connected database holds, in the schema's order, read from
    // the database's catalogue (so a missing table costs no failing statement). Returns SQLCode.
    int presentTables(Transaction& transaction, QStringList& present) const;
};

}  // namespace platform

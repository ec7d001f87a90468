#pragma once

#include "platform/db/SchemaDefinition.h"

#include <QString>
#include <QStringList>

namespace platform {
class Transaction;
}

// The shop's tables, read once from the compiled-in shop.schema.
const platform::SchemaDefinition& shopSchema();

// Creates every table of the shop on a connected, empty database and commits. Returns SQLCode:
// 0, or -1 with the engine's text in SQLErrText and nothing created.
int createSchema(platform::Transaction& transaction);
// Adds to a shop made by an older schema the indexes it lacks; see
// SchemaDefinition::addMissingIndexes.
int addMissingIndexes(platform::Transaction& transaction);

// Why the connected database is not a shop's: the first of the shop's tables it lacks, named
// with its caption, or that it holds none of them; else the first column a table lacks; empty
// when every table holds every column. Reads only.
QString shopDatabaseProblem(platform::Transaction& transaction);

// The table names, in the order of shop.schema.
QStringList shopTableNames();

// The Chinese name the program's messages give a table ("配件表"); empty when it has none.
QString shopTableCaption(const QString& table);

#pragma once

#include <QString>

struct sqlite3;

namespace platform {

// Switches the database of `handle` to write-ahead logging, which the file keeps for every
// connection. Empty when it logs ahead; else why it keeps its rollback journal (its file
// system cannot share the log's index between processes, or the switch failed), in the words
// the operator is told.
QString useSqliteWriteAheadLog(sqlite3* handle);

}  // namespace platform

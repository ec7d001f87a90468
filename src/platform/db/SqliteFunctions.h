#pragma once

struct sqlite3;

namespace platform {

// Installs on one SQLite connection the SQL functions the schema and the queries rely on:
// `gbk_fits(value, width, table, column)`, the width check of text columns, and `like`, so
// that LIKE behaves as on PostgreSQL (see LikePattern). Returns false if SQLite refused one.
bool installSqliteFunctions(sqlite3* connection);

}  // namespace platform

#pragma once

#include <QString>

namespace shopadmin {

// The example odbc.ini entry an ODBC shop gets, for another terminal that needs a data source
// for the same database: through the kind of driver the shop's own data source uses, psqlODBC
// (Debian's odbc-postgresql) for PostgreSQL or FreeTDS (tdsodbc) for SQL Server. It stands
// under a name of its own, so that it never hides the data source the shop was made with.
class OdbcExample {
  public:
    enum class Server { PostgreSQL, SQLServer };

    // The text of the entry for the DSN of `dbparm`'s ConnectString.
    static QString text(const QString& dbparm, Server server);
    // Writes it as DIR/odbc.ini unless the folder already holds one; false with `error` when it
    // cannot be written.
    static bool write(const QString& dir, const QString& dbparm, Server server, QString& error);
};

}  // namespace shopadmin

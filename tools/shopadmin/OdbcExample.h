#pragma once

#include <QString>

namespace shopadmin {

// The example odbc.ini entry an ODBC shop gets: the data source that its connection parameter
// names, reached through FreeTDS (Debian's tdsodbc), the driver a Linux terminal uses for SQL
// Server. The shop fills in server and database and installs it as its DSN.
class OdbcExample {
  public:
    // The text of the entry for the DSN of `dbparm`'s ConnectString.
    static QString text(const QString& dbparm);
    // Writes it as DIR/odbc.ini unless the folder already holds one; false with `error` when it
    // cannot be written.
    static bool write(const QString& dir, const QString& dbparm, QString& error);
};

}  // namespace shopadmin

#pragma once

#include <QString>
#include <optional>

#include "AdminOptions.h"

namespace platform {
class Transaction;
}

namespace shopadmin {

// The database of one shop folder and the settings that name it: section "database" of pb.ini
// and the connection parameter in dbparm.ini.
class ShopTarget {
  public:
    // The shop that init or demo is asked to make in options.dir.
    static ShopTarget fromOptions(const AdminOptions& options);
    // The shop that the settings in `dir` name; nullopt with `error` when `dir` holds no pb.ini.
    static std::optional<ShopTarget> fromSettings(const QString& dir, QString& error);

    bool isSqlite() const;
    bool isOdbc() const;
    bool isPostgres() const;
    // A server's database, its host[:port] and the login (empty for SQLite and ODBC).
    QString database() const { return database_; }
    QString server() const;
    QString login() const { return logId_; }
    // The SQLite file as an absolute path (the settings name it relative to the folder).
    QString sqliteFile() const;
    QString settingsFile() const;
    // "the SQLite file /shop/shop.db", "PostgreSQL database shop on db:5432 as kasse".
    QString description() const;

    // Sets the transaction's connection fields as the program's start-up would.
    void configure(platform::Transaction& transaction) const;
    // Writes the keys of section "database" (keeping the rest of an existing pb.ini) and the
    // connection parameter; false with `error` when a file cannot be written.
    bool writeSettings(QString& error) const;

  private:
    QString dir_;
    QString dbms_;
    QString database_;
    QString userId_;
    QString dbPass_;
    QString logId_;
    QString logPass_;
    QString serverName_;
    QString dbparm_;
};

}  // namespace shopadmin

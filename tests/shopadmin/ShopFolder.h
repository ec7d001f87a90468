#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

namespace shopadmin_test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A folder for a shop made by the tool, on one engine: for SQLite the folder alone, for
// PostgreSQL also a fresh empty database on the test server, dropped at the end.
class ShopFolder {
  public:
    explicit ShopFolder(testsupport::Engine engine);

    // Why the engine cannot be tested here, or why the folder could not be made; empty if ready.
    QString skipReason() const;
    QString error() const;

    // The shop's folder (it does not exist before the tool makes it).
    QString path() const;
    QString file(const QString& name) const;
    // The options that put the shop on this engine's database.
    QStringList targetOptions() const;

    // Runs shopadmin with `arguments`, feeding `input` to its stdin.
    static ToolRun run(const QStringList& arguments, const QByteArray& input = {});
    // `command` (init or demo) for this folder on this engine, with `options` added.
    ToolRun make(const QString& command, const QStringList& options = {}) const;

    // A connection made as the program's start-up makes it: from pb.ini and dbparm.ini.
    std::unique_ptr<platform::Transaction> connect() const;
    // A connection to this engine's database before any pb.ini exists.
    std::unique_ptr<platform::Transaction> connectDatabase() const;

  private:
    testsupport::Engine engine_;
    QTemporaryDir temporary_;
    std::unique_ptr<testsupport::TestDatabase> server_;
};

// The rows of a SELECT; fails the test (with the engine's text) when the statement fails.
QList<QVariantList> rowsOf(platform::Transaction& sqlca, const QString& sql,
                           const QVariantList& params = {});

}  // namespace shopadmin_test

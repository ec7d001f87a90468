#include "ShopSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DemoShop.h"
#include "DemoSummary.h"
#include "OdbcExample.h"
#include "PostgresDatabase.h"
#include "RowWriter.h"
#include "ShopBaseRows.h"
#include "ShopFiles.h"
#include "ShopTarget.h"
#include "platform/db/Dialect.h"
#include "platform/db/SchemaDefinition.h"
#include "platform/db/Transaction.h"
#include "signon/schema/ShopSchema.h"

namespace shopadmin {

namespace {

struct Setup {
    Setup(const AdminOptions& o, QTextStream& output, QTextStream& errors)
        : options(o), out(output), err(errors), target(ShopTarget::fromOptions(o)) {}

    const AdminOptions& options;
    QTextStream& out;
    QTextStream& err;
    ShopTarget target;
    platform::Transaction sqlca;
    bool createdDir = false;
    bool createdFile = false;
    bool createdDatabase = false;
    // Through ODBC: whose server the driver reached.
    OdbcExample::Server odbcServer = OdbcExample::Server::SQLServer;
    DemoSummary summary;

    int refuse(const QString& message) {
        err << "shopadmin: " << message << "\n"
            << "shopadmin: nothing was changed.\n";
        return 1;
    }
};

// The nearest folder on the way to `path` that exists.
QString existingAncestor(const QString& path) {
    QFileInfo info(path);
    while (!info.exists() && !info.isRoot()) {
        info = QFileInfo(info.absolutePath());
    }
    return info.absoluteFilePath();
}

bool checkDirectory(Setup& s, QString& error) {
    const QFileInfo dir(QDir(s.options.dir).absolutePath());
    if (dir.exists() && !dir.isDir()) {
        error = QStringLiteral("%1 is not a folder").arg(dir.absoluteFilePath());
        return false;
    }
    const QFileInfo writable(existingAncestor(dir.absoluteFilePath()));
    if (!writable.isDir() || !writable.isWritable()) {
        error = QStringLiteral("%1 cannot be written").arg(writable.absoluteFilePath());
        return false;
    }
    return true;
}

bool connect(Setup& s, QString& error) {
    s.target.configure(s.sqlca);
    if (s.sqlca.connect() != 0) {
        error = QStringLiteral("cannot connect to %1: %2")
                    .arg(s.target.description(), s.sqlca.SQLErrText);
        return false;
    }
    return true;
}

// A PostgreSQL database that does not exist yet is made when the login may, then connected to;
// false with `error` (the failed connect's, unless the database could not be made) otherwise.
bool createPostgresDatabase(Setup& s, QString& error) {
    if (!s.target.isPostgres()) {
        return false;
    }
    if (PostgresDatabase::createIfMissing(s.target, error) != PostgresDatabase::Outcome::Created) {
        return false;
    }
    s.createdDatabase = true;
    return connect(s, error);
}

bool checkDatabase(Setup& s, QString& error) {
    if (s.target.isSqlite()) {
        const QFileInfo file(s.target.sqliteFile());
        if (!file.exists() || (file.isFile() && file.size() == 0)) {
            return true;
        }
    }
    if (!connect(s, error) && !createPostgresDatabase(s, error)) {
        return false;
    }
    QStringList present;
    if (shopSchema().presentTables(s.sqlca, present) != 0) {
        error = QStringLiteral("cannot read the tables of %1: %2")
                    .arg(s.target.description(), s.sqlca.SQLErrText);
        return false;
    }
    if (!present.isEmpty()) {
        error = QStringLiteral("%1 is not empty: it already holds the table %2")
                    .arg(s.target.description(), present.first());
        return false;
    }
    return true;
}

// SQLite opens only an existing file, so a new shop starts with an empty one.
bool prepareStorage(Setup& s, QString& error) {
    const QString dir = QDir(s.options.dir).absolutePath();
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir)) {
            error = QStringLiteral("cannot make the folder %1").arg(dir);
            return false;
        }
        s.createdDir = true;
    }
    if (s.target.isSqlite() && !QFileInfo::exists(s.target.sqliteFile())) {
        QFile file(s.target.sqliteFile());
        if (!file.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot make %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        s.createdFile = true;
    }
    return true;
}

void undoStorage(Setup& s) {
    if (s.sqlca.isConnected()) {
        s.sqlca.rollback();
        s.sqlca.disconnect();
    }
    if (s.createdDatabase) {
        PostgresDatabase::drop(s.target);
    }
    if (s.createdFile) {
        QFile::remove(s.target.sqliteFile());
        QFile::remove(s.target.sqliteFile() + "-journal");
    }
    if (s.createdDir) {
        QDir().rmdir(QDir(s.options.dir).absolutePath());
    }
}

bool createTables(Setup& s, RowWriter& writer) {
    const QStringList statements = shopSchema().createStatements(s.sqlca.dialect());
    for (const QString& statement : statements) {
        if (!writer.execute(statement)) {
            return false;
        }
    }
    return true;
}

bool fillDatabase(Setup& s, QString& error) {
    if (!s.sqlca.isConnected() && !connect(s, error)) {
        return false;
    }
    RowWriter writer(s.sqlca);
    const bool filled =
        createTables(s, writer) && ShopBaseRows::insert(writer, s.options) &&
        (s.options.command != "demo" || DemoShop::load(writer, s.options, s.summary));
    if (!filled) {
        error = QStringLiteral("cannot fill %1: %2").arg(s.target.description(), writer.error());
        return false;
    }
    if (s.sqlca.commit() != 0) {
        error =
            QStringLiteral("cannot commit %1: %2").arg(s.target.description(), s.sqlca.SQLErrText);
        return false;
    }
    if (s.sqlca.dialect().engine == platform::Dialect::Engine::PostgreSQL) {
        s.odbcServer = OdbcExample::Server::PostgreSQL;
    }
    s.sqlca.disconnect();
    return true;
}

bool writeFiles(Setup& s, QString& error) {
    const QString dir = QDir(s.options.dir).absolutePath();
    return ShopFiles::copyTo(dir, error) && s.target.writeSettings(error) &&
           (!s.target.isOdbc() || OdbcExample::write(dir, s.options.dbparm, s.odbcServer, error));
}

void reportDemo(Setup& s) {
    const DemoSummary& d = s.summary;
    s.out << "Demo shop:\n"
          << QStringLiteral(
                 "  %1 categories, %2 parts (%3 without stock, %4 below zero), %5 "
                 "suppliers\n")
                 .arg(d.categories)
                 .arg(d.parts)
                 .arg(d.partsWithoutStock)
                 .arg(d.partsBelowZero)
                 .arg(d.suppliers)
          << QStringLiteral("  %1 sales (%2 outstanding) and %3 peer transfers, %4 sales lines\n")
                 .arg(d.sales)
                 .arg(d.outstandingSales)
                 .arg(d.transfers)
                 .arg(d.salesLines)
          << QStringLiteral("  %1 deliveries, %2 supplier returns, %3 stock movements\n")
                 .arg(d.deliveries)
                 .arg(d.supplierReturns)
                 .arg(d.movements)
          << QStringLiteral("  %1 repair orders (%2 open), %3 recommended configurations\n")
                 .arg(d.repairs)
                 .arg(d.openRepairs)
                 .arg(d.configurations)
          << "Operators (code / password, rights, name):\n"
          << QStringLiteral("  %1 / %2  9 %3\n")
                 .arg(s.options.adminCode, s.options.adminPassword.leftJustified(8),
                      ShopBaseRows::kAdminName);
    for (const DemoOperator& op : d.operators) {
        s.out << QStringLiteral("  %1 / %2  %3 %4 (%5)\n")
                     .arg(op.code, op.password.leftJustified(8), op.qx, op.name, op.role);
    }
}

void report(Setup& s) {
    const QString dir = QDir(s.options.dir).absolutePath();
    s.out << "Made the shop in " << dir << "\n"
          << "  database:      " << s.target.description() << " (" << shopTableNames().size()
          << " tables"
          << (s.createdDatabase ? ", the database newly created: UTF8, collation C" : "") << ")\n"
          << "  settings:      pb.ini, dbparm.ini" << (s.target.isOdbc() ? ", odbc.ini" : "")
          << "\n"
          << "  files:         " << ShopFiles::names().join(' ') << "\n"
          << "  company:       " << s.options.company << "\n"
          << "  administrator: code " << s.options.adminCode
          << " (change the password after the first sign-on)\n";
    if (s.options.command == "demo") {
        reportDemo(s);
    }
    s.out << "Start the program from that folder: cd " << dir << " && packaging\n";
}

}  // namespace

int ShopSetup::run(const AdminOptions& options, QTextStream& out, QTextStream& err) {
    Setup s(options, out, err);
    QString error;
    if (!checkDirectory(s, error) || !checkDatabase(s, error)) {
        undoStorage(s);
        return s.refuse(error);
    }
    if (!prepareStorage(s, error) || !fillDatabase(s, error)) {
        undoStorage(s);
        return s.refuse(error);
    }
    if (!writeFiles(s, error)) {
        err << "shopadmin: the database is made, but " << error << "\n";
        return 1;
    }
    report(s);
    return 0;
}

}  // namespace shopadmin

#include "PostgresDatabase.h"

#include <QVariantList>

#include "ShopTarget.h"
#include "platform/db/Transaction.h"

namespace shopadmin {

namespace {

// CREATE and DROP DATABASE cannot run inside a transaction.
bool connectMaintenance(const ShopTarget& target, platform::Transaction& admin) {
    target.configure(admin);
    admin.Database = QStringLiteral("postgres");
    admin.AutoCommit = true;
    return admin.connect() == 0;
}

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The collation the program sorts and compares text by on every engine.
QString createStatement(const QString& name) {
    return QStringLiteral(
               "CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE "
               "template0")
        .arg(quotedName(name));
}

}  // namespace

PostgresDatabase::Outcome PostgresDatabase::createIfMissing(const ShopTarget& target,
                                                            QString& error) {
    platform::Transaction admin;
    QVariantList row;
    if (!connectMaintenance(target, admin) ||
        admin.selectInto(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"),
                         {target.database()}, row) != 100) {
        return Outcome::NotMissing;
    }
    const bool mayCreate =
        admin.selectInto(QStringLiteral("SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE "
                                        "rolname = current_user"),
                         {}, row) == 0 &&
        row.value(0).toBool();
    if (!mayCreate) {
        error = QStringLiteral(
                    "the database %1 does not exist on %2 and the login %3 may not create "
                    "databases; have the server's administrator run\n  %4 OWNER %3")
                    .arg(target.database(), target.server(), target.login(),
                         createStatement(target.database()));
        return Outcome::Refused;
    }
    if (admin.execute(createStatement(target.database())) != 0) {
        error = QStringLiteral("cannot create the database %1 on %2: %3")
                    .arg(target.database(), target.server(), admin.SQLErrText);
        return Outcome::Refused;
    }
    return Outcome::Created;
}

void PostgresDatabase::drop(const ShopTarget& target) {
    platform::Transaction admin;
    if (connectMaintenance(target, admin)) {
        admin.execute(
            QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(target.database())));
    }
}

}  // namespace shopadmin

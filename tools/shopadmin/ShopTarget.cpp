#include "ShopTarget.h"

#include <QDir>
#include <QFile>

#include "platform/db/Connector.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"

namespace shopadmin {

namespace {

const QString kSection = QStringLiteral("database");
const QString kSqlite = QStringLiteral("SQLite");
const QString kPostgres = QStringLiteral("PostgreSQL");
const QString kOdbc = QStringLiteral("ODBC");
const QString kSqliteFileName = QStringLiteral("shop.db");
const QString kPasswordKey = QStringLiteral("LogPassWord");
// Tells a key that is absent from one that is present but empty.
const QString kAbsent = QStringLiteral("\x01");

}  // namespace

ShopTarget ShopTarget::fromOptions(const AdminOptions& options) {
    ShopTarget target;
    target.dir_ = QDir(options.dir).absolutePath();
    target.dbparm_ = options.dbparm;
    if (options.odbc) {
        target.dbms_ = kOdbc;
    } else if (options.usesPostgres()) {
        target.dbms_ = kPostgres;
        target.database_ = options.pgDatabase;
        target.serverName_ = options.pgServer;
        target.logId_ = options.pgUser;
        target.logPass_ = options.pgPassword;
    } else {
        target.dbms_ = kSqlite;
        target.database_ = kSqliteFileName;
    }
    return target;
}

std::optional<ShopTarget> ShopTarget::fromSettings(const QString& dir, QString& error) {
    ShopTarget target;
    target.dir_ = QDir(dir).absolutePath();
    const QString file = target.settingsFile();
    if (!platform::fileExists(file)) {
        error = QStringLiteral(
                    "%1 does not exist: %2 is not a shop folder (make one with "
                    "shopadmin init)")
                    .arg(file, target.dir_);
        return std::nullopt;
    }
    const auto key = [&](const QString& name) {
        return platform::profileString(file, kSection, name, QString());
    };
    target.dbms_ = key("dbms");
    target.database_ = key("database");
    target.userId_ = key("userid");
    target.dbPass_ = key("dbpass");
    target.logId_ = key("logid");
    target.logPass_ = key(kPasswordKey);
    target.serverName_ = key("servername");
    target.dbparm_ = platform::connectionParameter(target.dir_);
    return target;
}

bool ShopTarget::isSqlite() const {
    return dbms_.compare(kSqlite, Qt::CaseInsensitive) == 0;
}

bool ShopTarget::isOdbc() const {
    return dbms_.compare(kOdbc, Qt::CaseInsensitive) == 0;
}

bool ShopTarget::isPostgres() const {
    return dbms_.compare(kPostgres, Qt::CaseInsensitive) == 0;
}

QString ShopTarget::server() const {
    return serverName_.isEmpty() ? QStringLiteral("the local server") : serverName_;
}

QString ShopTarget::sqliteFile() const {
    return QDir(dir_).absoluteFilePath(platform::localPath(database_));
}

QString ShopTarget::settingsFile() const {
    return platform::joinPath(dir_, QStringLiteral("pb.ini"));
}

QString ShopTarget::description() const {
    if (isSqlite()) {
        return QStringLiteral("the SQLite file %1").arg(sqliteFile());
    }
    if (isOdbc()) {
        return QStringLiteral("the ODBC data source %1")
            .arg(platform::Connector::parseConnectString(dbparm_).dsn);
    }
    return QStringLiteral("%1 database %2 on %3 as %4").arg(dbms_, database_, server(), logId_);
}

void ShopTarget::configure(platform::Transaction& transaction) const {
    transaction.DBMS = dbms_;
    transaction.Database = isSqlite() ? sqliteFile() : database_;
    transaction.UserID = userId_;
    transaction.DBPass = dbPass_;
    transaction.LogID = logId_;
    transaction.LogPass = logPass_;
    transaction.ServerName = serverName_;
    transaction.DBParm = dbparm_;
}

bool ShopTarget::writeSettings(QString& error) const {
    const QString file = settingsFile();
    const bool passwordKeyPresent =
        platform::profileString(file, kSection, kPasswordKey, kAbsent) != kAbsent;
    QList<QPair<QString, QString>> keys = {
        {"dbms", dbms_},     {"database", database_}, {"userid", userId_},
        {"dbpass", dbPass_}, {"logid", logId_},
    };
    // A password in clear is written only when one was asked for, or to blank an old one.
    if (!logPass_.isEmpty() || passwordKeyPresent) {
        keys.append({kPasswordKey, logPass_});
    }
    keys.append({"servername", serverName_});
    for (const auto& [name, value] : keys) {
        if (platform::setProfileString(file, kSection, name, value) != 1) {
            error = QStringLiteral("cannot write %1").arg(file);
            return false;
        }
    }
    if (!logPass_.isEmpty()) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (platform::setConnectionParameter(dir_, dbparm_) != 1) {
        error = QStringLiteral("cannot write the connection parameter in %1").arg(dir_);
        return false;
    }
    return true;
}

}  // namespace shopadmin

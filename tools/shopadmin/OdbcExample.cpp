#include "OdbcExample.h"

#include <QDir>
#include <QSaveFile>

#include "platform/db/Connector.h"

namespace shopadmin {

QString OdbcExample::text(const QString& dbparm) {
    const QString dsn = platform::Connector::parseConnectString(dbparm).dsn;
    return QStringLiteral(
               "; An example data source for this shop's database on SQL Server, through "
               "FreeTDS\n"
               "; (apt-get install tdsodbc unixodbc). Fill in Server, Port and Database, then "
               "copy\n"
               "; the entry into /etc/odbc.ini or ~/.odbc.ini (or export ODBCINI=<this file>).\n"
               "; The login and password stay in dbparm.ini (UID=, PWD=), never here.\n"
               "; Text: the database's VARCHAR columns hold GBK under a Chinese collation\n"
               "; (Chinese_PRC_CI_AS); FreeTDS converts it to the program's UTF-8.\n"
               "[%1]\n"
               "Driver = FreeTDS\n"
               "Description = the shop's database on SQL Server\n"
               "Server = sqlserver.example\n"
               "Port = 1433\n"
               "Database = shop\n"
               "TDS_Version = 7.4\n"
               "ClientCharset = UTF-8\n")
        .arg(dsn);
}

bool OdbcExample::write(const QString& dir, const QString& dbparm, QString& error) {
    const QString path = QDir(dir).filePath(QStringLiteral("odbc.ini"));
    if (QFile::exists(path))
        return true;
    QSaveFile file(path);
    const QByteArray bytes = text(dbparm).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace shopadmin

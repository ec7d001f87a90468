#include "OdbcExample.h"

#include <QDir>
#include <QSaveFile>

#include "platform/db/Connector.h"

namespace shopadmin {

namespace {

const char* postgresEntry =
    "; An example data source for another terminal of this shop, through psqlODBC\n"
    "; (apt-get install odbc-postgresql unixodbc). Fill in Servername, Port and Database,\n"
    "; copy the entry into that terminal's /etc/odbc.ini or ~/.odbc.ini and rename it to\n"
    "; the data source its dbparm.ini names (this shop's: %1).\n"
    "; The login and password stay in dbparm.ini (UID=, PWD=), never here.\n"
    "[%2]\n"
    "Driver = PostgreSQL Unicode\n"
    "Description = the shop's database on PostgreSQL\n"
    "Servername = db.example\n"
    "Port = 5432\n"
    "Database = shop\n";

const char* sqlServerEntry =
    "; An example data source for another terminal of this shop, through FreeTDS\n"
    "; (apt-get install tdsodbc unixodbc). Fill in Server, Port and Database, copy the\n"
    "; entry into that terminal's /etc/odbc.ini or ~/.odbc.ini and rename it to the data\n"
    "; source its dbparm.ini names (this shop's: %1).\n"
    "; The login and password stay in dbparm.ini (UID=, PWD=), never here.\n"
    "; TDS_Version 7.4 is for SQL Server 2012 and later; older servers need 7.3 (2008),\n"
    "; 7.2 (2005) or 7.1 (2000).\n"
    "; Text: the database's VARCHAR columns hold GBK under a Chinese collation\n"
    "; (Chinese_PRC_CI_AS); FreeTDS converts it to the program's UTF-8.\n"
    "[%2]\n"
    "Driver = FreeTDS\n"
    "Description = the shop's database on SQL Server\n"
    "Server = sqlserver.example\n"
    "Port = 1433\n"
    "Database = shop\n"
    "TDS_Version = 7.4\n"
    "ClientCharset = UTF-8\n";

}  // namespace

QString OdbcExample::text(const QString& dbparm, Server server) {
    const QString dsn = platform::Connector::parseConnectString(dbparm).dsn;
    return QString::fromUtf8(server == Server::PostgreSQL ? postgresEntry : sqlServerEntry)
        .arg(dsn, dsn + QStringLiteral("_example"));
}

bool OdbcExample::write(const QString& dir, const QString& dbparm, Server server, QString& error) {
    const QString path = QDir(dir).filePath(QStringLiteral("odbc.ini"));
    if (QFile::exists(path))
        return true;
    QSaveFile file(path);
    const QByteArray bytes = text(dbparm, server).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace shopadmin

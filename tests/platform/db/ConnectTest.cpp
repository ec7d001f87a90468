#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/db/Connector.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

using platform::Transaction;
using testsupport::describe;

namespace {

TEST(ConnectTest, EmptyOrUnknownDbmsFails) {
    for (const char* dbms : {"", "MSS Microsoft SQL Server 6.x", "Oracle"}) {
        SCOPED_TRACE(dbms);
        Transaction t;
        t.DBMS = dbms;
        t.Database = "shop.db";
        EXPECT_EQ(t.connect(), -1);
        EXPECT_FALSE(t.isConnected());
        EXPECT_TRUE(t.SQLErrText.contains("DBMS")) << describe(t);
    }
}

TEST(ConnectTest, DbmsIgnoresLetterCase) {
    QTemporaryDir folder;
    const QString file = folder.filePath("shop.db");
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    Transaction t;
    t.DBMS = "sqlite";
    t.Database = file;
    EXPECT_EQ(t.connect(), 0) << describe(t);
    EXPECT_TRUE(t.isConnected());
}

TEST(ConnectTest, SqliteMissingFileFailsInsteadOfCreatingOne) {
    QTemporaryDir folder;
    Transaction t;
    t.DBMS = "SQLite";
    t.Database = folder.filePath("missing.db");
    EXPECT_EQ(t.connect(), -1);
    EXPECT_TRUE(t.SQLErrText.contains("missing.db")) << describe(t);
    EXPECT_FALSE(QFile::exists(t.Database));
}

// Root may write anywhere, so the child that connects runs as nobody.
TEST(ConnectTest, SqliteInAReadOnlyFolderIsRefusedAtConnect) {
    struct Case {
        const char* name;
        QFileDevice::Permissions folder;
        QFileDevice::Permissions file;
    };
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto enter = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto all = readOnly | enter | QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                     QFileDevice::WriteOther;
    const Case cases[] = {
        {"read-only folder", readOnly | enter, all},
        {"read-only file", all, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.filePath("shop.db");
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::setPermissions(file, c.file));
        ASSERT_TRUE(QFile::setPermissions(folder.path(), c.folder));
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                    std::_Exit(2);
                Transaction t;
                t.DBMS = "SQLite";
                t.Database = file;
                const bool refused = t.connect() == -1 && t.SQLErrText.contains("只读");
                std::_Exit(refused ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        QFile::setPermissions(folder.path(), all);
    }
}

TEST(ConnectTest, SqliteRelativePathIsTakenFromTheCurrentDirectory) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile(folder.filePath("shop.db")).open(QIODevice::WriteOnly));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    Transaction t;
    t.DBMS = "SQLite";
    t.Database = "shop.db";
    const int code = t.connect();
    QDir::setCurrent(previous);
    EXPECT_EQ(code, 0) << describe(t);
    EXPECT_EQ(t.execute("CREATE TABLE t (k INTEGER)"), 0) << describe(t);
}

TEST(ConnectTest, PostgreSQLUnreachableServerGivesTheDriversText) {
    Transaction t;
    t.DBMS = "PostgreSQL";
    t.ServerName = "127.0.0.1:1";
    t.Database = "shop";
    t.LogID = "packaging";
    EXPECT_EQ(t.connect(), -1);
    EXPECT_FALSE(t.isConnected());
    EXPECT_TRUE(t.SQLErrText.contains("127.0.0.1")) << describe(t);
}

TEST(ConnectTest, StatementsWithoutConnectionFail) {
    Transaction t;
    QVariantList row;
    EXPECT_EQ(t.execute("DELETE FROM t"), -1);
    EXPECT_EQ(t.selectInto("SELECT 1", {}, row), -1);
    EXPECT_EQ(t.commit(), -1);
    EXPECT_FALSE(t.SQLErrText.isEmpty());
}

struct ConnectStringCase {
    const char* dbParm;
    const char* dsn;
    const char* uid;
    const char* pwd;
    QStringList others;
};

TEST(ConnectTest, OdbcConnectStringGivesDsnUserPasswordAndTheRestForTheDriver) {
    const ConnectStringCase cases[] = {
        {"ConnectString='DSN=vorn;UID=dba;PWD=kwt35'", "vorn", "dba", "kwt35", {}},
        {"connectstring = 'dsn=shop; uid=sa'", "shop", "sa", "", {}},
        {"ConnectString='UID=dba;PWD=x=y'", "", "dba", "x=y", {}},
        {"ConnectString='DSN=shop;Database=shop2; Port=5433;UID=u'",
         "shop",
         "u",
         "",
         {"Database=shop2", "Port=5433"}},
        {"", "", "", "", {}},
    };
    for (const ConnectStringCase& c : cases) {
        SCOPED_TRACE(c.dbParm);
        const auto login = platform::Connector::parseConnectString(c.dbParm);
        EXPECT_EQ(login.dsn, c.dsn);
        EXPECT_EQ(login.uid, c.uid);
        EXPECT_EQ(login.pwd, c.pwd);
        EXPECT_EQ(login.others, c.others);
    }
}

TEST(ConnectTest, OdbcServerNameChoosesTheRules) {
    using platform::Dialect;
    EXPECT_EQ(Dialect::forOdbcServer("PostgreSQL"), &Dialect::postgresqlOdbc());
    EXPECT_EQ(Dialect::forOdbcServer("Microsoft SQL Server"), &Dialect::sqlServerOdbc());
    for (const char* other : {"", "SQLite", "MySQL", "Oracle", "Microsoft SQL"})
        EXPECT_EQ(Dialect::forOdbcServer(other), nullptr) << other;
    EXPECT_EQ(Dialect::postgresqlOdbc().engine, Dialect::Engine::PostgreSQL);
    EXPECT_TRUE(Dialect::postgresqlOdbc().savepointPerStatement);
    EXPECT_FALSE(Dialect::sqlServerOdbc().savepointPerStatement);
    EXPECT_TRUE(Dialect::sqlServerOdbc().enforcesTextWidth);
}

// The data source that PACKAGING_TEST_ODBC names reaches the test server through psqlODBC.
class OdbcConnectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dsn = qEnvironmentVariable("PACKAGING_TEST_ODBC");
        if (dsn.isEmpty())
            GTEST_SKIP() << "ODBC case skipped: PACKAGING_TEST_ODBC is not set";
    }
    QString dsn;
};

// A server whose rules the program does not know: SQLite through its own ODBC driver, in a data
// source file of the test's own.
TEST(ConnectTest, OdbcServerWithoutKnownRulesIsRefusedNamingIt) {
    const QString driver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
    if (!QFile::exists(driver))
        GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    QTemporaryDir folder;
    QFile ini(folder.filePath("odbc.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[other_server]\nDriver=%1\nDatabase=%2\n")
                  .arg(driver, folder.filePath("shop.db"))
                  .toUtf8());
    ini.close();
    const QByteArray previous = qgetenv("ODBCINI");
    qputenv("ODBCINI", ini.fileName().toUtf8());
    Transaction t;
    t.DBMS = "ODBC";
    t.DBParm = "ConnectString='DSN=other_server'";
    const int code = t.connect();
    qputenv("ODBCINI", previous);
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(t.isConnected());
    EXPECT_TRUE(t.SQLErrText.contains("\"SQLite\"")) << describe(t);
    EXPECT_TRUE(t.SQLErrText.contains("不受支持")) << describe(t);
}

TEST_F(OdbcConnectTest, PostgreSQLBehindOdbcGetsPostgreSQLsRules) {
    Transaction t;
    t.DBMS = "ODBC";
    t.DBParm = "ConnectString='DSN=" + dsn + ";UID=packaging'";
    ASSERT_EQ(t.connect(), 0) << describe(t);
    EXPECT_EQ(&t.dialect(), &platform::Dialect::postgresqlOdbc());
}

TEST_F(OdbcConnectTest, FailedConnectShowsTheDriversMessageWithoutThePassword) {
    struct Case {
        QString connectString;
        const char* driverSays;
    };
    // psqlODBC repeats the unknown login's name, here the same text as the password.
    const Case cases[] = {
        {"DSN=" + dsn + ";UID=Kwt35x;PWD=Kwt35x", "does not exist"},
        {"DSN=no_such_source;UID=dba;PWD=Kwt35x", "Data source name not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectString.toStdString());
        Transaction t;
        t.DBMS = "ODBC";
        t.DBParm = "ConnectString='" + c.connectString + "'";
        EXPECT_EQ(t.connect(), -1);
        EXPECT_TRUE(t.SQLErrText.contains(c.driverSays)) << describe(t);
        EXPECT_FALSE(t.SQLErrText.contains("Kwt35x")) << describe(t);
    }
}

TEST(ConnectTest, OdbcWithoutDsnFails) {
    Transaction t;
    t.DBMS = "ODBC";
    t.DBParm = "ConnectString='UID=dba;PWD=kwt35'";
    EXPECT_EQ(t.connect(), -1);
    EXPECT_FALSE(t.SQLErrText.contains("kwt35")) << describe(t);
}

}  // namespace

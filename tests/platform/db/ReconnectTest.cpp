#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

using platform::Transaction;
using testsupport::describe;
using testsupport::Engine;

namespace {

// A port on the loopback interface that nothing listens on right now.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// A PostgreSQL server of the test's own, which it may stop and start again.
class RestartableServer {
  public:
    RestartableServer() : port_(freePort()) {}
    ~RestartableServer() { stop(); }

    static bool available() { return !QDir("/usr/lib/postgresql").entryList(QDir::Dirs).isEmpty(); }
    bool start() { return run("start"); }
    bool stop() { return run("stop"); }
    int port() const { return port_; }

  private:
    bool run(const char* command) {
        QStringList arguments{command, folder_.path()};
        if (qstrcmp(command, "start") == 0)
            arguments << QString::number(port_);
        return QProcess::execute(QStringLiteral(PACKAGING_SOURCE_DIR "/scripts/pg-server"),
                                 arguments) == 0;
    }

    QTemporaryDir folder_;
    int port_;
};

// The server goes away in the middle of a session and comes back: natively and through ODBC.
class ReconnectTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        if (!RestartableServer::available())
            GTEST_SKIP() << "no PostgreSQL server binaries in /usr/lib/postgresql";
        if (GetParam() == Engine::PostgreSQLODBC &&
            qEnvironmentVariableIsEmpty("PACKAGING_TEST_ODBC"))
            GTEST_SKIP() << "ODBC case skipped: PACKAGING_TEST_ODBC is not set";
        ASSERT_TRUE(server.start());
        configure(sqlca);
        sqlca.setConnectionLostNotice([this] { ++notices; });
        ASSERT_EQ(sqlca.connect(), 0) << describe(sqlca);
        ASSERT_EQ(sqlca.execute("CREATE TABLE sale (k INTEGER PRIMARY KEY, v VARCHAR(20))"), 0)
            << describe(sqlca);
        ASSERT_EQ(sqlca.commit(), 0) << describe(sqlca);
    }

    void configure(Transaction& t) const {
        const QString port = QString::number(server.port());
        if (GetParam() == Engine::PostgreSQL) {
            t.DBMS = "PostgreSQL";
            t.ServerName = "127.0.0.1:" + port;
            t.Database = "postgres";
            t.LogID = "packaging";
        } else {
            t.DBMS = "ODBC";
            t.DBParm = QStringLiteral(
                           "ConnectString='DSN=%1;UID=packaging;Servername=127.0.0.1;Port=%2;"
                           "Database=postgres'")
                           .arg(qEnvironmentVariable("PACKAGING_TEST_ODBC"), port);
        }
    }

    int book(int key, const QString& value) {
        if (sqlca.execute("INSERT INTO sale (k, v) VALUES (?, ?)", {key, value}) != 0 ||
            sqlca.execute("UPDATE sale SET v = v || '+' WHERE k = ?", {key}) != 0) {
            sqlca.rollback();
            return -1;
        }
        return sqlca.commit();
    }

    QStringList sales() {
        QList<QVariantList> rows;
        EXPECT_EQ(sqlca.select("SELECT v FROM sale ORDER BY k", {}, rows), 0) << describe(sqlca);
        QStringList values;
        for (const QVariantList& row : rows)
            values << row[0].toString();
        return values;
    }

    RestartableServer server;
    Transaction sqlca;
    int notices = 0;
};

TEST_P(ReconnectTest, BookingAfterARestartSucceedsAndTheOneInFlightIsAbsent) {
    ASSERT_EQ(book(1, "before"), 0) << describe(sqlca);
    int endedWith = -1;
    const auto ending = sqlca.onTransactionEnd([&](bool committed) { endedWith = committed; });

    ASSERT_EQ(sqlca.execute("INSERT INTO sale (k, v) VALUES (?, ?)", {2, "in flight"}), 0);
    ASSERT_TRUE(server.stop());
    EXPECT_EQ(sqlca.execute("UPDATE sale SET v = 'half' WHERE k = ?", {2}), -1);
    EXPECT_TRUE(sqlca.SQLErrText.contains("与数据库的连接已断开")) << describe(sqlca);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(endedWith, 0) << "the rows of the lost transaction were not stored";
    EXPECT_FALSE(sqlca.inTransaction());
    // Nothing can be added to the lost transaction, and it cannot be committed.
    EXPECT_EQ(sqlca.execute("INSERT INTO sale (k, v) VALUES (?, ?)", {3, "late"}), -1);
    EXPECT_EQ(sqlca.commit(), -1);

    // While the server is down each statement tries once and fails at once; the user was told.
    QVariantList row;
    EXPECT_EQ(sqlca.selectInto("SELECT count(*) FROM sale", {}, row), -1);
    EXPECT_TRUE(sqlca.SQLErrText.contains("重新连接失败")) << describe(sqlca);
    EXPECT_EQ(notices, 1);

    ASSERT_TRUE(server.start());
    EXPECT_EQ(book(4, "after"), 0) << describe(sqlca);
    EXPECT_EQ(sales(), QStringList({"before+", "after+"}));
    EXPECT_EQ(notices, 1);
}

TEST_P(ReconnectTest, ReadAfterARestartSucceeds) {
    ASSERT_EQ(book(1, "kept"), 0) << describe(sqlca);
    ASSERT_TRUE(server.stop());
    ASSERT_TRUE(server.start());
    QVariantList row;
    EXPECT_EQ(sqlca.selectInto("SELECT v FROM sale WHERE k = ?", {1}, row), -1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sqlca.selectInto("SELECT v FROM sale WHERE k = ?", {1}, row), 0) << describe(sqlca);
    EXPECT_EQ(row.value(0).toString(), "kept+");
}

INSTANTIATE_TEST_SUITE_P(Servers, ReconnectTest,
                         ::testing::Values(Engine::PostgreSQL, Engine::PostgreSQLODBC),
                         testsupport::engineName);

}  // namespace

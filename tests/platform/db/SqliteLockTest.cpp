#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/db/SqliteJournal.h"
#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

using platform::Transaction;
using testsupport::describe;
using namespace std::chrono_literals;

namespace {

// Two connections to one new SQLite file with a table t (one row); `holder` can take the lock.
class SqliteLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = folder.filePath(QStringLiteral("shop.db"));
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        for (Transaction* t : {&waiter, &holder}) {
            t->DBMS = QStringLiteral("SQLite");
            t->Database = file;
            ASSERT_EQ(t->connect(), 0) << describe(*t);
        }
        ASSERT_EQ(holder.execute(QStringLiteral("CREATE TABLE t (n INTEGER)")), 0);
        ASSERT_EQ(holder.execute(QStringLiteral("INSERT INTO t VALUES (1)")), 0);
        ASSERT_EQ(holder.commit(), 0) << describe(holder);
        waiter.setLockWaitLimit(600ms);
    }

    // The holder's write transaction, open until it commits.
    void holdWriteLock() {
        ASSERT_EQ(holder.execute(QStringLiteral("UPDATE t SET n = n + 1")), 0) << describe(holder);
    }

    QTemporaryDir folder;
    QString file;
    Transaction waiter;
    Transaction holder;
};

TEST_F(SqliteLockTest, WaitTurnsTheEventLoopAndGoesOnOnceTheLockIsReleased) {
    holdWriteLock();
    bool fired = false;
    QTimer::singleShot(100ms, [&] {
        fired = true;
        EXPECT_EQ(holder.commit(), 0) << describe(holder);
    });
    EXPECT_EQ(waiter.execute(QStringLiteral("UPDATE t SET n = n * 10")), 0) << describe(waiter);
    EXPECT_TRUE(fired) << "the timer ran during the wait";
    EXPECT_EQ(waiter.commit(), 0) << describe(waiter);
    QVariantList row;
    ASSERT_EQ(holder.selectInto(QStringLiteral("SELECT n FROM t"), {}, row), 0);
    EXPECT_EQ(row.value(0).toInt(), 20);
}

// SQLite's busy handler must not use its own connection: what a timer runs on it meanwhile
// fails at once and leaves the waiting statement alone.
TEST_F(SqliteLockTest, StatementStartedDuringTheWaitFailsAndTheWaitEndsSayingWhoHeldTheData) {
    holdWriteLock();
    int nested = 1;
    QString nestedText;
    QTimer::singleShot(100ms, [&] {
        QVariantList row;
        nested = waiter.selectInto(QStringLiteral("SELECT n FROM t"), {}, row);
        nestedText = waiter.SQLErrText;
    });
    EXPECT_EQ(waiter.execute(QStringLiteral("UPDATE t SET n = 0")), -1);
    EXPECT_EQ(nested, -1);
    EXPECT_TRUE(nestedText.contains(QStringLiteral("还在等待"))) << nestedText.toStdString();
    EXPECT_TRUE(waiter.SQLErrText.contains(QStringLiteral("另一台终端正在使用本店的数据")))
        << describe(waiter);
    EXPECT_FALSE(waiter.SQLErrText.contains(QStringLiteral("locked"))) << describe(waiter);
    EXPECT_EQ(waiter.rollback(), 0);
    EXPECT_EQ(holder.commit(), 0) << describe(holder);
}

// With the log ahead a reader holding its snapshot keeps neither a save nor its COMMIT waiting.
TEST_F(SqliteLockTest, WriteAheadLogLetsASaveCommitWhileAnotherTerminalReads) {
    EXPECT_EQ(waiter.useWriteAheadLog(), QString());
    holder.AutoCommit = true;
    ASSERT_EQ(holder.execute(QStringLiteral("BEGIN")), 0) << describe(holder);
    QVariantList row;
    ASSERT_EQ(holder.selectInto(QStringLiteral("SELECT n FROM t"), {}, row), 0);

    EXPECT_EQ(waiter.execute(QStringLiteral("UPDATE t SET n = 5")), 0) << describe(waiter);
    EXPECT_EQ(waiter.commit(), 0) << describe(waiter);
    ASSERT_EQ(holder.selectInto(QStringLiteral("SELECT n FROM t"), {}, row), 0);
    EXPECT_EQ(row.value(0).toInt(), 1) << "the reader keeps its snapshot";
    ASSERT_EQ(holder.execute(QStringLiteral("COMMIT")), 0) << describe(holder);
    ASSERT_EQ(holder.selectInto(QStringLiteral("SELECT n FROM t"), {}, row), 0);
    EXPECT_EQ(row.value(0).toInt(), 5);
}

// A VFS without shared memory stands for a file system whose processes cannot share the log's
// index: the file keeps its rollback journal and the reason is given.
TEST(SqliteJournal, FileSystemWithoutSharedMemoryKeepsTheRollbackJournalAndSaysSo) {
    QTemporaryDir folder;
    const QByteArray file = folder.filePath(QStringLiteral("shop.db")).toUtf8();
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              "unix-dotfile"),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE t (n INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QString notice = platform::useSqliteWriteAheadLog(handle);
    EXPECT_TRUE(notice.contains(QStringLiteral("预写日志"))) << notice.toStdString();
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA journal_mode", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "delete");
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

}  // namespace

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

using platform::Transaction;
using testsupport::describe;

namespace {

// A SQLite file whose table t (many pages of rows) has its root page overwritten, as a disk
// or a copy cut off midway leaves it; table u is whole.
class DamagedDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = folder.filePath(QStringLiteral("shop.db"));
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        Transaction t;
        t.DBMS = QStringLiteral("SQLite");
        t.Database = file;
        ASSERT_EQ(t.connect(), 0) << describe(t);
        ASSERT_EQ(t.execute(QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)")), 0);
        ASSERT_EQ(t.execute(QStringLiteral("CREATE TABLE u (n INTEGER)")), 0);
        ASSERT_EQ(t.execute(QStringLiteral("INSERT INTO u VALUES (7)")), 0);
        for (int n = 0; n < 400; ++n)
            ASSERT_EQ(
                t.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {n, QString(60, u'x')}),
                0);
        ASSERT_EQ(t.commit(), 0) << describe(t);
        QVariantList page;
        ASSERT_EQ(t.selectInto(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                               {QStringLiteral("t")}, page),
                  0);
        QVariantList size;
        ASSERT_EQ(t.selectInto(QStringLiteral("PRAGMA page_size"), {}, size), 0);
        t.disconnect();
        QFile bytes(file);
        ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
        ASSERT_TRUE(bytes.seek((page.value(0).toLongLong() - 1) * size.value(0).toLongLong()));
        bytes.write(QByteArray(size.value(0).toInt(), '\xff'));
    }

    QTemporaryDir folder;
    QString file;
};

TEST_F(DamagedDataTest, DamageIsToldOnceATurnAndEachFailureSaysTheDatabaseIsDamaged) {
    Transaction t;
    t.DBMS = QStringLiteral("SQLite");
    t.Database = file;
    int notices = 0;
    t.setDatabaseDamagedNotice([&] { ++notices; });
    ASSERT_EQ(t.connect(), 0) << describe(t);
    QList<QVariantList> rows;
    for (int statement = 0; statement < 3; ++statement) {
        EXPECT_EQ(t.select(QStringLiteral("SELECT n FROM t"), {}, rows), -1);
        EXPECT_TRUE(t.SQLErrText.startsWith(QStringLiteral("本店的数据库已损坏"))) << describe(t);
        EXPECT_TRUE(t.errorTold());
        EXPECT_EQ(t.failure(), Transaction::Failure::Damaged);
    }
    EXPECT_EQ(notices, 1);

    EXPECT_EQ(t.select(QStringLiteral("SELECT n FROM u"), {}, rows), 0) << describe(t);
    EXPECT_FALSE(t.errorTold());
    EXPECT_EQ(t.select(QStringLiteral("SELECT s FROM x_missing"), {}, rows), -1);
    EXPECT_FALSE(t.errorTold()) << "other failures are the caller's to tell";

    QCoreApplication::processEvents();
    EXPECT_EQ(t.select(QStringLiteral("SELECT n FROM t"), {}, rows), -1);
    EXPECT_EQ(notices, 2) << "the next press is told again";
}

}  // namespace

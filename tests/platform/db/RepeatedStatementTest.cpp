#include <QVariant>

#include <gtest/gtest.h>

#include "KeyValueTableTest.h"
#include "platform/db/Transaction.h"

using platform::Transaction;
using testsupport::describe;

namespace {

// A statement run again is only bound and executed again: it must behave as if it had been
// written anew, whatever happened since it ran last.
class RepeatedStatementTest : public KeyValueTableTest {
  protected:
    int insert(Transaction& t, int key, const QString& value) {
        return t.execute("INSERT INTO t (k, v) VALUES (?, ?)", {key, value});
    }

    QList<QVariantList> rows(Transaction& t) {
        QList<QVariantList> result;
        EXPECT_EQ(t.select("SELECT k, v FROM t ORDER BY k", {}, result), 0) << describe(t);
        return result;
    }
};

TEST_P(RepeatedStatementTest, RunsAgainAfterItsTransactionRolledBack) {
    ASSERT_EQ(insert(sqlca(), 1, "dropped"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    ASSERT_EQ(insert(sqlca(), 1, "kept"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    auto other = database().connect();
    EXPECT_EQ(rows(*other), (QList<QVariantList>{{1LL, "kept"}}));
}

TEST_P(RepeatedStatementTest, RunsAgainAfterItFailed) {
    ASSERT_EQ(insert(sqlca(), 1, "first"), 0) << describe(sqlca());
    EXPECT_EQ(insert(sqlca(), 1, "duplicate"), -1);
    EXPECT_FALSE(sqlca().SQLErrText.isEmpty());
    ASSERT_EQ(insert(sqlca(), 2, "second"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    EXPECT_EQ(rows(sqlca()), (QList<QVariantList>{{1LL, "first"}, {2LL, "second"}}));
}

TEST_P(RepeatedStatementTest, StatementThatCannotBePreparedFailsEachTime) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(sqlca().execute("INSERT INTO missing (k) VALUES (?)", {attempt}), -1);
        EXPECT_FALSE(sqlca().SQLErrText.isEmpty());
    }
    ASSERT_EQ(insert(sqlca(), 1, "after"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(rows(sqlca()).size(), 1);
}

TEST_P(RepeatedStatementTest, TooFewValuesAreRefusedNotTakenFromTheLastRun) {
    const QString sql = QStringLiteral("UPDATE t SET v = ? WHERE k = ?");
    ASSERT_EQ(insert(sqlca(), 1, "one"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().execute(sql, {"changed", 1}), 0) << describe(sqlca());
    EXPECT_EQ(sqlca().execute(sql, {"again"}), -1);
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    EXPECT_EQ(rows(sqlca()), (QList<QVariantList>{{1LL, "changed"}}));
}

TEST_P(RepeatedStatementTest, QueryReadsTheTableAsItIsAfterItChanged) {
    const QString everything = QStringLiteral("SELECT * FROM t ORDER BY k");
    ASSERT_EQ(insert(sqlca(), 1, "old"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    QList<QVariantList> before;
    ASSERT_EQ(sqlca().select(everything, {}, before), 0) << describe(sqlca());
    EXPECT_EQ(before, (QList<QVariantList>{{1LL, "old"}}));

    ASSERT_EQ(sqlca().execute("DROP TABLE t"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().execute("CREATE TABLE t (k INTEGER NOT NULL PRIMARY KEY, v VARCHAR(20), "
                              "w INTEGER)"),
              0)
        << describe(sqlca());
    ASSERT_EQ(sqlca().execute("INSERT INTO t (k, v, w) VALUES (?, ?, ?)", {7, "new", 3}), 0)
        << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    QList<QVariantList> after;
    ASSERT_EQ(sqlca().select(everything, {}, after), 0) << describe(sqlca());
    EXPECT_EQ(after, (QList<QVariantList>{{7LL, "new", 3LL}}));
}

TEST_P(RepeatedStatementTest, RunsOnTheNewConnectionAfterReconnecting) {
    ASSERT_EQ(insert(sqlca(), 1, "before"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().disconnect(), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().connect(), 0) << describe(sqlca());

    ASSERT_EQ(insert(sqlca(), 2, "after"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(rows(sqlca()), (QList<QVariantList>{{1LL, "before"}, {2LL, "after"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RepeatedStatementTest,
                         ::testing::ValuesIn(testsupport::engines()), testsupport::engineName);

}  // namespace

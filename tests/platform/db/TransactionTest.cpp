#include <QVariant>

#include <gtest/gtest.h>

#include "KeyValueTableTest.h"
#include "platform/db/Cursor.h"
#include "platform/db/Transaction.h"
#include "support/db/CommitFailure.h"

using platform::Transaction;
using testsupport::describe;

namespace {

// A connection's statements, transactions and cursors on the table t.
class TransactionTest : public KeyValueTableTest {
  protected:
    void insert(Transaction& t, int key, const QString& value) {
        ASSERT_EQ(t.execute("INSERT INTO t (k, v) VALUES (?, ?)", {key, value}), 0) << describe(t);
    }

    qlonglong countRows(Transaction& t) {
        QVariantList row;
        EXPECT_EQ(t.selectInto("SELECT count(*) FROM t", {}, row), 0) << describe(t);
        return row.value(0).toLongLong();
    }
};

TEST_P(TransactionTest, OtherConnectionSeesCommittedRowsOnly) {
    auto other = database().connect();
    ASSERT_EQ(other->SQLCode, 0) << describe(*other);

    insert(sqlca(), 1, "kept");
    EXPECT_TRUE(sqlca().inTransaction());
    EXPECT_EQ(countRows(*other), 0);
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_FALSE(sqlca().inTransaction());
    EXPECT_EQ(countRows(*other), 1);

    insert(sqlca(), 2, "dropped");
    ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    EXPECT_EQ(countRows(sqlca()), 1);
    EXPECT_EQ(countRows(*other), 1);
}

// PostgreSQL's SQLSTATE 23505 whether reached natively or through ODBC; SQLite's extended code.
TEST_P(TransactionTest, DuplicateKeyGivesTheEnginesCode) {
    insert(sqlca(), 1, "first");
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "duplicate"}), -1);
    EXPECT_EQ(sqlca().SQLDBCode, GetParam() == testsupport::Engine::SQLite ? 1555 : 23505)
        << describe(sqlca());
}

TEST_P(TransactionTest, FailedStatementDoesNotSpoilTheTransaction) {
    insert(sqlca(), 1, "first");
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "duplicate"}), -1);
    EXPECT_FALSE(sqlca().SQLErrText.isEmpty());
    EXPECT_EQ(sqlca().execute("SELECT no_such_column FROM t"), -1);
    insert(sqlca(), 2, "second");
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    auto other = database().connect();
    QList<QVariantList> rows;
    ASSERT_EQ(other->select("SELECT k, v FROM t ORDER BY k", {}, rows), 0) << describe(*other);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{1LL, "first"}));
    EXPECT_EQ(rows[1], (QVariantList{2LL, "second"}));
}

// Changes, reads and failures mixed as a booking mixes them: each failure undoes itself alone,
// also right after a change and twice in a row.
TEST_P(TransactionTest, EachFailureUndoesOnlyItself) {
    insert(sqlca(), 1, "a");
    ASSERT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {"b", 1}), 0) << describe(sqlca());
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "duplicate"}), -1);
    EXPECT_EQ(countRows(sqlca()), 1);
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "again"}), -1);
    insert(sqlca(), 2, "c");
    EXPECT_EQ(sqlca().execute("SELECT no_such_column FROM t"), -1);
    ASSERT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {"d", 2}), 0) << describe(sqlca());
    EXPECT_EQ(sqlca().execute("UPDATE t SET k = NULL WHERE k = ?", {2}), -1);
    EXPECT_TRUE(sqlca().inTransaction());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    QList<QVariantList> rows;
    ASSERT_EQ(sqlca().select("SELECT k, v FROM t ORDER BY k", {}, rows), 0) << describe(sqlca());
    EXPECT_EQ(rows, (QList<QVariantList>{{1LL, "b"}, {2LL, "d"}}));
}

// Whole numbers and text reach the server another way than fractions do; a transaction mixing
// both, failing first thing and after either kind, still loses only the failed statements.
TEST_P(TransactionTest, FailuresUndoOnlyThemselvesWhateverTheValues) {
    insert(sqlca(), 1, "a");
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "first"}), -1);
    EXPECT_TRUE(sqlca().inTransaction());
    ASSERT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {1.5, 1}), 0) << describe(sqlca());
    EXPECT_EQ(sqlca().execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "duplicate"}), -1);
    insert(sqlca(), 2, "b");
    EXPECT_EQ(sqlca().execute("UPDATE t SET k = ? WHERE k = ?", {1.0, 2}), -1);
    ASSERT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {"c", 2}), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    QList<QVariantList> rows;
    ASSERT_EQ(sqlca().select("SELECT k, v FROM t ORDER BY k", {}, rows), 0) << describe(sqlca());
    EXPECT_EQ(rows, (QList<QVariantList>{{1LL, "1.5"}, {2LL, "c"}}));
}

// As the drivers bind them: a null text is NULL, an empty one is stored empty.
TEST_P(TransactionTest, NullTextIsNullAndEmptyTextIsEmpty) {
    insert(sqlca(), 1, QString());
    insert(sqlca(), 2, QStringLiteral(""));
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    QList<QVariantList> rows;
    ASSERT_EQ(sqlca().select("SELECT k, v IS NULL FROM t ORDER BY k", {}, rows), 0)
        << describe(sqlca());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0][1].toBool());
    EXPECT_FALSE(rows[1][1].toBool());
}

TEST_P(TransactionTest, NoRowGives100) {
    insert(sqlca(), 1, "one");
    QVariantList row{"stale"};
    EXPECT_EQ(sqlca().selectInto("SELECT v FROM t WHERE k = ?", {2}, row), 100);
    EXPECT_TRUE(row.isEmpty());
    EXPECT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {"x", 2}), 100);
    EXPECT_EQ(sqlca().SQLNRows, 0);
    EXPECT_EQ(sqlca().execute("DELETE FROM t WHERE k = ?", {2}), 100);

    EXPECT_EQ(sqlca().execute("UPDATE t SET v = ? WHERE k = ?", {"changed", 1}), 0)
        << describe(sqlca());
    EXPECT_EQ(sqlca().SQLNRows, 1);
    EXPECT_EQ(sqlca().selectInto("SELECT v FROM t WHERE k = ?", {1}, row), 0);
    EXPECT_EQ(row, QVariantList{"changed"});
}

TEST_P(TransactionTest, SelectIntoTakesTheFirstRow) {
    insert(sqlca(), 2, "b");
    insert(sqlca(), 1, "a");
    QVariantList row;
    ASSERT_EQ(sqlca().selectInto("SELECT k, v FROM t ORDER BY k DESC", {}, row), 0)
        << describe(sqlca());
    EXPECT_EQ(row, (QVariantList{2LL, "b"}));
    EXPECT_EQ(sqlca().SQLNRows, 1);
}

TEST_P(TransactionTest, CursorFetchesEveryRowThen100) {
    for (int k = 1; k <= 3; ++k)
        insert(sqlca(), k, QString("v%1").arg(k));
    Transaction::Cursor cursor(sqlca(), "SELECT v FROM t WHERE k >= ? ORDER BY k", {2});
    ASSERT_EQ(cursor.open(), 0) << describe(sqlca());
    QVariantList row;
    EXPECT_EQ(cursor.fetch(row), 0);
    EXPECT_EQ(row, QVariantList{"v2"});
    EXPECT_EQ(cursor.fetch(row), 0);
    EXPECT_EQ(row, QVariantList{"v3"});
    EXPECT_EQ(cursor.fetch(row), 100);
    EXPECT_TRUE(row.isEmpty());
    EXPECT_EQ(cursor.close(), 0);
    EXPECT_EQ(cursor.fetch(row), -1);
}

TEST_P(TransactionTest, AutoCommitMakesEachStatementVisibleAtOnce) {
    sqlca().AutoCommit = true;
    insert(sqlca(), 1, "at once");
    EXPECT_FALSE(sqlca().inTransaction());
    auto other = database().connect();
    EXPECT_EQ(countRows(*other), 1);
}

TEST_P(TransactionTest, DisconnectDropsUncommittedWork) {
    insert(sqlca(), 1, "uncommitted");
    ASSERT_EQ(sqlca().disconnect(), 0) << describe(sqlca());
    EXPECT_FALSE(sqlca().isConnected());
    EXPECT_EQ(sqlca().execute("DELETE FROM t"), -1);

    ASSERT_EQ(sqlca().connect(), 0) << describe(sqlca());
    EXPECT_EQ(countRows(sqlca()), 0);
}

TEST_P(TransactionTest, ColumnNamesComeWithTheRows) {
    QList<QVariantList> rows;
    QStringList names;
    ASSERT_EQ(sqlca().select("SELECT k, v AS value FROM t", {}, rows, &names), 0)
        << describe(sqlca());
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(names, (QStringList{"k", "value"}));
}

TEST_P(TransactionTest, ListenersLearnHowEachTransactionEnded) {
    QList<bool> ends;
    auto handle = sqlca().onTransactionEnd([&](bool committed) { ends.append(committed); });

    insert(sqlca(), 1, "kept");
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    insert(sqlca(), 2, "dropped");
    ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    insert(sqlca(), 3, "lost");
    ASSERT_EQ(sqlca().disconnect(), 0) << describe(sqlca());
    EXPECT_EQ(ends, (QList<bool>{true, false, false}));

    handle.reset();
    ASSERT_EQ(sqlca().connect(), 0) << describe(sqlca());
    insert(sqlca(), 4, "unheard");
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(ends.size(), 3);
}

// A check deferred to the COMMIT makes it fail: the failure is told, nothing is stored and the
// listeners hear of no commit; the retry commits.
TEST_P(TransactionTest, FailedCommitIsAFailureAndStoresNothing) {
    QList<bool> ends;
    auto handle = sqlca().onTransactionEnd([&](bool committed) { ends.append(committed); });
    testsupport::failNextCommit(sqlca());
    insert(sqlca(), 1, "refused");
    EXPECT_EQ(sqlca().commit(), -1);
    EXPECT_EQ(sqlca().SQLCode, -1);
    EXPECT_FALSE(sqlca().SQLErrText.isEmpty());
    ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    EXPECT_EQ(ends, QList<bool>{false});
    auto other = database().connect();
    ASSERT_EQ(other->SQLCode, 0) << describe(*other);
    EXPECT_EQ(countRows(*other), 0);

    insert(sqlca(), 1, "kept");
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(countRows(*other), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TransactionTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

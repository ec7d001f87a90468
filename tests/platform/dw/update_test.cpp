#include <QStringList>

#include <limits>

#include <gtest/gtest.h>

#include "PartsDatabaseTest.h"
#include "RecordingHost.h"
#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"

using platform::DataStore;
using platform::DbErrorEvent;
using platform::Decimal;
using platform::DwBuffer;
using platform::RowStatus;

namespace {

Decimal amount(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

class DataWindowUpdate : public PartsDatabaseTest {
  protected:
    void SetUp() override {
        PartsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(parts.setDataObject("dw_test_parts"), 1);
        parts.setTransObject(sqlca());
        parts.dbError = [this](const DbErrorEvent& event) {
            errors.append(event);
            return 1;
        };
        ASSERT_EQ(parts.retrieve(), 3) << testsupport::describe(sqlca());
    }

    int rowOf(const QString& key) { return parts.find("xlh='" + key + "'", 1, parts.rowCount()); }

    int save() {
        const int result = parts.update();
        if (result == 1)
            EXPECT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
        else
            EXPECT_EQ(sqlca().rollback(), 0) << testsupport::describe(sqlca());
        return result;
    }

    RecordingHost host;
    DataStore parts;
    QList<DbErrorEvent> errors;
};

TEST_P(DataWindowUpdate, RetrieveConvertsToColumnTypes) {
    const int a1 = rowOf("A1");
    ASSERT_GT(a1, 0);
    EXPECT_EQ(parts.getItem(a1, "dj").metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(parts.getItemDecimal(a1, "dj"), amount("100.00"));
    EXPECT_EQ(parts.getItem(a1, "sl").metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(parts.getItemNumber(a1, "SL"), 5.0);
    EXPECT_EQ(parts.getItemString(a1, "pjmc"), "显卡");
    EXPECT_EQ(parts.getItemStatus(a1, 0), RowStatus::NotModified);
    EXPECT_EQ(parts.modifiedCount(), 0);
}

TEST_P(DataWindowUpdate, DeletionsAreWrittenBeforeInsertsOfTheSameKey) {
    ASSERT_EQ(parts.deleteRow(rowOf("A1")), 1);
    ASSERT_EQ(parts.setItem(rowOf("A2"), "sl", 9), 1);
    const int added = parts.insertRow(0);
    parts.setItem(added, "xlh", "A1");
    parts.setItem(added, "pjmc", "主板");
    parts.setItem(added, "dj", amount("88.5"));
    ASSERT_EQ(save(), 1) << (errors.isEmpty() ? "" : errors[0].sqlErrText.toStdString());
    EXPECT_EQ(storedParts(), QStringList({"A1 主板 null 88.50 0", "A2 内存 金士顿 200.00 9",
                                          "A3 硬盘 希捷 300.00 0"}));
    EXPECT_EQ(parts.modifiedCount(), 0);
    EXPECT_EQ(parts.deletedCount(), 0);
    EXPECT_EQ(parts.getItemStatus(added, 0), RowStatus::NotModified);
}

TEST_P(DataWindowUpdate, RowChangedByAnotherTerminalFailsWithDbError) {
    auto other = database().connect();
    ASSERT_EQ(other->execute("UPDATE parts SET pjmc = ? WHERE xlh = ?", {"声卡", "A1"}), 0);
    ASSERT_EQ(other->commit(), 0);

    parts.setItem(rowOf("A1"), "pjmc", "网卡");
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].sqlDbCode, -3);
    EXPECT_EQ(errors[0].sql, "UPDATE parts SET pjmc = ? WHERE xlh = ? AND RTRIM(pjmc) = ?");
    EXPECT_EQ(errors[0].row, rowOf("A1"));
    EXPECT_EQ(storedParts()[0], "A1 声卡 七彩虹 100.00 5");
    EXPECT_EQ(parts.modifiedCount(), 1);
}

TEST_P(DataWindowUpdate, RowDeletedByAnotherTerminalFailsTheDelete) {
    auto other = database().connect();
    ASSERT_EQ(other->execute("DELETE FROM parts WHERE xlh = ?", {"A3"}), 0);
    ASSERT_EQ(other->commit(), 0);
    parts.deleteRow(rowOf("A3"));
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].buffer, DwBuffer::Delete);
    EXPECT_EQ(parts.deletedCount(), 1);
}

TEST_P(DataWindowUpdate, ChangeOfAnUnmodifiedColumnElsewhereIsKept) {
    auto other = database().connect();
    ASSERT_EQ(other->execute("UPDATE parts SET pp = ? WHERE xlh = ?", {"华硕", "A1"}), 0);
    ASSERT_EQ(other->commit(), 0);
    parts.setItem(rowOf("A1"), "sl", 4);
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(storedParts()[0], "A1 显卡 华硕 100.00 4");
}

TEST_P(DataWindowUpdate, DatabaseRefusalReachesDbErrorWithItsText) {
    const int added = parts.insertRow(0);
    parts.setItem(added, "xlh", "A2");
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].sqlErrText.isEmpty());
    EXPECT_EQ(errors[0].sql, "INSERT INTO parts (xlh, sl) VALUES (?, ?)");
    EXPECT_EQ(errors[0].row, added);
}

TEST_P(DataWindowUpdate, DbErrorUnansweredShowsTheDatabaseText) {
    parts.dbError = nullptr;
    const int added = parts.insertRow(0);
    parts.setItem(added, "xlh", "A2");
    EXPECT_EQ(parts.update(), -1);
    const QString error = sqlca().SQLErrText;
    EXPECT_TRUE(host.boxes.isEmpty()) << "shown while the transaction is open";
    sqlca().rollback();
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0].title, "数据库错误");
    EXPECT_EQ(host.boxes[0].text, error);
}

struct UnfitValue {
    const char* name;
    const char* column;
    QVariant value;
    const char* shown;
};

// A value set from code that its column cannot store fails the whole update before anything is
// written, with a message naming it; the rows stay pending.
TEST_P(DataWindowUpdate, UnfitValueFailsTheUpdateAndWritesNothing) {
    const UnfitValue cases[] = {
        {"seventeen digits", "dj", amount("99999999999999999").toVariant(), "99999999999999999"},
        {"fourteen whole digits", "dj", amount("10000000000000").toVariant(), "10000000000000"},
        {"rounds up past the digits", "dj", amount("9999999999999.995").toVariant(),
         "9999999999999.995"},
        {"past a 32-bit long", "sl", qint64(2147483648), "2147483648"},
    };
    for (const UnfitValue& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        parts.setItem(rowOf("A1"), "sl", 1);
        ASSERT_EQ(parts.setItem(rowOf("A2"), c.column, c.value), 1);
        EXPECT_EQ(save(), -1);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].row, rowOf("A2"));
        EXPECT_TRUE(
            errors[0].sqlErrText.contains(QString::fromLatin1(c.column) + " 列的值 " + c.shown))
            << errors[0].sqlErrText.toStdString();
        EXPECT_EQ(storedParts().value(0), "A1 显卡 七彩虹 100.00 5");
        EXPECT_EQ(parts.modifiedCount(), 2);
        parts.setItem(rowOf("A2"), c.column,
                      parts.getItem(rowOf("A2"), c.column, DwBuffer::Primary, true));
    }
}

TEST_P(DataWindowUpdate, NonFiniteNumbersAreNeverTakenAsZero) {
    for (const QVariant& value :
         {QVariant(std::numeric_limits<double>::quiet_NaN()),
          QVariant(std::numeric_limits<double>::infinity()), QVariant(QStringLiteral("1e400")),
          QVariant(QStringLiteral("nan"))}) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(parts.setItem(rowOf("A1"), "dj", value), -1);
        EXPECT_EQ(parts.getItemDecimal(rowOf("A1"), "dj"), amount("100.00"));
    }
    EXPECT_EQ(parts.modifiedCount(), 0);
}

// While the error box of a failed save is open, another terminal changes the same row at once:
// the box waits for the rollback, so no lock is held behind it.
TEST_P(DataWindowUpdate, AnotherTerminalWritesTheRowWhileTheErrorBoxIsOpen) {
    parts.dbError = nullptr;
    parts.setItem(rowOf("A1"), "sl", 4);
    parts.setItem(parts.insertRow(0), "xlh", "A2");
    auto other = database().connect();
    if (GetParam() == testsupport::Engine::PostgreSQL) {
        ASSERT_EQ(other->execute("SET lock_timeout = 2000"), 0) << testsupport::describe(*other);
        ASSERT_EQ(other->commit(), 0) << testsupport::describe(*other);
    }
    int written = 1;
    host.onBox = [&](const RecordingHost::Box&) {
        written = other->execute("UPDATE parts SET sl = sl - 1 WHERE xlh = 'A1'");
        if (written == 0)
            written = other->commit();
    };
    EXPECT_EQ(parts.update(), -1);
    EXPECT_EQ(sqlca().rollback(), 0);
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(written, 0) << testsupport::describe(*other);
    EXPECT_EQ(storedParts().value(0), "A1 显卡 七彩虹 100.00 4");
    EXPECT_EQ(parts.modifiedCount(), 2) << "the rows are still to be saved";
}

TEST_P(DataWindowUpdate, RollbackThenRetrySavesExactlyOnce) {
    parts.setItem(rowOf("A1"), "sl", 1);
    parts.deleteRow(rowOf("A3"));
    const int added = parts.insertRow(0);
    parts.setItem(added, "xlh", "A4");
    parts.setItem(added, "pjmc", "机箱");

    ASSERT_EQ(parts.update(), 1);
    EXPECT_EQ(parts.modifiedCount(), 0);
    ASSERT_EQ(sqlca().rollback(), 0);
    EXPECT_EQ(parts.modifiedCount(), 2);
    EXPECT_EQ(parts.deletedCount(), 1);
    EXPECT_EQ(parts.getItemStatus(added, 0), RowStatus::NewModified);
    EXPECT_EQ(parts.getItemStatus(rowOf("A1"), 0), RowStatus::DataModified);
    EXPECT_EQ(storedParts().size(), 3);

    ASSERT_EQ(save(), 1) << (errors.isEmpty() ? "" : errors[0].sqlErrText.toStdString());
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(storedParts(), QStringList({"A1 显卡 七彩虹 100.00 1", "A2 内存 金士顿 200.00 3",
                                          "A4 机箱 null null 0"}));
}

// The import window's "删除旧记录": every row deleted from the first one on, then saved.
TEST_P(DataWindowUpdate, EveryRowDeletedFromTheFirstIsWrittenAndSurvivesARollback) {
    parts.setItem(rowOf("A2"), "sl", 8);
    for (int n = parts.rowCount(); n > 0; --n)
        ASSERT_EQ(parts.deleteRow(1), 1);
    EXPECT_EQ(parts.rowCount(), 0);
    ASSERT_EQ(parts.deletedCount(), 3);
    EXPECT_EQ(parts.getItem(1, "xlh", DwBuffer::Delete).toString(), "A1");
    EXPECT_EQ(parts.getItem(3, "xlh", DwBuffer::Delete).toString(), "A3");

    ASSERT_EQ(parts.update(), 1);
    EXPECT_EQ(parts.deletedCount(), 0);
    ASSERT_EQ(sqlca().rollback(), 0);
    EXPECT_EQ(parts.deletedCount(), 3);
    EXPECT_EQ(parts.getItem(2, "sl", DwBuffer::Delete, true).toLongLong(), 3);
    EXPECT_EQ(storedParts().size(), 3);

    ASSERT_EQ(save(), 1) << (errors.isEmpty() ? "" : errors[0].sqlErrText.toStdString());
    EXPECT_EQ(storedParts(), QStringList());
    EXPECT_EQ(parts.deletedCount(), 0);
}

TEST_P(DataWindowUpdate, EditsAfterAnUncommittedUpdateSurviveItsRollback) {
    const int a1 = rowOf("A1");
    parts.setItem(a1, "sl", 1);
    ASSERT_EQ(parts.update(), 1);
    parts.setItem(a1, "pjmc", "显示卡");
    ASSERT_EQ(sqlca().rollback(), 0);
    EXPECT_EQ(parts.getItemStatus(a1, parts.columnIndex("sl")), RowStatus::DataModified);
    EXPECT_EQ(parts.getItemStatus(a1, parts.columnIndex("pjmc")), RowStatus::DataModified);
    EXPECT_EQ(parts.getItemString(a1, "pjmc", DwBuffer::Primary, true), "显卡");
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(storedParts()[0], "A1 显示卡 七彩虹 100.00 1");
}

TEST_P(DataWindowUpdate, ARowFilteredOutAfterItsWriteIsSavedAgainAfterTheRollback) {
    parts.setItem(rowOf("A1"), "sl", 1);
    ASSERT_EQ(parts.update(), 1);
    ASSERT_EQ(parts.setFilter("xlh <> 'A1'"), 1);
    ASSERT_EQ(parts.filter(), 1);
    ASSERT_EQ(parts.filteredCount(), 1);
    ASSERT_EQ(sqlca().rollback(), 0);
    ASSERT_EQ(parts.setFilter(""), 1);
    ASSERT_EQ(parts.filter(), 1);
    EXPECT_EQ(parts.getItemStatus(rowOf("A1"), parts.columnIndex("sl")), RowStatus::DataModified);
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(storedParts()[0], "A1 显卡 七彩虹 100.00 1");
}

TEST_P(DataWindowUpdate, PartlyFailedUpdateThenCommitWritesTheRestOnce) {
    parts.setItem(rowOf("A1"), "sl", 7);
    const int added = parts.insertRow(0);
    parts.setItem(added, "xlh", "A2");
    EXPECT_EQ(parts.update(), -1);
    ASSERT_EQ(sqlca().commit(), 0);
    EXPECT_EQ(storedParts()[0], "A1 显卡 七彩虹 100.00 7");
    EXPECT_EQ(parts.modifiedCount(), 1);
    parts.setItem(added, "xlh", "A5");
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(storedParts().size(), 4);
    EXPECT_EQ(storedParts()[0], "A1 显卡 七彩虹 100.00 7");
}

TEST_P(DataWindowUpdate, SeveralDataWindowsShareOneTransaction) {
    DataStore second("dw_test_parts");
    DataStore third("dw_test_parts");
    for (DataStore* store : {&second, &third}) {
        store->setTransObject(sqlca());
        store->dbError = [](const DbErrorEvent&) { return 1; };
    }
    parts.setItem(rowOf("A1"), "sl", 11);
    int row = second.insertRow(0);
    second.setItem(row, "xlh", "B1");
    row = third.insertRow(0);
    third.setItem(row, "xlh", "A1");

    EXPECT_EQ(parts.update(), 1);
    EXPECT_EQ(second.update(), 1);
    EXPECT_EQ(third.update(), -1);
    ASSERT_EQ(sqlca().rollback(), 0);
    EXPECT_EQ(parts.modifiedCount(), 1);
    EXPECT_EQ(second.modifiedCount(), 1);

    third.setItem(row, "xlh", "C1");
    EXPECT_EQ(parts.update(), 1);
    EXPECT_EQ(second.update(), 1);
    EXPECT_EQ(third.update(), 1);
    ASSERT_EQ(sqlca().commit(), 0);
    EXPECT_EQ(storedParts(),
              QStringList({"A1 显卡 七彩虹 100.00 11", "A2 内存 金士顿 200.00 3",
                           "A3 硬盘 希捷 300.00 0", "B1 null null null 0", "C1 null null null 0"}));
    for (DataStore* store : {&parts, &second, &third})
        EXPECT_EQ(store->modifiedCount(), 0);
}

TEST_P(DataWindowUpdate, ChangedKeyUpdatesTheStoredRowByItsOriginalKey) {
    parts.setItem(rowOf("A2"), "xlh", "Z9");
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(storedParts(), QStringList({"A1 显卡 七彩虹 100.00 5", "A3 硬盘 希捷 300.00 0",
                                          "Z9 内存 金士顿 200.00 3"}));
    parts.setItem(rowOf("Z9"), "sl", 2);
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(storedParts()[2], "Z9 内存 金士顿 200.00 2");
}

TEST_P(DataWindowUpdate, SavedRowsCanBeSavedAgain) {
    const int a1 = rowOf("A1");
    parts.setItem(a1, "pjmc", "显卡 ");
    parts.setItem(a1, "dj", amount("99.995"));
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(storedParts()[0], "A1 显卡 七彩虹 100.00 5");
    parts.setItem(a1, "pjmc", "新显卡");
    parts.setItem(a1, "dj", amount("10"));
    ASSERT_EQ(save(), 1) << (errors.isEmpty() ? "" : errors[0].sqlErrText.toStdString());
    EXPECT_EQ(storedParts()[0], "A1 新显卡 七彩虹 10.00 5");
}

TEST_P(DataWindowUpdate, AutoCommitStoresRowsAtOnce) {
    sqlca().AutoCommit = true;
    parts.setItem(rowOf("A1"), "sl", 0);
    ASSERT_EQ(parts.update(), 1);
    sqlca().rollback();
    EXPECT_EQ(parts.modifiedCount(), 0);
    EXPECT_EQ(storedParts()[0], "A1 显卡 七彩虹 100.00 0");
}

TEST_P(DataWindowUpdate, RetrieveDropsPendingDeletions) {
    parts.deleteRow(1);
    EXPECT_EQ(parts.retrieve(), 3);
    EXPECT_EQ(parts.deletedCount(), 0);
    EXPECT_EQ(parts.update(), 1);
    EXPECT_EQ(storedParts().size(), 3);
}

TEST_P(DataWindowUpdate, RetrieveBindsArgumentsThenFiltersAndSorts) {
    DataStore brand("dw_test_parts_of_brand");
    brand.setTransObject(sqlca());
    EXPECT_EQ(brand.retrieve({"七彩虹"}), 1);
    EXPECT_EQ(brand.retrieve({"*"}), 2) << testsupport::describe(sqlca());
    EXPECT_EQ(brand.filteredCount(), 1);
    EXPECT_EQ(brand.getItemString(1, "xlh"), "A2");
    EXPECT_EQ(brand.getItemString(2, "xlh"), "A1");
}

// Rows that repeat a number and rows that change it, read into text columns.
TEST_P(DataWindowUpdate, RetrieveGivesEachRowsNumberItsTextInATextColumn) {
    ASSERT_EQ(sqlca().execute("UPDATE parts SET dj = 100, sl = 5 WHERE xlh = 'A2'"), 0)
        << testsupport::describe(sqlca());
    platform::DataWindowDefinition definition = parts.definition();
    definition.columns[3].type = {platform::ColumnType::Kind::Char, 16};
    definition.columns[4].type = {platform::ColumnType::Kind::Char, 4};
    DataStore texts;
    texts.setDefinition(definition);
    texts.setTransObject(sqlca());
    ASSERT_EQ(texts.retrieve(), 3) << testsupport::describe(sqlca());
    QStringList rows;
    for (int row = 1; row <= texts.rowCount(); ++row)
        rows.append(texts.getItemString(row, "dj") + " " + texts.getItemString(row, "sl"));
    EXPECT_EQ(rows.join(u'|').toStdString(), "100.00 5|100.00 5|300.00 0");
}

TEST_P(DataWindowUpdate, RetrieveOfAFaultySelectRaisesDbError) {
    DataStore broken;
    platform::DataWindowDefinition definition = parts.definition();
    definition.select = "SELECT xlh, pjmc, pp, dj, sl, bz FROM no_such_table";
    broken.setDefinition(definition);
    broken.setTransObject(sqlca());
    QList<DbErrorEvent> seen;
    broken.dbError = [&seen](const DbErrorEvent& event) {
        seen.append(event);
        return 1;
    };
    EXPECT_EQ(broken.retrieve(), -1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].sqlErrText, sqlca().SQLErrText);
    EXPECT_EQ(broken.rowCount(), 0);
}

// abs() of the lowest whole number fails on the last part stored (sl 0), after SQLite has
// handed over the rows before it; PostgreSQL fails the whole statement.
TEST_P(DataWindowUpdate, RetrieveThatFailsAfterItsFirstRowsKeepsNoneOfThem) {
    DataStore broken;
    platform::DataWindowDefinition definition = parts.definition();
    definition.select =
        "SELECT xlh, pjmc, pp, dj, abs(sl - 5 - 9223372036854775803), bz FROM parts";
    broken.setDefinition(definition);
    broken.setTransObject(sqlca());
    int failures = 0;
    broken.dbError = [&failures](const DbErrorEvent&) {
        ++failures;
        return 1;
    };
    int ended = -1;
    QObject::connect(&broken, &DataStore::retrieveEnd, [&ended](int rows) { ended = rows; });
    EXPECT_EQ(broken.retrieve(), -1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(sqlca().SQLCode, -1);
    EXPECT_EQ(broken.rowCount(), 0);
    EXPECT_EQ(ended, -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataWindowUpdate, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

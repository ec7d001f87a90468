#include <gtest/gtest.h>

#include <vector>

#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/Quote.h"
#include "platform/dw/RowValues.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

using platform::DataStore;
using platform::Decimal;
using platform::DwBuffer;
using platform::RowStatus;

namespace {

Decimal amount(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

// The parts list of the quotation window: name, brand, model, price, stock.
platform::DataWindowDefinition partsList() {
    return platform::DefinitionLoader::parse(R"json({
        "name": "dw_parts_list", "style": "grid",
        "select": "SELECT xlh, pjmc, pp, gg, dj, sl FROM pjb",
        "columns": [
            {"name": "xlh", "type": "char(12)"}, {"name": "pjmc", "type": "char(16)"},
            {"name": "pp", "type": "char(16)"}, {"name": "gg", "type": "char(40)"},
            {"name": "dj", "type": "decimal(2)"}, {"name": "sl", "type": "long", "initial": 0}
        ],
        "objects": [{"type": "compute", "name": "compute_1", "band": "summary",
                     "expression": "sum(dj * sl for all)"}],
        "bands": {"detail": {"color":
            "16777215~tif (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200))"}}
    })json",
                                             "dw_parts_list.json");
}

struct Part {
    const char* xlh;
    const char* pjmc;
    const char* pp;
    const char* gg;
    const char* dj;
    int sl;
};

// Rows appended at once end as rows inserted and then given their values one by one would:
// new and modified, the given items modified, a missing one at its column's initial value.
TEST(AppendRows, EndAsRowsInsertedAndFilledItemByItem) {
    const QList<QVariantList> given = {
        {QStringLiteral("100001"), QStringLiteral("显卡"), QVariant(), QStringLiteral("GTX 1650"),
         amount("899.00").toVariant(), qlonglong(3)},
        {QStringLiteral("100002"), QVariant(), QStringLiteral("金士顿"), QVariant(), QVariant(),
         QVariant()},
    };
    DataStore appended;
    appended.setDefinition(partsList());
    DataStore filled;
    filled.setDefinition(partsList());
    std::vector<platform::RowValues> rows;
    for (const QVariantList& values : given) {
        rows.emplace_back(values);
        const int row = filled.insertRow(0);
        for (int c = 0; c < values.size(); ++c)
            if (!values[c].isNull())
                filled.setItem(row, c + 1, values[c]);
    }
    ASSERT_EQ(appended.appendRows(std::move(rows)), 2);
    ASSERT_EQ(appended.rowCount(), 2);
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(appended.getItemStatus(row, 0), filled.getItemStatus(row, 0)) << row;
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(appended.getItem(row, c), filled.getItem(row, c)) << row << "," << c;
            EXPECT_EQ(appended.getItemStatus(row, c), filled.getItemStatus(row, c))
                << row << "," << c;
        }
    }
    EXPECT_EQ(appended.getItem(2, "sl"), filled.getItem(2, "sl")) << "the initial value";
    EXPECT_EQ(appended.modifiedCount(), 2);
}

class PartsList : public ::testing::Test {
  protected:
    void SetUp() override {
        list.setDefinition(partsList());
        const Part parts[] = {
            {"100001", "显卡", "七彩虹", "GTX 1650", "899.00", 3},
            {"100002", "内存", "金士顿", "8G", "199.00", 10},
            {"100003", "显卡", "华硕", "RTX 3060", "2299.00", 0},
            {"100004", "内存", "七彩虹", "16G", "399.00", 4},
            {"100005", "O'Neil 显卡", "华硕", "RTX 3060", "1999.00", 1},
        };
        for (const Part& part : parts) {
            const int row = list.insertRow(0);
            list.setItem(row, "xlh", part.xlh);
            list.setItem(row, "pjmc", part.pjmc);
            list.setItem(row, "pp", part.pp);
            list.setItem(row, "gg", part.gg);
            list.setItem(row, "dj", amount(part.dj));
            list.setItem(row, "sl", part.sl);
        }
    }

    QStringList keys() const {
        QStringList result;
        for (int row = 1; row <= list.rowCount(); ++row)
            result.append(list.getItemString(row, "xlh"));
        return result;
    }

    DataStore list;
};

TEST_F(PartsList, InsertRowAppendsOrInsertsWithInitialValues) {
    EXPECT_EQ(list.insertRow(0), 6);
    EXPECT_EQ(list.getItemNumber(6, "sl"), 0.0);
    EXPECT_TRUE(list.getItem(6, "pjmc").isNull());
    EXPECT_EQ(list.insertRow(2), 2);
    EXPECT_EQ(list.getItemString(3, "xlh"), "100002");
    EXPECT_EQ(list.insertRow(9), -1);
    EXPECT_EQ(list.rowCount(), 7);
}

TEST_F(PartsList, StatusCountsFollowInsertDeleteAndFilter) {
    EXPECT_EQ(list.modifiedCount(), 5);
    const int untouched = list.insertRow(0);
    EXPECT_EQ(list.getItemStatus(untouched, 0), RowStatus::New);
    EXPECT_EQ(list.modifiedCount(), 5);
    list.setItem(untouched, "pjmc", "机箱");
    EXPECT_EQ(list.getItemStatus(untouched, 0), RowStatus::NewModified);
    EXPECT_EQ(list.modifiedCount(), 6);

    ASSERT_EQ(list.setFilter("pp='华硕'"), 1);
    ASSERT_EQ(list.filter(), 1);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.filteredCount(), 4);
    EXPECT_EQ(list.modifiedCount(), 6);

    list.resetUpdate();
    EXPECT_EQ(list.modifiedCount(), 0);
    list.setItem(1, "sl", 5);
    EXPECT_EQ(list.getItemStatus(1, 0), RowStatus::DataModified);
    EXPECT_EQ(list.getItemStatus(1, list.columnIndex("sl")), RowStatus::DataModified);
    EXPECT_EQ(list.getItemStatus(1, list.columnIndex("pp")), RowStatus::NotModified);
    EXPECT_EQ(list.deleteRow(1), 1);
    EXPECT_EQ(list.deletedCount(), 1);
    EXPECT_EQ(list.modifiedCount(), 0);
    EXPECT_EQ(list.getItemNumber(1, "sl", DwBuffer::Delete), 5.0);
    EXPECT_EQ(list.getItemNumber(1, "sl", DwBuffer::Delete, true), 0.0);

    const int fresh = list.insertRow(0);
    list.setItem(fresh, "pjmc", "电源");
    EXPECT_EQ(list.deleteRow(fresh), 1);
    EXPECT_EQ(list.deletedCount(), 1);
    EXPECT_EQ(list.modifiedCount(), 0);

    ASSERT_EQ(list.setFilter(""), 1);
    ASSERT_EQ(list.filter(), 1);
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.filteredCount(), 0);
}

TEST_F(PartsList, FilterByQuotedNameSelectsExactlyThatName) {
    ASSERT_EQ(list.setFilter("pjmc=" + platform::quoteString("O'Neil 显卡")), 1);
    list.filter();
    EXPECT_EQ(keys(), QStringList({"100005"}));
    ASSERT_EQ(list.setFilter("pjmc='显卡'"), 1);
    list.filter();
    EXPECT_EQ(keys(), QStringList({"100001", "100003"}));
    EXPECT_EQ(list.setFilter("pjmc='显卡"), -1);
}

TEST_F(PartsList, SortTextsOrderRowsStably) {
    ASSERT_EQ(list.setSort("pp A,gg A"), 1);
    ASSERT_EQ(list.sort(), 1);
    EXPECT_EQ(keys(), QStringList({"100003", "100005", "100002", "100004", "100001"}));
    ASSERT_EQ(list.setSort("dj D,PP A,gg A"), 1);
    ASSERT_EQ(list.sort(), 1);
    EXPECT_EQ(keys(), QStringList({"100003", "100005", "100001", "100004", "100002"}));
    EXPECT_EQ(list.setSort("price A"), -1);
}

TEST_F(PartsList, FindSearchesForwardBackwardAndReportsNone) {
    EXPECT_EQ(list.find("pp='华硕'", 1, list.rowCount()), 3);
    EXPECT_EQ(list.find("pp='华硕'", 4, list.rowCount()), 5);
    EXPECT_EQ(list.find("pp='华硕'", list.rowCount(), 1), 5);
    EXPECT_EQ(list.find("pp='华硕'", 4, 1), 3);
    EXPECT_EQ(list.find("xlh='999999'", 1, list.rowCount()), 0);
    EXPECT_EQ(list.find("xlh=", 1, list.rowCount()), -1);
}

// Filters, finds, sorts and sums over many rows read ahead of the row they evaluate; they must
// still see every row as it is, at both ends and in both directions.
TEST_F(PartsList, ScansOverManyRowsSeeEveryRow) {
    const char* brands[] = {"七彩虹", "金士顿", "华硕", "希捷"};
    Decimal total = list.getItemDecimal(1, "compute_1");
    int kept = 2;
    for (int i = 0; i < 300; ++i) {
        const int row = list.insertRow(0);
        list.setItem(row, "xlh", QString::number(200000 + i));
        list.setItem(row, "pp", QString::fromUtf8(brands[i % 4]));
        if (i % 10 != 0)
            list.setItem(row, "gg", QStringLiteral("型号 %1").arg(i % 37));
        list.setItem(row, "dj", Decimal::fromUnits(100 + i, 2));
        list.setItem(row, "sl", i % 7);
        total += Decimal::fromUnits(100 + i, 2) * Decimal(i % 7);
        kept += i % 7 > 3 && i % 10 != 0 ? 1 : 0;
    }
    const int rows = list.rowCount();
    EXPECT_EQ(list.getItemDecimal(1, "compute_1"), total);
    for (const int i : {0, 1, 150, 298, 299}) {
        const QString key = "xlh='" + QString::number(200000 + i) + "'";
        EXPECT_EQ(list.find(key, 1, rows), 6 + i) << i;
        EXPECT_EQ(list.find(key, rows, 1), 6 + i) << i;
    }

    ASSERT_EQ(list.setSort("pp A, sl D, xlh A"), 1);
    ASSERT_EQ(list.sort(), 1);
    for (int row = 2; row <= rows; ++row) {
        const QByteArray before = platform::gbkBytes(list.getItemString(row - 1, "pp"));
        const QByteArray now = platform::gbkBytes(list.getItemString(row, "pp"));
        ASSERT_LE(before, now) << row;
        if (before == now) {
            ASSERT_GE(list.getItemNumber(row - 1, "sl"), list.getItemNumber(row, "sl")) << row;
        }
    }

    ASSERT_EQ(list.setFilter("sl > 3 and not isnull(gg)"), 1);
    ASSERT_EQ(list.filter(), 1);
    EXPECT_EQ(list.rowCount(), kept);
    EXPECT_EQ(list.filteredCount(), rows - kept);
    for (int row = 1; row <= list.rowCount(); ++row) {
        ASSERT_GT(list.getItemNumber(row, "sl"), 3) << row;
        ASSERT_FALSE(list.getItem(row, "gg").isNull()) << row;
    }
}

TEST_F(PartsList, SetItemConvertsToTheColumnType) {
    EXPECT_EQ(list.setItem(1, "dj", 12.5), 1);
    EXPECT_EQ(list.getItemDecimal(1, "dj"), amount("12.50"));
    EXPECT_EQ(list.setItem(1, "dj", "1,234.5"), 1);
    EXPECT_EQ(list.getItemDecimal(1, "dj"), amount("1234.5"));
    EXPECT_EQ(list.setItem(1, "sl", "abc"), -1);
    EXPECT_EQ(list.setItem(1, "pjmc", 12), 1);
    EXPECT_EQ(list.getItemString(1, "pjmc"), "12");
    EXPECT_EQ(list.setItem(1, "nosuch", 1), -1);
    EXPECT_EQ(list.setItem(7, "sl", 1), -1);
    EXPECT_EQ(list.setItem(1, 6, QVariant()), 1);
    EXPECT_TRUE(list.getItem(1, "sl").isNull());
    EXPECT_TRUE(list.getItemString(1, "sl").isNull());
}

TEST_F(PartsList, ComputedFieldsAndPropertyExpressionsEvaluatePerRow) {
    EXPECT_EQ(list.getItemDecimal(1, "compute_1"), amount("8282.00"));
    list.setItem(3, "sl", 1);
    EXPECT_EQ(list.getItemDecimal(2, "compute_1"), amount("10581.00"));
    const qint64 white = 255 + 256 * 255 + 65536 * 255;
    const qint64 green = 180 + 256 * 255 + 65536 * 200;
    EXPECT_EQ(list.propertyValue("DataWindow.Detail.Color", 1).toLongLong(), green);
    EXPECT_EQ(list.propertyValue("DataWindow.Detail.Color", 2).toLongLong(), white);
    EXPECT_EQ(list.evaluate("rowcount()", 1).toLongLong(), 5);
}

struct Transition {
    RowStatus from;
    RowStatus to;
    int result;
    RowStatus after;
};

TEST(RowStatusTransitions, FollowTheRunTimeTable) {
    const Transition table[] = {
        {RowStatus::NotModified, RowStatus::DataModified, 1, RowStatus::DataModified},
        {RowStatus::NotModified, RowStatus::New, 1, RowStatus::New},
        {RowStatus::NotModified, RowStatus::NewModified, 1, RowStatus::NewModified},
        {RowStatus::DataModified, RowStatus::NotModified, 1, RowStatus::NotModified},
        {RowStatus::DataModified, RowStatus::New, 1, RowStatus::NewModified},
        {RowStatus::New, RowStatus::NotModified, -1, RowStatus::New},
        {RowStatus::New, RowStatus::DataModified, 1, RowStatus::NewModified},
        {RowStatus::NewModified, RowStatus::NotModified, 1, RowStatus::New},
        {RowStatus::NewModified, RowStatus::New, -1, RowStatus::NewModified},
        {RowStatus::NewModified, RowStatus::DataModified, 1, RowStatus::DataModified},
    };
    for (const Transition& t : table) {
        SCOPED_TRACE(testing::Message() << int(t.from) << " -> " << int(t.to));
        DataStore store;
        store.setDefinition(partsList());
        store.insertRow(0);
        if (t.from == RowStatus::NewModified || t.from == RowStatus::DataModified)
            store.setItem(1, "pjmc", "x");
        if (t.from == RowStatus::NotModified || t.from == RowStatus::DataModified) {
            store.resetUpdate();
            if (t.from == RowStatus::DataModified)
                store.setItem(1, "pjmc", "y");
        }
        ASSERT_EQ(store.getItemStatus(1, 0), t.from);
        EXPECT_EQ(store.setItemStatus(1, 0, DwBuffer::Primary, t.to), t.result);
        EXPECT_EQ(store.getItemStatus(1, 0), t.after);
    }
}

}  // namespace

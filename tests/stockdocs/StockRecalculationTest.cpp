#include <QVariant>

#include <gtest/gtest.h>

#include "platform/dw/DataStore.h"
#include "platform/text/TextPrinters.h"
#include "stockdocs/StockRecalculation.h"
#include "support/window/Amount.h"

using platform::DataStore;
using platform::Decimal;

namespace {

using testsupport::amount;

const StockRecalculation::Fields fields{QStringLiteral("RK001 "), QStringLiteral("华强电子"),
                                        QStringLiteral("2024/03/01"), QStringLiteral("李四")};

QString text(const DataStore& dw_2, const char* object) {
    return dw_2.describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
}

// Lines of (purchase price, quantity, sale price); a null text leaves the cell empty.
void addLines(DataStore& dw_2, const QList<std::array<const char*, 3>>& lines) {
    for (const auto& [in_price, sl, dj] : lines) {
        const int row = dw_2.insertRow(0);
        auto put = [&](const char* column, const char* value) {
            dw_2.setItem(row, QString::fromLatin1(column),
                         value ? QVariant(amount(value).toVariant()) : QVariant());
        };
        put("in_price", in_price);
        put("sl", sl);
        put("dj", dj);
    }
}

TEST(StockRecalculation, AmountsArePurchasePriceTimesQuantityAndTheTotalIsWrittenInCapitals) {
    struct Case {
        const char* name;
        QList<std::array<const char*, 3>> lines;
        QList<const char*> amounts;
        const char* t_5;
    };
    const QList<Case> cases = {
        {"no lines", {}, {}, "合计金额大写(￥)零圆整"},
        {"sale price plays no part",
         {{"12.50", "3", "99.00"}, {"100.00", "1", "1.00"}},
         {"37.50", "100.00"},
         "合计金额大写(￥)壹佰叁拾柒圆伍角整"},
        {"a negative quantity lowers the total",
         {{"12.50", "-3", "99.00"}},
         {"-37.50"},
         "合计金额大写(￥)（负数）叁拾柒圆伍角整"},
        {"an empty price leaves its amount and the total without value",
         {{nullptr, "2", "99.00"}, {"10.00", "2", "99.00"}},
         {nullptr, "20.00"},
         "合计金额大写(￥)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataStore dw_2(QStringLiteral("dw_new_jk_temp"));
        addLines(dw_2, c.lines);
        StockRecalculation::recalculate(dw_2, fields);
        for (int row = 1; row <= c.amounts.size(); ++row) {
            const QVariant je = dw_2.getItem(row, QStringLiteral("je"));
            if (c.amounts[row - 1] == nullptr)
                EXPECT_TRUE(je.isNull()) << row;
            else
                EXPECT_EQ(dw_2.getItemDecimal(row, QStringLiteral("je")),
                          amount(c.amounts[row - 1]))
                    << row;
        }
        EXPECT_EQ(text(dw_2, "t_5"), QString::fromUtf8(c.t_5));
    }
}

TEST(StockRecalculation, HeaderAndFooterTextsTakeTheFieldsAsTheyStand) {
    DataStore dw_2(QStringLiteral("dw_new_jk_temp"));
    addLines(dw_2, {{"12.50", "3", "99.00"}});
    for (int run = 0; run < 2; ++run) {
        StockRecalculation::recalculate(dw_2, fields);
        EXPECT_EQ(text(dw_2, "t_6"), QStringLiteral("单据号：RK001 "));
        EXPECT_EQ(text(dw_2, "t_7"), QStringLiteral("购入公司：华强电子"));
        EXPECT_EQ(text(dw_2, "t_8"), QStringLiteral("购入时间：2024/03/01"));
        EXPECT_EQ(text(dw_2, "t_9"), QStringLiteral("操作员：李四"));
        EXPECT_EQ(text(dw_2, "t_10"), QStringLiteral("出纳员："));
        EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("je")), amount("37.50"));
    }
    StockRecalculation::recalculate(dw_2, {});
    EXPECT_EQ(text(dw_2, "t_6"), QStringLiteral("单据号："));
    EXPECT_EQ(text(dw_2, "t_7"), QStringLiteral("购入公司："));
}

}  // namespace

#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/SortCriteria.h"

using platform::ExpressionError;
using platform::SortCriteria;

namespace {

// Parts as a grid holds them, including a new row with nulls.
TableContext parts() {
    return TableContext({"xlh", "pp", "gg", "dj", "sl"},
                        {
                            {"000003", "金士顿", "DDR 512M", amount("610.00"), qint64(4)},
                            {"000001", "希捷", "80G", amount("560.50"), qint64(0)},
                            {"000010", "金士顿", "DDR 256M", amount("320.00"), qint64(-2)},
                            {"000002", "希捷", "40G", amount("610.00"), qint64(9)},
                            {"000004", QVariant(), QVariant(), QVariant(), QVariant()},
                        });
}

// The order is the same whether the keys are read in place or copied.
std::vector<int> sorted(const QString& text, TableContext table) {
    SortCriteria criteria = SortCriteria::parse(text);
    criteria.bind(table);
    const std::vector<int> copied = criteria.sortedRows(table);
    table.setReadsInPlace(true);
    EXPECT_EQ(criteria.sortedRows(table), copied) << text.toStdString();
    return copied;
}

TEST(SortCriteria, GridSortChoicesOrderTheRows) {
    const TableContext table = parts();
    const struct {
        QString text;
        std::vector<int> rows;
    } cases[] = {
        // GBK bytes put 金 (BD F0) before 希 (CF A3), as pinyin does: jin < xi. Nulls first.
        {"pp A,gg A", {5, 3, 1, 4, 2}}, {"dj D,PP A,gg A", {1, 4, 2, 3, 5}},
        {"gg A,pp A", {5, 4, 2, 3, 1}}, {"sl D", {4, 1, 2, 3, 5}},
        {"xlh A", {2, 4, 1, 5, 3}},     {"XLH a", {2, 4, 1, 5, 3}},
        {"xlh", {2, 4, 1, 5, 3}},       {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(sorted(c.text, table), c.rows);
    }
}

TEST(SortCriteria, EqualKeysKeepTheirOrder) {
    const TableContext table = parts();
    EXPECT_EQ(sorted("pp A", table), (std::vector<int>{5, 1, 3, 2, 4}));
    EXPECT_EQ(sorted("pp D", table), (std::vector<int>{2, 4, 1, 3, 5}));
}

TEST(SortCriteria, KeysMayBeExpressions) {
    const TableContext table = parts();
    EXPECT_EQ(sorted("mod(sl, 3) A, xlh D", table), (std::vector<int>{5, 3, 4, 2, 1}));
    EXPECT_EQ(sorted("if(sl > 0, 1, 2) A, left(xlh, 5) + 'x' D", table),
              (std::vector<int>{1, 4, 3, 2, 5}));
}

TEST(SortCriteria, ValuesOrderNullFirstThenByKind) {
    EXPECT_LT(SortCriteria::compareValues(QVariant(), qint64(-5)), 0);
    EXPECT_EQ(SortCriteria::compareValues(qint64(2), amount("2.00")), 0);
    EXPECT_LT(SortCriteria::compareValues(amount("1.99"), 2.0), 0);
    EXPECT_LT(SortCriteria::compareValues(qint64(99), QStringLiteral("1")), 0);
    EXPECT_LT(SortCriteria::compareValues(QStringLiteral("B"), QStringLiteral("a")), 0);
    EXPECT_LT(SortCriteria::compareValues(QStringLiteral("阿"), QStringLiteral("中")), 0);
    EXPECT_LT(SortCriteria::compareValues(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    EXPECT_LT(SortCriteria::compareValues(QDate(2004, 1, 1), QDate(2004, 1, 2)), 0);
}

TEST(SortCriteria, MalformedKeysReportTheirPositionInTheWholeText) {
    const struct {
        QString text;
        int position;
    } cases[] = {
        {"pp A,,gg A", 6},
        {"pp A,", 6},
        {"pp A, gg A, mid(gg A", 19},
        {"pp X", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            SortCriteria::parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.position(), c.position) << error.what();
        }
    }
}

TEST(SortCriteria, UnknownColumnIsRefusedWhenBound) {
    const TableContext table = parts();
    SortCriteria criteria = SortCriteria::parse("pp A,ggg A");
    EXPECT_THROW(criteria.bind(table), ExpressionError);
}

TEST(SortCriteria, CommasInsideCallsAndStringsDoNotSplitKeys) {
    const SortCriteria criteria = SortCriteria::parse("if(sl > 0, 'a,b', 'c') D, pp A");
    ASSERT_EQ(criteria.keys().size(), 2u);
    EXPECT_TRUE(criteria.keys()[0].descending);
    EXPECT_EQ(criteria.keys()[0].expression.text(), "if(sl > 0, 'a,b', 'c')");
    EXPECT_FALSE(criteria.keys()[1].descending);
}

}  // namespace

namespace {

std::vector<int> sortedColumn(const std::vector<QVariant>& values, const QString& text = "v A") {
    std::vector<std::vector<QVariant>> rows;
    for (const QVariant& value : values)
        rows.push_back({value});
    return sorted(text, TableContext({"v"}, rows));
}

TEST(SortCriteria, TextOrdersByAllItsBytes) {
    // The first eight GBK bytes of the first three are the same.
    EXPECT_EQ(sortedColumn({"型号 12345", "型号 12344", "型号 123", "型号 1234", "型号 12"}),
              (std::vector<int>{5, 3, 4, 2, 1}));
    EXPECT_EQ(sortedColumn({"型号 12345", "型号 12344", "型号 123", "型号 1234", "型号 12"}, "v D"),
              (std::vector<int>{1, 2, 4, 3, 5}));
}

TEST(SortCriteria, LatinLettersBeyondAsciiOrderByTheirGbkBytes) {
    // GBK writes é as A8 A6, after every ASCII letter; ü as A8 B9.
    EXPECT_EQ(sortedColumn({"é", "z", "e", "ü", "é"}), (std::vector<int>{3, 2, 1, 5, 4}));
}

TEST(SortCriteria, TextGbkCannotWriteStillSortsApartAndTheSameEveryTime) {
    EXPECT_EQ(sortedColumn({"a\U0001F601", "a\U0001F600", "a?", "a\U0001F600"}),
              (std::vector<int>{3, 2, 4, 1}));
}

TEST(SortCriteria, NumbersOfEveryKindOrderByValue) {
    EXPECT_EQ(
        sortedColumn({amount("1.5"), qint64(1), amount("1.25"), 1.3, amount("-0.001"), qint64(2)}),
        (std::vector<int>{5, 2, 3, 4, 1, 6}));
    EXPECT_EQ(sortedColumn({amount("1.5"), qint64(1), amount("1.25"), amount("1.250"), qint64(-3),
                            QVariant()}),
              (std::vector<int>{6, 5, 2, 3, 4, 1}));
}

TEST(SortCriteria, MixedKindsInOneKeyOrderByKind) {
    EXPECT_EQ(sortedColumn({QDate(2004, 1, 1), "b", qint64(7), QVariant(), true, "a", qint64(-7)}),
              (std::vector<int>{4, 5, 7, 3, 6, 2, 1}));
}

}  // namespace

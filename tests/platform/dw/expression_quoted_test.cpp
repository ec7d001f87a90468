// The expression texts the windows and layouts of the shop use, exactly as written there,
// evaluated over a small parts list that holds nulls.

#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/Expression.h"
#include "platform/text/Strings.h"

using platform::Expression;

namespace {

TableContext partsList() {
    // The rows are chosen to tell similar rules apart: sl is above zero, zero, below zero and null
    // in turn, and the fourth row has nulls in several text columns as well. je has a null in the
    // third row, between amounts that must still add up exactly.
    return TableContext({"xlh", "pjmc", "pp", "gg", "dj", "sl", "je", "dz", "jbz"},
                        {
                            {"000001", "内存", "金士顿", "DDR 256M", amount("320.00"), qint64(5),
                             amount("640.00"), "出库", "0"},
                            {"000002", "硬盘", "希捷", "80G", amount("560.50"), qint64(0),
                             amount("560.50"), "入库", "1"},
                            {"000003", "内存", "现代", "DDR 512M", amount("610.00"), qint64(-2),
                             QVariant(), "退库", "0"},
                            {"000004", "光驱", "三星", QVariant(), amount("99.99"), QVariant(),
                             amount("0.01"), QVariant(), QVariant()},
                        });
}

// perRow starts with the value for row 1. Its length sets how many rows are checked.
struct RowCase {
    QString text;
    std::vector<QVariant> perRow;
};

// Each text gives its value for each row whether the items are read in place or copied.
void expectPerRow(TableContext& table, const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        // Compiled once per text, so one expression serves all rows and both ways of reading.
        const Expression e = Expression::compile(c.text, table);
        for (int row = 1; row <= int(c.perRow.size()); ++row) {
            SCOPED_TRACE(c.text.toStdString() + " row " + std::to_string(row));
            for (const bool inPlace : {false, true}) {
                table.setReadsInPlace(inPlace);
                EXPECT_TRUE(sameValue(e.evaluate(table, row), c.perRow[row - 1]))
                    << "in place " << inPlace;
            }
        }
    }
    // The table belongs to the caller, so it is handed back reading by copy, its default.
    table.setReadsInPlace(false);
}

// Built with the helper of expression_table.h, which puts red in the lowest byte, then green, then
// blue.
const qint64 kGreen = rgb(180, 255, 200);
const qint64 kWhite = rgb(255, 255, 255);
const qint64 kRed = rgb(250, 50, 80);

TEST(QuotedExpressions, RowColoursStripeByRowNumberAndMarkStock) {
    TableContext table = partsList();
    // Odd rows take the last colour and even rows white. With a null sl the comparison is null and
    // if() goes on to its last argument, so row 4 is striped white as an even row.
    expectPerRow(
        table,
        {
            {"if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200))",
             {kGreen, kWhite, kGreen, kWhite}},
            {"if (mod(getrow(),2)=0,rgb(255,255,255),rgb(255,200,255))",
             {rgb(255, 200, 255), kWhite, rgb(255, 200, 255), kWhite}},
            {"if (mod(getrow(),2)=0,rgb(255,255,255),rgb(240,255,240))",
             {rgb(240, 255, 240), kWhite, rgb(240, 255, 240), kWhite}},
            // Negative stock is red; a null stock is striped like any row.
            {"if (sl<0,rgb(250,50,80),if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200)))",
             {kGreen, kWhite, kRed, kWhite}},
            // Only stock of exactly 0 is red; -2 is striped.
            {"if (sl=0,rgb(250,50,80),if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200)))",
             {kGreen, kRed, kGreen, kWhite}},
            // A null movement kind is neither "出库" nor "入库": green like the others.
            {"if(dz='出库',rgb(250,0,0),if (dz='入库',rgb(0,0,250),rgb(0,200,0)))",
             {rgb(250, 0, 0), rgb(0, 0, 250), rgb(0, 200, 0), rgb(0, 200, 0)}},
        });
}

TEST(QuotedExpressions, RgbOfWhiteAndGreenAreTheRunTimesColourNumbers) {
    TableContext table = partsList();
    // Written as plain numbers on purpose of contrast with the helper rgb(): a mistake in byte
    // order shared by both would otherwise go unnoticed. White is 255 + 255 * 256 + 255 * 65536 =
    // 16777215.
    EXPECT_TRUE(sameValue(Expression::compile("rgb(255,255,255)", table).evaluate(table, 1),
                          qint64(16777215)));
    EXPECT_TRUE(sameValue(Expression::compile("rgb(180,255,200)", table).evaluate(table, 1),
                          qint64(13172660)));
}

TEST(QuotedExpressions, FiltersAndFindsBuiltFromDataSelectExactValues) {
    TableContext table = partsList();
    // kept has one flag per row. The first texts are put together from a column, a value and
    // quotes, the way a window builds a filter from data.
    const struct {
        QString text;
        std::vector<bool> kept;
    } cases[] = {
        {QStringLiteral("pjmc='") + "内存" + "'", {true, false, true, false}},
        {QStringLiteral("pp='") + "希捷" + "'", {false, true, false, false}},
        {QStringLiteral("xlh='") + "000003" + "'", {false, false, true, false}},
        // A null jbz is neither open nor closed.
        {QStringLiteral("jbz='") + "0'", {true, false, true, false}},
        {QStringLiteral("jbz='") + "1'", {false, true, false, false}},
        // Text is compared exactly: no trimming, no case folding, no pattern.
        {"pjmc='内存 '", {false, false, false, false}},
        {"gg='ddr 256m'", {false, false, false, false}},
        {"xlh='00000%'", {false, false, false, false}},
    };
    for (const auto& c : cases) {
        const Expression e = Expression::compile(c.text, table);
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(c.text.toStdString() + " row " + std::to_string(row));
            // isTrue() turns a null result into false, so row 4, with its null jbz, is left out by
            // both the '0' and the '1' filter.
            EXPECT_EQ(e.isTrue(table, row), c.kept[row - 1]);
        }
    }
}

TEST(QuotedExpressions, SumOfAmountsIsExactAndSkipsNulls) {
    TableContext table = partsList();
    const Expression sum = Expression::compile("sum(je for all)", table);
    const QVariant total = sum.evaluate(table, 1);
    // 640.00 + 560.50 + 0.01, with the null of row 3 left out. The small last amount would show up
    // any rounding.
    EXPECT_TRUE(sameValue(total, amount("1200.51")));
    EXPECT_EQ(platform::string(total.value<platform::Decimal>(), "0.00"), "1200.51");

    // With no rows there is no row number to give, so 0 is passed. The sum is then the whole
    // number 0, which is why it is read with toLongLong() before formatting.
    TableContext empty({"je"});
    EXPECT_EQ(
        platform::string(
            Expression::compile("sum(je for all)", empty).evaluate(empty, 0).toLongLong(), "0.00"),
        "0.00");
}

TEST(QuotedExpressions, PrintDatesFollowTheClock) {
    TableContext table = partsList();
    // The first text joins month and day as numbers, so May is "5". The others cut them out of
    // "2004/05/12", where two characters from position 6 give "05" with its zero. The last text
    // ends in a blank, which must not matter.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"string(year(today()))+'年'+string(month(today()))+'月'+string(day(today()))+'日'",
         "2004年5月12日"},
        {"mid(string(today()),1,4)+'年'+mid(string(today()),6,2)+'月'+mid(string(today()),9,2)+'"
         "日'",
         "2004年05月12日"},
        {"mid(string(today()),1,4) + '年' + "
         "mid(string(today()),6,2)+'月'+mid(string(today()),9,2)+'日'",
         "2004年05月12日"},
        {"mid(string(today()),1,4)+'年'+mid(string(today()),6,2)+'月'+mid(string(today()),9,2)+'日'"
         " ",
         "2004年05月12日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_TRUE(sameValue(Expression::compile(c.text, table).evaluate(table, 1), c.expected));
    }
}

TEST(QuotedExpressions, PageLineJoinsTextAndPageNumbers) {
    TableContext table = partsList();
    // Four rows at three per page make two pages: row 1 is on page (1 - 1) / 3 + 1 = 1 and row 4
    // on page (4 - 1) / 3 + 1 = 2.
    table.setRowsPerPage(3);
    const Expression line =
        Expression::compile("'第 ' + page() + '页，共 ' + pagecount()+'页'", table);
    // Numbers join the text without padding, so the only blanks in the line are those inside the
    // literals.
    EXPECT_TRUE(sameValue(line.evaluate(table, 1), QStringLiteral("第 1页，共 2页")));
    EXPECT_TRUE(sameValue(line.evaluate(table, 4), QStringLiteral("第 2页，共 2页")));
    EXPECT_TRUE(sameValue(Expression::compile("Page()", table).evaluate(table, 4), qint64(2)));
}

TEST(QuotedExpressions, LengthRulesCountTrimmedGbkBytes) {
    TableContext table = partsList();
    // The limits are counted in GBK bytes, two for a Chinese character. Six characters make 12 and
    // just pass "<=12", while seven make 14. Eight make 16, which "<=16" takes and "<16" refuses;
    // seven and a letter make 15 and pass. Blanks around the entry are trimmed before counting.
    // The character 0x6C49 repeated 20 times gives exactly 40 bytes.
    const struct {
        QString rule;
        QString typed;
        bool accepted;
    } cases[] = {
        {"len(trim(gettext()))<=12", "六个汉字六个", true},
        {"len(trim(gettext()))<=12", "七个汉字七个字", false},
        {"len(trim(gettext()))<=12", "  六个汉字六个  ", true},
        {"len(trim(gettext()))<=12", "abcdefghijkl", true},
        {"len(trim(gettext()))<=12", "abcdefghijklm", false},
        {"len(trim(gettext()))<16", "七个汉字七个字", true},
        {"len(trim(gettext()))<16", "八个汉字八个汉字", false},
        {"len(trim(gettext()))<16", "七个汉字七个字a", true},
        {"len(trim(gettext()))<=16", "八个汉字八个汉字", true},
        {"len(trim(gettext()))<=40", QString(20, QChar(0x6C49)), true},
        {"len(trim(gettext()))<=40", QString(21, QChar(0x6C49)), false},
        {"len(trim(gettext()))<40", QString(20, QChar(0x6C49)), false},
        {"len(trim(gettext()))<40", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.toStdString() + " on '" + c.typed.toStdString() + "'");
        // gettext() reads this entry, so it has to be set before the rule is evaluated.
        table.setEditText(c.typed);
        EXPECT_EQ(Expression::compile(c.rule, table).isTrue(table, 1), c.accepted);
    }
}

TEST(QuotedExpressions, LengthRuleTreatsAnEmptyEntryAsEmptyText) {
    TableContext table = partsList();
    // A null QString in a column reads as null, but the typed entry must read as empty text of
    // length 0. Were it null, the comparison would be null too, isTrue() would be false and an
    // empty entry would be refused.
    table.setEditText(QString());
    EXPECT_TRUE(Expression::compile("len(trim(gettext()))<16", table).isTrue(table, 1));
}

}  // namespace

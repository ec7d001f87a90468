/*
 * Aggregate expressions such as sum, avg, count, max and min are compiled against small tables in
 * memory and checked for the value they give. The same table goes to compile(), which needs its
 * column names, and to evaluate(), which takes a row counted from 1. Results are mostly compared
 * with sameValue(), so the kind of number has to match as well as its value. The later tests keep
 * one compiled expression across data changes and many rows, to show when an aggregate is worked
 * out afresh.
 */
#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/Expression.h"

using platform::Expression;

namespace {

// Repair fees sorted and grouped by repairer; one fee is null.
TableContext feesByRepairer() {
    // Rows of one repairer must stand next to each other: groupRange() widens from a row only
    // while its neighbours have the same group value, so scattered rows would form separate
    // groups.
    TableContext table({"wxr", "fwf", "pjf", "dyf"},
                       {
                           {"张三", amount("10.00"), amount("100.00"), amount("5.00")},
                           {"张三", amount("20.50"), QVariant(), amount("0.00")},
                           {"李四", amount("30.00"), amount("1.25"), amount("2.00")},
                           {"王五", amount("0.10"), amount("0.20"), amount("0.30")},
                           {"王五", amount("0.20"), amount("0.10"), amount("0.00")},
                       });
    // Level 1 then gives the ranges 1 to 2, 3 to 3 and 4 to 5.
    table.setGroupColumns({"wxr"});
    return table;
}

TEST(ExpressionAggregates, GroupSumsCoverTheRowsOfTheirGroup) {
    TableContext table = feesByRepairer();
    // perRow holds the value expected at each table row, so rows of one group repeat it: fwf over
    // rows 1 and 2 is 10.00 + 20.50 = 30.50, twice.
    const struct {
        QString text;
        std::vector<QVariant> perRow;
    } cases[] = {
        {"sum(fwf for group 1)",
         {amount("30.50"), amount("30.50"), amount("30.00"), amount("0.30"), amount("0.30")}},
        {"sum(pjf for group 1)",
         {amount("100.00"), amount("100.00"), amount("1.25"), amount("0.30"), amount("0.30")}},
        // The null fee makes its row's line total null, so that row adds nothing.
        {"sum( fwf  +  pjf  +  dyf  for group 1)",
         {amount("115.00"), amount("115.00"), amount("33.25"), amount("0.90"), amount("0.90")}},
        {"sum(fwf for all)",
         {amount("60.80"), amount("60.80"), amount("60.80"), amount("60.80"), amount("60.80")}},
        {"sum( fwf  +  pjf  +  dyf  for all)",
         {amount("149.15"), amount("149.15"), amount("149.15"), amount("149.15"),
          amount("149.15")}},
        {"count(pjf for group 1)", {qint64(1), qint64(1), qint64(1), qint64(2), qint64(2)}},
        {"max(fwf for group 1)",
         {amount("20.50"), amount("20.50"), amount("30.00"), amount("0.20"), amount("0.20")}},
        {"min(pjf for all)",
         {amount("0.10"), amount("0.10"), amount("0.10"), amount("0.10"), amount("0.10")}},
    };
    for (const auto& c : cases) {
        const Expression e = Expression::compile(c.text, table);
        for (int row = 1; row <= table.rowCount(); ++row) {
            SCOPED_TRACE(c.text.toStdString() + " row " + std::to_string(row));
            // Rows count from 1 and the vector from 0.
            EXPECT_TRUE(sameValue(e.evaluate(table, row), c.perRow[row - 1]));
        }
    }
}

TEST(ExpressionAggregates, AverageIsThePlainMeanOfTheValues) {
    TableContext table({"sz", "sb", "lrl"}, {
                                                {qint64(3), 100.0, amount("10.00")},
                                                {qint64(1), 50.0, amount("20.00")},
                                                {qint64(8), 0.0, QVariant()},
                                            });
    EXPECT_TRUE(
        sameValue(Expression::compile("sum(sz for all)", table).evaluate(table, 1), qint64(12)));
    // The mean takes no account of sz: (100 + 50 + 0) / 3 = 50, where weighting by sz would give
    // 350 / 12. The 0.0 is a value and is counted, unlike a null.
    EXPECT_TRUE(sameValue(Expression::compile("avg(sb for all)", table).evaluate(table, 1), 50.0));
    // The null rate is not counted: (10 + 20) / 2.
    const QVariant avg = Expression::compile("avg(lrl for all)", table).evaluate(table, 1);
    EXPECT_EQ(avg.value<platform::Decimal>(), platform::Decimal(15));
}

TEST(ExpressionAggregates, SumKeepsTheKindOfItsValues) {
    // One column per case: whole numbers alone, decimals alone, and a whole number followed by a
    // double, which turns the sum into a double.
    TableContext table({"whole", "units", "mixed"}, {
                                                        {qint64(2), amount("3"), qint64(1)},
                                                        {qint64(5), amount("4"), 0.5},
                                                    });
    EXPECT_TRUE(
        sameValue(Expression::compile("sum(whole for all)", table).evaluate(table, 1), qint64(7)));
    EXPECT_TRUE(sameValue(Expression::compile("sum(units for all)", table).evaluate(table, 1),
                          amount("7")));
    EXPECT_TRUE(
        sameValue(Expression::compile("sum(mixed for all)", table).evaluate(table, 1), 1.5));
    // The argument is worked out per row first, 2 + 3 = 5 and 5 + 4 = 9. Each is a Decimal because
    // units is one, so the sum 14 is too.
    EXPECT_TRUE(sameValue(
        Expression::compile("sum(whole + units for all)", table).evaluate(table, 1), amount("14")));
}

TEST(ExpressionAggregates, EmptyRangesGiveZeroSumAndNullAverage) {
    // The range has a row but no value. The sum is then the whole number 0 rather than a Decimal,
    // while avg and max have nothing to answer with and give null.
    TableContext table({"je"}, {{QVariant()}});
    EXPECT_TRUE(
        sameValue(Expression::compile("sum(je for all)", table).evaluate(table, 1), qint64(0)));
    EXPECT_TRUE(
        sameValue(Expression::compile("count(je for all)", table).evaluate(table, 1), qint64(0)));
    EXPECT_TRUE(
        sameValue(Expression::compile("avg(je for all)", table).evaluate(table, 1), QVariant()));
    EXPECT_TRUE(
        sameValue(Expression::compile("max(je for all)", table).evaluate(table, 1), QVariant()));
}

TEST(ExpressionAggregates, ResultFollowsChangedDataAndReusesItOtherwise) {
    TableContext table = feesByRepairer();
    const Expression sum = Expression::compile("sum(fwf for all)", table);
    EXPECT_TRUE(sameValue(sum.evaluate(table, 1), amount("60.80")));
    // setValue() raises the table's dataVersion(), the sign that a sum kept from before is out of
    // date. The new total is 60.80 - 10.00 + 11.00 = 61.80.
    table.setValue(1, "fwf", amount("11.00"));
    EXPECT_TRUE(sameValue(sum.evaluate(table, 1), amount("61.80")));
    table.appendRow({"赵六", amount("1.00"), QVariant(), QVariant()});
    EXPECT_TRUE(sameValue(sum.evaluate(table, 6), amount("62.80")));
}

// Counts how often each row is read, to show the sum is computed once per pass.
class CountingTable : public TableContext {
  public:
    using TableContext::TableContext;
    // Reading in place is off by default, so storedValue() and storedText() offer nothing and
    // items have to be read through here, where they are counted.
    QVariant value(int row, int column) const override {
        ++reads;
        return TableContext::value(row, column);
    }
    // Mutable because value() is const and still has to count.
    mutable int reads = 0;
};

TEST(ExpressionAggregates, SumIsComputedOncePerPassNotOncePerRow) {
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({qint64(i)});
    CountingTable table({"x"}, rows);
    const Expression share = Expression::compile("x * 100 / sum(x for all)", table);
    for (int row = 1; row <= 100; ++row)
        share.evaluate(table, row);
    // One read of x per row for the left side, plus one pass of 100 for the sum. Summing again at
    // each row would make 100 + 100 * 100 = 10100 reads.
    EXPECT_EQ(table.reads, 100 + 100);
}

TEST(ExpressionAggregates, WholeNumberSumPastTheLongRangeKeepsCounting) {
    // Each value fits a qint64, whose largest is about 9.22e18, but their sum does not and must
    // not wrap to a negative number.
    TableContext table({"x"},
                       {{qint64(9'000'000'000'000'000'000)}, {qint64(9'000'000'000'000'000'000)}});
    const QVariant sum = Expression::compile("sum(x for all)", table).evaluate(table, 1);
    EXPECT_DOUBLE_EQ(sum.toDouble(), 1.8e19);
}

TEST(ExpressionAggregates, ArgumentSeesTheRowBeingAggregated) {
    // The outer row is 1, yet getrow() inside the sum gives 1, 2 and 3, making 6. Taking the outer
    // row each time would make 3.
    TableContext table({"x"}, {{qint64(1)}, {qint64(1)}, {qint64(1)}});
    EXPECT_TRUE(sameValue(Expression::compile("sum(getrow() for all)", table).evaluate(table, 1),
                          qint64(6)));
}

}  // namespace

/*
 * These tests pin down what the expression language computes: literals, operators, null handling
 * and the built-in functions. Lists of texts go through expectValues(), which compiles each
 * against the table of oneRow() and compares the result by kind and value. Tests that depend on
 * several rows, on a changing context or on the steps of binding build and drive their own
 * expressions. Where they separate the steps, parse() comes first, then bind(), and only then
 * evaluate().
 */
#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/Expression.h"

using platform::Expression;

namespace {

// One row: a name, an amount, a whole number, a double, nulls of each, a date text, a flag, a
// word of Latin-1 beyond ASCII and a Chinese name.
TableContext oneRow() {
    // The two nulls differ in storage: nulltext is a valid variant around a null QString,
    // nullnumber an invalid variant. Both must read as null. rq is kept as text, so date functions
    // have to convert it.
    TableContext table(
        {"name", "dj", "sl", "rate", "nulltext", "nullnumber", "rq", "flag", "word", "brand"},
        {{"Ab", amount("12.50"), qint64(3), 0.5, QString(), QVariant(), "2004/02/28", true, "Café",
          "华硕"}});
    table.setCurrentRow(1);
    return table;
}

// An expected QVariant() stands for null. Otherwise the kind counts too, so qint64(3) does not
// match a Decimal 3.
struct Case {
    QString text;
    QVariant expected;
};

// Each text gives its value whether the items are read in place or copied.
void expectValues(const std::vector<Case>& cases) {
    TableContext table = oneRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Compiled once, before the way of reading is switched, so the same expression must work
        // with both.
        const Expression expression = Expression::compile(c.text, table);
        for (const bool inPlace : {false, true}) {
            table.setReadsInPlace(inPlace);
            EXPECT_TRUE(sameValue(expression.evaluate(table, 1), c.expected))
                << "in place " << inPlace;
        }
    }
}

TEST(ExpressionLanguage, LiteralsKeepTheirKind) {
    // The spelling decides the kind: digits alone give a qint64, a decimal point gives a Decimal,
    // and an exponent gives a double.
    expectValues({
        {"12", qint64(12)},
        {"1.5", amount("1.5")},
        {".25", amount("0.25")},
        {"1e3", 1000.0},
        {"'x'", QStringLiteral("x")},
        {"\"x\"", QStringLiteral("x")},
        {"''", QStringLiteral("")},
        {"true", true},
        {"FALSE", false},
    });
}

TEST(ExpressionLanguage, TildeEscapesInBothQuotes) {
    // A tilde takes a following quote or tilde literally, turns t, n and r into control
    // characters, and reads three digits as a decimal character code, so ~065 is "A". The other
    // kind of quote needs no escape.
    expectValues({
        {"'it~'s'", QStringLiteral("it's")},
        {"\"say ~\"hi~\"\"", QStringLiteral("say \"hi\"")},
        {"'a~~b'", QStringLiteral("a~b")},
        {"'a~tb~nc~rd'", QStringLiteral("a\tb\nc\rd")},
        {"'~065'", QStringLiteral("A")},
        {"'\"'", QStringLiteral("\"")},
        {"\"'\"", QStringLiteral("'")},
    });
}

TEST(ExpressionLanguage, PrecedenceAndGroupingFromTheLeft) {
    // Powers also group from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64, not 2 ^ 9 = 512. A sign binds
    // tighter than a power, so -2 ^ 2 is 4. "and" binds tighter than "or", and "not" takes the
    // whole comparison after it but stops before "and".
    expectValues({
        {"2 + 3 * 4", qint64(14)},
        {"(2 + 3) * 4", qint64(20)},
        {"10 - 4 - 3", qint64(3)},
        {"24 / 4 / 2", qint64(3)},
        {"2 ^ 3 ^ 2", qint64(64)},
        {"-2 ^ 2", qint64(4)},
        {"2 * 3 ^ 2", qint64(18)},
        {"- 3 + 5", qint64(2)},
        {"1 + 2 = 3", true},
        {"1 < 2 and 2 < 1 or 3 = 3", true},
        {"1 = 1 or 1 = 1 and 1 = 2", true},
        {"not 1 = 2 and 2 = 2", true},
        {"not (1 = 1 and 2 = 2)", false},
    });
}

TEST(ExpressionLanguage, ArithmeticKeepsWholeNumbersAndDecimalsExact) {
    // A quotient of whole numbers stays whole when it comes out even and becomes a Decimal
    // otherwise. A double on either side makes the result a double, 12.50 * 0.5 = 6.25. Division
    // by zero gives null, and a whole number past the qint64 range goes on as a double instead of
    // wrapping.
    expectValues({
        {"7 / 2", amount("3.5")},
        {"6 / 2", qint64(3)},
        {"dj * sl", amount("37.50")},
        {"0.1 + 0.2 = 0.3", true},
        {"dj - 0.5", amount("12.00")},
        {"rate * 2", 1.0},
        {"dj * rate", 6.25},
        {"-dj", amount("-12.50")},
        {"1 / 0", QVariant()},
        {"dj / 0", QVariant()},
        {"9223372036854775807 + 1", 9223372036854775808.0},
    });
}

TEST(ExpressionLanguage, ComparisonsAcrossNumberKindsAndExactText) {
    // Numbers compare by value whatever their kind, while text against a number gives null. Text
    // order is not Unicode order: '阿' is U+963F and '中' is U+4E2D, yet '阿' comes first, as it does
    // in GBK (B0A2 before D6D0). The word and brand cases cover both forms storedText() can
    // return, Latin-1 bytes and UTF-16.
    expectValues({
        {"sl = 3.0", true},      {"dj > 12", true},        {"dj >= 12.5", true},
        {"dj <> 12.50", false},  {"rate < 1", true},       {"name = 'Ab'", true},
        {"name = 'ab'", false},  {"name = 'Ab '", false},  {"'A' < 'a'", true},
        {"'b' > 'abc'", true},   {"'阿' < '中'", true},    {"name = 3", QVariant()},
        {"word = 'Café'", true}, {"word = 'Cafe'", false}, {"word <> 'Café'", false},
        {"'Café' = word", true}, {"brand = '华硕'", true}, {"brand = '华'", false},
        {"brand <> word", true}, {"word = word", true},    {"brand = 3", QVariant()},
    });
}

TEST(ExpressionLanguage, NullPropagatesThroughArithmeticTextAndComparison) {
    // Null wins even where the other operand might seem to settle the answer, as in a product with
    // 0 or a null compared with itself. isnull() is the way to get a true or false out of it.
    expectValues({
        {"nullnumber + 1", QVariant()},
        {"nullnumber * 0", QVariant()},
        {"-nullnumber", QVariant()},
        {"nulltext + 'x'", QVariant()},
        {"'x' + nullnumber", QVariant()},
        {"nullnumber = nullnumber", QVariant()},
        {"nulltext <> 'x'", QVariant()},
        {"len(nulltext)", QVariant()},
        {"trim(nulltext)", QVariant()},
        {"string(nullnumber, '0.00')", QVariant()},
        {"isnull(nulltext)", true},
        {"isnull(nullnumber + 1)", true},
        {"isnull(name)", false},
    });
}

TEST(ExpressionLanguage, LogicWithNullIsThreeValued) {
    // A false settles an "and" and a true settles an "or", on whichever side the null stands. When
    // the other side settles nothing, the result stays null. if() takes its last argument when the
    // condition is null.
    expectValues({
        {"nullnumber = 1 and 1 = 2", false},
        {"1 = 2 and nullnumber = 1", false},
        {"nullnumber = 1 and 1 = 1", QVariant()},
        {"nullnumber = 1 or 1 = 1", true},
        {"nullnumber = 1 or 1 = 2", QVariant()},
        {"not nullnumber = 1", QVariant()},
        {"if(nullnumber = 1, 'yes', 'no')", QStringLiteral("no")},
        {"if(flag, 'yes', 'no')", QStringLiteral("yes")},
    });
}

TEST(ExpressionLanguage, NullConditionDoesNotPassAFilter) {
    TableContext table = oneRow();
    EXPECT_FALSE(Expression::compile("nullnumber = 1", table).isTrue(table, 1));
    // Negating null gives null again, so a row with a null is kept neither by a condition nor by
    // its opposite.
    EXPECT_FALSE(Expression::compile("not nullnumber = 1", table).isTrue(table, 1));
    // sl is 3, which is not a boolean, so it does not count as true.
    EXPECT_FALSE(Expression::compile("sl", table).isTrue(table, 1));
    EXPECT_TRUE(Expression::compile("sl = 3", table).isTrue(table, 1));
}

TEST(ExpressionLanguage, TextJoinsWithNumbersAndDates) {
    // The plus works from the left and joins as soon as one side is text: 'n' + 1 + 2 is "n12",
    // but 1 + 2 + 'n' adds first and gives "3n". A Decimal joins without its trailing zeros, 12.50
    // as "12.5".
    expectValues({
        {"'a' + 'b'", QStringLiteral("ab")},
        {"'n' + 1 + 2", QStringLiteral("n12")},
        {"1 + 2 + 'n'", QStringLiteral("3n")},
        {"'p' + dj", QStringLiteral("p12.5")},
        {"'r' + rate", QStringLiteral("r0.5")},
        {"'d' + today()", QStringLiteral("d2004/05/12")},
    });
}

TEST(ExpressionLanguage, NamesAreCaseInsensitive) {
    // "#3" names a column by its number, counted from 1, and the third column is sl.
    expectValues({
        {"NAME", QStringLiteral("Ab")},
        {"Dj * SL", amount("37.50")},
        {"IF(MOD(GetRow(), 2) = 1, 'odd', 'even')", QStringLiteral("odd")},
        {"Sum(SL FOR ALL)", qint64(3)},
        {"sl = 3 AND NOT sl = 4", true},
        {"#3", qint64(3)},
    });
}

TEST(ExpressionLanguage, NumericFunctions) {
    // mod() takes the sign of its first argument. Halves round away from zero, -0.125 to -0.13,
    // and a negative digit count rounds left of the point, 1250 to 1300. truncate() cuts toward
    // zero. Text that is no number gives 0 in the kind asked for, and integer() rounds 12.50 to 13
    // instead of cutting it. The values of 18 digits must come through rounding unchanged.
    expectValues({
        {"mod(7, 3)", qint64(1)},
        {"mod(-7, 3)", qint64(-1)},
        {"mod(7, 0)", QVariant()},
        {"mod(7.5, 2)", amount("1.5")},
        {"abs(-3)", qint64(3)},
        {"abs(-dj)", amount("12.50")},
        {"round(2.345, 2)", amount("2.35")},
        {"round(-0.125, 2)", amount("-0.13")},
        {"round(2.5, 0)", amount("3")},
        {"round(1250, -2)", qint64(1300)},
        {"truncate(2.349, 2)", amount("2.34")},
        {"truncate(-2.349, 1)", amount("-2.3")},
        {"round(dec('999999999999999999'), 1)", amount("999999999999999999")},
        {"truncate(dec('-999999999999999999'), 2)", amount("-999999999999999999")},
        {"round(rate, 0)", 1.0},
        {"number('12.5')", 12.5},
        {"number('abc')", 0.0},
        {"dec('12.345')", amount("12.345")},
        {"dec('x')", amount("0")},
        {"integer('42')", qint64(42)},
        {"integer(dj)", qint64(13)},
        {"isnumber('1.5')", true},
        {"isnumber('1.5x')", false},
    });
}

TEST(ExpressionLanguage, RgbTakesAChannelOutsideItsRangeAsTheNearestEnd) {
    // The limit has to be applied before the argument is narrowed: the low 32 bits of
    // 9223372036854775807 read as -1, which would end up as 0 instead of 255.
    expectValues({
        {"rgb(250, 50, 80)", qint64(250 + 50 * 256 + 80 * 65536)},
        {"rgb(-1, 300, 255)", qint64(255 * 256 + 255 * 65536)},
        {"rgb(9223372036854775807, 0, 9223372036854775807)", qint64(255 + 255 * 65536)},
    });
}

TEST(ExpressionLanguage, TextFunctionsCountGbkBytes) {
    // A Chinese character counts as two bytes, both in lengths and in positions. The third byte in
    // left('内存条', 3) is only half of the second character, so that character is dropped. mid()
    // from byte 3 starts at the second character, and '条' is found at byte 5. pos() with a start
    // still answers with the position from the beginning of the text.
    expectValues({
        {"len('内存条')", qint64(6)},
        {"len('a内')", qint64(3)},
        {"left('内存条', 4)", QStringLiteral("内存")},
        {"left('内存条', 3)", QStringLiteral("内")},
        {"right('内存条', 2)", QStringLiteral("条")},
        {"mid('2004/05/12', 6, 2)", QStringLiteral("05")},
        {"mid('内存条', 3)", QStringLiteral("存条")},
        {"pos('内存条', '条')", qint64(5)},
        {"pos('abcabc', 'c', 4)", qint64(6)},
        {"pos('abc', 'x')", qint64(0)},
        {"trim('  a b  ')", QStringLiteral("a b")},
        {"lefttrim('  a ')", QStringLiteral("a ")},
        {"righttrim('  a ')", QStringLiteral("  a")},
        {"upper('aB')", QStringLiteral("AB")},
        {"lower('aB')", QStringLiteral("ab")},
    });
}

TEST(ExpressionLanguage, StringWithAndWithoutFormat) {
    // Without a format a Decimal loses its trailing zeros, while '0.00' brings them back to two
    // places.
    expectValues({
        {"string(dj)", QStringLiteral("12.5")},
        {"string(dj, '0.00')", QStringLiteral("12.50")},
        {"string(1234567.891, '#,###.00')", QStringLiteral("1,234,567.89")},
        {"string(sl, '[general]')", QStringLiteral("3")},
        {"string(today(), 'yyyy/mm/dd')", QStringLiteral("2004/05/12")},
        {"string(today())", QStringLiteral("2004/05/12")},
        {"string(now(), 'hh:mm:ss')", QStringLiteral("09:08:07")},
        {"string(name)", QStringLiteral("Ab")},
    });
}

TEST(ExpressionLanguage, DateFunctions) {
    // rq is text and is converted where a date is needed; text that is no date becomes 1900-01-01.
    // 2004 is a leap year, so two days after February 28 is March 1, and 364 days after it is
    // February 26, 2005.
    expectValues({
        {"year(today())", qint64(2004)},
        {"month(today())", qint64(5)},
        {"day(today())", qint64(12)},
        {"date(rq)", QDate(2004, 2, 28)},
        {"date('nonsense')", QDate(1900, 1, 1)},
        {"relativedate(date(rq), 2)", QDate(2004, 3, 1)},
        {"relativedate(rq, 364)", QDate(2005, 2, 26)},
        {"day(rq)", qint64(28)},
        {"date(rq) < today()", true},
    });
}

TEST(ExpressionLanguage, RowFunctionsReadTheContext) {
    TableContext table({"x"}, {{qint64(1)}, {qint64(2)}, {qint64(3)}});
    // The current row and the row being evaluated are separate: getrow() follows the argument of
    // evaluate(), currentrow() follows this setting.
    table.setCurrentRow(2);
    EXPECT_TRUE(sameValue(Expression::compile("getrow()", table).evaluate(table, 3), qint64(3)));
    EXPECT_TRUE(sameValue(Expression::compile("rowcount()", table).evaluate(table, 1), qint64(3)));
    EXPECT_TRUE(
        sameValue(Expression::compile("currentrow()", table).evaluate(table, 1), qint64(2)));
    EXPECT_TRUE(sameValue(Expression::compile("describe('t_1.Text')", table).evaluate(table, 1),
                          QStringLiteral("标题")));
    // "!" is the table's answer for a property it does not know, and it comes through as ordinary
    // text.
    EXPECT_TRUE(sameValue(Expression::compile("describe('t_9.Text')", table).evaluate(table, 1),
                          QStringLiteral("!")));
}

// Calls of literals only may be worked out once, when the text is read; calls that read the
// row, the clock or the context must still be made each time.
TEST(ExpressionLanguage, CallsOnTheRowOrTheContextAreMadeEachTime) {
    TableContext table({"x"}, {{qint64(1)}, {qint64(2)}});
    // A part made of literals, mod(7, 4) = 3, stands beside one that reads the clock: 2004 * 10 +
    // 3 = 20043. Working out the whole expression early would freeze the year.
    const Expression year = Expression::compile("year(today()) * 10 + mod(7, 4)", table);
    const Expression row = Expression::compile("getrow() * 100 + rowcount()", table);
    const Expression current = Expression::compile("currentrow() - abs(-1)", table);
    const Expression typed = Expression::compile("gettext() + upper('x')", table);
    EXPECT_TRUE(sameValue(year.evaluate(table, 1), qint64(20043)));
    EXPECT_TRUE(sameValue(row.evaluate(table, 1), qint64(102)));
    EXPECT_TRUE(sameValue(current.evaluate(table, 1), qint64(0)));
    EXPECT_TRUE(sameValue(typed.evaluate(table, 1), QStringLiteral("X")));

    // The same compiled expressions now meet a new date, a third row, another current row and
    // typed text. At row 2 of 3 the second gives 2 * 100 + 3 = 203.
    table.setToday(QDate(2010, 1, 1));
    table.appendRow({qint64(3)});
    table.setCurrentRow(3);
    table.setEditText(QStringLiteral("12"));
    EXPECT_TRUE(sameValue(year.evaluate(table, 1), qint64(20103)));
    EXPECT_TRUE(sameValue(row.evaluate(table, 2), qint64(203)));
    EXPECT_TRUE(sameValue(current.evaluate(table, 1), qint64(2)));
    EXPECT_TRUE(sameValue(typed.evaluate(table, 1), QStringLiteral("12X")));
}

TEST(ExpressionLanguage, EmptyTextIsTheEmptyExpression) {
    TableContext table = oneRow();
    // Blanks alone are not a syntax error. The result evaluates to null and so never passes as a
    // condition.
    const Expression e = Expression::compile("   ", table);
    EXPECT_TRUE(e.isEmpty());
    EXPECT_FALSE(e.evaluate(table, 1).isValid());
    EXPECT_FALSE(Expression().isTrue(table, 1));
}

TEST(ExpressionLanguage, BindingResolvesColumnsOnceAndCopiesKeepIt) {
    TableContext table = oneRow();
    // parse() needs no table: the column names are already known, but not yet their numbers, which
    // is why evaluating before bind() throws.
    Expression e = Expression::parse("dj * sl");
    EXPECT_EQ(e.columnNames(), QStringList({"dj", "sl"}));
    EXPECT_THROW(e.evaluate(table, 1), std::logic_error);
    e.bind(table);
    // Copied after binding, so the copy can be evaluated without a bind() of its own.
    const Expression copy = e;
    EXPECT_TRUE(sameValue(copy.evaluate(table, 1), amount("37.50")));
    Expression moved = std::move(e);
    EXPECT_TRUE(sameValue(moved.evaluate(table, 1), amount("37.50")));
    EXPECT_EQ(moved.text(), "dj * sl");
}

}  // namespace

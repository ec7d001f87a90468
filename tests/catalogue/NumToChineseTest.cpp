/*
 * Checks how uf_numtochinese writes an amount of money in Chinese capitals, for both its Decimal
 * and its double overload. Tables of Amount entries feed one parameterized test, which passes the
 * same text through both overloads and expects the same capitals. The remaining tests cover what a
 * table cannot: the largest Decimal, negative zero, rounding, agreement of the overloads over many
 * values, and amounts that give an empty text.
 */
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "catalogue/uf_numtochinese.h"
#include "platform/text/TextPrinters.h"

using platform::Decimal;

namespace {

// Both members point at string literals, so entries can be copied freely and nothing has to be
// released.
struct Amount {
    // Converted with fromLatin1, so it has to stay plain ASCII.
    const char* text;
    // Converted with fromUtf8, so the source must be compiled with UTF-8 literals.
    const char* capitals;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Amount. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Amount& amount, std::ostream* out) {
    *out << amount.text;
}

// The decimal text is the amount both as a double and exactly as a Decimal.
void expectCapitals(const Amount& amount) {
    // The result is dereferenced unchecked, so a text that does not parse as a Decimal must not
    // enter the tables.
    const Decimal exact = *Decimal::fromString(QString::fromLatin1(amount.text));
    const QString expected = QString::fromUtf8(amount.capitals);
    EXPECT_EQ(uf_numtochinese(exact), expected) << amount.text << " as Decimal";
    // The expected text is the same although most fractions have no exact binary form, 0.29 for
    // example.
    EXPECT_EQ(uf_numtochinese(exact.toDouble()), expected) << amount.text << " as double";
}

class NumToChinese : public ::testing::TestWithParam<Amount> {};

TEST_P(NumToChinese, WritesTheAmountInCapitals) {
    expectCapitals(GetParam());
}

// The entries pin down where 零 and 整 go. A run of zeros gives a single 零, as in 1005.00 (壹仟零伍圆整),
// while 1001000.00 has none because its thousands digit is filled. 整 closes a text without fen, so
// 10.50 ends in 整 and 1.05 does not. Below one yuan the 圆 part is dropped, except for zero itself.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NumToChinese,
    ::testing::Values(
        Amount{"0.00", "零圆整"}, Amount{"0.05", "伍分"}, Amount{"0.50", "伍角整"},
        Amount{"0.29", "贰角玖分"}, Amount{"1.00", "壹圆整"}, Amount{"1.05", "壹圆零伍分"},
        Amount{"10.00", "壹拾圆整"}, Amount{"10.50", "壹拾圆伍角整"},
        Amount{"100.05", "壹佰圆零伍分"}, Amount{"100.50", "壹佰圆伍角整"},
        Amount{"101.00", "壹佰零壹圆整"}, Amount{"1005.00", "壹仟零伍圆整"},
        Amount{"1010.00", "壹仟零壹拾圆整"}, Amount{"20000.02", "贰万圆零贰分"},
        Amount{"100100.00", "壹拾万零壹佰圆整"}, Amount{"1000100.00", "壹佰万零壹佰圆整"},
        Amount{"1001000.00", "壹佰万壹仟圆整"}, Amount{"100000000.00", "壹亿圆整"},
        Amount{"100000001.00", "壹亿零壹圆整"}, Amount{"100010000.00", "壹亿零壹万圆整"},
        Amount{"1000000000.00", "壹拾亿圆整"}, Amount{"12345.67", "壹万贰仟叁佰肆拾伍圆陆角柒分"},
        Amount{"305.07", "叁佰零伍圆零柒分"},
        Amount{"999999999999.99", "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        Amount{"-5.00", "（负数）伍圆整"}, Amount{"-100.50", "（负数）壹佰圆伍角整"}));

// 888 and 10000 come without decimals and still end in 圆整, so the wording does not depend on a
// written .00.
INSTANTIATE_TEST_SUITE_P(Edges, NumToChinese,
                         ::testing::Values(Amount{"12.34", "壹拾贰圆叁角肆分"},
                                           Amount{"888", "捌佰捌拾捌圆整"}, Amount{"0.01", "壹分"},
                                           Amount{"0.10", "壹角整"}, Amount{"10000", "壹万圆整"},
                                           Amount{"100000000.10", "壹亿圆壹角整"},
                                           Amount{"100001000.00", "壹亿壹仟圆整"},
                                           Amount{"110000000.00", "壹亿壹仟万圆整"},
                                           Amount{"-0.05", "（负数）伍分"},
                                           Amount{"-20000.02", "（负数）贰万圆零贰分"}));

// Beyond twelve integer digits the units go on with 万亿 instead of misreading the digits.
INSTANTIATE_TEST_SUITE_P(
    BeyondTwelveDigits, NumToChinese,
    ::testing::Values(Amount{"1000000000000.00", "壹万亿圆整"},
                      Amount{"1000000000001.00", "壹万亿零壹圆整"},
                      Amount{"1000000010000.00", "壹万亿零壹万圆整"},
                      Amount{"1000100000000.00", "壹万零壹亿圆整"},
                      Amount{"1234567890123.45",
                             "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角伍分"}));

// The largest amount a Decimal holds with two decimals uses all 18 positions.
TEST(NumToChineseRange, LargestDecimalAmount) {
    // Sixteen integer digits plus two decimals make the 18 positions. Only the Decimal overload is
    // tried, since the nearest double to this amount is 10000000000000000.
    EXPECT_EQ(
        uf_numtochinese(*Decimal::fromString(QStringLiteral("9999999999999999.99"))),
        QStringLiteral("玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"));
}

TEST(NumToChineseZero, NegativeZeroIsZero) {
    // A negative zero compares equal to zero but carries a sign bit, which must not bring in the
    // （负数） prefix.
    EXPECT_EQ(uf_numtochinese(-0.0), QStringLiteral("零圆整"));
    EXPECT_EQ(uf_numtochinese(Decimal::fromUnits(0, 2)), QStringLiteral("零圆整"));
}

// A fraction of a fen is rounded half away from zero before the amount is written.
TEST(NumToChineseRounding, RoundsToTheFen) {
    EXPECT_EQ(uf_numtochinese(0.005), QStringLiteral("壹分"));
    EXPECT_EQ(uf_numtochinese(0.004), QStringLiteral("零圆整"));
    // The sign is lost together with the amount: -0.004 rounds to zero and reads like a plain
    // zero.
    EXPECT_EQ(uf_numtochinese(-0.004), QStringLiteral("零圆整"));
    EXPECT_EQ(uf_numtochinese(1.234), QStringLiteral("壹圆贰角叁分"));
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The expected 2.68 follows the decimal text.
    EXPECT_EQ(uf_numtochinese(2.675), QStringLiteral("贰圆陆角捌分"));
    EXPECT_EQ(uf_numtochinese(-1.995), QStringLiteral("（负数）贰圆整"));
    // Rounding carries through all the digits here: 99.995 becomes 100.00, which changes the units
    // as well.
    EXPECT_EQ(uf_numtochinese(*Decimal::fromString(QStringLiteral("99.995"))),
              QStringLiteral("壹佰圆整"));
}

// Every amount of cents up to 1000 yuan, as the double a caller passes: no binary-float
// artefact (0.29 * 100 = 28.999...) may change a single text.
TEST(NumToChineseRounding, DoubleAndDecimalAgreeForEveryCent) {
    for (qint64 cents = 0; cents <= 100000; ++cents) {
        const Decimal exact = Decimal::fromUnits(cents, 2);
        const double amount = double(cents) / 100;
        ASSERT_EQ(uf_numtochinese(amount), uf_numtochinese(exact))
            << exact.toString().toStdString();
        // At zero cents this compares -0.0 with a negated zero Decimal, so the loop covers that
        // case too.
        ASSERT_EQ(uf_numtochinese(-amount), uf_numtochinese(-exact))
            << exact.toString().toStdString();
    }
}

// Any double, of any size and with any fraction of a fen, reads as the Decimal of its shortest
// text rounded to the fen.
TEST(NumToChineseRounding, DoublesReadAsTheirShortestText) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -3 to 15. The factor in the next line is below 1, so amounts stay
        // under 1e15 and within the range of a Decimal with two decimals.
        const double magnitude = std::pow(10.0, int(random() % 19) - 3);
        double amount = double(random() % 1000000007) / 1000000007 * magnitude;
        if (i % 3 == 0)
            amount = std::round(amount * 100) / 100;
        // Puts a 5 in the fourth decimal, for example 1.234 becomes 1.2345, to exercise fractions
        // below the fen.
        if (i % 5 == 0)
            amount = (std::round(amount * 1000) + 0.5) / 1000;
        if (i % 2 == 0)
            amount = -amount;
        // Seventeen significant digits identify a double uniquely, so the printed amount
        // reproduces the failure.
        ASSERT_EQ(uf_numtochinese(amount), uf_numtochinese(Decimal::fromDouble(amount, 2)))
            << std::setprecision(17) << amount;
    }
}

TEST(NumToChineseRange, AmountsBeyondADecimalGiveNoText) {
    EXPECT_EQ(uf_numtochinese(1e17), QStringLiteral(""));
    EXPECT_EQ(uf_numtochinese(-1e300), QStringLiteral(""));
    EXPECT_EQ(uf_numtochinese(std::numeric_limits<double>::quiet_NaN()), QStringLiteral(""));
    EXPECT_EQ(uf_numtochinese(std::numeric_limits<double>::infinity()), QStringLiteral(""));
    // This value can be built as a Decimal without decimals, but it is above 9999999999999999.99,
    // the largest amount with two decimals, so it gives the empty text as well.
    EXPECT_EQ(uf_numtochinese(Decimal::fromUnits(100000000000000000, 0)), QStringLiteral(""));
}

}  // namespace

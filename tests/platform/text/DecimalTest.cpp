#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "TextPrinters.h"
#include "platform/text/Decimal.h"

using namespace platform;

namespace {

// A binary float must never become money by accident; whole numbers may.
static_assert(!std::is_constructible_v<Decimal, double>);
static_assert(!std::is_constructible_v<Decimal, float>);
static_assert(std::is_convertible_v<int, Decimal>);
static_assert(std::is_convertible_v<qint64, Decimal>);

Decimal d(const char* text) {
    const std::optional<Decimal> value = Decimal::fromString(text);
    if (!value)
        throw std::invalid_argument(text);
    return *value;
}

TEST(Decimal, HoldsEighteenDigits) {
    const char* texts[] = {"999999999999999999",
                           "-999999999999999999",
                           "0.123456789012345678",
                           "1234567890123.45678",
                           "0.000000000000000001",
                           "12.50",
                           "0.00",
                           "7"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(d(text).toString(), QString(text));
    }
}

TEST(Decimal, FromStringRefusesWhatDoesNotFitOrIsNotStrict) {
    const char* texts[] = {
        "1000000000000000000", "0.1234567890123456789", "1,234", " 1", "1e3", "abc", "", "-", "."};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::fromString(text).has_value());
    }
    EXPECT_EQ(d("+.5").toString(), "0.5");
    EXPECT_EQ(d("-0.00").toString(), "0.00");
}

TEST(Decimal, OverflowIsRefusedNeverWrapped) {
    const Decimal max = d("999999999999999999");
    const Decimal min = -max;
    EXPECT_THROW(max + 1, std::overflow_error);
    EXPECT_THROW(min - 1, std::overflow_error);
    EXPECT_THROW(max * 10, std::overflow_error);
    EXPECT_THROW(d("9999999999") * d("100000000000"), std::overflow_error);
    EXPECT_THROW(max.divide(d("0.1"), 0), std::overflow_error);
    EXPECT_THROW(d("1").round(18), std::overflow_error);  // 1.000000000000000000: 19 digits
    EXPECT_THROW(Decimal::fromUnits(std::numeric_limits<qint64>::max(), 0), std::overflow_error);
    EXPECT_THROW(Decimal(std::numeric_limits<quint64>::max()), std::overflow_error);
    EXPECT_THROW(d("123456789012345678").round(1), std::overflow_error);
    EXPECT_EQ(max - 1 + 1, max);
}

TEST(Decimal, ArithmeticKeepsStatedScales) {
    const struct {
        const char* name;
        Decimal result;
        const char* expected;
    } cases[] = {
        {"sum keeps the larger scale", d("1.5") + d("2.25"), "3.75"},
        {"difference below zero", d("160.00") - d("201.00"), "-41.00"},
        {"price times quantity", d("100.50") * 2, "201.00"},
        {"product adds scales", d("1.5") * d("1.25"), "1.875"},
        {"product beyond 18 decimals is rounded", d("0.123456789") * d("0.123456789123"),
         "0.015241578765375706"},
        {"product rounded once, not twice", d("42.850084951") * d("0.0750430448957"),
         "3.21560084876245193"},
        {"product beyond 18 digits loses its last decimal", d("123456789.123") * d("1234.5678"),
         "152415776542.646039"},
        {"whole numbers mix", 3 + d("0.5"), "3.5"},
        {"negation", -d("2.50"), "-2.50"},
        {"abs", d("-2.50").abs(), "2.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.toString(), QString(c.expected));
    }
}

TEST(Decimal, DivisionRoundsHalfAwayFromZero) {
    const struct {
        const char* a;
        const char* b;
        int scale;
        const char* expected;
    } cases[] = {
        {"10", "3", 2, "3.33"},
        {"20", "3", 2, "6.67"},
        {"-20", "3", 2, "-6.67"},
        {"20", "-3", 2, "-6.67"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"5", "2", 0, "3"},
        {"-5", "2", 0, "-3"},
        {"1", "3", 18, "0.333333333333333333"},
        {"123.45", "0.05", 0, "2469"},
        {"1000.00", "100", 2, "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(d(c.a).divide(d(c.b), c.scale).toString(), QString(c.expected));
    }
    EXPECT_EQ((d("1") / d("3")).toString(), "0.333333");
    EXPECT_EQ((d("1.0000000") / d("3")).toString(), "0.3333333");
    EXPECT_THROW(d("1") / 0, std::domain_error);
}

TEST(Decimal, RoundAndTruncate) {
    const struct {
        const char* value;
        int decimals;
        const char* rounded;
        const char* truncated;
    } cases[] = {
        {"0.125", 2, "0.13", "0.12"},
        {"-0.125", 2, "-0.13", "-0.12"},
        {"2.5", 0, "3", "2"},
        {"-2.5", 0, "-3", "-2"},
        {"12.5", 2, "12.50", "12.50"},
        {"0.004", 2, "0.00", "0.00"},
        {"99.995", 2, "100.00", "99.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(d(c.value).round(c.decimals).toString(), QString(c.rounded));
        EXPECT_EQ(d(c.value).truncate(c.decimals).toString(), QString(c.truncated));
    }
    EXPECT_EQ(d("2.5").toInt64(), 3);
    EXPECT_EQ(d("-2.5").toInt64(), -3);
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(d("1.5"), d("1.50"));
    EXPECT_LT(d("1.5"), d("1.51"));
    EXPECT_LT(d("-1"), d("0.00"));
    EXPECT_GT(d("10"), d("9.99999999999999999"));
    EXPECT_EQ(d("0.00"), 0);
    EXPECT_NE(d("0.01"), 0);
}

TEST(Decimal, FromDoubleRoundsItsShortestText) {
    const struct {
        double value;
        int scale;
        const char* expected;
    } cases[] = {
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.68"},
        {0.1 + 0.2, 2, "0.30"},
        {12.5, 0, "13"},
        {1e-30, 2, "0.00"},
        {1234567.891, 2, "1234567.89"},
        {1.005, 2, "1.01"},
        {-0.0, 2, "0.00"},
        {9999999999999.99, 2, "9999999999999.99"},
        {0.1, 17, "0.10000000000000000"},
        {-7.0, 3, "-7.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Decimal::fromDouble(c.value, c.scale).toString(), QString(c.expected));
    }
    // A float is read by its own shortest text: 0.285f is 0.28499999... as a double.
    EXPECT_EQ(Decimal::fromFloat(0.285f, 2).toString(), "0.29");
    EXPECT_EQ(Decimal::fromDouble(double(0.285f), 2).toString(), "0.28");
    EXPECT_EQ(Decimal::fromFloat(123456.78f, 2).toString(), "123456.78");
    EXPECT_THROW(Decimal::fromDouble(std::nan(""), 2), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(INFINITY, 2), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(1e30, 2), std::overflow_error);
    EXPECT_EQ(d("12.5").toDouble(), 12.5);
    EXPECT_EQ(d("-0.1").toDouble(), -0.1);
}

// A double read from a NUMERIC column is the nearest double to an amount; it must give that
// amount back exactly, at every scale and size a column holds.
TEST(Decimal, FromDoubleGivesBackTheAmountTheDoubleWasReadFrom) {
    quint64 state = 88172645463325252ULL;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const int scale = int(next() % 7);
        const qint64 limit = 999'999'999'999'999;
        const qint64 units = qint64(next() % quint64(limit)) * (next() % 2 ? 1 : -1);
        const Decimal amount = Decimal::fromUnits(units, scale);
        const double read = amount.toDouble();
        ASSERT_EQ(Decimal::fromDouble(read, scale), amount) << amount.toString().toStdString();
        ASSERT_EQ(Decimal::fromDouble(read, scale).scale(), scale);
    }
}

TEST(Decimal, TravelsInAVariant) {
    const QVariant v = d("12.50").toVariant();
    EXPECT_EQ(v.value<Decimal>(), d("12.50"));
    EXPECT_EQ(v.toString(), "12.50");
    EXPECT_EQ(v.toDouble(), 12.5);
    EXPECT_EQ(v, QVariant::fromValue(d("12.5")));
    EXPECT_NE(v, QVariant::fromValue(d("12.51")));

    const struct {
        const char* name;
        QVariant value;
        const char* expected;
    } cases[] = {
        {"int", QVariant(12), "12"},
        {"long long", QVariant(qlonglong(-7)), "-7"},
        {"double rounded to two", QVariant(12.345), "12.35"},
        {"text", QVariant(QString("1,234.5")), "1234.5"},
        {"bytes", QVariant(QByteArray("3.25")), "3.25"},
        {"not a number", QVariant(QString("abc")), "0"},
        {"null", QVariant(), "0"},
        {"decimal", v, "12.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decimal::fromVariant(c.value).toString(), QString(c.expected));
    }
    EXPECT_EQ(Decimal::fromVariant(QVariant(0.125), 1).toString(), "0.1");
}

}  // namespace

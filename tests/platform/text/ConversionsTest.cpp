#include <gtest/gtest.h>

#include <cmath>

#include "TextPrinters.h"
#include "platform/text/Strings.h"

using namespace platform;

namespace {

TEST(IsNumber, AcceptsTheRunTimesNumberSyntax) {
    const struct {
        QString text;
        bool number;
    } cases[] = {
        {"12", true},       {" 12.5 ", true},    {"-3", true},     {"+3", true},
        {"5.", true},       {".5", true},        {"1e3", true},    {"-1.5E-2", true},
        {"1,234.50", true}, {"1,234,567", true}, {"12,34", false}, {",123", false},
        {"1,2345", false},  {"12abc", false},    {"abc", false},   {"", false},
        {" ", false},       {".", false},        {"-", false},     {"1e", false},
        {"1 2", false},     {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isNumber(c.text), c.number);
    }
}

TEST(Dec, ConvertsTextExactly) {
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {"12.50", "12.50"},
        {" -1,234.5 ", "-1234.5"},
        {"0.125", "0.125"},
        {"1e2", "100"},
        {"12abc", "0"},
        {"", "0"},
        {QString(), "0"},
        {"1234567890123456789012345", "0"},  // whole part beyond 18 digits
        {"0.1234567890123456789012", "0.123456789012345679"},
        {"123456789012.123456789", "123456789012.123457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(dec(c.text).toString(), QString(c.expected));
    }
}

TEST(CheckedDec, RefusesWhatDecWouldTakeAsZero) {
    const struct {
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {"12.50", "12.50"},
        {"999999999999999999", "999999999999999999"},
        {"1e-400", "0.000000000000000000"},
        {"1234567890123456789", std::nullopt},
        {"1e400", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"abc", std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<Decimal> value = checkedDec(c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_EQ(value->toString(), *c.expected);
        }
    }
}

TEST(WholeNumbers, RoundAndRefuseOutOfRange) {
    const struct {
        QString text;
        qint32 asLong;
        qint16 asInteger;
    } cases[] = {
        {"12", 12, 12},
        {"12.5", 13, 13},
        {"-12.5", -13, -13},
        {"12.4", 12, 12},
        {"2147483647", 2147483647, 0},
        {"2147483648", 0, 0},
        {"-32768", -32768, -32768},
        {"32768", 32768, 0},
        {"12abc", 0, 0},
        {" 7 ", 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toLong(c.text), c.asLong);
        EXPECT_EQ(toInteger(c.text), c.asInteger);
    }
}

TEST(Reals, ConvertTextAndGiveZeroForNonNumbers) {
    EXPECT_EQ(toReal("6"), 6.0f);
    EXPECT_EQ(toReal("8.0"), 8.0f);
    EXPECT_EQ(toReal("abc"), 0.0f);
    EXPECT_EQ(toReal("1e39"), 0.0f);  // beyond single precision
    EXPECT_EQ(toDouble("0.1"), 0.1);
    EXPECT_EQ(toDouble("-1,234.5"), -1234.5);
    EXPECT_EQ(toDouble("12abc"), 0.0);
}

TEST(Round, HalvesGoAwayFromZero) {
    const struct {
        const char* x;
        int decimals;
        double rounded;
        double truncated;
    } cases[] = {
        {"0.125", 2, 0.13, 0.12},
        {"-0.125", 2, -0.13, -0.12},
        {"2.5", 0, 3, 2},
        {"-2.5", 0, -3, -2},
        {"2.675", 2, 2.68, 2.67},
        {"1.005", 2, 1.01, 1.0},
        {"0.285", 2, 0.29, 0.28},
        {"1234.5678", 2, 1234.57, 1234.56},
        {"-2.679", 2, -2.68, -2.67},
        {"7", 2, 7.0, 7.0},
        {"0.4", 0, 0, 0},
        {"99.995", 2, 100.0, 99.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
        EXPECT_EQ(round(toDouble(c.x), c.decimals), c.rounded);
        EXPECT_EQ(truncate(toDouble(c.x), c.decimals), c.truncated);
        EXPECT_EQ(round(dec(c.x), c.decimals).toDouble(), c.rounded);
        EXPECT_EQ(truncate(dec(c.x), c.decimals).toDouble(), c.truncated);
    }
}

TEST(Round, NotANumberStaysNotANumber) {
    EXPECT_TRUE(std::isnan(round(std::nan(""), 2)));
}

TEST(ToDate, ReadsYearMonthDay) {
    const struct {
        QString text;
        QDate date;
    } cases[] = {
        {"2004/05/12", QDate(2004, 5, 12)},  {" 2004-5-2 ", QDate(2004, 5, 2)},
        {"2004.12.31", QDate(2004, 12, 31)}, {"2004/02/30", QDate(1900, 1, 1)},
        {"12/05/2004", QDate(1900, 1, 1)},   {"", QDate(1900, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toDate(c.text), c.date);
    }
    EXPECT_TRUE(toDate(QString()).isNull());
}

}  // namespace

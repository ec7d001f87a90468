#include <gtest/gtest.h>

#include "TextPrinters.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Strings.h"

using namespace platform;

namespace {

struct FormatCase {
    const char* mask;
    const char* value;  // decimal text, formatted both as a Decimal and as a double
    const char* expected;
};

const FormatCase kCases[] = {
    {"0.00", "0", "0.00"},
    {"0.00", "12.5", "12.50"},
    {"0.00", "-12.5", "-12.50"},
    {"0.00", "0.125", "0.13"},
    {"0.00", "-0.125", "-0.13"},
    {"0.00", "1234567.891", "1234567.89"},
    {"0.00", "-0.001", "0.00"},
    {"#,###.00", "0", ".00"},
    {"#,###.00", "1234567.891", "1,234,567.89"},
    {"#,###.00", "-1234.5", "-1,234.50"},
    {"#,###.00", "999.995", "1,000.00"},
    {"#,###.00", "12", "12.00"},
    {"###,###.00", "1234567.891", "1,234,567.89"},
    {"###,###.00", "0.5", ".50"},
    {"######.00", "1234567", "1234567.00"},
    {"######.00", "12.3", "12.30"},
    {"0", "2.5", "3"},
    {"0", "-2.5", "-3"},
    {"0", "0.4", "0"},
    {"0", "0", "0"},
    {"[general]", "12.5", "12.5"},
    {"[General]", "3", "3"},
    {"[general]", "-0.5", "-0.5"},
    {"", "12.5", "12.5"},
    {"#,##0.00;(#,##0.00)", "-1234.5", "(1,234.50)"},
    {"#,##0.00;(#,##0.00)", "1234.5", "1,234.50"},
    {"#,##0.00;(#,##0.00)", "0", "0.00"},
    {"0.00;-0.00;'zero'", "0", "zero"},
    {"0.00;-0.00;'zero'", "0.001", "0.00"},
    {"0%", "0.125", "13%"},
    {"$#,##0.00", "1234.5", "$1,234.50"},
    {"\"RMB \"0.00", "5", "RMB 5.00"},
    {"#.##", "1.5", "1.5"},
    {"#.##", "1", "1."},
    {".00", "12.5", "12.50"},
    {"000-0000", "1234567", "123-4567"},
    {"00000", "42", "00042"},
    {"*********", "80", "*********"},
    {"[red]0.00", "1", "1.00"},
};

TEST(NumberFormat, FormatsDecimalsAndDoublesAlike) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.mask << "\" of " << c.value);
        EXPECT_EQ(string(dec(c.value), c.mask), QString::fromUtf8(c.expected));
        EXPECT_EQ(string(toDouble(c.value), c.mask), QString::fromUtf8(c.expected));
    }
}

TEST(NumberFormat, WholeNumbersUseTheSameMasks) {
    EXPECT_EQ(string(1234567, "#,###.00"), "1,234,567.00");
    EXPECT_EQ(string(-5, "0.00;(0.00)"), "(5.00)");
    EXPECT_EQ(string(qint64(0), "#,###"), "");
}

TEST(NumberFormat, NullSectionOrNull) {
    EXPECT_EQ(NumberFormat("0.00;(0.00);-;'n/a'").formatNull(), "n/a");
    EXPECT_TRUE(NumberFormat("0.00").formatNull().isNull());
}

TEST(DefaultString, PrintsNumbersAsTheRunTime) {
    const struct {
        const char* name;
        QString text;
        const char* expected;
    } cases[] = {
        {"double with a half", string(12.5), "12.5"},
        {"whole double", string(3.0), "3"},
        {"negative fraction", string(-0.5), "-0.5"},
        {"binary noise is hidden", string(0.1 + 0.2), "0.3"},
        {"large double in plain digits", string(1e20), "100000000000000000000"},
        {"small double in plain digits", string(0.00001), "0.00001"},
        {"real keeps seven digits", string(123456.78f), "123456.8"},
        {"real of a tenth", string(0.1f), "0.1"},
        {"int", string(3), "3"},
        {"negative long long", string(qint64(-9000000000)), "-9000000000"},
        {"decimal without trailing zeros", string(dec("12.50")), "12.5"},
        {"decimal zero", string(dec("0.00")), "0"},
        {"decimal margin", string(dec("-41.00")), "-41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, QString(c.expected));
    }
}

}  // namespace

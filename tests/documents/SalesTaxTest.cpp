#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "documents/SalesTax.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextPrinters.h"
#include "support/window/Amount.h"

using platform::Decimal;

namespace {

using testsupport::amount;

TEST(SalesTax, FactorAtSixPerCentIsTheSinglePrecisionSum) {
    EXPECT_EQ(QString::number(SalesTax::factor(6), 'g', 8), QStringLiteral("1.0638289"));
    EXPECT_EQ(SalesTax::factor(0), 1.0f);
}

struct GrossUp {
    const char* before;
    float rate;
    const char* inclusive;
};

void PrintTo(const GrossUp& c, std::ostream* os) {
    *os << c.before << " at " << c.rate << "%";
}

class TaxInclusive : public ::testing::TestWithParam<GrossUp> {};

TEST_P(TaxInclusive, RoundsTheSinglePrecisionProductToTheFen) {
    const GrossUp& c = GetParam();
    EXPECT_EQ(SalesTax::taxInclusive(amount(c.before), c.rate).value(), amount(c.inclusive));
}

// "128_39_at_6" for 128.39 at 6 per cent.
std::string grossUpName(const ::testing::TestParamInfo<GrossUp>& info) {
    std::string name =
        std::string(info.param.before) + "_at_" + std::to_string(static_cast<int>(info.param.rate));
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, TaxInclusive,
    ::testing::Values(GrossUp{"100.00", 6, "106.38"}, GrossUp{"1000.00", 6, "1063.83"},
                      GrossUp{"5230.50", 6, "5564.36"}, GrossUp{"12345.67", 6, "13133.68"},
                      GrossUp{"1000.00", 17, "1204.65"}, GrossUp{"1000.00", 3, "1030.93"},
                      GrossUp{"1000.00", 0, "1000.00"},
                      // The single-precision factor: exact decimals and a factor in double
                      // precision give 136.59.
                      GrossUp{"128.39", 6, "136.58"},
                      // The single-precision product: exact decimals, double precision
                      // throughout, and a double product of the single-precision factor all
                      // give 132.59, 137.58 and 82.68.
                      GrossUp{"124.63", 6, "132.58"}, GrossUp{"129.33", 6, "137.59"},
                      GrossUp{"68.63", 17, "82.67"}, GrossUp{"0", 6, "0.00"}),
    grossUpName);

TEST(SalesTax, TaxIsTheRateOfTheDealAmount) {
    EXPECT_EQ(SalesTax::tax(amount("1000.00"), 6).value(), amount("60.00"));
    EXPECT_EQ(SalesTax::tax(amount("1000.00"), 0).value(), amount("0"));
    EXPECT_EQ(SalesTax::tax(amount("106.38"), 6).value(), amount("6.38"));
    EXPECT_EQ(SalesTax::tax(amount("0.01"), 6).value(), amount("0.00"));
}

TEST(SalesTax, ResultsNoAmountColumnHoldsAreRefused) {
    EXPECT_FALSE(SalesTax::taxInclusive(amount("9999999999999.99"), 6).has_value());
    EXPECT_FALSE(SalesTax::taxInclusive(amount("999999999999999999"), 6).has_value());
    EXPECT_FALSE(SalesTax::tax(amount("999999999999999999"), 1000).has_value());
    EXPECT_TRUE(SalesTax::tax(amount("9999999999999.99"), 6).has_value());
}

}  // namespace

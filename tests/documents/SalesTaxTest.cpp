#include <gtest/gtest.h>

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

class TaxInclusive : public ::testing::TestWithParam<GrossUp> {};

TEST_P(TaxInclusive, RoundsTheSinglePrecisionProductToTheFen) {
    const GrossUp& c = GetParam();
    EXPECT_EQ(SalesTax::taxInclusive(amount(c.before), c.rate), amount(c.inclusive));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, TaxInclusive,
    ::testing::Values(GrossUp{"100.00", 6, "106.38"}, GrossUp{"1000.00", 6, "1063.83"},
                      GrossUp{"5230.50", 6, "5564.36"}, GrossUp{"12345.67", 6, "13133.68"},
                      GrossUp{"1000.00", 17, "1204.65"}, GrossUp{"1000.00", 3, "1030.93"},
                      GrossUp{"1000.00", 0, "1000.00"},
                      // Double precision would give 136.59 here.
                      GrossUp{"128.39", 6, "136.58"}, GrossUp{"0", 6, "0.00"}));

TEST(SalesTax, TaxIsTheRateOfTheDealAmount) {
    EXPECT_EQ(SalesTax::tax(amount("1000.00"), 6), amount("60.00"));
    EXPECT_EQ(SalesTax::tax(amount("1000.00"), 0), amount("0"));
    EXPECT_EQ(SalesTax::tax(amount("106.38"), 6), amount("6.38"));
    EXPECT_EQ(SalesTax::tax(amount("0.01"), 6), amount("0.00"));
}

}  // namespace

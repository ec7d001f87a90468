#include <gtest/gtest.h>

#include "catalogue/uf_cb.h"
#include "platform/text/TextPrinters.h"

namespace {

struct Code {
    const char* amount;
    const char* code;
};

void PrintTo(const Code& code, std::ostream* out) {
    *out << '"' << code.amount << '"';
}

class CostCode : public ::testing::TestWithParam<Code> {};

// The alphabet is BLACKHORSE: B 0, L 1, A 2, C 3, K 4, H 5, O 6, R 7, S 8, E 9.
TEST_P(CostCode, CodesEveryDigit) {
    EXPECT_EQ(uf_cb(QString::fromLatin1(GetParam().amount)), QString::fromLatin1(GetParam().code))
        << GetParam().amount;
}

INSTANTIATE_TEST_SUITE_P(Amounts, CostCode,
                         ::testing::Values(Code{"1234.5", "LACKZHB"}, Code{"1234", "LACKZBB"},
                                           Code{"0.07", "BZBR"}, Code{"12.345", "LAZCK"},
                                           Code{"12.349", "LAZCK"}, Code{"0.50", "BZHB"},
                                           Code{"12.", "LAZBB"}, Code{"6789.01", "ORSEZBL"},
                                           Code{"007.5", "BBRZHB"}, Code{"", "ZBB"},
                                           Code{"1.2.3", "LZAB"}));

// A negative margin must not look like the same positive one.
INSTANTIATE_TEST_SUITE_P(NegativeMargins, CostCode,
                         ::testing::Values(Code{"-12.50", "XLAZHB"}, Code{"-0.07", "XBZBR"},
                                           Code{"-5", "XHZBB"}));

TEST(CostCodeAlphabet, TenDistinctLettersWithoutZ) {
    QString digits;
    for (int d = 0; d <= 9; ++d)
        digits += uf_cb(QString::number(d)).left(1);
    EXPECT_EQ(digits.size(), 10);
    for (const QChar letter : digits) {
        const std::string shown = QString(letter).toStdString();
        EXPECT_TRUE(letter >= u'A' && letter <= u'Z') << shown;
        EXPECT_EQ(digits.count(letter), 1) << shown;
        EXPECT_TRUE(letter != u'Z' && letter != u'X') << shown;
    }
}

}  // namespace

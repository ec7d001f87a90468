#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "catalogue/uf_cb.h"
#include "documents/DealAmount.h"
#include "documents/QuotationRecalculation.h"
#include "platform/dw/DataStore.h"
#include "platform/text/Strings.h"
#include "platform/text/TextPrinters.h"
#include "support/window/Amount.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::Decimal;

namespace {

using testsupport::amount;

class Recalculation : public ::testing::Test {
  protected:
    void writeIni(const QByteArray& text) {
        QFile file(pbIni);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    int line(const char* dj, int sl, const char* in_price) {
        const int row = dw_2.insertRow(0);
        dw_2.setItem(row, QStringLiteral("dj"), amount(dj));
        dw_2.setItem(row, QStringLiteral("sl"), sl);
        dw_2.setItem(row, QStringLiteral("in_price"), amount(in_price));
        return row;
    }

    void setText(const char* object, const char* value) {
        dw_2.setProperty(QString::fromLatin1(object) + QStringLiteral(".Text"),
                         QString::fromUtf8(value));
    }

    QString text(const char* object) const {
        return dw_2.describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    QuotationRecalculation::Result recalculate() {
        const std::optional<QuotationRecalculation::Result> result =
            QuotationRecalculation::recalculate(dw_2, fields, pbIni);
        EXPECT_TRUE(result.has_value());
        return result.value_or(QuotationRecalculation::Result{});
    }

    QTemporaryDir dir;
    QString pbIni = dir.filePath(QStringLiteral("pb.ini"));
    platform::DataStore dw_2{QStringLiteral("dw_new_pj_temp_1")};
    QuotationRecalculation::Fields fields{QStringLiteral("240101080000"), QStringLiteral("张三"),
                                          QStringLiteral("13800000000"), QStringLiteral("李四")};
};

TEST_F(Recalculation, OneLineGivesAmountDealAmountCostAndMargin) {
    line("100.50", 2, "80.00");
    const QuotationRecalculation::Result result = recalculate();
    EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("je")), amount("201.00"));
    EXPECT_EQ(result.total, amount("201.00"));
    EXPECT_EQ(result.em_1, QStringLiteral("201.00"));
    EXPECT_EQ(result.d_cb, amount("160.00"));
    EXPECT_EQ(platform::dec(result.st_10), amount("41"));
    EXPECT_EQ(result.st_9, uf_cb(result.st_10));
    EXPECT_EQ(text("t_cj"), QStringLiteral("201.00"));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)贰佰零壹圆整"));
}

TEST_F(Recalculation, WritesTheSheetsLabels) {
    line("10.00", 1, "5.00");
    recalculate();
    EXPECT_EQ(text("t_6"), QStringLiteral("系列号：240101080000"));
    EXPECT_EQ(text("t_13"), QStringLiteral("240101080000"));
    EXPECT_EQ(text("t_7"), QStringLiteral("姓名：张三"));
    EXPECT_EQ(text("t_8"), QStringLiteral("电话：13800000000"));
    EXPECT_EQ(text("t_9"), QStringLiteral("业务员：李四"));
    EXPECT_EQ(text("t_10"), QStringLiteral("出纳员：            客户签字："));
    EXPECT_EQ(text("t_11"), QStringLiteral("公司地址：                  维修电话："));
}

TEST_F(Recalculation, SumsEveryLineAndTakesTheCostOfAll) {
    line("1200.00", 1, "1000.00");
    line("350.00", 2, "300.00");
    line("99.90", 3, "80.00");
    const QuotationRecalculation::Result result = recalculate();
    EXPECT_EQ(result.total, amount("2199.70"));
    EXPECT_EQ(result.d_cb, amount("1840.00"));
    EXPECT_EQ(platform::dec(result.st_10), amount("359.70"));
    EXPECT_EQ(dw_2.getItemDecimal(2, QStringLiteral("je")), amount("700.00"));
}

TEST_F(Recalculation, NoLinesGiveZeroEverywhere) {
    const QuotationRecalculation::Result result = recalculate();
    EXPECT_EQ(result.em_1, QStringLiteral("0.00"));
    EXPECT_EQ(result.d_cb, amount("0"));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)零圆整"));
    EXPECT_EQ(platform::dec(result.st_10), amount("0"));
}

TEST_F(Recalculation, LossShowsANegativeMarginAndItsCode) {
    line("80.00", 1, "100.00");
    const QuotationRecalculation::Result result = recalculate();
    EXPECT_TRUE(result.st_10.startsWith(u'-')) << result.st_10.toStdString();
    EXPECT_EQ(platform::dec(result.st_10), amount("-20"));
    EXPECT_TRUE(result.st_9.startsWith(u'X')) << result.st_9.toStdString();
}

TEST_F(Recalculation, FooterComesFromTheSettings) {
    writeIni("[other]\nfooter=地址：北京\nsmsz=0\nfooter1=一年保修\n");
    line("1.00", 1, "1.00");
    recalculate();
    EXPECT_EQ(text("t_11"), QStringLiteral("地址：北京"));
}

TEST_F(Recalculation, WarrantyLinesOnlyWithTheWarrantyLayoutSetting) {
    dw_2.setDataObject(QStringLiteral("dw_new_pj_temp_1_z"));
    writeIni("[other]\nsmsz=0\nfooter1=一年保修\n");
    recalculate();
    EXPECT_EQ(text("t_21"), QStringLiteral(""));
    writeIni("[other]\nsmsz=1\nfooter1=一年保修\nfooter2=三月包换\nfooter5=人为损坏不保\n");
    recalculate();
    EXPECT_EQ(text("t_21"), QStringLiteral("一年保修"));
    EXPECT_EQ(text("t_22"), QStringLiteral("三月包换"));
    EXPECT_EQ(text("t_23"), QStringLiteral(""));
    EXPECT_EQ(text("t_25"), QStringLiteral("人为损坏不保"));
}

TEST_F(Recalculation, PlainLayoutIgnoresTheWarrantySetting) {
    writeIni("[other]\nsmsz=1\nfooter1=一年保修\nfooter=页脚\n");
    line("1.00", 1, "1.00");
    recalculate();
    EXPECT_EQ(text("t_11"), QStringLiteral("页脚"));
    EXPECT_EQ(text("t_21"), QStringLiteral("!"));
}

TEST_F(Recalculation, EditRecomputesAmountsButNotTheDealAmount) {
    line("100.00", 1, "60.00");
    line("20.00", 1, "10.00");
    recalculate();
    dw_2.setRow(1);
    dw_2.setColumn(QStringLiteral("sl"));
    dw_2.setText(QStringLiteral("3"));
    fields.sle_2 = QStringLiteral("王五");
    const Decimal total = QuotationRecalculation::recomputeEdit(dw_2, fields).value();
    EXPECT_EQ(total, amount("320.00"));
    EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("je")), amount("300.00"));
    EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("sl")), amount("3"));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)叁佰贰拾圆整"));
    EXPECT_EQ(text("t_7"), QStringLiteral("姓名：王五"));
    EXPECT_EQ(text("t_10"), QStringLiteral("出纳员："));
    EXPECT_EQ(text("t_cj"), QStringLiteral("120.00"));
}

TEST_F(Recalculation, EditToZeroOrNegativeQuantity) {
    line("100.00", 2, "60.00");
    line("20.00", 1, "10.00");
    dw_2.setItem(1, QStringLiteral("sl"), 0);
    EXPECT_EQ(QuotationRecalculation::recomputeEdit(dw_2, fields).value(), amount("20.00"));
    dw_2.setItem(2, QStringLiteral("sl"), -1);
    EXPECT_EQ(QuotationRecalculation::recomputeEdit(dw_2, fields).value(), amount("-20.00"));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)（负数）贰拾圆整"));
}

TEST_F(Recalculation, RecalculationTakesAPendingEdit) {
    line("100.00", 1, "60.00");
    dw_2.setRow(1);
    dw_2.setColumn(QStringLiteral("dj"));
    dw_2.setText(QStringLiteral("150.00"));
    EXPECT_EQ(recalculate().em_1, QStringLiteral("150.00"));
}

TEST_F(Recalculation, TaxBoxGrossesUpTheDealAmountOnce) {
    line("100.00", 1, "60.00");
    const QString em_1 = recalculate().em_1;
    EXPECT_EQ(DealAmount::taxInclusive(dw_2, em_1, 6), QStringLiteral("106.38"));
    EXPECT_EQ(text("t_cj"), QStringLiteral("106.38"));
    EXPECT_EQ(text("t_12"), QStringLiteral("成交金额（含税）："));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)壹佰零陆圆叁角捌分"));

    // Unticked: the recalculation puts the plain total back, the caption follows.
    const QString plain = recalculate().em_1;
    DealAmount::withoutTax(dw_2);
    EXPECT_EQ(plain, QStringLiteral("100.00"));
    EXPECT_EQ(text("t_12"), QStringLiteral("成交金额："));
    EXPECT_EQ(DealAmount::taxInclusive(dw_2, plain, 6), QStringLiteral("106.38"));
}

TEST_F(Recalculation, TaxBoxAtRateZeroKeepsTheAmountButNotTheCaption) {
    EXPECT_EQ(DealAmount::taxInclusive(dw_2, QStringLiteral("1000.00"), 0),
              QStringLiteral("1000.00"));
    EXPECT_EQ(text("t_12"), QStringLiteral("成交金额（含税）："));
}

TEST_F(Recalculation, TypedDealAmountReachesTheSheetOnly) {
    line("100.00", 1, "60.00");
    recalculate();
    DealAmount::typed(dw_2, QStringLiteral("95.50"));
    EXPECT_EQ(text("t_cj"), QStringLiteral("95.50"));
    EXPECT_EQ(text("t_5"), QStringLiteral("合计金额大写(￥)玖拾伍圆伍角整"));
    EXPECT_EQ(text("t_12"), QStringLiteral("成交金额："));
    EXPECT_EQ(dw_2.getItemDecimal(1, QStringLiteral("je")), amount("100.00"));
}

struct ExtremeLines {
    const char* name;
    std::vector<std::pair<const char*, int>> lines;
    const char* message;
};

void PrintTo(const ExtremeLines& c, std::ostream* out) {
    *out << c.name;
}

class ExtremeRecalculation : public Recalculation,
                             public ::testing::WithParamInterface<ExtremeLines> {};

// Prices and quantities that their columns hold, whose amounts no amount column holds: the
// operator is told which, and neither the lines nor the sheet change.
TEST_P(ExtremeRecalculation, IsRefusedNamingTheAmount) {
    testsupport::ScopedWindowTestHost host;
    for (const auto& [dj, sl] : GetParam().lines)
        line(dj, sl, "0.00");
    setText("t_cj", "旧");

    EXPECT_FALSE(QuotationRecalculation::recalculate(dw_2, fields, pbIni).has_value());
    EXPECT_FALSE(QuotationRecalculation::recomputeEdit(dw_2, fields).has_value());

    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Exclamation);
    for (int row = 1; row <= dw_2.rowCount(); ++row)
        EXPECT_TRUE(dw_2.getItem(row, QStringLiteral("je")).isNull()) << row;
    EXPECT_EQ(text("t_cj"), QStringLiteral("旧"));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ExtremeRecalculation,
    ::testing::Values(
        ExtremeLines{"LineBeyondFifteenDigits",
                     {{"9999999999999.99", 2}},
                     "第1行的金额 9999999999999.99 × 2 超出可记录的范围，请改正单价或数量！"},
        ExtremeLines{
            "LineBeyondEighteenDigits",
            {{"1.00", 1}, {"9999999999999.99", 2147483647}},
            "第2行的金额 9999999999999.99 × 2147483647 超出可记录的范围，请改正单价或数量！"},
        ExtremeLines{"TotalBeyondFifteenDigits",
                     {{"6000000000000.00", 1}, {"6000000000000.00", 1}},
                     "合计金额超出可记录的范围（加上第2行的金额 6000000000000.00 时），"
                     "请改正单价或数量！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recalculation, TaxOnAnAmountBeyondTheColumnsIsRefused) {
    testsupport::ScopedWindowTestHost host;
    setText("t_cj", "9999999999999999.00");
    const QString caption = text("t_12");
    EXPECT_EQ(DealAmount::taxInclusive(dw_2, QStringLiteral("9999999999999999.00"), 6),
              QStringLiteral("9999999999999999.00"));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("9999999999999999.00")))
        << host.messageBoxes()[0].text.toStdString();
    EXPECT_EQ(text("t_12"), caption);
    EXPECT_EQ(text("t_cj"), QStringLiteral("9999999999999999.00"));
}

}  // namespace

#include <QDate>

#include "ReportShop.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Window.h"
#include "reports/w_lr_bb.h"
#include "reports/w_xs_fyzb.h"
#include "signon/globals.h"

using platform::Decimal;

namespace {

Decimal dec(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

bool waitNoticeOpen() {
    for (platform::Window* window : platform::Window::openWindows())
        if (window->className() == u"w_sleep")
            return true;
    return false;
}

}  // namespace

class SalesExpenseReport : public ReportShop {
  protected:
    w_xs_fyzb* search(const char* start, const char* end, bool perSalesman = false) {
        auto* w = openWindow<w_xs_fyzb>();
        w->em_1->setText(QString::fromLatin1(start));
        w->em_2->setText(QString::fromLatin1(end));
        if (perSalesman)
            w->cbx_1->click();
        w->cb_1->click();
        return w;
    }
};

TEST_P(SalesExpenseReport, ListsDealsPaidInFullWithProfitAndMeanRate) {
    host.setToday({2024, 5, 6});
    addDeal(QStringLiteral("240501000001"), QStringLiteral("2024/05/01"), QStringLiteral("100.00"),
            QStringLiteral("90.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    addDeal(QStringLiteral("240531000002"), QStringLiteral("2024/05/31"), QStringLiteral("900.00"),
            QStringLiteral("900.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    addDeal(QStringLiteral("240510000003"), QStringLiteral("2024/05/10"), QStringLiteral("500.00"),
            QStringLiteral("100.00"), QStringLiteral("0.00"), QStringLiteral("王五"),
            QStringLiteral("0"));
    addDeal(QStringLiteral("240601000004"), QStringLiteral("2024/06/01"), QStringLiteral("800.00"),
            QStringLiteral("100.00"), QStringLiteral("0.00"), QStringLiteral("王五"));

    auto* w = openWindow<w_xs_fyzb>();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/05/06"));
    EXPECT_EQ(w->em_2->text(), QStringLiteral("2024/05/06"));
    EXPECT_EQ(w->dw_1->dataObject(), QStringLiteral("dw_fyzb"));
    w->close();

    w = search("2024/05/01", "2024/05/31");
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    const int first = w->dw_1->dataWindow().find(QStringLiteral("zjh = '240501000001'"), 1, 2);
    EXPECT_EQ(w->dw_1->getItemDecimal(first, QStringLiteral("compute_1")), dec("10.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(first, QStringLiteral("compute_2")), dec("10.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_3")), dec("1000.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_6")), dec("10.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_7")), dec("5.00"));

    w->cb_4->click();
    const QString page = printedText();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("星光电脑销售费用总表"))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("2024/05/01"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("--"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("总计："))));
    EXPECT_FALSE(page.contains(printable(QStringLiteral("240510000003"))))
        << "outstanding deal listed";
}

TEST_P(SalesExpenseReport, PerSalesmanLinesSumTheRatesOfThePeriodAndTheTotalAveragesThem) {
    addDeal(QStringLiteral("240501000001"), QStringLiteral("2024/05/01"), QStringLiteral("100.00"),
            QStringLiteral("90.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    addDeal(QStringLiteral("240531000002"), QStringLiteral("2024/05/31"), QStringLiteral("900.00"),
            QStringLiteral("900.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    addDeal(QStringLiteral("240430000003"), QStringLiteral("2024/04/30"), QStringLiteral("100.00"),
            QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    addDeal(QStringLiteral("240601000004"), QStringLiteral("2024/06/01"), QStringLiteral("100.00"),
            QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    auto* w = search("2024/05/01", "2024/05/31", true);
    EXPECT_EQ(w->dw_1->dataObject(), QStringLiteral("dw_fyzb_ywy"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_12")), dec("10.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_11")), dec("10.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_7")), dec("5.00"));
    w->cb_4->click();
    const QString page = printedText();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("李四")))) << page.toStdString();
    EXPECT_FALSE(page.contains(printable(QStringLiteral("240501000001"))))
        << "single deals must not print";
}

TEST_P(SalesExpenseReport, SwitchingTheLayoutEmptiesTheReportAndKeepsThePreviewCaption) {
    addDeal(QStringLiteral("240501000001"), QStringLiteral("2024/05/01"), QStringLiteral("100.00"),
            QStringLiteral("90.00"), QStringLiteral("0.00"), QStringLiteral("李四"));
    auto* w = search("2024/05/01", "2024/05/31");
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->cb_3->click();
    EXPECT_EQ(w->cb_3->text(), QStringLiteral("关闭"));
    w->cbx_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.Text")), QString());
    EXPECT_EQ(w->cb_3->text(), QStringLiteral("关闭"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/05/01"));
}

TEST_P(SalesExpenseReport, ABookedSaleIsListedByItsDealDate) {
    sell(QStringLiteral("240507093000"), {2024, 5, 7}, {"100001"}, QStringLiteral("120.00"));
    auto* w = search("2024/05/07", "2024/05/07");
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("zjh")), QStringLiteral("240507093000"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("cje")), dec("120.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesExpenseReport, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

class ProfitReport : public ReportShop {
  protected:
    w_lr_bb* run(const char* start = "2024/01/01", const char* end = "2024/01/31") {
        auto* w = openWindow<w_lr_bb>();
        w->em_1->setText(QString::fromLatin1(start));
        w->em_2->setText(QString::fromLatin1(end));
        w->cb_1->click();
        return w;
    }
    void assembly(const QString& zjh, const QString& cje, const QString& sje,
                  const QStringList& costs, const QString& rq = QStringLiteral("2024/01/10")) {
        for (const QString& cost : costs) {
            Line line{zjh, rq, cost};
            line.cje = cje;
            line.sje = sje;
            line.in_price = cost;
            addLine(line);
        }
    }
};

TEST_P(ProfitReport, DatesDefaultToTheMonthStartAndThirtyDaysLater) {
    host.setToday({2006, 4, 28});
    auto* w = openWindow<w_lr_bb>();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2006/04/01"));
    EXPECT_EQ(w->em_2->text(), QStringLiteral("2006/05/01"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.Text")), QStringLiteral("星光电脑利润报表"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("装机利润报表"));
}

TEST_P(ProfitReport, WorksOutProfitAndRatePerAssembly) {
    assembly(QStringLiteral("240110000001"), QStringLiteral("1000.00"), QStringLiteral("60.00"),
             {QStringLiteral("300.00"), QStringLiteral("400.00")});
    assembly(QStringLiteral("240110000002"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("70.00")});
    auto* w = run();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_FALSE(waitNoticeOpen());
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("zjh")), QStringLiteral("240110000001"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("cb")), dec("700.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("lr")), dec("240.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("lrl")), dec("24.00"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("rq")), QStringLiteral("2024/01/10"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("jsr")), QStringLiteral("李四"));
    EXPECT_EQ(w->dw_1->getItemDecimal(2, QStringLiteral("lrl")), dec("30.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_4")), dec("270.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_5")), dec("27.00"));

    w->cb_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 2) << "a second run must start from an empty list";
}

TEST_P(ProfitReport, AssemblyWithoutPurchasePricesHasNoCostNorProfit) {
    addLine(
        {QStringLiteral("240110000001"), QStringLiteral("2024/01/10"), QStringLiteral("50.00")});
    assembly(QStringLiteral("240110000002"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("90.00")});
    auto* w = run();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_TRUE(w->dw_1->getItem(1, QStringLiteral("cb")).isNull());
    EXPECT_TRUE(w->dw_1->getItem(1, QStringLiteral("lr")).isNull());
    EXPECT_TRUE(w->dw_1->getItem(1, QStringLiteral("lrl")).isNull());
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_2")), dec("90.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_5")), dec("10.00"));
}

TEST_P(ProfitReport, ZeroDealAmountStopsTheRunAfterTheAssembliesBeforeIt) {
    for (int i = 1; i <= 6; ++i)
        assembly(QStringLiteral("24011000000%1").arg(i),
                 i == 4 ? QStringLiteral("0.00") : QStringLiteral("100.00"), QStringLiteral("0.00"),
                 {QStringLiteral("50.00")});
    auto* w = run();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("成交金额为零，请查询数据！")});
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_1")), dec("300.00"));
    EXPECT_FALSE(waitNoticeOpen());
}

TEST_P(ProfitReport, PeriodHoldsTheAssembliesOfItsFirstAndLastDay) {
    assembly(QStringLiteral("231231000001"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("10.00")}, QStringLiteral("2023/12/31"));
    assembly(QStringLiteral("240101000002"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("20.00"), QStringLiteral("30.00")}, QStringLiteral("2024/01/01"));
    assembly(QStringLiteral("240131000003"), QStringLiteral("200.00"), QStringLiteral("0.00"),
             {QStringLiteral("40.00"), QStringLiteral("50.00")}, QStringLiteral("2024/01/31"));
    assembly(QStringLiteral("240201000004"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("60.00")}, QStringLiteral("2024/02/01"));
    auto* w = run("2024/01/01", "2024/01/31");
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    const int first = w->dw_1->dataWindow().find(QStringLiteral("zjh = '240101000002'"), 1, 2);
    const int last = w->dw_1->dataWindow().find(QStringLiteral("zjh = '240131000003'"), 1, 2);
    ASSERT_GT(first, 0);
    ASSERT_GT(last, 0);
    EXPECT_EQ(w->dw_1->getItemDecimal(first, QStringLiteral("cb")), dec("50.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(last, QStringLiteral("cb")), dec("90.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(last, QStringLiteral("cje")), dec("200.00"));
}

TEST_P(ProfitReport, EmptyAndReversedPeriodsFindNoRecord) {
    assembly(QStringLiteral("240110000001"), QStringLiteral("100.00"), QStringLiteral("0.00"),
             {QStringLiteral("50.00")});
    auto* w = run("2024/02/01", "2024/02/29");
    w->em_1->setText(QStringLiteral("2024/01/31"));
    w->em_2->setText(QStringLiteral("2024/01/01"));
    w->cb_1->click();
    EXPECT_EQ(messageTexts(),
              (QStringList{QStringLiteral("无记录！"), QStringLiteral("无记录！")}));
    for (const testsupport::MessageBoxCall& box : host.messageBoxes())
        EXPECT_EQ(box.title, QStringLiteral("提示"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(waitNoticeOpen());
}

TEST_P(ProfitReport, MoreAssembliesThanTheLimitAreRefusedBeforeAnyIsRead) {
    platform::Transaction& sqlca = globals().sqlca;
    for (int i = 0; i <= w_lr_bb::maxAssemblies; ++i)
        ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO khb (zjh, xgsj, rq, cje, je) "
                                               "VALUES (?, '2024/01/10 09:00:00 00', "
                                               "'2024/01/10', 0, 0)"),
                                {QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0'))}),
                  0);
    sqlca.commit();
    auto* w = run();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("统计记录已经达到上限，建议以按业务员统计")});
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST(ProfitProgress, ShowsTheWholePerCentCutAndTheBarRoundedToHundredths) {
    struct Case {
        int done;
        int total;
        const char* text;
        int bar;
    };
    const Case cases[] = {
        {1, 3, "已完成 33%", 330},    {2, 3, "已完成 66%", 670}, {3, 3, "已完成 100%", 1000},
        {29, 100, "已完成 29%", 290}, {1, 8, "已完成 12%", 130},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w_lr_bb::progressText(c.done, c.total), QString::fromUtf8(c.text));
        EXPECT_EQ(w_lr_bb::barWidth(1000, c.done, c.total), c.bar) << c.done << "/" << c.total;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitReport, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

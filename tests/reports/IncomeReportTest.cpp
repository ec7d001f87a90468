#include <QDate>

#include "ReportShop.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "reports/w_bb.h"
#include "reports/w_r_bb.h"

using platform::Decimal;

namespace {

Decimal dec(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

// The value of a group's computed field on the first row of the group holding `key`.
Decimal groupValue(platform::DataWindowControl* dw, const QString& column, const QString& key,
                   const char* compute) {
    const int row = dw->dataWindow().find(
        column + QStringLiteral(" = '") + key + QStringLiteral("'"), 1, dw->rowCount());
    EXPECT_GT(row, 0) << key.toStdString();
    return dw->getItemDecimal(row, QString::fromLatin1(compute));
}

}  // namespace

class IncomeReport : public ReportShop {};

TEST_P(IncomeReport, DatesDefaultToTheMonthStartAndThirtyDaysLater) {
    struct Case {
        QDate today;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {{2005, 2, 15}, "2005/02/01", "2005/03/03"},
        {{2004, 2, 15}, "2004/02/01", "2004/03/02"},
        {{2005, 4, 15}, "2005/04/01", "2005/05/01"},
        {{2005, 12, 15}, "2005/12/01", "2005/12/31"},
    };
    for (const Case& c : cases) {
        host.setToday(c.today);
        auto* w = openWindow<w_bb>();
        EXPECT_EQ(w->em_1->text(), QString::fromLatin1(c.start));
        EXPECT_EQ(w->em_2->text(), QString::fromLatin1(c.end));
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        w->close();
    }
}

TEST_P(IncomeReport, SumsEachAssemblysLinesInsideTheRange) {
    host.setToday({2024, 1, 20});
    sell(QStringLiteral("240105100000"), {2024, 1, 5}, {"100001", "100002"},
         QStringLiteral("400.00"));
    addLine({QStringLiteral("240105100000"), QStringLiteral("2024/01/05"), QStringLiteral("0.00")});
    sell(QStringLiteral("240131100000"), {2024, 1, 31}, {"100001", "100002"},
         QStringLiteral("400.00"));
    addLine(
        {QStringLiteral("240131100000"), QStringLiteral("2024/02/01"), QStringLiteral("999.00")});
    addLine(
        {QStringLiteral("240104100000"), QStringLiteral("2024/01/04"), QStringLiteral("500.00")});

    auto* w = openWindow<w_bb>();
    w->em_1->setText(QStringLiteral("2024/01/05"));
    w->em_2->setText(QStringLiteral("2024/01/31"));
    w->cb_1->click();

    EXPECT_EQ(w->dw_1->rowCount(), 5);
    EXPECT_EQ(
        groupValue(w->dw_1, QStringLiteral("zjh"), QStringLiteral("240105100000"), "compute_2"),
        dec("350.50"));
    EXPECT_EQ(
        groupValue(w->dw_1, QStringLiteral("zjh"), QStringLiteral("240131100000"), "compute_2"),
        dec("350.50"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_3")), dec("701.00"));

    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    const QString page = printedText();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("星光电脑收入报表")))) << page.toStdString();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("2024年01月20日"))));
    EXPECT_EQ(page.count(printable(QStringLiteral("350.50"))), 2);
    EXPECT_FALSE(page.contains(printable(QStringLiteral("250.50"))))
        << "single lines must not print";
    EXPECT_TRUE(page.contains(printable(QStringLiteral("总金额："))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("701.00"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("第 1页，共 1页"))));
}

TEST_P(IncomeReport, NegativeLinesReduceTheSumsAndAnEmptyRangeListsNothing) {
    addLine(
        {QStringLiteral("240110100000"), QStringLiteral("2024/01/10"), QStringLiteral("300.00")});
    addLine(
        {QStringLiteral("240110100000"), QStringLiteral("2024/01/10"), QStringLiteral("-120.00")});
    auto* w = openWindow<w_bb>();
    w->em_1->setText(QStringLiteral("2024/01/01"));
    w->em_2->setText(QStringLiteral("2024/01/31"));
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_2")), dec("180.00"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_3")), dec("180.00"));

    w->em_1->setText(QStringLiteral("2024/02/01"));
    w->em_2->setText(QStringLiteral("2024/01/01"));
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(IncomeReport, PreviewButtonTogglesThePreview) {
    auto* w = openWindow<w_bb>();
    w->cb_2->click();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(w->cb_2->text(), QStringLiteral("关闭"));
    w->cb_2->click();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("no"));
    EXPECT_EQ(w->cb_2->text(), QStringLiteral("预览"));
}

INSTANTIATE_TEST_SUITE_P(Engines, IncomeReport, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

class DailyPartsReport : public ReportShop {};

TEST_P(DailyPartsReport, SumsSalesAndReturnsIntoStockPerPart) {
    host.setToday({2024, 3, 9});
    auto* w = openWindow<w_r_bb>();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/03/09"));
    EXPECT_EQ(w->em_2->text(), QStringLiteral("2024/03/09"));

    addMovement(QStringLiteral("100001"), QStringLiteral("出库"), QStringLiteral("2024/03/01"), 2,
                QStringLiteral("200.00"));
    addMovement(QStringLiteral("100001"), QStringLiteral("出库"), QStringLiteral("2024/03/09"), 1,
                QStringLiteral("100.00"));
    addMovement(QStringLiteral("100001"), QStringLiteral("退库"), QStringLiteral("2024/03/05"), -1,
                QStringLiteral("-100.00"));
    addMovement(QStringLiteral("100002"), QStringLiteral("出库"), QStringLiteral("2024/03/05"), 1,
                QStringLiteral("250.50"));
    addMovement(QStringLiteral("100002"), QStringLiteral("入库"), QStringLiteral("2024/03/05"), 10,
                QStringLiteral("2000.00"));
    addMovement(QStringLiteral("100002"), QStringLiteral("退货"), QStringLiteral("2024/03/05"), -3,
                QStringLiteral("-600.00"));
    addMovement(QStringLiteral("100002"), QStringLiteral("出库"), QStringLiteral("2024/03/10"), 5,
                QStringLiteral("1252.50"));

    w->em_1->setText(QStringLiteral("2024/03/01"));
    w->cb_1->click();

    EXPECT_EQ(w->dw_1->rowCount(), 4);
    EXPECT_EQ(groupValue(w->dw_1, QStringLiteral("xlh"), QStringLiteral("100001"), "compute_4")
                  .toDouble(),
              2);
    EXPECT_EQ(groupValue(w->dw_1, QStringLiteral("xlh"), QStringLiteral("100001"), "compute_3"),
              dec("200.00"));
    EXPECT_EQ(groupValue(w->dw_1, QStringLiteral("xlh"), QStringLiteral("100002"), "compute_4")
                  .toDouble(),
              1);
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_6")), dec("450.50"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_7")).toDouble(), 3);

    w->cb_3->click();
    const QString page = printedText();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("星光电脑配件销售统计报表"))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(printable(QStringLiteral("2024/03/01"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("2024/03/09"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("2024年03月09日"))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("合计："))));
    EXPECT_TRUE(page.contains(printable(QStringLiteral("450.5"))));
    EXPECT_FALSE(page.contains(printable(QStringLiteral("2000")))) << "deliveries are not sales";
    EXPECT_TRUE(page.contains(printable(QStringLiteral("第 1页，共 1页"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyPartsReport, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

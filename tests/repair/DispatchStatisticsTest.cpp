#include <gtest/gtest.h>

#include "RepairSession.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "repair/w_pgd_tj.h"
#include "signon/globals.h"

namespace {

class DispatchStatistics : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        host.setToday(QDate(2024, 4, 30));
    }

    // A closed order of `wxr` (null for none) closed at `jdsj` with its fees and rating.
    void closed(const QString& wxh, const QVariant& wxr, const QString& jdsj, const QVariant& yhpj,
                const char* fwf = "0", const char* pjf = "0", const char* dyf = "0") {
        addOrder(wxh, QStringLiteral("240305100000"),
                 {{QStringLiteral("jbz"), QStringLiteral("1")},
                  {QStringLiteral("jdsj"), jdsj},
                  {QStringLiteral("wxr"), wxr},
                  {QStringLiteral("yhpj"), yhpj},
                  {QStringLiteral("fwf"), QString::fromLatin1(fwf)},
                  {QStringLiteral("pjf"), QString::fromLatin1(pjf)},
                  {QStringLiteral("dyf"), QString::fromLatin1(dyf)}});
    }

    w_pgd_tj* count(const QString& from, const QString& to) {
        window = openWindow<w_pgd_tj>();
        window->em_1->setText(from);
        window->em_2->setText(to);
        window->cb_3->click();
        return window;
    }

    // The satisfaction row of `repairer`: s1 to s5, sz and sb as text.
    QStringList satisfaction(const QString& repairer) const {
        platform::DataWindowControl* table = window->dw_2;
        const int row = table->dataWindow().find(
            QStringLiteral("sw = '") + repairer + QStringLiteral("'"), 1, table->rowCount());
        if (row < 1)
            return {};
        QStringList values;
        for (const char* column : {"s1", "s2", "s3", "s4", "s5", "sz"})
            values.append(QString::number(table->getItemNumber(row, QString::fromLatin1(column))));
        values.append(table->getItemDecimal(row, QStringLiteral("sb")).toString());
        return values;
    }

    QString total(platform::DataWindowControl* report, const char* compute) const {
        return report->dataWindow().getItemDecimal(1, QString::fromLatin1(compute)).toString();
    }

    w_pgd_tj* window = nullptr;
};

TEST_P(DispatchStatistics, OpensOnTodayWithBothTablesEmpty) {
    window = openWindow<w_pgd_tj>();
    EXPECT_EQ(window->em_1->text(), QStringLiteral("2024/04/30"));
    EXPECT_EQ(window->em_2->text(), QStringLiteral("2024/04/30"));
    EXPECT_EQ(window->dw_1->rowCount(), 0);
    EXPECT_EQ(window->dw_2->rowCount(), 0);
}

TEST_P(DispatchStatistics, PeriodTakesBothDaysWholeAndOnlyClosedOrders) {
    closed(QStringLiteral("240401000000"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/01 00:00:00"), QStringLiteral("4"), "10");
    closed(QStringLiteral("240401000001"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/01 00:00:01"), QStringLiteral("4"), "20");
    closed(QStringLiteral("240403235959"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/03 23:59:59"), QStringLiteral("4"), "40");
    closed(QStringLiteral("240331235959"), QStringLiteral("赵六"),
           QStringLiteral("2024/03/31 23:59:59"), QStringLiteral("4"), "80");
    closed(QStringLiteral("240404000000"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/04 00:00:00"), QStringLiteral("4"), "160");
    addOrder(QStringLiteral("240402000000"), QStringLiteral("240305100000"),
             {{QStringLiteral("jdsj"), QStringLiteral("2024/04/02 10:00:00")},
              {QStringLiteral("wxr"), QStringLiteral("赵六")},
              {QStringLiteral("fwf"), QStringLiteral("320")}});
    count(QStringLiteral("2024/04/01"), QStringLiteral("2024/04/03"));
    EXPECT_EQ(total(window->dw_1, "compute_5"), QStringLiteral("70.00"));
    EXPECT_EQ(satisfaction(QStringLiteral("赵六")),
              (QStringList{"0", "0", "0", "0", "3", "3", "100.00"}));
}

TEST_P(DispatchStatistics, FeesAreSummedPerRepairerAndOverAll) {
    closed(QStringLiteral("240401100000"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/01 10:00:00"), QStringLiteral("3"), "100", "20.5", "5");
    closed(QStringLiteral("240402100000"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/02 10:00:00"), QStringLiteral("4"), "50", "0", "5");
    closed(QStringLiteral("240403100000"), QStringLiteral("钱七"),
           QStringLiteral("2024/04/03 10:00:00"), QStringLiteral("0"), "30", "12", "0");
    closed(QStringLiteral("240404100000"), QVariant(), QStringLiteral("2024/04/04 10:00:00"),
           QStringLiteral("2"), "7", "0", "0");
    count(QStringLiteral("2024/04/01"), QStringLiteral("2024/04/30"));
    platform::DataWindow& fees = window->dw_1->dataWindow();
    ASSERT_EQ(fees.rowCount(), 4);
    EXPECT_EQ(total(window->dw_1, "compute_5"), QStringLiteral("187.00"));
    EXPECT_EQ(total(window->dw_1, "compute_6"), QStringLiteral("32.50"));
    EXPECT_EQ(total(window->dw_1, "compute_7"), QStringLiteral("10.00"));
    EXPECT_EQ(total(window->dw_1, "compute_11"), QStringLiteral("229.50"));
    const int zhao = fees.find(QStringLiteral("wxr = '赵六'"), 1, fees.rowCount());
    EXPECT_EQ(fees.getItemDecimal(zhao, QStringLiteral("compute_10")).toString(),
              QStringLiteral("180.50"));
    EXPECT_EQ(window->dw_1->describe(QStringLiteral("t_2.Text")), QStringLiteral("2024/04/01"));
    EXPECT_EQ(window->dw_2->describe(QStringLiteral("t_3.Text")), QStringLiteral("2024/04/30"));

    window->cb_6->click();
    ASSERT_EQ(host.prints().size(), 1);
    expectPrinted(
        host.prints()[0].pdfFile,
        {QStringLiteral("维修费用统计表"), QStringLiteral("赵六150.0020.5010.00180.50"),
         QStringLiteral("钱七30.0012.000.0042.00"), QStringLiteral("总计187.0032.5010.00229.50"),
         QStringLiteral("2024年04月30日"), QStringLiteral("第1页，共1页")});
}

TEST_P(DispatchStatistics, RatingsAreCountedPerRepairerWithTheShareOfSatisfiedOnes) {
    int second = 0;
    const auto rate = [&](const QVariant& repairer, const QVariant& rating) {
        ++second;
        closed(QStringLiteral("2404011000%1").arg(second, 2, 10, QLatin1Char('0')), repairer,
               QStringLiteral("2024/04/01 10:00:%1").arg(second, 2, 10, QLatin1Char('0')), rating);
    };
    for (const char* rating : {"3", "4", "4", "0"})
        rate(QStringLiteral("赵六"), QString::fromLatin1(rating));
    for (const QVariant& rating :
         {QVariant(QStringLiteral("1")), QVariant(QStringLiteral("2")), QVariant()})
        rate(QStringLiteral("钱七"), rating);
    rate(QStringLiteral("孙八"), QStringLiteral("4"));
    // An order without a repairer belongs to no row and stops nobody's.
    rate(QVariant(), QStringLiteral("4"));
    count(QStringLiteral("2024/04/01"), QStringLiteral("2024/04/01"));
    EXPECT_EQ(satisfaction(QStringLiteral("赵六")),
              (QStringList{"1", "0", "0", "1", "2", "4", "75.00"}));
    EXPECT_EQ(satisfaction(QStringLiteral("钱七")),
              (QStringList{"0", "1", "1", "0", "0", "3", "0.00"}));
    EXPECT_EQ(satisfaction(QStringLiteral("孙八")),
              (QStringList{"0", "0", "0", "0", "1", "1", "100.00"}));
    EXPECT_EQ(window->dw_2->rowCount(), 3);
    window->cb_5->click();
    ASSERT_EQ(host.prints().size(), 1);
    expectPrinted(
        host.prints()[0].pdfFile,
        {QStringLiteral("维修员满意度"), QStringLiteral("2024/04/01--2024/04/01"),
         QStringLiteral("赵六10012475.00"), QStringLiteral("维修总次数和平均满意率858.33")});

    window->cb_3->click();
    EXPECT_EQ(window->dw_2->rowCount(), 3);
}

TEST_P(DispatchStatistics, EmptyPeriodGivesEmptyTablesWithThePeriodSet) {
    closed(QStringLiteral("240401100000"), QStringLiteral("赵六"),
           QStringLiteral("2024/04/01 10:00:00"), QStringLiteral("3"));
    count(QStringLiteral("2024/04/05"), QStringLiteral("2024/04/01"));
    EXPECT_EQ(window->dw_1->rowCount(), 0);
    EXPECT_EQ(window->dw_2->rowCount(), 0);
    EXPECT_EQ(window->dw_2->describe(QStringLiteral("t_2.Text")), QStringLiteral("2024/04/05"));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

REPAIR_ENGINES(DispatchStatistics);

}  // namespace

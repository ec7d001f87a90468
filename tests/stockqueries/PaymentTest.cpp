#include "StockQueryTest.h"

#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "stockqueries/w_jkcx_fk.h"

namespace {

class Payments : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(QStringLiteral("英特尔代理"));
        addSupplier(QStringLiteral("AMD代理"));
        addPurchaseLine({QStringLiteral("JH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/02"), QStringLiteral("CPU"), 2,
                         QStringLiteral("1800.00"), QStringLiteral("1"),
                         QStringLiteral("2024/05/03")});
        addPurchaseLine({QStringLiteral("JH002"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/05"), QStringLiteral("主板"), 1,
                         QStringLiteral("650.50")});
        addPurchaseLine({QStringLiteral("TH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/06"), QStringLiteral("CPU"), -1,
                         QStringLiteral("-900.00"), QString()});
        addPurchaseLine({QStringLiteral("JH003"), QStringLiteral("AMD代理"),
                         QStringLiteral("2024/05/06"), QStringLiteral("CPU"), 1,
                         QStringLiteral("700.00"), QStringLiteral("1")});
    }
    w_jkcx_fk* openAs(const char* rights) {
        globals().g_qx = QString::fromLatin1(rights);
        w = openWindow<w_jkcx_fk>();
        w->ddlb_1->setText(QStringLiteral("英特尔代理"));
        return w;
    }
    int rowOf(const char* document) const {
        return w->dw_1->dataWindow().find(
            QStringLiteral("zjh='") + QString::fromLatin1(document) + u'\'', 1,
            w->dw_1->rowCount());
    }
    // The stored flag and date of a line; "null" for none.
    QStringList stored(const char* document) {
        QStringList marks;
        for (const char* name : {"fkbz", "fksj"}) {
            const QVariant mark = value(
                QStringLiteral("SELECT %1 FROM jkb WHERE zjh = ?").arg(QString::fromLatin1(name)),
                {QString::fromLatin1(document)});
            marks.append(mark.isNull() ? QStringLiteral("null") : mark.toString());
        }
        return marks;
    }

    w_jkcx_fk* w = nullptr;
};

TEST_P(Payments, StatisticsCountAndSumAllAndPaidLines) {
    openAs("9");
    EXPECT_EQ(w->st_5->text(), u"none");
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->st_5->text(), u"共有3条记录,1550.5元的货款！其中有1条记录,1800元货款已付.");
    EXPECT_EQ(text(*w->dw_1, "t_1"), u"星光电脑购进付款情况一览表");
    EXPECT_EQ(text(*w->dw_1, "t_2"), u"供应商：英特尔代理");
}

TEST_P(Payments, NoLineInRangeShowsZeros) {
    openAs("9");
    w->em_1->setText(QStringLiteral("2024/06/01"));
    w->em_2->setText(QStringLiteral("2024/06/30"));
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->st_5->text(), u"共有0条记录,0元的货款！其中有0条记录,0元货款已付.");
}

TEST_P(Payments, OtherRightsGetTheReadOnlyList) {
    openAs("5");
    EXPECT_EQ(w->dw_1->dataObject(), u"dw_jkcx_5");
    EXPECT_TRUE(w->st_6->text().isEmpty());
    EXPECT_FALSE(w->em_3->isEnabled());
    EXPECT_FALSE(w->cbx_1->isEnabled());
    EXPECT_FALSE(w->cb_7->isEnabled());
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    for (const platform::ColumnDefinition& column : w->dw_1->dataWindow().definition().columns)
        EXPECT_EQ(column.tabOrder, 0) << column.name.toStdString();
}

// The first and the last day of the period count in the list and in the statistics, the days
// either side do not.
TEST_P(Payments, ThePeriodTakesItsFirstAndLastDay) {
    const struct {
        const char* zjh;
        const char* rq;
    } edges[] = {{"JH010", "2024/04/30"},
                 {"JH011", "2024/05/01"},
                 {"JH012", "2024/05/31"},
                 {"JH013", "2024/06/01"}};
    for (const auto& edge : edges)
        addPurchaseLine({QString::fromLatin1(edge.zjh), QStringLiteral("英特尔代理"),
                         QString::fromLatin1(edge.rq), QStringLiteral("内存"), 1,
                         QStringLiteral("10.00"), QStringLiteral("1")});
    openAs("5");
    w->cb_1->click();
    QStringList documents = column(*w->dw_1, "zjh");
    documents.sort();
    EXPECT_EQ(documents, (QStringList{"JH001", "JH002", "JH011", "JH012", "TH001"}));
    EXPECT_EQ(w->st_5->text(), u"共有5条记录,1570.5元的货款！其中有3条记录,1820元货款已付.");
}

TEST_P(Payments, AdministratorGetsTheEditingList) {
    openAs("9");
    EXPECT_EQ(w->dw_1->dataObject(), u"dw_jkcx");
    EXPECT_EQ(w->em_3->text(), u"2024/05/17");
    EXPECT_TRUE(w->cb_7->isEnabled());
    EXPECT_FALSE(w->st_6->text().isEmpty());
}

// The click sets the date by the flag as it stands: a ticked line gets today's date, a
// cleared one loses its date; nothing reaches the table before the save.
TEST_P(Payments, ClickOnALineSetsOrClearsItsDateByItsFlag) {
    openAs("9");
    w->cb_1->click();
    const int unpaid = rowOf("JH002");
    const int paid = rowOf("JH001");
    w->dw_1->setItem(unpaid, QStringLiteral("fkbz"), QStringLiteral("1"));
    click(*w->dw_1, unpaid, "fksj");
    EXPECT_EQ(w->dw_1->getItemString(unpaid, "fksj"), u"2024/05/17");
    w->dw_1->setItem(paid, QStringLiteral("fkbz"), QStringLiteral("0"));
    click(*w->dw_1, paid, "fksj");
    EXPECT_TRUE(w->dw_1->getItem(paid, "fksj").isNull());
    EXPECT_EQ(stored("JH002"), (QStringList{"0", "null"}));
}

TEST_P(Payments, SelectAllMarksEveryLineAndSaveStoresAndRecounts) {
    openAs("9");
    w->cb_1->click();
    w->em_3->setText(QStringLiteral("2024/05/20"));
    w->cbx_1->click();
    EXPECT_EQ(column(*w->dw_1, "fkbz"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(column(*w->dw_1, "fksj"), (QStringList{"2024/05/20", "2024/05/20", "2024/05/20"}));
    EXPECT_TRUE(w->st_5->text().contains(u"其中有1条记录"));
    w->cb_7->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, u"提示");
    EXPECT_EQ(host.messageBoxes()[0].text, u"数据保存成功!");
    EXPECT_EQ(stored("TH001"), (QStringList{"1", "2024/05/20"}));
    EXPECT_EQ(stored("JH003"), (QStringList{"1", "null"}));
    EXPECT_EQ(w->st_5->text(), u"共有3条记录,1550.5元的货款！其中有3条记录,1550.5元货款已付.");
}

TEST_P(Payments, ClearingSelectAllUnmarksLinesPaidBefore) {
    openAs("9");
    w->cb_1->click();
    w->cbx_1->click();
    w->cbx_1->click();
    w->cb_7->click();
    EXPECT_EQ(stored("JH001"), (QStringList{"0", "null"}));
}

// The save re-runs the query with the supplier as it stands then.
TEST_P(Payments, SaveRequeriesWithTheSupplierShownNow) {
    openAs("9");
    w->cb_1->click();
    w->cbx_1->click();
    w->ddlb_1->setText(QStringLiteral("AMD代理"));
    w->cb_7->click();
    EXPECT_EQ(column(*w->dw_1, "zjh"), QStringList{"JH003"});
}

// Another terminal changed a line meanwhile: nothing is stored, the marks stay for a retry.
TEST_P(Payments, FailedSaveRollsBackAndKeepsTheMarks) {
    openAs("9");
    w->cb_1->click();
    w->cbx_1->click();
    run(QStringLiteral("UPDATE jkb SET fkbz = '1', fksj = '2024/05/16' WHERE zjh = 'JH002'"));
    w->cb_7->click();
    // The list's own database error comes first, then the window's.
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes().first().title, u"数据库错误");
    EXPECT_EQ(host.messageBoxes().last().title, u"错误");
    EXPECT_EQ(host.messageBoxes().last().text, u"数据保存出错!");
    EXPECT_EQ(host.messageBoxes().last().icon, platform::Icon::StopSign);
    EXPECT_EQ(stored("TH001"), (QStringList{"null", "null"}));
    EXPECT_EQ(column(*w->dw_1, "fkbz"), (QStringList{"1", "1", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Payments, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

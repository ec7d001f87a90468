#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "stockqueries/w_jkcx.h"

namespace {

class InboundQuery : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : {"英特尔代理", "AMD代理", "金士顿代理"})
            addSupplier(QString::fromUtf8(name));
        addPurchaseLine({QStringLiteral("JH000"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/04/30"), QStringLiteral("CPU"), 1,
                         QStringLiteral("900.00")});
        addPurchaseLine({QStringLiteral("JH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/01"), QStringLiteral("CPU"), 2,
                         QStringLiteral("1800.00")});
        addPurchaseLine({QStringLiteral("JH002"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/31"), QStringLiteral("主板"), 1,
                         QStringLiteral("650.50")});
        addPurchaseLine({QStringLiteral("TH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/20"), QStringLiteral("CPU"), -1,
                         QStringLiteral("-900.00")});
        addPurchaseLine({QStringLiteral("JH003"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/06/01"), QStringLiteral("CPU"), 1,
                         QStringLiteral("900.00")});
        addPurchaseLine({QStringLiteral("JH004"), QStringLiteral("AMD代理"),
                         QStringLiteral("2024/05/10"), QStringLiteral("CPU"), 1,
                         QStringLiteral("700.00")});
        addPurchaseLine({QStringLiteral("JH005"), QString(), QStringLiteral("2024/05/10"),
                         QStringLiteral("内存"), 1, QStringLiteral("300.00")});
        w = openWindow<w_jkcx>();
    }

    void query(const QString& supplier) {
        w->ddlb_1->setText(supplier);
        w->cb_1->click();
    }
    QString total() const { return w->dw_1->getItemDecimal(1, "compute_1").toString(); }

    w_jkcx* w = nullptr;
};

TEST_P(InboundQuery, OpensWithTheMonthAndNoRows) {
    EXPECT_EQ(w->em_1->text(), u"2024/05/01");
    EXPECT_EQ(w->em_2->text(), u"2024/05/31");
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(text(*w->dw_1, "t_1"), u"星光电脑进库商品清单");
    EXPECT_EQ(w->ddlb_1->count(), 3);
    EXPECT_TRUE(w->ddlb_1->isEnabled());
    EXPECT_FALSE(w->cbx_1->isChecked());
}

// Both ends of the range count, a supplier return lowers the total, other suppliers and the days
// either side stay out.
TEST_P(InboundQuery, ListsOneSuppliersLinesInTheRangeWithTheirTotal) {
    query(QStringLiteral("英特尔代理"));
    QStringList documents = column(*w->dw_1, "zjh");
    documents.sort();
    EXPECT_EQ(documents, (QStringList{"JH001", "JH002", "TH001"}));
    EXPECT_EQ(total(), u"1550.50");
    EXPECT_EQ(text(*w->dw_1, "t_2"), u"供应商：英特尔代理");
}

TEST_P(InboundQuery, AllSuppliersLeavesOutLinesWithoutSupplier) {
    w->cbx_1->click();
    EXPECT_FALSE(w->ddlb_1->isEnabled());
    w->cb_1->click();
    QStringList documents = column(*w->dw_1, "zjh");
    documents.sort();
    EXPECT_EQ(documents, (QStringList{"JH001", "JH002", "JH004", "TH001"}));
    EXPECT_EQ(text(*w->dw_1, "t_2"), u"供应商：所有");
    w->cbx_1->click();
    EXPECT_TRUE(w->ddlb_1->isEnabled());
}

TEST_P(InboundQuery, StartAfterEndFindsNothing) {
    w->em_1->setText(QStringLiteral("2024/05/31"));
    w->em_2->setText(QStringLiteral("2024/05/01"));
    query(QStringLiteral("英特尔代理"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// The supplier is a LIKE pattern: a name with "%" takes in other suppliers' lines.
TEST_P(InboundQuery, SupplierNameWithPercentActsAsPattern) {
    addSupplier(QStringLiteral("%代理"));
    w->ddlb_1->addItem(QStringLiteral("%代理"));
    query(QStringLiteral("%代理"));
    EXPECT_EQ(w->dw_1->rowCount(), 4);
}

TEST_P(InboundQuery, ChangesWithoutQueryLeaveListAndSupplierLine) {
    query(QStringLiteral("AMD代理"));
    w->ddlb_1->setText(QStringLiteral("英特尔代理"));
    w->em_1->setText(QStringLiteral("2024/01/01"));
    w->cbx_1->click();
    EXPECT_EQ(column(*w->dw_1, "zjh"), QStringList{"JH004"});
    EXPECT_EQ(text(*w->dw_1, "t_2"), u"供应商：AMD代理");
}

INSTANTIATE_TEST_SUITE_P(Engines, InboundQuery, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

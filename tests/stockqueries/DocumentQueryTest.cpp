#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "stockqueries/w_jkcx_fp.h"

namespace {

class DocumentQuery : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPurchaseLine({QStringLiteral("JH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/01"), QStringLiteral("CPU"), 2,
                         QStringLiteral("1800.00")});
        addPurchaseLine({QStringLiteral("JH001"), QStringLiteral("英特尔代理"),
                         QStringLiteral("2024/05/01"), QStringLiteral("主板"), 1,
                         QStringLiteral("650.00")});
        addPurchaseLine({QStringLiteral("TH001"), QStringLiteral("金士顿代理"),
                         QStringLiteral("2024/05/03"), QStringLiteral("内存"), -2,
                         QStringLiteral("-640.00")});
        w = openWindow<w_jkcx_fp>();
    }
    void query(const QString& number) {
        w->sle_1->setText(number);
        w->cb_1->click();
    }
    QString total() const { return w->dw_1->getItemDecimal(1, "compute_1").toString(); }
    QString supplier() const { return w->dw_1->getItemString(1, "gys"); }

    w_jkcx_fp* w = nullptr;
};

TEST_P(DocumentQuery, ListsTheDocumentsLinesFoundWithBlanksAround) {
    EXPECT_EQ(text(*w->dw_1, "t_1"), u"星光电脑进库商品清单");
    query(QStringLiteral("  JH001 "));
    QStringList parts = column(*w->dw_1, "pjmc");
    parts.sort();
    EXPECT_EQ(parts, (QStringList{"CPU", "主板"}));
    EXPECT_EQ(total(), u"2450.00");
    EXPECT_EQ(supplier(), u"英特尔代理");
    EXPECT_EQ(w->sle_1->text(), u"  JH001 ");
}

TEST_P(DocumentQuery, ReturnDocumentHasNegativeTotalAndReplacesTheRows) {
    query(QStringLiteral("JH001"));
    query(QStringLiteral("TH001"));
    EXPECT_EQ(column(*w->dw_1, "sl"), QStringList{"-2"});
    EXPECT_EQ(total(), u"-640.00");
    EXPECT_EQ(supplier(), u"金士顿代理");
}

TEST_P(DocumentQuery, PartOfANumberOrNoneFindsNothing) {
    for (const char* number : {"JH00", "", "XX999"}) {
        query(QString::fromLatin1(number));
        EXPECT_EQ(w->dw_1->rowCount(), 0) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentQuery, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "signon/globals.h"
#include "stockqueries/w_jkcx.h"

namespace {

class QueryButtons : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(QStringLiteral("英特尔代理"));
        for (const char* document : {"JH002", "JH001", "JH003"})
            addPurchaseLine({QString::fromLatin1(document), QStringLiteral("英特尔代理"),
                             QStringLiteral("2024/05/02")});
        w = openWindow<w_jkcx>();
        w->cb_1->click();
    }
    QString preview() const {
        return w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview"));
    }

    w_jkcx* w = nullptr;
};

TEST_P(QueryButtons, PreviewTogglesAndComesBackWithRowsUnchanged) {
    const QStringList before = column(*w->dw_1, "zjh");
    w->cb_3->click();
    EXPECT_EQ(preview(), u"yes");
    EXPECT_EQ(w->cb_3->text(), u"关闭");
    w->cb_3->click();
    EXPECT_EQ(preview(), u"no");
    EXPECT_EQ(w->cb_3->text(), u"预览");
    EXPECT_EQ(column(*w->dw_1, "zjh"), before);
}

// The list's property decides: a list that left preview behind the button's back goes into
// preview on the next press although the caption reads "关闭".
TEST_P(QueryButtons, PreviewFollowsTheListNotTheCaption) {
    w->cb_3->click();
    w->dw_1->modify(QStringLiteral("DataWindow.Print.Preview=no"));
    w->cb_3->click();
    EXPECT_EQ(preview(), u"yes");
    EXPECT_EQ(w->cb_3->text(), u"关闭");
}

TEST_P(QueryButtons, PrintInPreviewPrintsTheSamePagesAndKeepsPreview) {
    w->cb_4->click();
    w->cb_3->click();
    w->cb_4->click();
    ASSERT_EQ(host.prints().size(), 2);
    EXPECT_EQ(printedSheets(0), printedSheets(1));
    EXPECT_TRUE(printedSheets(0).join(u' ').contains(u"星光电脑进库商品清单"));
    EXPECT_EQ(preview(), u"yes");
}

TEST_P(QueryButtons, EmptyListPrintsItsHeadings) {
    w->em_1->setText(QStringLiteral("2030/01/01"));
    w->cb_1->click();
    ASSERT_EQ(w->dw_1->rowCount(), 0);
    w->cb_4->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_TRUE(printedSheets(0).join(u' ').contains(u"单据号"));
}

TEST_P(QueryButtons, SetupOpensPrinterSetupOnly) {
    w->cb_2->click();
    EXPECT_EQ(host.printerSetups(), 1);
    EXPECT_TRUE(host.prints().isEmpty());
}

TEST_P(QueryButtons, ExitInPreviewClosesAndANewWindowStartsInGrid) {
    w->cb_3->click();
    w->cb_5->click();
    EXPECT_TRUE(w->isClosed());
    testsupport::deleteClosedWindows();
    w = openWindow<w_jkcx>();
    EXPECT_EQ(preview(), u"no");
    EXPECT_EQ(w->cb_3->text(), u"预览");
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryButtons, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

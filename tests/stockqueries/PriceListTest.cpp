#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/StaticText.h"
#include "stockqueries/w_bjd.h"

namespace {

class PriceList : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPart(QStringLiteral("1"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("英特尔"), QStringLiteral("i7"), QStringLiteral("2000.00"),
                QStringLiteral("1800.00"), 2);
        addPart(QStringLiteral("2"), QStringLiteral("内存"), QStringLiteral("内存"),
                QStringLiteral("金士顿"), QStringLiteral("8G"), QStringLiteral("200.00"),
                QStringLiteral("150.00"), -3);
        addPart(QStringLiteral("3"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("AMD"), QStringLiteral("R5"), QStringLiteral("900.00"),
                QStringLiteral("700.00"), 0);
        addPart(QStringLiteral("4"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("英特尔"), QStringLiteral("i5"), QStringLiteral("1200.00"),
                QStringLiteral("900.00"), 1);
        addPart(QStringLiteral("5"), QStringLiteral("附件"), QStringLiteral("O'Neil线"),
                QStringLiteral("绿联"), QStringLiteral("1m"), QStringLiteral("20.00"),
                QStringLiteral("8.00"), 5);
        w = openWindow<w_bjd>();
    }
    void choose(const QString& name) {
        const int index = w->ddlb_1->findItem(name);
        ASSERT_GT(index, 0) << name.toStdString();
        w->ddlb_1->selectItem(index);
        emit w->ddlb_1->selectionchanged(index);
    }

    w_bjd* w = nullptr;
};

TEST_P(PriceList, ListsEveryPartByBrandModelAndPriceWithoutCount) {
    EXPECT_EQ(text(*w->dw_1, "t_2"), u"星光电脑配件报价单");
    EXPECT_EQ(column(*w->dw_1, "pp"), (QStringList{"AMD", "绿联", "英特尔", "英特尔", "金士顿"}));
    EXPECT_EQ(column(*w->dw_1, "gg"), (QStringList{"R5", "1m", "i5", "i7", "8G"}));
    EXPECT_EQ(w->ddlb_1->text(), u"不过滤");
    EXPECT_EQ(w->ddlb_1->count(), 4);
    EXPECT_TRUE(w->st_2->text().isEmpty());
}

TEST_P(PriceList, PartNameFilterKeepsOrderAndCounts) {
    choose(QStringLiteral("CPU"));
    EXPECT_EQ(column(*w->dw_1, "gg"), (QStringList{"R5", "i5", "i7"}));
    EXPECT_EQ(w->st_2->text(), u"共3条数据");
    choose(QStringLiteral("不过滤"));
    EXPECT_EQ(w->dw_1->rowCount(), 5);
    EXPECT_EQ(w->st_2->text(), u"共5条数据");
}

TEST_P(PriceList, NameWithAQuoteFiltersLikeAnyOther) {
    choose(QStringLiteral("O'Neil线"));
    EXPECT_EQ(column(*w->dw_1, "xlh"), QStringList{"5"});
    EXPECT_EQ(w->st_2->text(), u"共1条数据");
}

// The print goes through the dialog and prints only what the filter leaves.
TEST_P(PriceList, PrintOpensTheDialogForTheFilteredList) {
    choose(QStringLiteral("内存"));
    w->cb_2->click();
    EXPECT_TRUE(host.prints().isEmpty());
    for (platform::Window* window : platform::Window::openWindows()) {
        if (window->className() == u"w_datawindow_print_dialog")
            window->findChild<platform::CommandButton*>(QStringLiteral("cb_ok"))->click();
    }
    ASSERT_EQ(host.prints().size(), 1);
    const QString sheet = printedSheets(0).join(u' ');
    EXPECT_TRUE(sheet.contains(asPrinted(QStringLiteral("金士顿"))));
    EXPECT_FALSE(sheet.contains(u"英特尔"));
    EXPECT_TRUE(sheet.contains(asPrinted(QStringLiteral("第 1页，共 1页"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, PriceList, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

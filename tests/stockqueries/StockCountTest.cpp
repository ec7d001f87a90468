#include "StockQueryTest.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "stockqueries/w_datawindow_print_dialog.h"
#include "stockqueries/w_new_kcpd.h"

namespace {

// Two categories stored out of order; 内存 has a part with negative stock, 显卡 only zero stock.
class StockCount : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPart(QStringLiteral("3"), QStringLiteral("内存"), QStringLiteral("内存"),
                QStringLiteral("金士顿"), QStringLiteral("16G"), QStringLiteral("400.00"),
                QStringLiteral("320.00"), 10);
        addPart(QStringLiteral("1"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("英特尔"), QStringLiteral("i7"), QStringLiteral("2000.00"),
                QStringLiteral("1800.00"), 2);
        addPart(QStringLiteral("4"), QStringLiteral("内存"), QStringLiteral("内存"),
                QStringLiteral("金士顿"), QStringLiteral("8G"), QStringLiteral("200.00"),
                QStringLiteral("150.50"), -1);
        addPart(QStringLiteral("2"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("AMD"), QStringLiteral("R5"), QStringLiteral("900.00"),
                QStringLiteral("700.00"), 0);
        addPart(QStringLiteral("5"), QStringLiteral("显卡"), QStringLiteral("显卡"),
                QStringLiteral("七彩虹"), QStringLiteral("4060"), QStringLiteral("2500.00"),
                QStringLiteral("2200.00"), 0);
        addPart(QStringLiteral("6"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("英特尔"), QStringLiteral("i5"), QStringLiteral("1200.00"),
                QStringLiteral("900.00"), 3);
        w = openWindow<w_new_kcpd>();
    }
    QString amount(int row, const char* compute) const {
        return w->dw_1->getItemDecimal(row, compute).toString();
    }
    int rowOf(const char* xlh) const {
        return w->dw_1->dataWindow().find(QStringLiteral("gg='") + QString::fromUtf8(xlh) + u'\'',
                                          1, w->dw_1->rowCount());
    }

    w_new_kcpd* w = nullptr;
};

TEST_P(StockCount, SortsByCategoryThenNameBrandModelAndPrice) {
    EXPECT_EQ(text(*w->dw_1, "t_1"), u"星光电脑库存盘底表");
    EXPECT_EQ(column(*w->dw_1, "lx"), (QStringList{"CPU", "CPU", "CPU", "内存", "内存", "显卡"}));
    EXPECT_EQ(column(*w->dw_1, "gg"), (QStringList{"R5", "i5", "i7", "16G", "8G", "4060"}));
}

// Amounts at both prices per line, per category and in all; negative stock lowers them.
TEST_P(StockCount, SubtotalsAndTotalsAtBothPrices) {
    const int memory = rowOf("8G");
    EXPECT_EQ(amount(memory, "compute_9"), u"-200.00");
    EXPECT_EQ(amount(memory, "compute_10"), u"-150.50");
    EXPECT_EQ(amount(memory, "compute_11"), u"3800.00");
    EXPECT_EQ(amount(memory, "compute_12"), u"3049.50");
    const int cpu = rowOf("i7");
    EXPECT_EQ(amount(cpu, "compute_11"), u"7600.00");
    EXPECT_EQ(amount(cpu, "compute_12"), u"6300.00");
    EXPECT_EQ(amount(1, "compute_5"), u"11400.00");
    EXPECT_EQ(amount(1, "compute_2"), u"9349.50");
}

TEST_P(StockCount, HidingZeroStockKeepsNegativeStockAndTheTotals) {
    w->cbx_1->click();
    EXPECT_EQ(w->dw_1->dataObject(), u"dw_kcpdb_0");
    EXPECT_EQ(text(*w->dw_1, "t_1"), u"星光电脑库存盘底表");
    EXPECT_EQ(column(*w->dw_1, "gg"), (QStringList{"i5", "i7", "16G", "8G"}));
    EXPECT_EQ(amount(1, "compute_5"), u"11400.00");
    EXPECT_EQ(amount(1, "compute_2"), u"9349.50");
    w->cbx_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 6);
}

TEST_P(StockCount, EmptyPartsTableGivesNoLine) {
    run(QStringLiteral("DELETE FROM pjb"));
    w->cbx_1->click();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// Swapping the list ends the preview but leaves the caption; the toggle follows the list.
TEST_P(StockCount, BoxEndsThePreviewButLeavesTheCaption) {
    w->cb_2->click();
    w->cbx_1->click();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), u"no");
    EXPECT_EQ(w->cb_2->text(), u"关闭");
    w->cb_2->click();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), u"yes");
    EXPECT_EQ(w->cb_2->text(), u"关闭");
    w->cb_2->click();
    EXPECT_EQ(w->cb_2->text(), u"预览");
}

TEST_P(StockCount, SheetShowsCategoriesSubtotalsDateAndPageLine) {
    w->cb_5->click();
    ASSERT_EQ(host.prints().size(), 1);
    const QString sheet = printedSheets(0).join(u'\n');
    for (const char* expected : {"星光电脑库存盘底表", "2024年05月17日", "售货金额", "进货金额",
                                 "小计：", "合计：", "11400.00", "9349.50", "第 1页，共 1页"})
        EXPECT_TRUE(sheet.contains(asPrinted(QString::fromUtf8(expected)))) << expected;
    EXPECT_LT(sheet.indexOf(u"CPU"), sheet.indexOf(u"内存"));
}

// The direct print takes the settings the print dialog left on the list.
TEST_P(StockCount, DirectPrintUsesWhatTheDialogLeft) {
    w->cbx_1->click();
    w->cb_3->click();
    w_datawindow_print_dialog* dialog = nullptr;
    for (platform::Window* window : platform::Window::openWindows()) {
        if (auto* found = qobject_cast<w_datawindow_print_dialog*>(window))
            dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    dialog->em_copies->setText(QStringLiteral("3"));
    dialog->cb_ok->click();
    w->cb_5->click();
    ASSERT_EQ(host.prints().size(), 2);
    EXPECT_EQ(host.prints()[1].copies, 3);
    EXPECT_FALSE(printedSheets(1).join(u' ').contains(u"4060"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StockCount, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

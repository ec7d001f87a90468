#include <gtest/gtest.h>

#include "TransferWindow.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/globals.h"
#include "support/window/Amount.h"
#include "support/window/Controls.h"
#include "transfers/TransferWindows.h"
#include "transfers/w_new_zjbj2.h"

using testsupport::amount;
using testsupport::entries;
using testsupport::moveOver;

namespace {

TEST_P(TransferWindow, MenuNameOpensTheTransferWindow) {
    registerTransferWindows();
    platform::Window* window = platform::WindowRegistry::create(QStringLiteral("w_new_zjbj2"));
    ASSERT_NE(dynamic_cast<w_new_zjbj2*>(window), nullptr);
    delete window;
}

TEST_P(TransferWindow, OpensWithTheTransferTitleAndTheCounterpartiesSorted) {
    writeIni("[other]\ndwbz=/shop/logo.jpg\n");
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("同行配件调拨"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080000"));
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_EQ(globals().dwmc, QStringLiteral("星光电脑"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("星光电脑配件调拨清单"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("p_1.Filename")), QStringLiteral("/shop/logo.jpg"));
    EXPECT_EQ(w->dw_2->dataObject(), QStringLiteral("dw_new_pj_temp_1"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("调拨配置"));
    EXPECT_EQ(
        w->st_6->text(),
        QStringLiteral("↑上面双击配件数据添加到配件清单    ↓下面双击配件数据从配件清单中删除"));

    EXPECT_EQ(entries(*w->ddlb_3), (QStringList{"Alpha科技", "Mid数码", "Zeta电脑城"}));
    QList<QVariantList> rows;
    ASSERT_EQ(globals().sqlca.select(QStringLiteral("SELECT gsmc FROM gys"), {}, rows), 0);
    EXPECT_EQ(w->ddlb_3->text(), rows.last().value(0).toString());
    EXPECT_TRUE(w->sle_2->isHidden());
    EXPECT_EQ(w->sle_2->text(), QString());
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司："));
    for (const char* absent : {"cbx_1", "cbx_2", "em_2", "st_9", "st_10"})
        EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;
}

// Tab runs from the tree through the fields and buttons under it, then the lists and the strip,
// and Shift+Tab back; with no line the lines list takes the focus itself.
TEST_P(TransferWindow, TabRunsInTheWindowsOrder) {
    openWindow();
    const QStringList forward = {"sle_1", "ddlb_3", "sle_4",  "sle_3",  "sle_5", "pb_1",
                                 "cb_8",  "em_1",   "cb_1",   "cb_6",   "cb_2",  "cb_3",
                                 "cb_5",  "dw_1",   "ddlb_2", "ddlb_1", "cb_7",  "dw_2"};
    w->tv_1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(testsupport::tabCycle(w, true), forward);
    EXPECT_EQ(testsupport::tabCycle(w, false), QStringList(forward.rbegin(), forward.rend()));
}

TEST_P(TransferWindow, WarrantyLayoutAndAPresetCompanyNameAreKept) {
    writeIni("[other]\nsmsz=1\n");
    globals().dwmc = QStringLiteral("已定公司");
    openWindow();
    EXPECT_EQ(w->dw_2->dataObject(), QStringLiteral("dw_new_pj_temp_1_z"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("已定公司配件调拨清单"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("p_1.Filename")), QString());
}

TEST_P(TransferWindow, WithoutPeerShopsTheCounterpartyIsEmptyAndCanBeTyped) {
    run(QStringLiteral("DELETE FROM gys"));
    openWindow();
    EXPECT_EQ(w->ddlb_3->count(), 0);
    EXPECT_EQ(w->ddlb_3->text(), QString());
    w->ddlb_3->setEditText(QStringLiteral("新同行"));
    w->cb_2->click();
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("新同行"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：新同行"));
    EXPECT_EQ(w->ddlb_3->count(), 0);
}

TEST_P(TransferWindow, AddedLinesArePricedAtTheTransferPrice) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    host.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30, 120)));
    addPart(2);
    addPart(3);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xlh")), QStringLiteral("100001"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("dj")), amount("1000.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("1000.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("in_price")), amount("900.00"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              QStringLiteral("2024/03/05 10:15:30 12"));
    // A part without a transfer price is handed over for nothing, whatever its sale price.
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("dj")), amount("0.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("je")), amount("0.00"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("1000.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)壹仟圆整"));
    EXPECT_EQ(w->d_cb, amount("2700.00"));
}

TEST_P(TransferWindow, ConfigurationLinesKeepTheirStoredPrices) {
    openWindow();
    w->cb_7->click();
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xlh")), QStringLiteral("100004"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("dj")), amount("95.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("190.00"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("210.00"));
    EXPECT_EQ(w->d_cb, amount("190.00"));
}

TEST_P(TransferWindow, RecalculationFillsTheSheetFromTheWindow) {
    writeIni("[other]\nsmsz=1\nfooter=地址：北京\nfooter1=一年保修\nfooter2=\n");
    openWindow();
    chooseCounterparty(QStringLiteral("Mid数码"));
    w->ddlb_3->setCurrentIndex(w->ddlb_3->findItem(QStringLiteral("Alpha科技")) - 1);
    w->sle_3->setText(QStringLiteral("010-1234"));
    w->cb_2->click();
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("Alpha科技"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：Alpha科技"));
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号：240101080000"));
    EXPECT_EQ(sheetText("t_13"), QStringLiteral("240101080000"));
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("电话：010-1234"));
    EXPECT_EQ(sheetText("t_9"), QStringLiteral("业务员：李四"));
    EXPECT_EQ(sheetText("t_10"), QStringLiteral("出纳员："));
    EXPECT_EQ(sheetText("t_11"), QStringLiteral("地址：北京"));
    EXPECT_EQ(sheetText("t_21"), QStringLiteral("一年保修"));
    EXPECT_EQ(sheetText("t_22"), QString());
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)零圆整"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("0.00"));
}

TEST_P(TransferWindow, NegativeTotalIsShownWithItsSign) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    editQuantity(1, QStringLiteral("-2"));
    w->cb_2->click();
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("-200.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)（负数）贰佰圆整"));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("-200.00"));
}

TEST_P(TransferWindow, EditedQuantityReachesTheDealAmountOnlyAtTheRecalculation) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    editQuantity(1, QStringLiteral("3"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("300.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)叁佰圆整"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w->d_cb, amount("90.00"));
    w->cb_2->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("300.00"));
    EXPECT_EQ(w->d_cb, amount("270.00"));
}

TEST_P(TransferWindow, BookingRefusesALineAmountTheRecalculationRefused) {
    openWindow();
    expectRefusedAmountNotBooked("dj", {"khb", "pjllb", "fyzb"});
}

TEST_P(TransferWindow, TypedDealAmountIsShownUntilTheNextRecalculation) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->em_1->setText(QStringLiteral("888"));
    w->cb_8->click();
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("888"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("成交金额大写(￥)捌佰捌拾捌圆整"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("888"));
    w->cb_2->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("100.00"));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("100.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)壹佰圆整"));
}

TEST_P(TransferWindow, ChosenCounterpartyLongerThanItsColumnIsOnlyWarnedAbout) {
    const QString fortyBytes = QStringLiteral("同").repeated(20);
    const QString fortyTwoBytes = QStringLiteral("行").repeated(21);
    run(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {fortyBytes});
    openWindow();
    // The column holds no longer name; a shop carried over from elsewhere may.
    w->ddlb_3->addItem(fortyTwoBytes);
    host.clearMessageBoxes();
    chooseCounterparty(fortyBytes);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：") + fortyBytes);
    EXPECT_EQ(w->sle_2->text(), fortyBytes);

    w->sle_4->setFocus();
    chooseCounterparty(fortyTwoBytes);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("姓名不能超过20个汉字！42"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::StopSign);
    EXPECT_EQ(w->ddlb_3->text(), fortyTwoBytes);
    EXPECT_EQ(w->sle_2->text(), fortyTwoBytes);
    EXPECT_TRUE(w->ddlb_3->hasFocus());
}

TEST_P(TransferWindow, PhoneAndAddressLongerThanTheirColumnsAreWarnedAbout) {
    openWindow();
    expectTooLongPhoneWarned();
    EXPECT_TRUE(w->sle_3->hasFocus());

    host.clearMessageBoxes();
    w->sle_4->setText(QStringLiteral("路").repeated(21));
    emit w->sle_4->modified();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("地址不能超过20个汉字！42"));
}

TEST_P(TransferWindow, RemovingALineAsksFirst) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(1);
    addPart(2);
    host.clearMessageBoxes();
    host.answer(1);
    doubleClick(w->dw_2, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("确实删除*AMD CPU*吗?"));
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1000.00"));
}

TEST_P(TransferWindow, PreviewTogglesAndPrintPrintsTheSheet) {
    openWindow();
    expectPreviewTogglesAndPrintPrints();
}

TEST_P(TransferWindow, SplitterBarMovesTheListsAndTheStripButNotThePictureHint) {
    openWindow();
    const int listBottom = w->dw_2->y() + w->dw_2->height();
    const int hint = w->st_8->y();
    moveOver(w->st_6, 300, Qt::NoButton);
    EXPECT_EQ(w->st_6->y(), 176);
    EXPECT_EQ(w->ddlb_2->y(), 176);
    // Twice: the second step starts from a bar already below the parts list.
    for (int y : {250, 300}) {
        moveOver(w->st_6, y, Qt::LeftButton);
        ASSERT_EQ(w->st_6->y(), y);
        EXPECT_EQ(w->ddlb_1->y(), y - 3);
        EXPECT_EQ(w->cb_7->y(), y - 2);
        EXPECT_EQ(w->ddlb_2->y(), y - 3);
        EXPECT_NEAR(w->st_7->y(), y - 2.5, 1);
        EXPECT_EQ(w->st_8->y(), hint);
        EXPECT_NEAR(w->dw_1->y() + w->dw_1->height(), y - 4.5, 1);
        EXPECT_NEAR(w->dw_2->y(), y + 27.5, 1);
        EXPECT_NEAR(w->dw_2->y() + w->dw_2->height(), listBottom, 1);
    }
    EXPECT_NEAR(listBottom, 624, 1);
}

TEST_P(TransferWindow, ExitClosesWithoutAsking) {
    openWindow();
    expectExitClosesWithoutAsking();
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

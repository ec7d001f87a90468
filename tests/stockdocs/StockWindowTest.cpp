#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "StockWindow.h"
#include "platform/display/Units.h"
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
#include "stockdocs/StockDocumentWindows.h"
#include "stockdocs/w_new_sprk.h"
#include "stockdocs/w_new_spth.h"
#include "support/window/Amount.h"
#include "support/window/Controls.h"

using platform::Decimal;
using testsupport::amount;
using testsupport::leave;
using testsupport::moveOver;

namespace {

class DeliveryWindow : public StockWindow {};
class ReturnWindow : public StockWindow {
  protected:
    // A delivery "RK100" of two lines from 华强电子 and 赛格数码, stored as the delivery
    // booking stores it.
    void storeDelivery() {
        const QString line = QStringLiteral(
            "INSERT INTO jkb (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, in_price, xlh) "
            "VALUES ('RK100', ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?, ?)");
        run(line, {"CPU", "英特尔", "i5-12400F", "1099.00", 2, "1700.00", "2024/02/01 10:00:01 00",
                   "华强电子", "850.00", "100001"});
        run(line, {"内存", "金士顿", "DDR4 16G", "399.00", 3, "900.00", "2024/02/01 10:00:02 00",
                   "赛格数码", "300.00", "100004"});
    }

    w_new_spth* ret() { return static_cast<w_new_spth*>(w); }
};

// Both documents open the same way, each with its own texts.
TEST_P(DeliveryWindow, BothDocumentsOpenEmptyWithTheirOwnTexts) {
    struct Case {
        const char* title;
        const char* printTitle;
        const char* hint;
        const char* cb_1;
        const char* cb_4;
    };
    const Case cases[] = {
        {"电脑配件入库", "星光电脑商品入库清单",
         "↑双击配件数据可添加到入库清单 ↓双击配件数据可从入库清单中删除", "入库存盘", "新入库单"},
        {"电脑配件退货", "星光电脑商品退货清单",
         "↑双击配件数据可添加到退货清单 ↓双击配件数据可从退货清单中删除", "退货存盘", "新退货单"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.cb_4 == cases[0].cb_4)
            openWindow<w_new_sprk>();
        else
            openWindow<w_new_spth>();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(sheetText("t_4"), QString::fromUtf8(c.printTitle));
        EXPECT_EQ(w->st_6->text(), QString::fromUtf8(c.hint));
        EXPECT_EQ(w->cb_1->text(), QString::fromUtf8(c.cb_1));
        EXPECT_EQ(w->cb_4->text(), QString::fromUtf8(c.cb_4));
        EXPECT_TRUE(w->cb_1->isEnabled());
        EXPECT_FALSE(w->cb_4->isEnabled());
        EXPECT_GT(w->tv_1->model()->rowCount(), 0);
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        ASSERT_EQ(w->ddlb_1->count(), 2);
        EXPECT_EQ(w->ddlb_1->text(), w->ddlb_1->itemText(1));
        EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/01/01"));
        EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
        EXPECT_EQ(w->focusWidget(), w->sle_1);
        // The layout's own texts until the first field event or recalculation.
        EXPECT_EQ(sheetText("t_6"), QStringLiteral("单据号:"));
        EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司："));
        EXPECT_EQ(sheetText("t_9"), QStringLiteral("操作员:"));
        EXPECT_EQ(sheetText("t_5"), QString());
        w->close();
    }
}

TEST_P(DeliveryWindow, ALineTakesTheSalePriceAndIsPricedAtThePurchasePrice) {
    openWindow<w_new_sprk>();
    chooseCategory(QStringLiteral("CPU"));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    addPart(2);
    addPart(2);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("i5-12400F"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("dj")), amount("1099.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("in_price")), amount("900.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("900.00"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gys")), QStringLiteral("英特尔代理"));
    EXPECT_NE(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              w->dw_2->getItemString(2, QStringLiteral("xgsj")));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)壹仟捌佰圆整"));

    edit(1, "sl", QStringLiteral("3"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("2700.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)叁仟陆佰圆整"));
    // A changed sale price moves no amount, but the texts take the fields as they now stand.
    w->sle_1->setText(QStringLiteral("RK7"));
    edit(2, "dj", QStringLiteral("1200.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("je")), amount("900.00"));
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("单据号：RK7"));
    EXPECT_EQ(sheetText("t_9"), QStringLiteral("操作员：李四"));
    EXPECT_EQ(sheetText("t_10"), QStringLiteral("出纳员："));
}

// By the keys alone: a category chosen in the tree, a part added by Enter on the parts list, and
// every control reached by Tab in the window's order (the header first: number, date, supplier)
// and back by Shift+Tab; the line is entered at the purchase price (column 17), then the
// quantity (6) and the sale price (5).
TEST_P(DeliveryWindow, KeysAloneChooseAddAndReachEveryControlInOrder) {
    openWindow<w_new_sprk>();
    w->tv_1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->tv_1, Qt::Key_Home);
    QTest::keyClick(w->tv_1, Qt::Key_Right);
    for (int down = 0; down < 2 && globals().p_pjmc != u"CPU"; ++down)
        QTest::keyClick(w->tv_1, Qt::Key_Down);
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    w->dw_1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->dw_1, Qt::Key_Down);
    QTest::keyClick(w->dw_1, Qt::Key_Return);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("i5-12400F"));

    const QStringList forward = {"sle_1",  "em_1",      "ddlb_1",   "sle_5",   "cb_1",
                                 "cb_6",   "cb_2",      "cb_3",     "cb_5",    "dw_1",
                                 "ddlb_2", "dw_2@1.17", "dw_2@1.6", "dw_2@1.5"};
    ASSERT_EQ(w->dw_2->setColumn(QStringLiteral("dj")), 1);
    w->tv_1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(testsupport::tabCycle(w, true), forward);
    ASSERT_EQ(w->dw_2->setColumn(QStringLiteral("in_price")), 1);
    EXPECT_EQ(testsupport::tabCycle(w, false), QStringList(forward.rbegin(), forward.rend()));
}

TEST_P(DeliveryWindow, HeaderFieldsReachThePrintedTexts) {
    openWindow<w_new_sprk>();
    leave(w->sle_1);
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("单据号："));
    w->sle_1->setText(QStringLiteral("RK001"));
    leave(w->sle_1);
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("单据号：RK001"));
    w->em_1->setText(QStringLiteral("2024/02/30"));
    leave(w->em_1);
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("购入时间：2024/02/30"));
    w->ddlb_1->setCurrentIndex(0);
    emit w->ddlb_1->activated(0);
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司：") + w->ddlb_1->itemText(0));
    // A typed supplier waits for the next recalculation.
    w->ddlb_1->setText(QStringLiteral("新供应商"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司：") + w->ddlb_1->itemText(0));
    w->cb_2->click();
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司：新供应商"));
}

TEST_P(DeliveryWindow, BookingRaisesStockAndHandsOverToTheNextDocument) {
    openWindow<w_new_sprk>();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("请输入单据号！"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM jkb")).toInt(), 0);

    w->sle_1->setText(QStringLiteral("RK001"));
    w->ddlb_1->setText(QStringLiteral("华强电子"));
    edit(1, "sl", QStringLiteral("4"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(host.messageBoxes()[1].icon, platform::Icon::Information);
    EXPECT_EQ(stock("100001").toInt(), 9);
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_2->rowCount(), 1);

    const QString capitals = sheetText("t_5");
    w->cb_4->click();
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->sle_1->text().isEmpty());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("单据号："));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司："));
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("购入时间："));
    EXPECT_EQ(sheetText("t_5"), capitals);
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("华强电子"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/01/01"));
}

TEST_P(DeliveryWindow, BookingRefusesALineAmountTheRecalculationRefused) {
    openWindow<w_new_sprk>();
    w->sle_1->setText(QStringLiteral("RK001"));
    expectRefusedAmountNotBooked("in_price", {"jkb", "pjllb"});
}

// Stock another terminal saved after the window read its stock list still counts.
TEST_P(DeliveryWindow, StockSavedElsewhereAfterOpeningIsNotOverwritten) {
    openWindow<w_new_sprk>();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    edit(1, "sl", QStringLiteral("4"));
    run(QStringLiteral("UPDATE pjb SET sl = sl - 2 WHERE xlh = '100001'"));
    w->sle_1->setText(QStringLiteral("RK001"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(stock("100001").toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb WHERE xlh = '100001'")).toInt(), 7);
}

TEST_P(DeliveryWindow, APartGoneFromStockStopsTheBookingAndKeepsTheDocument) {
    openWindow<w_new_sprk>();
    chooseCategory(QStringLiteral("CPU"));
    addPart(1);
    addPart(2);
    run(QStringLiteral("DELETE FROM pjb WHERE xlh = '100001'"));
    w->sle_1->setText(QStringLiteral("RK001"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("仓库中无英特尔CPU的产品，请到配件修改维护中增加。"));
    EXPECT_EQ(stock("100002").toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM pjllb")).toInt(), 0);
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_P(DeliveryWindow, PreviewTogglesAndSurvivesANewDocument) {
    openWindow<w_new_sprk>();
    w->cb_6->click();
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("关闭"));
    w->cb_4->setEnabled(true);
    w->cb_4->click();
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    w->cb_6->click();
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("no"));
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("预览"));
}

TEST_P(DeliveryWindow, PrintingSendsTheDocumentAsItStands) {
    openWindow<w_new_sprk>();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    addPart(3);
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

// Dragging the strip shares the height between the lists; the lines list keeps its bottom edge
// (to the pixel the unit rounding allows) and the brand filter rides along just above the strip.
TEST_P(DeliveryWindow, TheSplitterMovesTheListsAndTheBrandFilter) {
    openWindow<w_new_sprk>();
    const int bottom = w->dw_2->geometry().bottom();
    moveOver(w->st_6, platform::unitsToPixelsY(900), Qt::LeftButton);
    EXPECT_EQ(w->st_6->y(), platform::unitsToPixelsY(900));
    EXPECT_EQ(w->dw_1->height(), platform::unitsToPixelsY(900 - 70));
    EXPECT_EQ(w->dw_2->y(), platform::unitsToPixelsY(900 + 110));
    EXPECT_NEAR(w->dw_2->geometry().bottom(), bottom, 1);
    EXPECT_EQ(w->ddlb_2->y(), platform::unitsToPixelsY(900 - 8));
    EXPECT_EQ(w->st_7->y(), platform::unitsToPixelsY(900 - 6));
}

TEST_P(ReturnWindow, AWholeDeliveryIsCopiedAndBookedNegated) {
    storeDelivery();
    openWindow<w_new_spth>();
    w->ddlb_1->setText(QStringLiteral("原供应商"));
    ret()->sle_2->setText(QStringLiteral(" RK100 "));
    ret()->cb_7->click();
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("zjh")), QStringLiteral("RK100"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              QStringLiteral("2024/02/01 10:00:01 00"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("xm")), QStringLiteral("原供应商"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("sl")), Decimal(2));
    // The recalculation prices the copied lines anew at their purchase price.
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("1700.00"));
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("赛格数码"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("购入公司：赛格数码"));
    EXPECT_FALSE(w->ddlb_1->isEnabled());
    EXPECT_FALSE(w->dw_1->isEnabled());
    EXPECT_TRUE(ret()->cb_7->isEnabled());

    w->sle_1->setText(QStringLiteral("TH001"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(stock("100001").toInt(), 3);
    EXPECT_EQ(stock("100004").toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(sl) FROM jkb WHERE zjh = 'TH001'")).toInt(), -5);
    EXPECT_EQ(value(QStringLiteral("SELECT gys FROM pjb WHERE xlh = '100001'")).toString(),
              QStringLiteral("赛格数码"));

    w->cb_4->click();
    EXPECT_TRUE(w->ddlb_1->isEnabled());
    EXPECT_TRUE(w->dw_1->isEnabled());
    EXPECT_EQ(ret()->dw_6.rowCount(), 0);
    EXPECT_EQ(ret()->sle_2->text(), QStringLiteral(" RK100 "));
}

// Copied twice, the lines repeat their line times: the save fails as a whole, says which writes
// failed, and leaves the document to be corrected.
TEST_P(ReturnWindow, ADeliveryCopiedTwiceFailsToSaveAndStoresNothing) {
    storeDelivery();
    openWindow<w_new_spth>();
    ret()->sle_2->setText(QStringLiteral("RK100"));
    ret()->cb_7->click();
    ret()->cb_7->click();
    ASSERT_EQ(w->dw_2->rowCount(), 4);
    w->sle_1->setText(QStringLiteral("TH001"));
    w->cb_1->click();
    const auto& boxes = host.messageBoxes();
    ASSERT_GE(boxes.size(), 2);
    EXPECT_TRUE(
        boxes[boxes.size() - 2].text.startsWith(QStringLiteral("数据保存出错,请与管理员联系!")));
    EXPECT_EQ(boxes.last().title, QStringLiteral("d"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("-11-1"));
    EXPECT_EQ(stock("100001").toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM jkb")).toInt(), 2);
    EXPECT_TRUE(w->cb_1->isEnabled());

    host.answer(1);
    doubleClick(w->dw_2, 4);
    host.answer(1);
    doubleClick(w->dw_2, 3);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    host.clearMessageBoxes();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(stock("100001").toInt(), 3);
}

TEST_P(ReturnWindow, TheTwoWaysOfFillingAReturnExcludeEachOther) {
    openWindow<w_new_spth>();
    ret()->sle_2->setText(QStringLiteral("无此单"));
    ret()->cb_7->click();
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->ddlb_1->text().isEmpty());
    EXPECT_FALSE(w->dw_1->isEnabled());
    EXPECT_FALSE(w->ddlb_1->isEnabled());

    openWindow<w_new_spth>();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_FALSE(ret()->cb_7->isEnabled());
    doubleClick(w->dw_1, testsupport::belowLastRow);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
}

// The frame's menu items "商品入库" and "商品退货" open these names.
TEST(StockDocumentWindows, AreKnownByTheNamesTheMenuOpens) {
    registerStockDocumentWindows();
    std::unique_ptr<platform::Window> delivery(
        platform::WindowRegistry::create(QStringLiteral("w_new_sprk")));
    std::unique_ptr<platform::Window> supplierReturn(
        platform::WindowRegistry::create(QStringLiteral("w_new_spth")));
    EXPECT_NE(dynamic_cast<w_new_sprk*>(delivery.get()), nullptr);
    EXPECT_NE(dynamic_cast<w_new_spth*>(supplierReturn.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeliveryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ReturnWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include <QApplication>

#include <gtest/gtest.h>

#include "ConfigurationEditor.h"
#include "configurations/w_new_tjpz.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "support/window/Amount.h"
#include "support/window/Controls.h"
#include "windowparts/SplitterDrag.h"

using testsupport::amount;
using testsupport::entries;

namespace {

TEST_P(ConfigurationEditor, OpensOnTheLastListedConfigurationUnderAFreshNumber) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("电脑配件推荐配置"));
    EXPECT_EQ(entries(*w->ddlb_1), QStringList{QStringLiteral("办公配置")});
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("办公配置"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080000"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("推荐配件清单"));
    EXPECT_EQ(w->st_3->text(),
              QStringLiteral("↑双击配件数据可添加到配件清单 ↓双击配件数据可从配件清单中删除"));
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("pjmc")), QStringLiteral("CPU"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("pjmc")), QStringLiteral("内存"));
}

TEST_P(ConfigurationEditor, OpensEmptyWithoutStoredConfigurations) {
    run(QStringLiteral("DELETE FROM tjpz"));
    openWindow();
    EXPECT_EQ(w->ddlb_1->count(), 0);
    EXPECT_EQ(w->ddlb_1->text(), QString());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("推荐配件清单"));
}

// Tab runs from the tree through the name fields and the buttons row by row, then the lists,
// and Shift+Tab back; with no line the lines list takes the focus itself.
TEST_P(ConfigurationEditor, TabRunsInTheWindowsOrder) {
    run(QStringLiteral("DELETE FROM tjpz"));
    openWindow();
    const QStringList forward = {"sle_1", "ddlb_1", "cb_4", "cb_7", "cb_6",   "cb_3",
                                 "cb_2",  "cb_1",   "cb_5", "dw_1", "ddlb_2", "dw_2"};
    w->tv_1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(testsupport::tabCycle(w, true), forward);
    EXPECT_EQ(testsupport::tabCycle(w, false), QStringList(forward.rbegin(), forward.rend()));
}

TEST_P(ConfigurationEditor, ChoosingAConfigurationShowsItsLinesAndTitleButKeepsTheNumber) {
    run(QStringLiteral(
        "INSERT INTO tjpz (zjh, pjmc, pp, dj, sl, je, xgsj, xm) VALUES "
        "('231202100000', '显卡', '七彩虹', 1999, 1, 1999, '2023/12/02 10:00:00 00', "
        "'游戏配置')"));
    openWindow();
    host.advanceClock(60000);
    chooseConfiguration(QStringLiteral("办公配置"));
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("办公配置推荐配件清单"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080000"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("推荐名称"));
}

TEST_P(ConfigurationEditor, AddedLinesCarryThePartAndOnlySaveGivesThemNumberAndName) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    addPart(2);
    addPart(2);
    ASSERT_EQ(w->dw_2->rowCount(), 4);
    for (int line : {3, 4}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(w->dw_2->getItemString(line, QStringLiteral("xlh")), QStringLiteral("100001"));
        EXPECT_EQ(w->dw_2->getItemString(line, QStringLiteral("pp")), QStringLiteral("英特尔"));
        EXPECT_EQ(w->dw_2->getItemString(line, QStringLiteral("gg")), QStringLiteral("i5-12400F"));
        EXPECT_EQ(w->dw_2->getItemDecimal(line, QStringLiteral("dj")), amount("1099.00"));
        EXPECT_EQ(w->dw_2->getItemDecimal(line, QStringLiteral("sl")), amount("1"));
        EXPECT_EQ(w->dw_2->getItemDecimal(line, QStringLiteral("je")), amount("1099.00"));
        EXPECT_EQ(w->dw_2->getItemDecimal(line, QStringLiteral("in_price")), amount("900.00"));
        EXPECT_EQ(w->dw_2->getItemString(line, QStringLiteral("gys")),
                  QStringLiteral("英特尔代理"));
        EXPECT_TRUE(w->dw_2->getItem(line, QStringLiteral("zjh")).isNull());
        EXPECT_TRUE(w->dw_2->getItem(line, QStringLiteral("xm")).isNull());
    }
    EXPECT_NE(w->dw_2->getItemString(3, QStringLiteral("xgsj")),
              w->dw_2->getItemString(4, QStringLiteral("xgsj")));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)肆仟零捌圆整"));
}

TEST_P(ConfigurationEditor, ADoubleClickBesideThePartsAddsNothingButRecalculates) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    w->dw_2->setItem(1, QStringLiteral("sl"), 3);
    doubleClick(w->dw_1, testsupport::belowLastRow);
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("3150.00"));
}

TEST_P(ConfigurationEditor, SavingANewConfigurationStoresItsLinesOnceHoweverOftenItIsSaved) {
    openWindow();
    w->cb_4->click();
    EXPECT_EQ(w->st_2->text(), QStringLiteral("新推荐名"));
    EXPECT_EQ(w->ddlb_1->count(), 0);
    typeName(QStringLiteral("家用配置"));
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->cb_1->click();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("231201090000 办公配置 CPU 1 1050.00"),
                                          QStringLiteral("231201090000 办公配置 内存 2 760.00"),
                                          QStringLiteral("240101080000 家用配置 内存 1 399.00")}));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("推荐名称"));
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("家用配置"));
    EXPECT_EQ(entries(*w->ddlb_1).size(), 2);
}

TEST_P(ConfigurationEditor, SavingAChosenConfigurationUnderANewNameLeavesNoLineBehind) {
    openWindow();
    w->dw_2->deleteRow(1);
    typeName(QStringLiteral("  新办公配置 "));
    w->cb_1->click();
    EXPECT_EQ(storedLines(), QStringList{QStringLiteral("240101080000 新办公配置 内存 2 760.00")});
    EXPECT_EQ(entries(*w->ddlb_1), QStringList{QStringLiteral("新办公配置")});
}

TEST_P(ConfigurationEditor, SavingAfterRemovingEveryLineDeletesTheConfiguration) {
    openWindow();
    host.answer(1);
    doubleClick(w->dw_2, 1);
    host.answer(1);
    doubleClick(w->dw_2, 1);
    ASSERT_EQ(w->dw_2->rowCount(), 0);
    w->cb_1->click();
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_EQ(w->ddlb_1->text(), QString());
    EXPECT_EQ(w->ddlb_1->count(), 0);
}

// The name does not fit tjpz.xm (16 GBK bytes): the database refuses the save, and the
// DataWindow shows its error before the window does.
TEST_P(ConfigurationEditor, AFailedSaveStoresNothingAndARetryStoresEachLineOnce) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    typeName(QStringLiteral("一二三四五六七八九"));
    w->cb_1->click();
    ASSERT_FALSE(host.messageBoxes().isEmpty());
    const testsupport::MessageBoxCall& failure = host.messageBoxes().last();
    EXPECT_EQ(failure.title, QStringLiteral("错误"));
    EXPECT_EQ(failure.text, QStringLiteral("数据保存出错,请与管理员联系!"));
    EXPECT_EQ(failure.icon, platform::Icon::StopSign);
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("231201090000 办公配置 CPU 1 1050.00"),
                                          QStringLiteral("231201090000 办公配置 内存 2 760.00")}));
    EXPECT_EQ(w->dw_2->rowCount(), 3);
    EXPECT_FALSE(globals().sqlca.inTransaction());

    typeName(QStringLiteral("办公配置"));
    w->cb_1->click();
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("240101080000 办公配置 CPU 1 1050.00"),
                                          QStringLiteral("240101080000 办公配置 内存 2 760.00"),
                                          QStringLiteral("240101080000 办公配置 内存 1 399.00")}));
}

TEST_P(ConfigurationEditor, RemovingALineAsksByBrandAndNameAndKeepsItWhenDeclined) {
    openWindow();
    host.answer(2);
    doubleClick(w->dw_2, 2, "sl");
    ASSERT_EQ(host.messageBoxes().size(), 1);
    const testsupport::MessageBoxCall& question = host.messageBoxes()[0];
    EXPECT_EQ(question.title, QStringLiteral("删除！"));
    EXPECT_EQ(question.text, QStringLiteral("确实删除*金士顿 内存*吗?"));
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)壹仟捌佰壹拾圆整"));
    host.answer(1);
    doubleClick(w->dw_2, 2);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)壹仟零伍拾圆整"));
    EXPECT_EQ(storedLines().size(), 2);
}

TEST_P(ConfigurationEditor, RecalculationCountsAnEditedQuantityAndAMissingPriceEmptiesTheTotal) {
    openWindow();
    w->dw_2->setRow(2);
    w->dw_2->setColumn(QStringLiteral("sl"));
    w->dw_2->setText(QStringLiteral("3"));
    w->cb_2->click();
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("je")), amount("1140.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)贰仟壹佰玖拾圆整"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("compute_1")), amount("2190.00"));

    w->dw_2->setItem(1, QStringLiteral("dj"), QVariant());
    w->cb_2->click();
    EXPECT_TRUE(w->dw_2->getItem(1, QStringLiteral("je")).isNull());
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("je")), amount("1140.00"));
    EXPECT_EQ(sheetText("t_5"), QString());

    w->cb_4->click();
    w->cb_2->click();
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)零圆整"));
}

// An amount or total no amount column holds is named in a message; the lines and the sheet keep
// what the last recalculation gave them.
TEST_P(ConfigurationEditor, RecalculationRefusesAnAmountNoColumnHolds) {
    struct Case {
        const char* name;
        int row;
        const char* dj;
        const char* sl;
        QString message;
    };
    const Case cases[] = {
        {"line", 2, "99999999", "999999999",
         QStringLiteral("第2行的金额 99999999 × 999999999 超出可记录的范围，请改正单价或数量！")},
        {"total", 2, "9999999999999.99", "1",
         QStringLiteral("合计金额超出可记录的范围（加上第2行的金额 9999999999999.99 时），"
                        "请改正单价或数量！")},
    };
    openWindow();
    w->cb_2->click();
    const QString capitals = sheetText("t_5");
    const QVariant je = w->dw_2->getItem(2, QStringLiteral("je"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessageBoxes();
        w->dw_2->setItem(c.row, QStringLiteral("dj"), amount(c.dj).toVariant());
        w->dw_2->setItem(c.row, QStringLiteral("sl"), QString::fromLatin1(c.sl).toLongLong());
        w->cb_2->click();

        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].text, c.message);
        EXPECT_EQ(w->dw_2->getItem(2, QStringLiteral("je")), je);
        EXPECT_EQ(sheetText("t_5"), capitals);
    }
}

TEST_P(ConfigurationEditor, NewConfigurationDropsTheLinesAndTakesANewNumber) {
    openWindow();
    chooseConfiguration(QStringLiteral("办公配置"));
    host.advanceClock(61000);
    w->cb_4->click();
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080101"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("推荐配件清单"));
    EXPECT_EQ(storedLines().size(), 2);
}

TEST_P(ConfigurationEditor, DeclinedDeletionKeepsTheConfiguration) {
    openWindow();
    host.answer(2);
    w->cb_7->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("删除！"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("确实删除*办公配置*配置吗?"));
    EXPECT_EQ(host.messageBoxes()[0].defaultButton, 2);
    EXPECT_EQ(storedLines().size(), 2);
}

// A name holding a quote is bound, not spliced into the statement.
TEST_P(ConfigurationEditor, ConfirmedDeletionIsCommittedAndShowsTheRemainingConfiguration) {
    run(
        QStringLiteral("INSERT INTO tjpz (zjh, pjmc, dj, sl, je, xgsj, xm) VALUES "
                       "('231203000000', '机箱', 99, 1, 99, '2023/12/03 00:00:00 00', "
                       "'O''Neil 配置')"));
    openWindow();
    chooseConfiguration(QStringLiteral("O'Neil 配置"));
    host.answer(1);
    w->cb_7->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("删除O'Neil 配置配置成功！"));
    EXPECT_FALSE(globals().sqlca.inTransaction());
    globals().sqlca.rollback();
    EXPECT_EQ(storedLines().size(), 2);
    EXPECT_EQ(entries(*w->ddlb_1), QStringList{QStringLiteral("办公配置")});
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("O'Neil 配置推荐配件清单"));
}

TEST_P(ConfigurationEditor, DeletingANameWithoutLinesReportsFailureAndChangesNothing) {
    openWindow();
    typeName(QStringLiteral("没有的配置"));
    host.answer(1);
    w->cb_7->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("删除没有的配置配置不成功！"));
    EXPECT_EQ(w->ddlb_1->count(), 1);
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_P(ConfigurationEditor, PreviewTogglesWithItsCaption) {
    openWindow();
    w->cb_6->click();
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("关闭"));
    w->cb_6->click();
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("no"));
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("预览"));
}

TEST_P(ConfigurationEditor, TheBarCarriesTheBrandFilterAndItsLabelAtTheirOwnOffsets) {
    openWindow();
    auto* drag = w->findChild<SplitterDrag*>();
    ASSERT_NE(drag, nullptr);
    drag->step(900, false);
    EXPECT_EQ(drag->placeOf(w->st_3), QRect(1961, 724, 1902, 68));
    drag->step(900, true);
    EXPECT_EQ(drag->placeOf(w->st_3).y(), 900);
    EXPECT_EQ(drag->placeOf(w->dw_1), QRect(1042, 44, 3433, 830));
    EXPECT_EQ(drag->placeOf(w->dw_2), QRect(1038, 1010, 3442, 1518));
    EXPECT_EQ(drag->placeOf(w->ddlb_2).y(), 892);
    EXPECT_EQ(drag->placeOf(w->st_4).y(), 894);
    drag->step(800, true);
    const QRect lines = drag->placeOf(w->dw_2);
    EXPECT_EQ(lines.y() + lines.height(), 2528);
}

TEST_P(ConfigurationEditor, ExitClosesWithoutAskingAndDropsUnsavedLines) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->cb_5->click();
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(storedLines().size(), 2);
}

TEST_P(ConfigurationEditor, ANewCategoryDropsTheBrandFilterAndListsOnlyItsBrands) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    EXPECT_EQ(entries(*w->ddlb_2).size(), 2);
    w->ddlb_2->setText(QStringLiteral("AMD"));
    emit w->ddlb_2->activated(w->ddlb_2->findItem(QStringLiteral("AMD")) - 1);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    chooseCategory(QStringLiteral("内存"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("pp")), QStringLiteral("金士顿"));
    EXPECT_EQ(entries(*w->ddlb_2), QStringList{QStringLiteral("金士顿")});
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_P(ConfigurationEditor, PrintsTheSheetOfTheShownLines) {
    openWindow();
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigurationEditor, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

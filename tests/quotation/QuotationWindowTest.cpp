#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "QuotationWindow.h"
#include "documents/w_pict.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "quotation/w_new_zjbj.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"
#include "support/window/Amount.h"
#include "support/window/Controls.h"

using platform::Decimal;
using testsupport::amount;
using testsupport::entries;
using testsupport::leave;
using testsupport::moveOver;

namespace {

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST_P(QuotationWindow, OpensWithANewNumberTheSalesmanAndTheSheetsTitle) {
    writeIni("[other]\nsl=6.5\ndwbz=/shop/logo.jpg\n");
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("电脑配件报价"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080000"));
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_EQ(globals().r_slv, 6.5f);
    EXPECT_EQ(globals().dwmc, QStringLiteral("星光电脑"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("星光电脑配件清单"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("p_1.Filename")), QStringLiteral("/shop/logo.jpg"));
    EXPECT_EQ(w->dw_2->dataObject(), QStringLiteral("dw_new_pj_temp_1"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->em_2->isHidden());
    EXPECT_EQ(w->ddlb_1->text(), QStringLiteral("办公配置"));
    EXPECT_EQ(
        w->st_6->text(),
        QStringLiteral("↑上面双击配件数据添加到配件清单    ↓下面双击配件数据从配件清单中删除"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST_P(QuotationWindow, WarrantyLayoutAndTaxRateFollowTheSettings) {
    writeIni("[other]\nsmsz=1\nsl=abc\n");
    globals().dwmc = QStringLiteral("已定公司");
    openWindow();
    EXPECT_EQ(w->dw_2->dataObject(), QStringLiteral("dw_new_pj_temp_1_z"));
    EXPECT_EQ(globals().r_slv, 0.0f);
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("已定公司配件清单"));
}

TEST_P(QuotationWindow, CategoryListsItsPartsAndBrandsAndTheBrandFilterNarrowsThem) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("gg")), QStringLiteral("R5 5600"));
    EXPECT_EQ(globals().p_pjmc, QStringLiteral("CPU"));
    EXPECT_EQ(sorted(entries(*w->ddlb_2)), (QStringList{"AMD", "英特尔"}));

    const int intel = w->ddlb_2->findItem(QStringLiteral("英特尔")) - 1;
    w->ddlb_2->setCurrentIndex(intel);
    emit w->ddlb_2->activated(intel);
    EXPECT_EQ(w->dw_1->rowCount(), 2);

    chooseCategory(QStringLiteral("内存"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(entries(*w->ddlb_2), QStringList{"金士顿"});
    chooseCategory(QStringLiteral("CPU"));
    EXPECT_EQ(w->dw_1->rowCount(), 3);
}

// An expanded branch never refills: the parts list keeps the rows it has, shown again without
// the brand filter, and the brand filter keeps its entries and the brand chosen.
TEST_P(QuotationWindow, ExpandedBranchKeepsTheListedPartsUnfiltered) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    const int amd = w->ddlb_2->findItem(QStringLiteral("AMD")) - 1;
    w->ddlb_2->setCurrentIndex(amd);
    emit w->ddlb_2->activated(amd);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    const int root = w->tv_1->findItem(platform::TreeNavigation::RootTreeItem, 0);
    platform::TreeViewItem item;
    ASSERT_EQ(w->tv_1->getItem(root, item), 1);
    ASSERT_TRUE(item.expanded && item.children);

    w->tv_1->setFocus();
    QTest::keyClick(w->tv_1, Qt::Key_Home);
    ASSERT_EQ(w->tv_1->findItem(platform::TreeNavigation::CurrentTreeItem, 0), root);

    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->ddlb_2->text(), QStringLiteral("AMD"));
    EXPECT_EQ(sorted(entries(*w->ddlb_2)), (QStringList{"AMD", "英特尔"}));
    EXPECT_EQ(globals().p_pjmc, QStringLiteral("CPU"));
}

// The brand the filter shows after a category is chosen does not filter; choosing it does, by
// the pointer or by the keys, as choosing any other brand does.
TEST_P(QuotationWindow, ChoosingTheShownBrandFiltersThePartsList) {
    const auto byPointer = [](QComboBox* list) {
        QTest::mouseClick(list, Qt::LeftButton);
        // A release so soon after the press that opened the list would belong to that press.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* popup = list->view();
        const QRect item = popup->visualRect(popup->model()->index(list->currentIndex(), 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
    };
    const auto byKeys = [](QComboBox* list) {
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(list->view(), Qt::Key_Return);
    };
    struct Case {
        const char* way;
        std::function<void(QComboBox*)> choose;
    };
    for (const Case& c : {Case{"pointer", byPointer}, Case{"keys", byKeys}}) {
        SCOPED_TRACE(c.way);
        openWindow();
        chooseCategory(QStringLiteral("CPU"));
        ASSERT_EQ(w->dw_1->rowCount(), 3);
        const QString shown = w->ddlb_2->text();
        ASSERT_FALSE(shown.isEmpty());
        w->ddlb_2->setFocus();

        c.choose(w->ddlb_2);

        EXPECT_FALSE(w->ddlb_2->view()->isVisible());
        EXPECT_EQ(w->ddlb_2->text(), shown);
        EXPECT_EQ(w->dw_1->rowCount(), shown == u"AMD" ? 1 : 2);
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            EXPECT_EQ(w->dw_1->getItemString(row, QStringLiteral("pp")), shown);
        w->close();
        testsupport::deleteClosedWindows();
    }
}

TEST_P(QuotationWindow, DoubleClickAddsTheClickedPartWithTheTimeOfItsClick) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    host.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30, 120)));
    addPart(2);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xlh")), QStringLiteral("100001"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("pp")), QStringLiteral("英特尔"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("i5-12400F"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("dj")), amount("1099.00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("sl")), amount("1"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              QStringLiteral("2024/03/05 10:15:30 12"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gys")), QStringLiteral("英特尔代理"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("in_price")), amount("900.00"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1099.00"));
    EXPECT_EQ(w->d_cb, amount("900.00"));

    host.advanceClock(500);
    addPart(2);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("xgsj")),
              QStringLiteral("2024/03/05 10:15:31 62"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2198.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)贰仟壹佰玖拾捌圆整"));
}

TEST_P(QuotationWindow, PartWithNegativeStockCanBeAdded) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(1);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("R5 5600"));
}

TEST_P(QuotationWindow, DoubleClickOutsideThePartsAddsNothingButRecalculates) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    click(w->dw_1, 2);
    chooseCategory(QStringLiteral("内存"));
    doubleClick(w->dw_1, 0);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号：240101080000"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("0.00"));
}

TEST_P(QuotationWindow, RemovingALineAsksAndTheDeclineKeepsIt) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    addPart(3);
    host.clearMessageBoxes();
    host.answer(2);
    doubleClick(w->dw_2, 1, "sl");
    ASSERT_EQ(host.messageBoxes().size(), 1);
    const testsupport::MessageBoxCall& question = host.messageBoxes()[0];
    EXPECT_EQ(question.title, QStringLiteral("删除！"));
    EXPECT_EQ(question.text, QStringLiteral("确实删除*英特尔 CPU*吗?"));
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(w->dw_2->rowCount(), 2);

    host.answer(1);
    doubleClick(w->dw_2, 1);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("i7-12700"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2099.00"));
}

TEST_P(QuotationWindow, EditingAQuantityRecomputesTheLinesButNotTheDealAmount) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    w->dw_2->setRow(1);
    w->dw_2->setColumn(QStringLiteral("sl"));
    w->dw_2->setText(QStringLiteral("3"));
    ASSERT_EQ(w->dw_2->acceptText(), 1);
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("je")), amount("3297.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)叁仟贰佰玖拾柒圆整"));
    EXPECT_EQ(sheetText("t_10"), QStringLiteral("出纳员："));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1099.00"));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("1099.00"));
}

TEST_P(QuotationWindow, LoadingAConfigurationReplacesTheLinesWithItsStoredOnes) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(3);
    for (int press = 0; press < 2; ++press)
        w->cb_7->click();
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              QStringLiteral("2023/12/01 09:00:01 00"));
    EXPECT_EQ(w->dw_2->getItemDecimal(1, QStringLiteral("dj")), amount("1050.00"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("xlh")), QStringLiteral("100004"));
    EXPECT_EQ(w->dw_2->getItemDecimal(2, QStringLiteral("je")), amount("760.00"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1810.00"));
    EXPECT_EQ(w->d_cb, amount("1480.00"));
}

TEST_P(QuotationWindow, BookingWritesTheSaleAndNewCustomerStartsTheNext) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    addPart(3);
    w->sle_2->setText(QStringLiteral("张三"));
    w->sle_3->setText(QStringLiteral("13800000000"));
    w->sle_4->setText(QStringLiteral("北京"));
    w->cbx_1->click();
    host.clearMessageBoxes();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE zjh = '240101080000'")).toInt(),
              2);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = '100001'")).toInt(), 4);
    EXPECT_EQ(Decimal::fromVariant(value(QStringLiteral("SELECT cje FROM fyzb"))),
              amount("3402.13"));
    EXPECT_EQ(Decimal::fromVariant(value(QStringLiteral("SELECT cbe FROM fyzb"))),
              amount("2700.00"));
    EXPECT_EQ(value(QStringLiteral("SELECT xm FROM fyzb")).toString(), QStringLiteral("张三"));

    host.setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 1)));
    w->cb_4->click();
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080100"));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral(""));
    EXPECT_EQ(w->em_1->text(), QStringLiteral(""));
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_FALSE(w->cbx_1->isChecked());
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额："));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名："));
    EXPECT_EQ(w->dw_2->rowCount(), 0);
}

TEST_P(QuotationWindow, BookingRefusesALineAmountTheRecalculationRefused) {
    openWindow();
    expectRefusedAmountNotBooked("dj", {"khb", "pjllb", "fyzb"});
}

// Another terminal's save holds SQLite's write lock while the quotation is booked: the window
// keeps turning its event loop (a timer ticks), the host shows the wait, and the booking goes on
// once the lock is released, or fails at the bound saying that another terminal held the data.
class QuotationLockWait : public QuotationWindow {
  protected:
    void SetUp() override {
        QuotationWindow::SetUp();
        if (globals().sqlca.DBMS != u"SQLite")
            GTEST_SKIP() << "the lock of a SQLite file";
        openWindow();
        chooseCategory(QStringLiteral("CPU"));
        addPart(2);
        other.DBMS = globals().sqlca.DBMS;
        other.Database = globals().sqlca.Database;
        ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
        ASSERT_GE(other.execute(QStringLiteral("UPDATE xxb SET xx = xx WHERE bm = ?"), {"3003"}), 0)
            << other.SQLErrText.toStdString();
        ticker.callOnTimeout([this] { ++ticks; });
        ticker.start(50);
        host.clearMessageBoxes();
    }
    int booked() {
        return value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE zjh = '240101080000'")).toInt();
    }

    platform::Transaction other;
    QTimer ticker;
    int ticks = 0;
};

TEST_P(QuotationLockWait, BookingWaitsWithoutFreezingAndGoesOnOnceTheLockIsFree) {
    QTimer::singleShot(1300, [this] { EXPECT_EQ(other.commit(), 0); });
    w->cb_1->click();
    EXPECT_GT(ticks, 10) << "the event loop turned during the wait";
    EXPECT_GE(host.longestDatabaseWait(), 1000);
    EXPECT_EQ(host.databaseWaitEnds(), 1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(booked(), 1);
}

TEST_P(QuotationLockWait, LockHeldBeyondTheBoundFailsSayingAnotherTerminalHeldTheData) {
    globals().sqlca.setLockWaitLimit(std::chrono::milliseconds(800));
    w->cb_1->click();
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(host.databaseWaitEnds(), 1) << "the booking waits once";
    EXPECT_TRUE(w->cb_1->isEnabled());
    // The other terminal stands in this process: while it holds its locks, boxes wait.
    EXPECT_EQ(other.rollback(), 0);
    // One box for the press: the save's message, then why.
    const QList<testsupport::MessageBoxCall>& boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    const QString& text = boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("数据保存出错,请与管理员联系!")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("另一台终端正在使用本店的数据")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("locked")));
    EXPECT_EQ(booked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotationLockWait, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

TEST_P(QuotationWindow, EmptyQuotationIsRefused) {
    openWindow();
    host.clearMessageBoxes();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM fyzb")).toInt(), 0);
}

TEST_P(QuotationWindow, TaxBoxGrossesUpAndUntickingRecalculates) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->cbx_1->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("424.47"));
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额（含税）："));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("424.47"));
    w->cbx_1->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("399.00"));
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额："));
}

TEST_P(QuotationWindow, TypedDealAmountReachesTheSheet) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->em_1->setText(QStringLiteral("350.00"));
    w->cb_8->click();
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("350.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)叁佰伍拾圆整"));
}

TEST_P(QuotationWindow, PrepaymentBoxShowsItsFieldAndKeepsTheAmount) {
    openWindow();
    w->cbx_2->click();
    EXPECT_FALSE(w->em_2->isHidden());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款"));
    w->em_2->setText(QStringLiteral("300.00"));
    w->cbx_2->click();
    EXPECT_TRUE(w->em_2->isHidden());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款(不选为全额支付)"));
    w->cbx_2->click();
    EXPECT_EQ(w->em_2->text(), QStringLiteral("300.00"));
}

TEST_P(QuotationWindow, CustomerFieldsWarnAboutTextsLongerThanTheirColumns) {
    openWindow();
    host.clearMessageBoxes();
    w->sle_2->setText(QStringLiteral("张").repeated(20));
    leave(w->sle_2);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：") + QStringLiteral("张").repeated(20));

    w->sle_2->setText(QStringLiteral("张").repeated(21));
    leave(w->sle_2);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::StopSign);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("姓名不能超过20个汉字！42"));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("张").repeated(21));
    EXPECT_TRUE(w->sle_2->hasFocus());
    w->sle_2->setText(QStringLiteral("张三"));

    expectTooLongPhoneWarned();
    w->sle_3->setText(QStringLiteral("1").repeated(40));

    host.clearMessageBoxes();
    w->sle_4->setFocus();
    testsupport::typeText(w->sle_4, QStringLiteral("路").repeated(20) + u'1');
    QTest::keyClick(w->sle_4, Qt::Key_Return);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("地址不能超过20个汉字！41"));
}

TEST_P(QuotationWindow, TwoFieldsTooLongDoNotPassTheFocusBackAndForth) {
    openWindow();
    w->sle_2->setText(QStringLiteral("张").repeated(21));
    w->sle_3->setText(QStringLiteral("1").repeated(41));
    w->sle_3->setFocus();
    host.clearMessageBoxes();
    w->sle_2->setFocus();
    leave(w->sle_2);
    w->sle_3->setFocus();
    // One warning per field left, and the field left last keeps the focus.
    QStringList warnings;
    for (const testsupport::MessageBoxCall& box : host.messageBoxes())
        warnings.append(box.text);
    EXPECT_EQ(warnings, (QStringList{"电话号码不能超过40个字符！41", "姓名不能超过20个汉字！42",
                                     "姓名不能超过20个汉字！42"}));
    EXPECT_TRUE(w->sle_2->hasFocus());
}

// The button returns at once; the recordings follow at their pace as the clock runs.
TEST_P(QuotationWindow, SoundButtonSpeaksTheSheetsAmount) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    const QString sound = programDir.path() + QStringLiteral("/sound/");
    QStringList expected{sound + QStringLiteral("rmb.wav")};
    for (const QString& c : QStringList{"叁", "佰", "玖", "拾", "玖", "圆", "整"})
        expected.append(sound + c + QStringLiteral(".wav"));
    ASSERT_TRUE(QDir().mkpath(sound));
    for (const QString& file : expected) {
        QFile recording(file);
        ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    }

    w->pb_1->click();
    EXPECT_EQ(host.sounds(), expected.mid(0, 1));
    EXPECT_TRUE(w->speaker.isSpeaking());
    host.advanceClock(800 + 400 * 7);

    EXPECT_FALSE(w->speaker.isSpeaking());
    EXPECT_EQ(host.sounds(), expected);
}

TEST_P(QuotationWindow, RightClickShowsThePictureOfTheCurrentPart) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    click(w->dw_1, 2);
    QString shown;
    host.onModal(
        [&](QWidget* window) { shown = static_cast<w_pict*>(window)->p_1->pictureName(); });
    rightClick(w->dw_1, 3);
    EXPECT_EQ(host.modalWindows(), QStringList{"w_pict"});
    EXPECT_EQ(globals().p_pict, QStringLiteral("pict/i5.jpg"));
    EXPECT_EQ(shown, QStringLiteral("pict/i5.jpg"));
}

TEST_P(QuotationWindow, PreviewTogglesAndPrintPrintsTheSheet) {
    openWindow();
    expectPreviewTogglesAndPrintPrints();
}

// The print job reads as the paper: the window's title and the sheet's number.
TEST_P(QuotationWindow, PrintJobIsNamedByTheTitleAndTheSheetsNumber) {
    openWindow();
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].documentName, w->windowTitle() + QStringLiteral(" 240101080000"));
    EXPECT_FALSE(w->windowTitle().isEmpty());
}

TEST_P(QuotationWindow, SplitterBarMovesTheListsAndTheStripWithTheLeftButton) {
    openWindow();
    const int listBottom = w->dw_2->y() + w->dw_2->height();
    moveOver(w->st_6, 225, Qt::NoButton);
    EXPECT_EQ(w->st_6->y(), 176);
    moveOver(w->st_6, 225, Qt::LeftButton);
    EXPECT_EQ(w->st_6->y(), 225);
    for (QWidget* strip : {static_cast<QWidget*>(w->ddlb_1), static_cast<QWidget*>(w->cb_7),
                           static_cast<QWidget*>(w->ddlb_2), static_cast<QWidget*>(w->st_7),
                           static_cast<QWidget*>(w->st_8)})
        EXPECT_EQ(strip->y(), 225) << strip->objectName().toStdString();
    // In units: the parts list ends at 882, the lines list spans 1010 to its old bottom 2532.
    EXPECT_NEAR(w->dw_1->y() + w->dw_1->height(), 220.5, 1);
    EXPECT_NEAR(w->dw_2->y(), 252.5, 1);
    EXPECT_NEAR(w->dw_2->y() + w->dw_2->height(), listBottom, 1);
    EXPECT_NEAR(listBottom, 633, 1);
}

// By the keys alone: a category chosen in the tree, parts added by Enter on the parts list, and
// every control reached by Tab in the window's order and back by Shift+Tab. The lines list is
// entered at its first input cell, the quantity (column 6) before the unit price (column 5),
// wherever its current cell was left.
TEST_P(QuotationWindow, KeysAloneChooseAddAndReachEveryControlInOrder) {
    openWindow();
    w->tv_1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->tv_1, Qt::Key_Home);
    QTest::keyClick(w->tv_1, Qt::Key_Right);
    for (int down = 0; down < 2 && globals().p_pjmc != u"CPU"; ++down)
        QTest::keyClick(w->tv_1, Qt::Key_Down);
    ASSERT_EQ(globals().p_pjmc, QStringLiteral("CPU"));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    w->dw_1->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(w->dw_1, Qt::Key_Down);
        QTest::keyClick(w->dw_1, Qt::Key_Return);
        host.advanceClock(1000);
    }
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("gg")), QStringLiteral("i5-12400F"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("gg")), QStringLiteral("i7-12700"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("3198.00")) << "each addition recalculates";

    const QStringList forward = {"sle_1", "sle_2",    "sle_4",    "sle_3",    "sle_5",   "cb_8",
                                 "em_1",  "pb_1",     "cbx_1",    "cbx_2",    "cb_1",    "cb_6",
                                 "cb_2",  "cb_3",     "cb_5",     "dw_1",     "ddlb_2",  "ddlb_1",
                                 "cb_7",  "dw_2@1.6", "dw_2@1.5", "dw_2@2.6", "dw_2@2.5"};
    ASSERT_EQ(w->dw_2->setRow(2), 1);
    ASSERT_EQ(w->dw_2->setColumn(QStringLiteral("dj")), 1);
    w->tv_1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(testsupport::tabCycle(w, true), forward);

    QStringList backward(forward.rbegin(), forward.rend());
    ASSERT_EQ(w->dw_2->setRow(1), 1);
    ASSERT_EQ(w->dw_2->setColumn(QStringLiteral("sl")), 1);
    EXPECT_EQ(testsupport::tabCycle(w, false), backward);
}

TEST_P(QuotationWindow, ExitClosesWithoutAsking) {
    openWindow();
    expectExitClosesWithoutAsking();
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotationWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

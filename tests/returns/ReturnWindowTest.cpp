#include <gtest/gtest.h>

#include <QTextLayout>

#include "ReturnWindow.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "returns/w_new_zjth.h"
#include "signon/globals.h"
#include "support/window/Amount.h"
#include "support/window/Controls.h"
#include "windowparts/SplitterDrag.h"

using platform::Decimal;
using testsupport::amount;
using testsupport::leave;

namespace {

QList<QWidget*> locks(w_new_zjth* w) {
    return {w->sle_2, w->sle_3, w->sle_4, w->dw_1};
}

// The lines a wrapping label sets its text in, each without its surrounding blanks.
QStringList wrappedLines(const platform::StaticText& label) {
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines.append(label.text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

TEST_P(ReturnWindow, OpensAsAnEmptyReturnWithTheDefaultsWhenThereIsNoSettingsFile) {
    QFile::remove(programDir.filePath(QStringLiteral("pb.ini")));
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("配件退库"));
    EXPECT_EQ(w->dw_2->dataObject(), QStringLiteral("dw_new_pj_temp_1"));
    EXPECT_EQ(globals().r_slv, 6.0f);
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("p_1.Filename")), QString());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080000"));
    EXPECT_TRUE(w->sle_1->isReadOnly());
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->cb_7->isEnabled());
    EXPECT_TRUE(w->em_2->isHidden());
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_EQ(sheetText("t_4"), QStringLiteral("星光电脑退库清单"));
    EXPECT_EQ(
        w->st_6->text(),
        QStringLiteral("↑上面双击配件数据添加到配件清单    ↓下面双击配件数据从配件清单中删除"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// The bar's hint breaks between its halves, so neither arrow is parted from its words.
TEST_P(ReturnWindow, HintBarShowsEachHalfOfItsHintOnALineOfItsOwn) {
    openWindow();
    EXPECT_EQ(wrappedLines(*w->st_6), (QStringList{"↑上面双击配件数据添加到配件清单",
                                                   "↓下面双击配件数据从配件清单中删除"}));
}

TEST_P(ReturnWindow, LayoutTaxRateLogoAndCompanyFollowTheSettings) {
    struct Case {
        const char* ini;
        const char* layout;
        float rate;
        const char* logo;
    };
    const Case cases[] = {
        {"[other]\nsmsz=1\nsl=13\ndwbz=/shop/logo.jpg\n", "dw_new_pj_temp_1_z", 13.0f,
         "/shop/logo.jpg"},
        {"[other]\nsmsz=0\nsl=abc\n", "dw_new_pj_temp_1", 0.0f, ""},
        {"[other]\nsmsz=\n", "dw_new_pj_temp_1", 6.0f, ""},
        {"[other]\nsmsz=yes\nsl=6.5\n", "dw_new_pj_temp_1", 6.5f, ""},
    };
    globals().dwmc = QStringLiteral("已定公司");
    for (const Case& c : cases) {
        writeIni(c.ini);
        openWindow();
        EXPECT_EQ(w->dw_2->dataObject(), QString::fromLatin1(c.layout)) << c.ini;
        EXPECT_EQ(globals().r_slv, c.rate) << c.ini;
        EXPECT_EQ(w->dw_2->describe(QStringLiteral("p_1.Filename")), QString::fromUtf8(c.logo))
            << c.ini;
        EXPECT_EQ(sheetText("t_4"), QStringLiteral("已定公司退库清单")) << c.ini;
        w->close();
    }
}

TEST_P(ReturnWindow, EachDoubleClickAddsOneLineAndEndsTheWholeOrderLookup) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    host.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30, 120)));
    addPart(2);
    addPart(2);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    for (int row : {1, 2}) {
        EXPECT_EQ(w->dw_2->getItemString(row, QStringLiteral("xlh")), QStringLiteral("100001"));
        EXPECT_EQ(w->dw_2->getItemDecimal(row, QStringLiteral("sl")), amount("1"));
        EXPECT_EQ(w->dw_2->getItemDecimal(row, QStringLiteral("je")), amount("1099.00"));
        EXPECT_EQ(w->dw_2->getItemString(row, QStringLiteral("zjh")), QString());
    }
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("xgsj")),
              QStringLiteral("2024/03/05 10:15:30 12"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("xgsj")),
              QStringLiteral("2024/03/05 10:15:31 12"));
    EXPECT_FALSE(w->cb_7->isEnabled());
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2198.00"));
    EXPECT_EQ(w->d_cb, amount("1800.00"));
    EXPECT_EQ(sheetText("t_10"), QStringLiteral("出纳员："));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)贰仟壹佰玖拾捌圆整"));
}

TEST_P(ReturnWindow, DoubleClickOnTheHeadingAddsNothingButRecalculatesAndEndsTheLookup) {
    openWindow();
    chooseCategory(QStringLiteral("CPU"));
    doubleClick(w->dw_1, 0);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号：240101080000"));
    EXPECT_FALSE(w->cb_7->isEnabled());
}

TEST_P(ReturnWindow, LookupAppendsTheSaleAsStoredAndTakesOverItsCustomerAndAmounts) {
    openWindow();
    lookUp(QStringLiteral("  ") + sale + QStringLiteral(" "));
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    platform::DataWindow& lines = w->dw_2->dataWindow();
    EXPECT_EQ(lines.getItemString(1, QStringLiteral("xlh")), QStringLiteral("100001"));
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("xlh")), QStringLiteral("100004"));
    EXPECT_EQ(lines.getItemDecimal(2, QStringLiteral("dj")), amount("375.00"));
    EXPECT_EQ(lines.getItemDecimal(2, QStringLiteral("sl")), amount("2"));
    EXPECT_EQ(lines.getItemDecimal(2, QStringLiteral("je")), amount("750.00"));
    EXPECT_EQ(lines.getItemDecimal(2, QStringLiteral("in_price")), amount("320.00"));
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("xgsj")),
              QStringLiteral("2024/01/05 10:00:02 00"));
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("zjh")), sale);
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("rq")), QStringLiteral("2024/01/01"));
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("jsr")), QStringLiteral("李四"));
    EXPECT_EQ(lines.getItemString(2, QStringLiteral("dz")), QStringLiteral("南京路8号"));
    for (const char* unset : {"dw", "xljl", "cje", "sje"})
        EXPECT_TRUE(lines.getItem(2, QString::fromLatin1(unset)).isNull()) << unset;

    EXPECT_EQ(w->sle_2->text(), QStringLiteral("王五"));
    EXPECT_EQ(w->sle_3->text(), QStringLiteral("13900000000"));
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("南京路8号"));
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1800.00"));
    EXPECT_TRUE(w->cbx_1->isChecked());
    EXPECT_EQ(w->d_cb, amount("1540.00"));
    EXPECT_TRUE(w->cbx_2->isChecked());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款"));
    EXPECT_FALSE(w->em_2->isHidden());
    EXPECT_EQ(w->em_2->text(), QStringLiteral("500.00"));
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号：240101080000"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：王五"));
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("电话：13900000000"));
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("1800.00"));
    for (QWidget* locked : locks(w))
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(w->sle_6->isEnabled());
    EXPECT_TRUE(w->cb_7->isEnabled());

    // The parts list is locked: no catalogue line can join the loaded sale.
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    EXPECT_EQ(w->dw_2->rowCount(), 2);

    lookUp(sale);
    ASSERT_EQ(w->dw_2->rowCount(), 4);
    EXPECT_EQ(lines.getItemString(3, QStringLiteral("xlh")), QStringLiteral("100001"));
}

TEST_P(ReturnWindow, NumberWithoutSaleLinesChangesNothing) {
    openWindow();
    for (const QString& number :
         {QString(), QStringLiteral("   "), QStringLiteral("999999999999")}) {
        lookUp(number);
        EXPECT_EQ(w->dw_2->rowCount(), 0) << number.toStdString();
        EXPECT_EQ(w->em_1->text(), QString());
        EXPECT_FALSE(w->cbx_1->isChecked());
        for (QWidget* control : locks(w))
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(ReturnWindow, SaleWithoutTaxPrepaymentOrTotalsRowLeavesBoxesAndCostAlone) {
    run(
        QStringLiteral("INSERT INTO khb (zjh, pjmc, pp, dj, sl, je, xgsj, xm, dh, dz, in_price, "
                       "xlh, cje, sje) VALUES ('240106110000', '内存', '金士顿', '399.00', 1, "
                       "'399.00', '2024/01/06 11:00:00 00', '赵六', '137', '上海', '320.00', "
                       "'100004', '399.00', 0)"));
    run(
        QStringLiteral("INSERT INTO khb (zjh, pjmc, pp, dj, sl, je, xgsj, xm, in_price, xlh, cje, "
                       "sje) VALUES ('240107120000', '内存', '金士顿', '399.00', 1, '399.00', "
                       "'2024/01/07 12:00:00 00', '钱七', '320.00', '100004', '399.00', 0)"));
    run(QStringLiteral("INSERT INTO fyzb (zjh, cbe, yfk) VALUES ('240106110000', '320.00', 0)"));
    openWindow();
    w->cbx_1->setChecked(true);
    lookUp(QStringLiteral("240106110000"));
    EXPECT_TRUE(w->cbx_1->isChecked());
    EXPECT_FALSE(w->cbx_2->isChecked());
    EXPECT_TRUE(w->em_2->isHidden());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款(不选为全额支付)"));
    EXPECT_EQ(w->d_cb, amount("320.00"));

    lookUp(QStringLiteral("240107120000"));
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("钱七"));
    EXPECT_EQ(platform::dec(w->em_1->text()), amount("399.00"));
    EXPECT_EQ(w->d_cb, amount("320.00"));
}

TEST_P(ReturnWindow, BookingTheLoadedSaleRaisesTheStockAndNewReturnLiftsTheLocks) {
    openWindow();
    lookUp(sale);
    host.clearMessageBoxes();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = '100001'")).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = '100004'")).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(sl) FROM khb WHERE zjh = '240101080000'")).toInt(),
              -3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM pjllb WHERE dz = '退库'")).toInt(), 2);
    EXPECT_EQ(Decimal::fromVariant(
                  value(QStringLiteral("SELECT cje FROM fyzb WHERE zjh = '240101080000'"))),
              amount("-1800.00"));
    EXPECT_EQ(Decimal::fromVariant(
                  value(QStringLiteral("SELECT cbe FROM fyzb WHERE zjh = '240101080000'"))),
              amount("-1540.00"));
    EXPECT_EQ(Decimal::fromVariant(
                  value(QStringLiteral("SELECT yfk FROM fyzb WHERE zjh = '240101080000'"))),
              amount("-500.00"));

    const QString capitals = sheetText("t_5");
    host.setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 1)));
    w->cb_4->click();
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080100"));
    for (QLineEdit* field : {static_cast<QLineEdit*>(w->sle_2), static_cast<QLineEdit*>(w->sle_3),
                             static_cast<QLineEdit*>(w->sle_4), static_cast<QLineEdit*>(w->em_1),
                             static_cast<QLineEdit*>(w->em_2)})
        EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();
    EXPECT_EQ(w->sle_6->text(), sale);
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_FALSE(w->cbx_1->isChecked());
    EXPECT_FALSE(w->cbx_2->isChecked());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款(不选为全额支付)"));
    EXPECT_TRUE(w->em_2->isHidden());
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号："));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名："));
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("电话："));
    EXPECT_EQ(sheetText("t_5"), capitals);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    for (QWidget* control : locks(w))
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(w->cb_7->isEnabled());
}

TEST_P(ReturnWindow, BookingRefusesALineAmountTheRecalculationRefused) {
    openWindow();
    expectRefusedAmountNotBooked("dj", {"khb", "pjllb", "fyzb"});
}

TEST_P(ReturnWindow, SaleAlreadyReturnedCannotBeReturnedAgain) {
    openWindow();
    lookUp(sale);
    w->cb_1->click();
    host.setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 1)));
    w->cb_4->click();
    lookUp(sale);
    host.clearMessageBoxes();
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("单据240105100000的英特尔CPU售出1件，已退库1件，本次不能再退1件，"
                             "请修改后继续"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = '100001'")).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM fyzb WHERE zjh = '240101080100'")).toInt(),
              0);
}

TEST_P(ReturnWindow, TaxBoxGrossesUpAndRecalculationPutsThePlainTotalBack) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    w->cbx_1->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("424.47"));
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额（含税）："));
    w->cb_2->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("399.00"));
    EXPECT_TRUE(w->cbx_1->isChecked());
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额（含税）："));
    w->cbx_1->click();
    EXPECT_EQ(w->em_1->text(), QStringLiteral("399.00"));
    EXPECT_EQ(sheetText("t_12"), QStringLiteral("成交金额："));
}

TEST_P(ReturnWindow, SharedControlsActAsInTheQuotation) {
    openWindow();
    w->cbx_2->click();
    EXPECT_FALSE(w->em_2->isHidden());
    EXPECT_EQ(w->cbx_2->text(), QStringLiteral("   预付款"));
    w->cbx_2->click();
    EXPECT_TRUE(w->em_2->isHidden());

    w->em_1->setText(QStringLiteral("350.00"));
    w->cb_8->click();
    EXPECT_EQ(sheetText("t_cj"), QStringLiteral("350.00"));
    EXPECT_EQ(sheetText("t_5"), QStringLiteral("合计金额大写(￥)叁佰伍拾圆整"));

    w->cb_6->click();
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("关闭"));
    w->cb_6->click();
    EXPECT_EQ(w->cb_6->text(), QStringLiteral("预览"));
    w->cb_3->click();
    EXPECT_EQ(host.prints().size(), 1);

    host.clearMessageBoxes();
    w->sle_2->setText(QStringLiteral("张").repeated(21));
    leave(w->sle_2);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("姓名不能超过20个汉字！42"));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名：") + QStringLiteral("张").repeated(21));
    w->sle_2->setText(QStringLiteral("张三"));

    host.clearMessageBoxes();
    chooseCategory(QStringLiteral("CPU"));
    addPart(2);
    w->cb_5->click();
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM pjllb")).toInt(), 0);
}

TEST_P(ReturnWindow, SplitterBarMovesTheListsAndTheStripTakesTheBarsTop) {
    openWindow();
    const QRect lookupButton = w->cb_7->geometry();
    w->splitter->step(1000, false);
    EXPECT_EQ(w->splitter->placeOf(w->st_6).y(), 704);
    w->splitter->step(1000, true);
    EXPECT_EQ(w->splitter->placeOf(w->st_6).y(), 1000);
    EXPECT_EQ(w->splitter->placeOf(w->dw_1), QRect(1120, 52, 3351, 930));
    EXPECT_EQ(w->splitter->placeOf(w->dw_2), QRect(1111, 1110, 3374, 1418));
    for (QWidget* strip : {static_cast<QWidget*>(w->ddlb_2), static_cast<QWidget*>(w->st_7),
                           static_cast<QWidget*>(w->st_8)})
        EXPECT_EQ(w->splitter->placeOf(strip).y(), 1000) << strip->objectName().toStdString();
    EXPECT_EQ(w->cb_7->geometry(), lookupButton);
    w->splitter->step(800, true);
    const QRect lower = w->splitter->placeOf(w->dw_2);
    EXPECT_EQ(lower.y() + lower.height(), 2528);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

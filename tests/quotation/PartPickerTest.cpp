#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "quotation/w_new_pjxz.h"
#include "signon/globals.h"

namespace {

TEST(MarginCode, DigitsOfThousandsHundredsAndTensAroundTheLetters) {
    const QList<std::pair<const char*, const char*>> cases = {
        {"7", "X"},          {"35", "3SX"},      {"350", "3B5SX"},
        {"3570", "3Q5B7SX"}, {"12000", "XXXXX"}, {"-5", "-SX"},
        {"-35", "-B3SX"},    {"-1000", "XXXXX"}, {"", "XXXXX"}};
    for (const auto& [margin, code] : cases)
        EXPECT_EQ(w_new_pjxz::marginCode(QString::fromLatin1(margin)), QString::fromLatin1(code))
            << margin;
}

class PartPicker : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString part = QStringLiteral(
            "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, jk, bz) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '一年', 'PCIe', '无')");
        run(part, {"1", "显卡", "华硕", "GTX 1060", "1299.00", "1264.60", 3});
        run(part, {"2", "显卡", "七彩虹", "RTX 3060", "2299.00", "1900.00", 0});
        run(part, {"3", "显卡王", "华硕", "RTX 4090", "12999.00", "12000.00", -2});
        globals().new_cs = QStringLiteral("显卡%");
    }

    w_new_pjxz* open() {
        picker = new w_new_pjxz;
        picker->runOpen();
        picker->show();
        QApplication::setActiveWindow(picker);
        return picker;
    }

    void press(int row, Qt::MouseButton button, bool twice) {
        QWidget* target = picker->dw_1->viewport();
        const QPointF point = picker->dw_1->itemRect(row, QStringLiteral("gg")).center();
        const QPointF global = target->mapToGlobal(point);
        QMouseEvent down(QEvent::MouseButtonPress, point, global, button, button, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        if (!twice)
            return;
        QMouseEvent again(QEvent::MouseButtonDblClick, point, global, button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &again);
        QApplication::sendEvent(target, &up);
    }

    w_new_pjxz* picker = nullptr;
};

TEST_P(PartPicker, ListsThePartsWhoseNameMatchesThePattern) {
    open();
    ASSERT_EQ(picker->dw_1->rowCount(), 3);
    globals().new_cs = QStringLiteral("显卡");
    delete picker;
    open();
    EXPECT_EQ(picker->dw_1->rowCount(), 2);
}

TEST_P(PartPicker, DoubleClickOnAPartInStockHandsItBack) {
    open();
    const int row = picker->dw_1->dataWindow().find(QStringLiteral("gg='GTX 1060'"), 1, 3);
    press(row, Qt::LeftButton, true);
    EXPECT_TRUE(picker->isClosed());
    EXPECT_EQ(globals().new_pp, QStringLiteral("华硕"));
    EXPECT_EQ(globals().new_gg, QStringLiteral("GTX 1060"));
    EXPECT_EQ(globals().new_pxq, QStringLiteral("一年"));
    EXPECT_EQ(globals().new_price, 1299.0f);
    EXPECT_EQ(globals().new_jk, QStringLiteral("PCIe"));
    EXPECT_EQ(globals().new_bz, QStringLiteral("无"));
}

TEST_P(PartPicker, PartsWithoutStockAreRefusedAndTheExitEmptiesTheHandBack) {
    open();
    for (const char* gg : {"RTX 3060", "RTX 4090"}) {
        host.clearMessageBoxes();
        press(picker->dw_1->dataWindow().find(
                  QStringLiteral("gg='%1'").arg(QString::fromLatin1(gg)), 1, 3),
              Qt::LeftButton, true);
        ASSERT_EQ(host.messageBoxes().size(), 1) << gg;
        EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("此配件目前缺货，请另选！"));
        EXPECT_FALSE(picker->isClosed());
    }
    EXPECT_EQ(globals().new_gg, QStringLiteral("RTX 4090"));
    picker->cb_1->click();
    EXPECT_TRUE(picker->isClosed());
    EXPECT_EQ(globals().new_gg, QStringLiteral(""));
    EXPECT_EQ(globals().new_price, 0.0f);
}

TEST_P(PartPicker, RightClickCodesTheCurrentPartsMarginUntilAnotherRowBecomesCurrent) {
    open();
    const int gtx = picker->dw_1->dataWindow().find(QStringLiteral("gg='GTX 1060'"), 1, 3);
    const int other = gtx == 1 ? 2 : 1;
    press(gtx, Qt::LeftButton, false);
    press(other, Qt::RightButton, false);
    EXPECT_EQ(picker->dw_1->getItemString(gtx, QStringLiteral("cs1")), QStringLiteral("3SX"));
    EXPECT_TRUE(picker->dw_1->dataWindow().isSelected(gtx));
    press(other, Qt::LeftButton, false);
    EXPECT_EQ(picker->dw_1->getItemString(gtx, QStringLiteral("cs1")), QStringLiteral(""));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartPicker, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include <gtest/gtest.h>

#include "CustomerShop.h"
#include "customers/w_new_khsj_xg.h"
#include "customers/w_new_wx_in2.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

namespace {

const QString kDeal = QStringLiteral("240101100000");

class EditWindow : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sell({kDeal,
              QStringLiteral("张三"),
              QStringLiteral("13900001111"),
              QStringLiteral("东街1号"),
              QStringLiteral("李四"),
              QStringLiteral("1500.00"),
              {QStringLiteral("100001"), QStringLiteral("100002")}});
        host.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 470)));
        w = new w_new_khsj_xg;
        w->runOpen();
        w->show();
    }

    void retrieve(const QString& number = kDeal) {
        w->ddlb_1->setEditText(number);
        w->cb_1->click();
    }

    QString sheet(const char* object) const {
        return w->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    bool lineButtonsEnabled() const {
        const bool on = w->cb_7->isEnabled();
        EXPECT_EQ(w->cb_5->isEnabled(), on);
        EXPECT_EQ(w->cb_2->isEnabled(), on);
        EXPECT_EQ(w->cb_3->isEnabled(), on);
        return on;
    }

    // What the stock side of the shop holds: every part's stock and the movements.
    QList<QVariantList> stockSide() {
        QList<QVariantList> all = rows(QStringLiteral("SELECT xlh, sl FROM pjb ORDER BY xlh"));
        all << rows(QStringLiteral("SELECT COUNT(*) FROM pjllb"));
        all << rows(QStringLiteral("SELECT zjh, cje, cbe, sje FROM fyzb"));
        return all;
    }

    QList<QVariantList> storedLines() {
        return rows(QStringLiteral("SELECT xgsj, pjmc, dj, sl, je, rq, cje, xljl FROM khb "
                                   "WHERE zjh = ? ORDER BY xgsj"),
                    {kDeal});
    }

    w_new_khsj_xg* w = nullptr;
};

TEST_P(EditWindow, RetrievalPutsTheStoredDealAmountInTheFieldAndEnablesTheLineButtons) {
    EXPECT_FALSE(lineButtonsEnabled());
    retrieve();
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->ss_zjh, kDeal);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(sheet("t_cj"), QStringLiteral("1500.00"));
    EXPECT_TRUE(lineButtonsEnabled());
    shoot(w, "edit");

    retrieve(QStringLiteral("999999999999"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无任何客户记录!")});
    EXPECT_EQ(w->em_1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(sheet("t_5"), QStringLiteral("成交金额大写(￥)零圆整"));
    EXPECT_FALSE(lineButtonsEnabled());

    retrieve();
    host.clearMessageBoxes();
    retrieve(QStringLiteral(" "));
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("系列号为空，请输入客户姓名或电话后回车！")});
    EXPECT_EQ(w->ss_zjh, QString());
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_TRUE(lineButtonsEnabled());
}

TEST_P(EditWindow, AddedLineIsSavedWithItsTimeAndChangesNoStock) {
    retrieve();
    const QList<QVariantList> before = stockSide();
    w->cb_7->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("此处增加配件不会对库存进行操作。")});
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("zjh")), kDeal);
    EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("rq")), QStringLiteral("2024/03/05"));
    EXPECT_EQ(w->dw_1->getItemDecimal(3, QStringLiteral("dj")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(w->dw_1->getItemNumber(3, QStringLiteral("sl")), 1);
    EXPECT_TRUE(w->dw_1->getItem(3, QStringLiteral("je")).isNull());
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_1")).toString(),
              QStringLiteral("1498.00"));
    w->dw_1->setItem(3, QStringLiteral("pjmc"), QStringLiteral("鼠标"));
    w->dw_1->setItem(3, QStringLiteral("je"), platform::dec(QStringLiteral("45.00")));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_1")).toString(),
              QStringLiteral("1543.00"));

    host.clearMessageBoxes();
    w->cb_2->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据保存成功!")});
    const QList<QVariantList> lines = storedLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2][0].toString(), QStringLiteral("2024/03/05 14:30:15 47"));
    EXPECT_EQ(lines[2][1].toString(), QStringLiteral("鼠标"));
    EXPECT_EQ(lines[2][5].toString(), QStringLiteral("2024/03/05"));
    EXPECT_EQ(stockSide(), before);
}

TEST_P(EditWindow, DealAmountGoesOnEveryLineWhileTheSaleTotalKeepsItsAmount) {
    retrieve();
    w->cb_7->click();
    w->em_1->setText(QStringLiteral("980.50"));
    w->cb_6->click();
    EXPECT_EQ(sheet("t_cj"), QStringLiteral("980.50"));
    EXPECT_EQ(sheet("t_5"), QStringLiteral("成交金额大写(￥)玖佰捌拾圆伍角整"));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(w->dw_1->getItemDecimal(row, QStringLiteral("cje")).toString(),
                  QStringLiteral("980.50"));
    w->cb_2->click();
    for (const QVariantList& line : storedLines())
        EXPECT_EQ(platform::Decimal::fromVariant(line[6]).toString(), QStringLiteral("980.50"));
    EXPECT_EQ(platform::Decimal::fromVariant(
                  rows(QStringLiteral("SELECT cje FROM fyzb WHERE zjh = ?"), {kDeal})[0][0])
                  .toString(),
              QStringLiteral("1500.00"));
}

TEST_P(EditWindow, DealAmountBeforeAnyRetrievalChangesOnlyTheTexts) {
    w->em_1->setText(QStringLiteral("12.30"));
    w->cb_6->click();
    EXPECT_EQ(sheet("t_cj"), QStringLiteral("12.30"));
    EXPECT_EQ(sheet("t_5"), QStringLiteral("成交金额大写(￥)壹拾贰圆叁角整"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST_P(EditWindow, DeleteWarnsAsksByBrandNameAndModelAndRemovesTheCurrentLine) {
    retrieve();
    const QString second = w->dw_1->getItemString(2, QStringLiteral("xgsj"));
    w->dw_1->setItem(1, QStringLiteral("gg"), QVariant());
    host.answer(1);
    host.answer(2);
    w->cb_5->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("删除数据将影响进销存的平衡，请慎重操作！"));
    const testsupport::MessageBoxCall& question = host.messageBoxes()[1];
    EXPECT_EQ(question.title, QStringLiteral("删除！"));
    EXPECT_EQ(question.text,
              QStringLiteral("确实删除") + w->dw_1->getItemString(1, QStringLiteral("pp")) +
                  QStringLiteral("牌的") + w->dw_1->getItemString(1, QStringLiteral("pjmc")) +
                  QStringLiteral("规格为的配件吗?"));
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(w->dw_1->rowCount(), 2);

    host.answer(1);
    host.answer(1);
    w->cb_5->click();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("xgsj")), second);
    EXPECT_TRUE(w->cb_5->isEnabled());
    host.answer(1);
    host.answer(1);
    w->cb_5->click();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->cb_5->isEnabled());
    EXPECT_TRUE(w->cb_7->isEnabled());
    EXPECT_EQ(storedLines().size(), 2) << "nothing leaves khb before the save";
    w->cb_2->click();
    EXPECT_TRUE(storedLines().isEmpty());
}

TEST_P(EditWindow, DeleteWithoutCurrentLineNamesTheRowNumber) {
    w->cb_5->triggerClicked();
    EXPECT_EQ(messageTexts(),
              (QStringList{QStringLiteral("删除数据将影响进销存的平衡，请慎重操作！"),
                           QStringLiteral("请单击选择配件！0")}));
}

TEST_P(EditWindow, FailedSaveRollsBackAndKeepsTheChangesForAnotherTry) {
    retrieve();
    // Two lines added within the same hundredth of a second share their key.
    w->cb_7->click();
    w->cb_7->click();
    w->dw_1->setItem(1, QStringLiteral("pjmc"), QStringLiteral("改名"));
    host.clearMessageBoxes();
    w->cb_2->click();
    ASSERT_FALSE(host.messageBoxes().isEmpty());
    EXPECT_EQ(host.messageBoxes().last().title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("数据保存出错!"));
    EXPECT_EQ(host.messageBoxes().last().icon, platform::Icon::StopSign);
    EXPECT_FALSE(globals().sqlca.inTransaction());
    EXPECT_EQ(storedLines().size(), 2);
    EXPECT_EQ(w->dw_1->rowCount(), 4);

    w->dw_1->setItem(4, QStringLiteral("xgsj"), QStringLiteral("2024/03/05 14:30:15 48"));
    host.clearMessageBoxes();
    w->cb_2->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据保存成功!")});
    const QList<QVariantList> lines = storedLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0][1].toString(), QStringLiteral("改名"));
}

TEST_P(EditWindow, DoubleClickOnALineEditsItsRepairTextUntilTheSave) {
    retrieve();
    w->dw_1->setItem(2, QStringLiteral("xljl"), QStringLiteral("换过风扇"));
    QString shown;
    host.onModal([&shown](QWidget* dialog) {
        auto* d = static_cast<w_new_wx_in2*>(dialog);
        shown = d->mle_1->text();
        shoot(d, "repair-text");
        d->mle_1->moveCursor(QTextCursor::End);
        testsupport::typeText(d->mle_1, QStringLiteral("，已修好"));
        d->cb_2->click();
    });
    doubleClick(w->dw_1, 2);
    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_new_wx_in2")});
    EXPECT_EQ(shown, QStringLiteral("换过风扇"));
    EXPECT_EQ(globals().w_l, 2);
    EXPECT_EQ(w->dw_1->getItemString(2, QStringLiteral("xljl")),
              QStringLiteral("换过风扇，已修好"));
    EXPECT_TRUE(w->dw_1->dataWindow().isSelected(2));
    EXPECT_TRUE(storedLines()[1][7].toString().isEmpty());
    w->cb_2->click();
    int repaired = 0;
    for (const QVariantList& line : storedLines())
        repaired += line[7].toString() == QStringLiteral("换过风扇，已修好");
    EXPECT_EQ(repaired, 1);
}

TEST_P(EditWindow, DoubleClickOutsideTheLinesOpensNothing) {
    retrieve();
    doubleClick(w->dw_1, testsupport::belowLastRow);
    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_EQ(globals().w_l, 0);
}

TEST_P(EditWindow, CancelledRepairTextLeavesTheLineAndTheHandedText) {
    retrieve();
    w->dw_1->setItem(1, QStringLiteral("xljl"), QStringLiteral("原文"));
    host.onModal([](QWidget* dialog) {
        auto* d = static_cast<w_new_wx_in2*>(dialog);
        testsupport::typeText(d->mle_1, QStringLiteral("改动"));
        d->cb_1->click();
    });
    doubleClick(w->dw_1, 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("xljl")), QStringLiteral("原文"));
    EXPECT_EQ(globals().w_wxjl, QStringLiteral("原文"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EditWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

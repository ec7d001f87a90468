#include <gtest/gtest.h>

#include "TransferWindow.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "reports/w_lr_bb.h"
#include "signon/globals.h"
#include "support/window/Amount.h"
#include "transfers/w_new_zjbj2.h"

using platform::Decimal;
using testsupport::amount;

namespace {

class TransferSave : public TransferWindow {
  protected:
    int count(const char* table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    int stock(const char* xlh) {
        return value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"), {QString::fromLatin1(xlh)})
            .toInt();
    }
    QStringList messages() const {
        QStringList texts;
        for (const testsupport::MessageBoxCall& box : host.messageBoxes())
            texts.append(box.title + u'|' + box.text);
        return texts;
    }
    void save() {
        host.clearMessageBoxes();
        w->cb_1->click();
    }
};

TEST_P(TransferSave, BooksLinesStockMovementsAndAnOutstandingTotal) {
    openWindow();
    chooseCounterparty(QStringLiteral("Mid数码"));
    w->sle_3->setText(QStringLiteral("13800000000"));
    w->sle_4->setText(QStringLiteral("海淀路1号"));
    chooseCategory(QStringLiteral("CPU"));
    addPart(1);
    addPart(2);
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    save();
    EXPECT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Information);
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_TRUE(w->cb_4->isEnabled());

    QList<QVariantList> lines;
    ASSERT_EQ(
        globals().sqlca.select(
            QStringLiteral("SELECT DISTINCT zjh, xm, rq, jsr, cje, dh, dz FROM khb"), {}, lines),
        0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(0).toString(), QStringLiteral("240101080000"));
    EXPECT_EQ(lines[0].value(1).toString(), QStringLiteral("Mid数码"));
    EXPECT_EQ(lines[0].value(2).toString(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(lines[0].value(3).toString(), QStringLiteral("李四"));
    EXPECT_EQ(Decimal::fromVariant(lines[0].value(4)), amount("1900.00"));
    EXPECT_EQ(lines[0].value(5).toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(lines[0].value(6).toString(), QStringLiteral("海淀路1号"));
    EXPECT_EQ(count("khb"), 3);
    // Booked at the transfer price, in the sales lines and the movements alike.
    EXPECT_EQ(amountOf(QStringLiteral("SELECT dj FROM khb WHERE xlh = '100004'")),
              amount("100.00"));
    EXPECT_EQ(amountOf(QStringLiteral("SELECT dj FROM pjllb WHERE xlh = '100004'")),
              amount("100.00"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM pjllb WHERE dz = '出库' AND jckl = 1 "
                                   "AND gys = 'Mid数码' AND zjh = '240101080000'"))
                  .toInt(),
              3);
    EXPECT_EQ(stock("100002"), 1);
    EXPECT_EQ(stock("100001"), 4);
    EXPECT_EQ(stock("100004"), 9);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb WHERE xlh = '100004'")).toInt(), 9);

    QList<QVariantList> total;
    ASSERT_EQ(
        globals().sqlca.select(
            QStringLiteral("SELECT zjh, xm, cje, cbe, sje, cjrq, yfk, bjj1, bjr1, bjj2, bjr2, "
                           "jsr, bz FROM fyzb"),
            {}, total),
        0);
    ASSERT_EQ(total.size(), 1);
    const QVariantList& row = total[0];
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("240101080000"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Mid数码"));
    EXPECT_EQ(Decimal::fromVariant(row.value(2)), amount("1900.00"));
    EXPECT_EQ(Decimal::fromVariant(row.value(3)), amount("1690.00"));
    for (int zero : {4, 6, 7, 9})
        EXPECT_EQ(Decimal::fromVariant(row.value(zero)), amount("0.00")) << zero;
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(row.value(8).toString(), QString());
    EXPECT_EQ(row.value(10).toString(), QString());
    EXPECT_EQ(row.value(11).toString(), QStringLiteral("李四"));
    EXPECT_EQ(row.value(12).toString(), QStringLiteral("0"));
}

// A transfer's sales lines carry no tax, so the profit report cannot work out a profit for
// it and its totals hold the sales alone.
TEST_P(TransferSave, LinesLeaveTheTaxEmptySoTheProfitReportLeavesTheTransferOut) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE sje IS NULL")).toInt(), 1);
    EXPECT_EQ(amountOf(QStringLiteral("SELECT sje FROM fyzb")), amount("0.00"));

    ASSERT_EQ(globals().sqlca.execute(
                  QStringLiteral("INSERT INTO khb (zjh, xgsj, pjmc, sl, je, in_price, cje, sje, "
                                 "rq, xm, jsr) VALUES ('240101070000', '2024/01/01 07:00:00 00', "
                                 "'主板', 1, 1000, 700, 1000, 60, '2024/01/01', '张三', '李四')")),
              0);
    auto* report = testsupport::ShopSession::openWindow<w_lr_bb>();
    report->em_1->setText(QStringLiteral("2024/01/01"));
    report->em_2->setText(QStringLiteral("2024/01/31"));
    report->cb_1->click();
    platform::DataWindowControl* list = report->dw_1;
    ASSERT_EQ(list->rowCount(), 2);
    const int transfer = list->getItemString(1, QStringLiteral("zjh")) == "240101080000" ? 1 : 2;
    EXPECT_TRUE(list->getItem(transfer, QStringLiteral("lr")).isNull());
    EXPECT_TRUE(list->getItem(transfer, QStringLiteral("lrl")).isNull());
    EXPECT_EQ(list->getItemDecimal(1, QStringLiteral("compute_4")), amount("240.00"));
    EXPECT_EQ(list->getItemDecimal(1, QStringLiteral("compute_5")), amount("24.00"));
}

TEST_P(TransferSave, TypedAmountIsBookedWhileTheLinesKeepTheirAmounts) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    editQuantity(1, QStringLiteral("12"));
    w->cb_2->click();
    ASSERT_EQ(w->em_1->text(), QStringLiteral("1200.00"));
    w->em_1->setText(QStringLiteral("1000.00"));
    w->cb_8->click();
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(amountOf(QStringLiteral("SELECT cje FROM khb")), amount("1000.00"));
    EXPECT_EQ(amountOf(QStringLiteral("SELECT je FROM khb")), amount("1200.00"));
    EXPECT_EQ(amountOf(QStringLiteral("SELECT cje FROM fyzb")), amount("1000.00"));
    EXPECT_EQ(amountOf(QStringLiteral("SELECT cbe FROM fyzb")), amount("1080.00"));
    // Stock 10 less 12: below zero, without a warning.
    EXPECT_EQ(stock("100004"), -2);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb")).toInt(), -2);
}

TEST_P(TransferSave, EditsAreStoredWithoutSurroundingBlanks) {
    openWindow();
    w->ddlb_3->setEditText(QStringLiteral("  远方电脑 "));
    w->sle_3->setText(QStringLiteral(" 010-1 "));
    w->sle_4->setText(QStringLiteral("  东街 "));
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(value(QStringLiteral("SELECT xm FROM khb")).toString(), QStringLiteral("远方电脑"));
    EXPECT_EQ(value(QStringLiteral("SELECT dh FROM khb")).toString(), QStringLiteral("010-1"));
    EXPECT_EQ(value(QStringLiteral("SELECT dz FROM khb")).toString(), QStringLiteral("东街"));
    EXPECT_EQ(value(QStringLiteral("SELECT gys FROM pjllb")).toString(),
              QStringLiteral("远方电脑"));
    EXPECT_EQ(value(QStringLiteral("SELECT xm FROM fyzb")).toString(), QStringLiteral("远方电脑"));
}

TEST_P(TransferSave, TwoLinesOfOnePartLowerItsStockTwice) {
    openWindow();
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    addPart(1);
    editQuantity(2, QStringLiteral("2"));
    w->cb_2->click();
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(stock("100004"), 7);
    QList<QVariantList> balances;
    ASSERT_EQ(globals().sqlca.select(QStringLiteral("SELECT jckl, sl FROM pjllb ORDER BY xgsj"), {},
                                     balances),
              0);
    ASSERT_EQ(balances.size(), 2);
    EXPECT_EQ(balances[0], (QVariantList{1, 9}));
    EXPECT_EQ(balances[1], (QVariantList{2, 7}));
}

TEST_P(TransferSave, MissingPartStopsTheSaveAndTheSaveAfterItsRemovalBooksOnce) {
    openWindow();
    w->cb_7->click();
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    save();
    EXPECT_EQ(messages(), QStringList{"错误|仓库中无杂牌风扇的产品，请删除后继续"});
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Information);
    EXPECT_TRUE(w->cb_1->isEnabled());
    for (const char* table : {"khb", "pjllb", "fyzb"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(stock("100004"), 10);

    host.answer(1);
    doubleClick(w->dw_2, 2);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(count("khb"), 1);
    EXPECT_EQ(count("pjllb"), 1);
    EXPECT_EQ(stock("100004"), 8);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb")).toInt(), 8);
}

TEST_P(TransferSave, FailedSaveStoresNothingAndTheRetryBooksOnce) {
    openWindow();
    w->ddlb_3->setEditText(QStringLiteral("远").repeated(21));
    chooseCategory(QStringLiteral("CPU"));
    addPart(1);
    addPart(2);
    host.clearMessageBoxes();
    save();
    // One box: the save error above the database's reason.
    ASSERT_EQ(host.messageBoxes().size(), 1) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(
        messages().last().startsWith(QStringLiteral("错误|数据保存出错,请与管理员联系!\n\n")))
        << messages().last().toStdString();
    EXPECT_EQ(host.messageBoxes().last().icon, platform::Icon::StopSign);
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    for (const char* table : {"khb", "pjllb", "fyzb"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(stock("100001"), 5);

    w->ddlb_3->setEditText(QStringLiteral("远方电脑"));
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(count("khb"), 2);
    EXPECT_EQ(count("pjllb"), 2);
    EXPECT_EQ(count("fyzb"), 1);
    EXPECT_EQ(stock("100001"), 4);
    EXPECT_EQ(stock("100002"), 1);
}

TEST_P(TransferSave, EmptyTransferIsRefused) {
    openWindow();
    save();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_EQ(count("fyzb"), 0);
}

TEST_P(TransferSave, NewTransferAfterASaveStartsEmptyAndBooksOnlyItsOwnRows) {
    openWindow();
    chooseCounterparty(QStringLiteral("Zeta电脑城"));
    w->sle_3->setText(QStringLiteral("13800000000"));
    w->sle_4->setText(QStringLiteral("海淀路1号"));
    chooseCategory(QStringLiteral("内存"));
    addPart(1);
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});

    host.setNow(QDateTime(QDate(2024, 1, 1), QTime(8, 5)));
    w->cb_4->click();
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("240101080500"));
    EXPECT_EQ(w->sle_3->text(), QString());
    EXPECT_EQ(w->sle_4->text(), QString());
    EXPECT_EQ(w->em_1->text(), QString());
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(w->ddlb_3->text(), QStringLiteral("Zeta电脑城"));
    EXPECT_EQ(w->sle_5->text(), QStringLiteral("李四"));
    EXPECT_EQ(sheetText("t_6"), QStringLiteral("系列号："));
    EXPECT_EQ(sheetText("t_7"), QStringLiteral("姓名："));
    EXPECT_EQ(sheetText("t_8"), QStringLiteral("电话："));

    addPart(1);
    save();
    ASSERT_EQ(messages(), QStringList{"提示|数据保存成功!"});
    EXPECT_EQ(count("khb"), 2);
    EXPECT_EQ(count("fyzb"), 2);
    EXPECT_EQ(stock("100004"), 8);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE zjh = '240101080500'")).toInt(),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferSave, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include <gtest/gtest.h>

#include "CustomerShop.h"
#include "customers/w_bjdj.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "support/db/CommitFailure.h"

namespace {

const QDate kToday(2024, 1, 1);

class PaymentRegister : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Outstanding today, paid today, outstanding last year, outstanding yesterday.
        deal("240101090000", kToday, "100.00");
        deal("240101100000", kToday, QString());
        deal("230601090000", QDate(2023, 6, 1), "50.00");
        deal("231231090000", QDate(2023, 12, 31), "20.00");
        host.setToday(kToday);
        w = new w_bjdj;
        w->runOpen();
        w->show();
    }

    void deal(const char* zjh, const QDate& date, const QString& prepaid) {
        Sale sale{
            QString::fromLatin1(zjh),  QStringLiteral("客户") + QString::fromLatin1(zjh).right(4),
            QStringLiteral("139"),     QStringLiteral("东街"),
            QStringLiteral("李四"),    QStringLiteral("1099.00"),
            {QStringLiteral("100001")}};
        sale.date = date;
        sale.prepaid = prepaid;
        sell(sale);
    }

    QStringList search(const QString& from, const QString& to, const QString& number = QString()) {
        w->em_1->setText(from);
        w->em_2->setText(to);
        w->sle_1->setText(number);
        w->cb_1->click();
        QStringList listed;
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            listed << w->dw_1->getItemString(row, QStringLiteral("zjh"));
        listed.sort();
        return listed;
    }

    int rowOf(const QString& zjh) const {
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            if (w->dw_1->getItemString(row, QStringLiteral("zjh")) == zjh)
                return row;
        return 0;
    }

    // Types `text` into a cell as the operator does and leaves it: 1, or -1 when refused.
    int type(int row, const char* column, const QString& text) {
        w->dw_1->setRow(row);
        w->dw_1->setColumn(QString::fromLatin1(column));
        w->dw_1->setText(text);
        return w->dw_1->acceptText();
    }

    QVariantList stored(const QString& zjh) {
        return rows(QStringLiteral("SELECT bz, bjj1, bjr1 FROM fyzb WHERE zjh = ?"), {zjh})
            .value(0);
    }

    w_bjdj* w = nullptr;
};

TEST_P(PaymentRegister, OpensOnTodayAndListsOnlyOutstandingDealsOfTheRangeOrTheNumber) {
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w->em_2->text(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    const struct {
        QString from, to, number;
        QStringList listed;
    } cases[] = {
        {QStringLiteral("2024/01/01"),
         QStringLiteral("2024/01/01"),
         QString(),
         {QStringLiteral("240101090000")}},
        {QStringLiteral("2023/12/31"),
         QStringLiteral("2024/01/01"),
         QString(),
         {QStringLiteral("231231090000"), QStringLiteral("240101090000")}},
        {QStringLiteral("2024/01/01"),
         QStringLiteral("2024/01/01"),
         QStringLiteral(" 230601090000 "),
         {QStringLiteral("230601090000"), QStringLiteral("240101090000")}},
        {QStringLiteral("2024/01/02"),
         QStringLiteral("2024/01/01"),
         QStringLiteral("230601090000"),
         {QStringLiteral("230601090000")}},
        {QStringLiteral("2023/01/01"),
         QStringLiteral("2023/01/01"),
         QStringLiteral("240101100000"),
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(c.from, c.to, c.number), c.listed)
            << c.from.toStdString() << "-" << c.to.toStdString() << " " << c.number.toStdString();
}

TEST_P(PaymentRegister, EntryRulesRefuseWhatIsNoNumberOrNoTenCharacterDate) {
    search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31"));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    const QString dateMessage = QStringLiteral("日期格式为：年/月/日 如 2004/05/12");
    const struct {
        const char* column;
        QString text;
        QString message;  // empty: accepted
    } cases[] = {
        {"bjr1", QStringLiteral("2004/5/1"), dateMessage},
        {"bjr2", QStringLiteral("2004/05/012"), dateMessage},
        {"bjr1", QStringLiteral("2004-05-01"), QString()},
        {"bjr2", QStringLiteral("abcdefghij"), QString()},
        {"bjr1", QStringLiteral("二〇〇四年"), QString()},
        {"bjr1", QString(), QString()},
        {"bjj1", QStringLiteral("abc"), QStringLiteral("必须输入数字或零")},
        {"bjj1", QStringLiteral("200.5"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text.toStdString());
        host.clearMessageBoxes();
        const int result = type(1, c.column, c.text);
        if (c.message.isEmpty()) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(host.messageBoxes().isEmpty());
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(messageTexts(), QStringList{c.message});
            // The operator corrects the refused entry before going on; an amount takes a zero.
            w->dw_1->setText(c.column[2] == 'j' ? QStringLiteral("0") : QString());
            ASSERT_EQ(w->dw_1->acceptText(), 1);
        }
    }
    host.clearMessageBoxes();
    EXPECT_EQ(type(1, "bjj2", QStringLiteral("abc")), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_NE(host.messageBoxes()[0].text, QStringLiteral("必须输入数字或零"));
}

TEST_P(PaymentRegister, PaidInFullLeavesTheRegisterWhileAPaymentAloneStaysInIt) {
    search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31"));
    const QString paid = QStringLiteral("240101090000");
    const QString paying = QStringLiteral("231231090000");
    ASSERT_EQ(type(rowOf(paid), "bjj1", QStringLiteral("999.00")), 1);
    ASSERT_EQ(type(rowOf(paid), "bjr1", QStringLiteral("2024/01/01")), 1);
    ASSERT_EQ(type(rowOf(paid), "bz", QStringLiteral("1")), 1);
    ASSERT_EQ(type(rowOf(paying), "bjj1", QStringLiteral("500")), 1);
    shoot(w, "payments");
    w->cb_3->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据保存成功!")});
    EXPECT_EQ(w->dw_1->rowCount(), 3) << "the list is not retrieved again";

    const QVariantList done = stored(paid);
    EXPECT_EQ(done[0].toString(), QStringLiteral("1"));
    EXPECT_EQ(platform::Decimal::fromVariant(done[1]).toString(), QStringLiteral("999.00"));
    EXPECT_EQ(done[2].toString(), QStringLiteral("2024/01/01"));
    const QVariantList open = stored(paying);
    EXPECT_EQ(open[0].toString(), QStringLiteral("0"));
    EXPECT_EQ(platform::Decimal::fromVariant(open[1]).toString(), QStringLiteral("500.00"));
    EXPECT_EQ(search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31")),
              (QStringList{QStringLiteral("230601090000"), paying}));
}

TEST_P(PaymentRegister, FailedSaveRollsBackAndKeepsTheEntriesUnsaved) {
    search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31"));
    const QString zjh = QStringLiteral("230601090000");
    ASSERT_EQ(type(rowOf(zjh), "bz", QStringLiteral("1")), 1);
    // Another terminal removed the deal meanwhile.
    run(QStringLiteral("DELETE FROM fyzb WHERE zjh = ?"), {zjh});
    host.clearMessageBoxes();
    w->cb_3->click();
    ASSERT_FALSE(host.messageBoxes().isEmpty());
    EXPECT_EQ(host.messageBoxes().last().title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("数据保存出错!"));
    EXPECT_EQ(host.messageBoxes().last().icon, platform::Icon::StopSign);
    EXPECT_FALSE(globals().sqlca.inTransaction());
    EXPECT_GT(w->dw_1->modifiedCount(), 0);
}

TEST_P(PaymentRegister, FailedCommitIsAFailureAndTheRetrySavesOnce) {
    search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31"));
    const QString zjh = QStringLiteral("231231090000");
    const QString before = platform::Decimal::fromVariant(stored(zjh)[1]).toString();
    ASSERT_EQ(type(rowOf(zjh), "bjj1", QStringLiteral("500")), 1);
    host.clearMessageBoxes();
    testsupport::failNextCommit(globals().sqlca);
    w->cb_3->click();
    EXPECT_TRUE(messageTexts().last().startsWith(QStringLiteral("数据保存出错!\n")))
        << messageTexts().last().toStdString();
    EXPECT_TRUE(messageTexts().last().contains(QStringLiteral("foreign key"), Qt::CaseInsensitive))
        << "the database's reason follows";
    EXPECT_FALSE(messageTexts().contains(QStringLiteral("数据保存成功!")));
    EXPECT_FALSE(globals().sqlca.inTransaction());
    EXPECT_GT(w->dw_1->modifiedCount(), 0);
    EXPECT_EQ(platform::Decimal::fromVariant(stored(zjh)[1]).toString(), before);

    host.clearMessageBoxes();
    w->cb_3->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据保存成功!")});
    EXPECT_EQ(w->dw_1->modifiedCount(), 0);
    EXPECT_EQ(platform::Decimal::fromVariant(stored(zjh)[1]).toString(), QStringLiteral("500.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT zjh FROM fyzb WHERE zjh = ?"), {zjh}).size(), 1);
}

TEST_P(PaymentRegister, RefusedPendingEntryFailsTheSave) {
    search(QStringLiteral("2023/01/01"), QStringLiteral("2024/12/31"));
    ASSERT_EQ(type(1, "bz", QStringLiteral("1")), 1);
    w->dw_1->setColumn(QStringLiteral("bjr1"));
    w->dw_1->setText(QStringLiteral("2004/5/1"));
    host.clearMessageBoxes();
    w->cb_3->click();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("数据保存出错!"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT zjh FROM fyzb WHERE bz = '1' AND zjh <> ?"),
                     {QStringLiteral("240101100000")})
                    .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentRegister, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

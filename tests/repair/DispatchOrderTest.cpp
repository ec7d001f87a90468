#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RepairSession.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "repair/w_wx_pgd.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

namespace {

// The order 240409140507 just inserted by the hub for the assembly 240305100000.
class DispatchOrder : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        host.setNow(QDateTime(QDate(2024, 4, 9), QTime(14, 5, 7)));
        addOrder(wxh, QStringLiteral("240305100000"));
        Globals& g = globals();
        g.w_wxh = wxh;
        g.w_zjh = QStringLiteral("240305100000");
        g.w_xm = QStringLiteral("张三");
        g.w_dh = QStringLiteral("13800000000");
        g.w_qmrq = QStringLiteral("2024/03/05");
        g.w_pxq = QStringLiteral("三年");
    }

    void expectHandOverCleared() const {
        Globals& g = globals();
        for (const QString* text : {&g.w_wxh, &g.w_zjh, &g.w_dh, &g.w_xm, &g.w_qmrq, &g.w_pxq})
            EXPECT_EQ(*text, QStringLiteral(""));
    }

    const QString wxh = QStringLiteral("240409140507");
    w_wx_pgd* window = nullptr;
    platform::DataWindowControl* form = nullptr;

    void open() {
        window = openWindow<w_wx_pgd>();
        form = window->dw_1;
    }
};

TEST_P(DispatchOrder, OpensOnTheNewOrderWithTheReportTimeTheVisitAtTenAndTheOperator) {
    open();
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(form->getItemString(1, QStringLiteral("wxh")), wxh);
    EXPECT_EQ(form->getItemString(1, QStringLiteral("xm")), QStringLiteral("张三"));
    EXPECT_EQ(form->getItemString(1, QStringLiteral("zjh")), QStringLiteral("240305100000"));
    EXPECT_EQ(form->getItemString(1, QStringLiteral("bxsj")),
              QStringLiteral("2024/04/09 14:05:07"));
    EXPECT_EQ(form->getItemString(1, QStringLiteral("smsj")),
              QStringLiteral("2024/04/09 10:00:00"));
    EXPECT_EQ(form->getItemString(1, QStringLiteral("jlr")), QStringLiteral("李四"));
    EXPECT_TRUE(form->getItem(1, QStringLiteral("jdsj")).isNull());
    EXPECT_EQ(form->describe(QStringLiteral("t_1.Text")), QStringLiteral("星光电脑维修派工单"));
    // The defaults stand only in the form until a save.
    EXPECT_TRUE(orderValue(wxh, "bxsj").isNull());
}

TEST_P(DispatchOrder, TitleWithoutCompanyNameIsTheFixedTextAlone) {
    globals().dwmc = QStringLiteral("");
    open();
    EXPECT_EQ(form->describe(QStringLiteral("t_1.Text")), QStringLiteral("维修派工单"));
}

TEST_P(DispatchOrder, SaveWritesTheFormAndKeepsTheColumnsItDoesNotShow) {
    run(QStringLiteral("UPDATE wxpgb SET gzms = '不开机' WHERE wxh = ?"), {wxh});
    open();
    form->setItem(1, QStringLiteral("wxfn"), QStringLiteral("更换电源"));
    form->setItem(1, QStringLiteral("fwf"),
                  platform::Decimal::fromString(QStringLiteral("50")).value());
    window->cb_3->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("数据保存成功!")});
    window->cb_3->click();
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("数据保存成功!"), QStringLiteral("数据保存成功!")}));
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(orderValue(wxh, "wxfn").toString(), QStringLiteral("更换电源"));
    EXPECT_EQ(platform::Decimal::fromVariant(orderValue(wxh, "fwf")).toString(),
              QStringLiteral("50.00"));
    EXPECT_EQ(orderValue(wxh, "bxsj").toString(), QStringLiteral("2024/04/09 14:05:07"));
    EXPECT_EQ(orderValue(wxh, "jlr").toString(), QStringLiteral("李四"));
    EXPECT_EQ(orderValue(wxh, "gzms").toString(), QStringLiteral("不开机"));
    EXPECT_EQ(orderValue(wxh, "dh").toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(orderValue(wxh, "pxq").toString(), QStringLiteral("三年"));
    EXPECT_EQ(orderValue(wxh, "jbz").toString(), QStringLiteral("0"));
    EXPECT_EQ(globals().w_wxh, wxh);
}

TEST_P(DispatchOrder, SaveAndExitClearsTheHandOverOnlyAfterASuccessfulSave) {
    open();
    // Another terminal deletes the order: the update finds no row and fails.
    run(QStringLiteral("DELETE FROM wxpgb WHERE wxh = ?"), {wxh});
    window->cb_5->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("数据保存出错!"));
    EXPECT_EQ(host.messageBoxes()[1].icon, platform::Icon::StopSign);
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(globals().w_wxh, wxh);
    EXPECT_FALSE(globals().sqlca.inTransaction());

    addOrder(wxh, QStringLiteral("240305100000"));
    window->cb_5->click();
    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_TRUE(window->isClosed());
    expectHandOverCleared();
    EXPECT_EQ(orderValue(wxh, "jlr").toString(), QStringLiteral("李四"));
}

TEST_P(DispatchOrder, DeleteAndExitRemovesTheOrderEvenAfterASave) {
    open();
    window->cb_3->click();
    window->cb_4->click();
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM wxpgb")).toLongLong(), 0);
    expectHandOverCleared();
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

TEST_P(DispatchOrder, WithoutTheOrderTheFormStaysEmptyAndASaveWritesNothing) {
    globals().w_wxh = QStringLiteral("000000000000");
    open();
    EXPECT_EQ(form->rowCount(), 0);
    window->cb_3->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("数据保存成功!")});
    EXPECT_TRUE(orderValue(wxh, "jlr").isNull());
}

TEST_P(DispatchOrder, TextFieldsStopAtTheirColumnsWidth) {
    struct Case {
        const char* column;
        QString typed;
        QString kept;
    };
    const QList<Case> cases{
        {"xm", QStringLiteral("欧阳诸葛慕容司马先生"), QStringLiteral("欧阳诸葛慕容司马")},
        {"xxdz", QString(25, QChar(0x8def)), QString(20, QChar(0x8def))},
        {"wxfn", QString(120, QChar(0x6362)), QString(100, QChar(0x6362))},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_EQ(form->setColumn(QString::fromLatin1(c.column)), 1);
        ASSERT_NE(form->editor(), nullptr);
        QTest::keyClick(form->editor(), Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(form->editor(), c.typed);
        EXPECT_EQ(form->acceptText(), 1);
        EXPECT_EQ(form->getItemString(1, QString::fromLatin1(c.column)), c.kept);
    }
}

TEST_P(DispatchOrder, FeeFieldTakesOnlyNumbers) {
    open();
    ASSERT_EQ(form->setColumn(QStringLiteral("pjf")), 1);
    form->setText(QStringLiteral("abc"));
    EXPECT_EQ(form->acceptText(), -1);
    EXPECT_EQ(platform::Decimal::fromVariant(form->getItem(1, QStringLiteral("pjf"))).toString(),
              QStringLiteral("0.00"));
}

TEST_P(DispatchOrder, PreviewToggleAndPrintedSheet) {
    open();
    window->cb_1->click();
    EXPECT_EQ(form->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(window->cb_1->text(), QStringLiteral("关闭"));
    window->cb_1->click();
    EXPECT_EQ(form->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("no"));
    EXPECT_EQ(window->cb_1->text(), QStringLiteral("预览"));
    window->cb_2->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
    EXPECT_EQ(host.prints()[0].documentName, QStringLiteral("维修派工单 240409140507"));
    expectPrinted(host.prints()[0].pdfFile,
                  {QStringLiteral("星光电脑维修派工单"), QStringLiteral("维修单据号：240409140507"),
                   QStringLiteral("客户姓名：张三"), QStringLiteral("用户签字"),
                   QStringLiteral("服务费：0.00"), QStringLiteral("操作人：李四")});
}

REPAIR_ENGINES(DispatchOrder);

}  // namespace

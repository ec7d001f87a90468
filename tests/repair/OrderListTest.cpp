#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RepairSession.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "repair/w_cha_jd.h"
#include "repair/w_wxjd.h"
#include "repair/w_xg_jd.h"
#include "signon/globals.h"

namespace {

// Two open orders and one closed one.
class OrderList : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOrder(QStringLiteral("240401090000"), QStringLiteral("240305100000"));
        addOrder(QStringLiteral("240402090000"), QStringLiteral("240306100000"),
                 {{QStringLiteral("jbz"), QStringLiteral("1")},
                  {QStringLiteral("jdsj"), QStringLiteral("2024/04/02 17:00:00")},
                  {QStringLiteral("fwf"), QStringLiteral("1250")},
                  {QStringLiteral("yhpj"), QStringLiteral("3")}});
        addOrder(QStringLiteral("240403090000"), QStringLiteral("240307100000"),
                 {{QStringLiteral("gzms"), QStringLiteral("不开机")}});
        host.setNow(QDateTime(QDate(2024, 4, 10), QTime(16, 30, 5)));
    }

    static QStringList listed(platform::DataWindowControl* list) {
        QStringList numbers;
        for (int row = 1; row <= list->rowCount(); ++row)
            numbers.append(list->getItemString(row, QStringLiteral("wxh")));
        numbers.sort();
        return numbers;
    }

    static void search(OrderListWindow* window, const QString& number) {
        window->sle_1->setText(number);
        window->cb_4->click();
    }

    const QString open1 = QStringLiteral("240401090000");
    const QString closed = QStringLiteral("240402090000");
    const QString open2 = QStringLiteral("240403090000");
};

TEST_P(OrderList, ClosingAndQueryListOpenOrdersAndEditListsAll) {
    auto* closing = openWindow<w_wxjd>();
    EXPECT_EQ(listed(closing->dw_2), (QStringList{open1, open2}));
    EXPECT_EQ(closing->dw_1->rowCount(), 0);
    auto* query = openWindow<w_cha_jd>();
    EXPECT_EQ(listed(query->dw_2), (QStringList{open1, open2}));
    EXPECT_TRUE(query->rb_2->isChecked());
    auto* edit = openWindow<w_xg_jd>();
    EXPECT_EQ(listed(edit->dw_2), (QStringList{open1, closed, open2}));
    EXPECT_TRUE(edit->rb_3->isChecked());
}

TEST_P(OrderList, StateButtonsFilterTheRowsAlreadyRetrieved) {
    auto* edit = openWindow<w_xg_jd>();
    run(QStringLiteral("DELETE FROM wxpgb"));
    struct Step {
        platform::RadioButton* button;
        QStringList rows;
    };
    for (const Step& step : {Step{edit->rb_1, {closed}}, Step{edit->rb_2, {open1, open2}},
                             Step{edit->rb_3, {open1, closed, open2}}}) {
        step.button->click();
        EXPECT_EQ(listed(edit->dw_2), step.rows);
    }
    auto* query = openWindow<w_cha_jd>();
    EXPECT_TRUE(listed(query->dw_2).isEmpty());
}

TEST_P(OrderList, SearchLoadsAnyOrderByItsTrimmedNumberAndTitlesTheForm) {
    auto* closing = openWindow<w_wxjd>();
    search(closing, QStringLiteral("  ") + closed + QStringLiteral(" "));
    ASSERT_EQ(closing->dw_1->rowCount(), 1);
    EXPECT_EQ(closing->dw_1->getItemString(1, QStringLiteral("wxh")), closed);
    EXPECT_EQ(closing->dw_1->describe(QStringLiteral("t_1.Text")),
              QStringLiteral("星光电脑维修派工单"));
    search(closing, QStringLiteral("999999999999"));
    EXPECT_EQ(closing->dw_1->rowCount(), 0);
    search(closing, QString());
    EXPECT_EQ(closing->dw_1->rowCount(), 0);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(OrderList, EnterInTheNumberBoxSearchesInEveryWindow) {
    const QList<OrderListWindow*> windows = {openWindow<w_wxjd>(), openWindow<w_cha_jd>(),
                                             openWindow<w_xg_jd>()};
    for (OrderListWindow* window : windows) {
        window->sle_1->setText(closed);
        QTest::keyClick(window->sle_1, Qt::Key_Return);
        ASSERT_EQ(window->dw_1->rowCount(), 1) << window->windowTitle().toStdString();
        EXPECT_EQ(window->dw_1->getItemString(1, QStringLiteral("wxh")), closed);
    }
}

TEST_P(OrderList, DoubleClickLoadsTheClickedLineOrTheOneCurrentBefore) {
    auto* query = openWindow<w_cha_jd>();
    doubleClick(query->dw_2, 2, "wxh");
    const QString second = query->dw_2->getItemString(2, QStringLiteral("wxh"));
    EXPECT_EQ(query->sle_1->text(), second);
    EXPECT_EQ(query->dw_1->getItemString(1, QStringLiteral("wxh")), second);
    doubleClick(query->dw_2, 0, "wxh");
    EXPECT_EQ(query->dw_1->getItemString(1, QStringLiteral("wxh")), second);
    EXPECT_EQ(query->dw_2->dataWindow().getSelectedRow(0), 0);
}

TEST_P(OrderList, DoubleClickOnAnEmptyListLoadsNothing) {
    run(QStringLiteral("UPDATE wxpgb SET jbz = '1'"));
    auto* closing = openWindow<w_wxjd>();
    closing->sle_1->setText(open1);
    doubleClick(closing->dw_2, 0, "wxh");
    EXPECT_EQ(closing->dw_1->rowCount(), 0);
}

TEST_P(OrderList, ClosingStampsTheTimeAndMarksTheOrderClosedOnlyWhenSaved) {
    auto* closing = openWindow<w_wxjd>();
    closing->cb_6->click();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    search(closing, open1);
    closing->cb_6->click();
    host.advanceClock(61000);
    closing->cb_6->click();
    EXPECT_EQ(closing->dw_1->getItemString(1, QStringLiteral("jdsj")),
              QStringLiteral("2024/04/10 16:31:06"));
    EXPECT_EQ(closing->dw_1->getItemString(1, QStringLiteral("jbz")), QStringLiteral("1"));
    EXPECT_TRUE(orderValue(open1, "jdsj").isNull());
    closing->dw_1->setItem(1, QStringLiteral("yhpj"), QStringLiteral("4"));
    closing->dw_1->setItem(1, QStringLiteral("wxr"), QStringLiteral("赵六"));
    closing->cb_3->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("数据保存成功!")});
    EXPECT_EQ(orderValue(open1, "jdsj").toString(), QStringLiteral("2024/04/10 16:31:06"));
    EXPECT_EQ(orderValue(open1, "jbz").toString(), QStringLiteral("1"));
    EXPECT_EQ(orderValue(open1, "yhpj").toString(), QStringLiteral("4"));
    EXPECT_EQ(orderValue(open1, "wxr").toString(), QStringLiteral("赵六"));
    EXPECT_EQ(orderValue(open1, "dh").toString(), QStringLiteral("13800000000"));
    // The list keeps what it read at opening.
    EXPECT_EQ(listed(closing->dw_2), (QStringList{open1, open2}));
    closing->cb_5->click();
    EXPECT_EQ(listed(openWindow<w_wxjd>()->dw_2), QStringList{open2});
}

TEST_P(OrderList, ClosingFormTakesOneOfTheFiveRatingsAndNeverTheState) {
    auto* closing = openWindow<w_wxjd>();
    search(closing, open1);
    platform::DataWindowControl* form = closing->dw_1;
    ASSERT_EQ(form->setColumn(QStringLiteral("yhpj")), 1);
    form->setText(QStringLiteral("9"));
    EXPECT_EQ(form->acceptText(), -1);
    form->setText(QStringLiteral("非常满意"));
    EXPECT_EQ(form->acceptText(), 1);
    EXPECT_EQ(form->getItemString(1, QStringLiteral("yhpj")), QStringLiteral("4"));
    EXPECT_EQ(form->setTabOrder(QStringLiteral("jbz"), 0), 0);
    EXPECT_EQ(form->setTabOrder(QStringLiteral("jdsj"), 0), 0);
}

TEST_P(OrderList, ClosingLeftWithoutSavingLeavesTheOrderOpen) {
    auto* closing = openWindow<w_wxjd>();
    search(closing, open1);
    closing->cb_6->click();
    closing->cb_5->click();
    EXPECT_TRUE(closing->isClosed());
    EXPECT_EQ(orderValue(open1, "jbz").toString(), QStringLiteral("0"));
}

TEST_P(OrderList, SaveWithNothingLoadedOrChangedStillReportsSuccess) {
    auto* closing = openWindow<w_wxjd>();
    closing->cb_3->click();
    search(closing, open1);
    closing->cb_3->click();
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("数据保存成功!"), QStringLiteral("数据保存成功!")}));
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

TEST_P(OrderList, QueryFormTakesNoInput) {
    auto* query = openWindow<w_cha_jd>();
    search(query, closed);
    for (const char* column : {"xm", "yhpj", "jbz", "fwf", "wxr"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(query->dw_1->setTabOrder(QString::fromLatin1(column), 0), 0);
    }
}

TEST_P(OrderList, EditDeletesTheOrderOnlyWhenConfirmedAndSaved) {
    auto* edit = openWindow<w_xg_jd>();
    edit->cb_3->click();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    search(edit, open2);
    host.answer(2);
    edit->cb_3->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("删除！"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("确实删除维修号为*240403090000*的派工单吗?"));
    EXPECT_EQ(host.messageBoxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host.messageBoxes()[0].defaultButton, 2);
    EXPECT_EQ(edit->dw_1->rowCount(), 1);

    host.answer(1);
    edit->cb_3->click();
    EXPECT_EQ(edit->dw_1->rowCount(), 0);
    EXPECT_EQ(edit->sle_1->text(), QStringLiteral(""));
    EXPECT_EQ(orderValue(open2, "wxh").toString(), open2);
    EXPECT_TRUE(listed(edit->dw_2).contains(open2));

    edit->cb_6->click();
    EXPECT_EQ(messages().last(), QStringLiteral("数据保存成功!"));
    EXPECT_TRUE(orderValue(open2, "wxh").isNull());
    EXPECT_EQ(listed(edit->dw_2), (QStringList{open1, closed}));
}

TEST_P(OrderList, EditDeletionDroppedByANewSearchKeepsTheOrder) {
    auto* edit = openWindow<w_xg_jd>();
    search(edit, open2);
    host.answer(1);
    edit->cb_3->click();
    search(edit, open1);
    edit->cb_6->click();
    EXPECT_EQ(orderValue(open2, "wxh").toString(), open2);
}

TEST_P(OrderList, EditReopensAClosedOrderAndTheListMovesItUnderTheCheckedState) {
    auto* edit = openWindow<w_xg_jd>();
    edit->rb_1->click();
    search(edit, closed);
    ASSERT_EQ(edit->dw_1->setColumn(QStringLiteral("jbz")), 1);
    edit->dw_1->setText(QStringLiteral("未完成"));
    edit->dw_1->setColumn(QStringLiteral("jlr"));
    edit->dw_1->setText(QStringLiteral("周七"));
    edit->cb_6->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("数据保存成功!")});
    EXPECT_EQ(orderValue(closed, "jbz").toString(), QStringLiteral("0"));
    EXPECT_EQ(orderValue(closed, "jlr").toString(), QStringLiteral("周七"));
    EXPECT_EQ(orderValue(closed, "gzms").isNull(), true);
    EXPECT_TRUE(listed(edit->dw_2).isEmpty());
    edit->rb_2->click();
    EXPECT_EQ(listed(edit->dw_2), (QStringList{open1, closed, open2}));
    EXPECT_EQ(edit->dw_1->getItemString(1, QStringLiteral("wxh")), closed);
    EXPECT_EQ(edit->dw_1->modifiedCount(), 0);
}

TEST_P(OrderList, EditFailedSaveKeepsTheChangesForTheNextTry) {
    auto* edit = openWindow<w_xg_jd>();
    search(edit, open2);
    edit->dw_1->setItem(1, QStringLiteral("wxfn"), QStringLiteral("更换主板"));
    // Another terminal changes the same field meanwhile: this save must not overwrite it.
    run(QStringLiteral("UPDATE wxpgb SET wxfn = '另一台' WHERE wxh = ?"), {open2});
    edit->cb_6->click();
    EXPECT_EQ(messages().last(), QStringLiteral("数据保存出错!"));
    EXPECT_EQ(orderValue(open2, "wxfn").toString(), QStringLiteral("另一台"));
    EXPECT_EQ(edit->dw_1->modifiedCount(), 1);
    EXPECT_FALSE(globals().sqlca.inTransaction());

    run(QStringLiteral("UPDATE wxpgb SET wxfn = NULL WHERE wxh = ?"), {open2});
    edit->cb_6->click();
    EXPECT_EQ(messages().last(), QStringLiteral("数据保存成功!"));
    EXPECT_EQ(orderValue(open2, "wxfn").toString(), QStringLiteral("更换主板"));
}

TEST_P(OrderList, PrintedFormShowsTheStateText) {
    auto* query = openWindow<w_cha_jd>();
    search(query, closed);
    query->cb_2->click();
    ASSERT_EQ(host.prints().size(), 1);
    expectPrinted(host.prints()[0].pdfFile,
                  {QStringLiteral("星光电脑维修派工单"), QStringLiteral("已完成"),
                   QStringLiteral("服务费：1,250.00"), QStringLiteral("配件费：.00"),
                   QStringLiteral("2024/04/0217:00:00"), QStringLiteral("满意")});
}

REPAIR_ENGINES(OrderList);

}  // namespace

#include <QTest>

#include <gtest/gtest.h>

#include "CustomerShop.h"
#include "customers/w_new_khsj.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"

namespace {

class QueryWindow : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sell({QStringLiteral("240101100000"),
              QStringLiteral("张三"),
              QStringLiteral("13900001111"),
              QStringLiteral("东街1号"),
              QStringLiteral("李四"),
              QStringLiteral("1500.00"),
              {QStringLiteral("100001"), QStringLiteral("100002")}});
        sell({QStringLiteral("240102100000"),
              QStringLiteral("张三"),
              QStringLiteral("13900001111"),
              QStringLiteral("东街1号"),
              QStringLiteral("王五"),
              QStringLiteral("499.50"),
              {QStringLiteral("100003")}});
        sell({QStringLiteral("231230100000"),
              QStringLiteral("张三"),
              QStringLiteral("13800002222"),
              QStringLiteral("西街2号"),
              QStringLiteral("李四"),
              QStringLiteral("399.00"),
              {QStringLiteral("100002")}});
        sell({QStringLiteral("240103100000"),
              QStringLiteral("张三丰"),
              QStringLiteral("13700003333"),
              QStringLiteral("南街3号"),
              QStringLiteral("李四"),
              QStringLiteral("1099.00"),
              {QStringLiteral("100001")}});
        w = new w_new_khsj;
        w->runOpen();
        w->show();
    }

    QStringList numbers() const {
        QStringList items;
        for (int i = 0; i < w->ddlb_1->count(); ++i)
            items << w->ddlb_1->itemText(i);
        return items;
    }

    QString sheet(const char* object) const {
        return w->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    void retrieve(const QString& number) {
        w->ddlb_1->setEditText(number);
        w->cb_1->click();
    }

    w_new_khsj* w = nullptr;
};

TEST_P(QueryWindow, SearchListsEachNumberOfTheCustomerOnceSortedShowingTheLastFetched) {
    const struct {
        bool byTelephone;
        QString typed;
        QStringList numbers;
    } cases[] = {
        {false,
         QStringLiteral("张三"),
         {QStringLiteral("231230100000"), QStringLiteral("240101100000"),
          QStringLiteral("240102100000")}},
        {false, QStringLiteral("  张三丰 "), {QStringLiteral("240103100000")}},
        {true,
         QStringLiteral("13900001111"),
         {QStringLiteral("240101100000"), QStringLiteral("240102100000")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        (c.byTelephone ? w->rb_2 : w->rb_1)->setChecked(true);
        enter(w->sle_1, c.typed);
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_TRUE(c.numbers.contains(w->ddlb_1->text()));
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    // The cursor brings the numbers in the database's order; the last one fetched is shown.
    QList<QVariantList> fetched = rows(QStringLiteral("SELECT DISTINCT zjh FROM khb WHERE dh = ?"),
                                       {QStringLiteral("13900001111")});
    EXPECT_EQ(w->ddlb_1->text(), fetched.last().value(0).toString());
}

TEST_P(QueryWindow, SearchWithoutMatchSaysTheNameIsNotFoundAndEmptiesTheNumbers) {
    enter(w->sle_1, QStringLiteral("张三"));
    ASSERT_EQ(w->ddlb_1->count(), 3);
    const struct {
        bool byTelephone;
        QString typed;
    } cases[] = {{false, QStringLiteral("张 三")},
                 {false, QStringLiteral("张")},
                 {true, QStringLiteral("13900009999")},
                 {true, QStringLiteral("张三")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        host.clearMessageBoxes();
        (c.byTelephone ? w->rb_2 : w->rb_1)->setChecked(true);
        enter(w->sle_1, c.typed);
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
        EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("找不到客户姓名"));
        EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Information);
        EXPECT_EQ(w->ddlb_1->count(), 0);
        EXPECT_EQ(w->ddlb_1->text(), QString());
    }
}

// The search cannot reach the customers (as after a lost connection): it says it failed, and
// Enter searches the typed name again once the table is back.
TEST_P(QueryWindow, FailedSearchSaysSoAndTheTypedNameIsSearchedAgain) {
    platform::Transaction& sqlca = globals().sqlca;
    ASSERT_EQ(sqlca.execute(QStringLiteral("ALTER TABLE khb RENAME TO khb_away")), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    enter(w->sle_1, QStringLiteral("张三"));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("查找客户失败, 请稍后再试一次!"));
    EXPECT_EQ(w->ddlb_1->count(), 0);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("张三"));

    ASSERT_EQ(sqlca.execute(QStringLiteral("ALTER TABLE khb_away RENAME TO khb")), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    host.clearMessageBoxes();
    QTest::keyClick(w->sle_1, Qt::Key_Return);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(numbers().size(), 3);
}

TEST_P(QueryWindow, RetrievalShowsTheLinesTheirTotalTheDealAmountAndTheSalesman) {
    enter(w->sle_1, QStringLiteral("张三"));
    retrieve(QStringLiteral(" 240101100000 "));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(sheet("t_4"), QStringLiteral("星光电脑配件清单"));
    EXPECT_EQ(sheet("t_6"), QStringLiteral("系列号： 240101100000 "));
    EXPECT_EQ(sheet("t_7"), QStringLiteral("姓名：张三"));
    EXPECT_EQ(sheet("t_8"), QStringLiteral("电话：13900001111"));
    EXPECT_EQ(sheet("t_9"), QStringLiteral("业务员：李四"));
    EXPECT_EQ(sheet("t_cj"), QStringLiteral("1500.00"));
    EXPECT_EQ(sheet("t_5"), QStringLiteral("成交金额大写(￥)壹仟伍佰圆整"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_1")).toString(),
              QStringLiteral("1498.00"));
    EXPECT_TRUE(w->cb_2->isEnabled());
    EXPECT_TRUE(w->cb_3->isEnabled());
    shoot(w, "query");
    w->cb_2->click();
    shoot(w, "query-preview");
}

TEST_P(QueryWindow, NumberTypedWithoutSearchIsRetrieved) {
    retrieve(QStringLiteral("240103100000"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("pp")), QStringLiteral("英特尔"));
    EXPECT_EQ(sheet("t_7"), QStringLiteral("姓名：张三丰"));
}

TEST_P(QueryWindow, NumberWithoutLinesShowsEmptyCaptionsAndDisablesPreviewAndPrint) {
    retrieve(QStringLiteral("240101100000"));
    w->cb_2->click();
    ASSERT_EQ(w->cb_2->text(), QStringLiteral("关闭"));
    retrieve(QStringLiteral("999999999999"));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("客户记录"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("无任何客户记录!"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(sheet("t_6"), QStringLiteral("系列号：999999999999"));
    EXPECT_EQ(sheet("t_7"), QStringLiteral("姓名："));
    EXPECT_EQ(sheet("t_8"), QStringLiteral("电话："));
    EXPECT_EQ(sheet("t_9"), QStringLiteral("业务员："));
    EXPECT_EQ(sheet("t_cj"), QStringLiteral("0.00"));
    EXPECT_EQ(sheet("t_5"), QStringLiteral("成交金额大写(￥)零圆整"));
    EXPECT_FALSE(w->cb_2->isEnabled());
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_EQ(w->cb_2->text(), QStringLiteral("关闭"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
}

TEST_P(QueryWindow, EmptyNumberWarnsAndChangesNothing) {
    retrieve(QStringLiteral("240102100000"));
    host.clearMessageBoxes();
    retrieve(QStringLiteral("   "));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("注意"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("系列号为空，请输入客户姓名或电话后回车！"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(sheet("t_9"), QStringLiteral("业务员：王五"));
    EXPECT_TRUE(w->cb_3->isEnabled());
}

TEST_P(QueryWindow, TitleWithoutCompanyNameIsTheListNameAlone) {
    globals().dwmc = QString();
    auto* other = new w_new_khsj;
    other->runOpen();
    EXPECT_EQ(other->dw_1->describe(QStringLiteral("t_4.Text")), QStringLiteral("配件清单"));
    other->close();
}

TEST_P(QueryWindow, PrintsTheSheetOfTheRetrievedAssembly) {
    retrieve(QStringLiteral("240101100000"));
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
    keepPrint("query");
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include <gtest/gtest.h>

#include "CustomerShop.h"
#include "customers/w_kh_txl.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "support/window/PrintedText.h"

namespace {

class AddressBook : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QStringList five{QStringLiteral("100001"), QStringLiteral("100002"),
                               QStringLiteral("100003"), QStringLiteral("100001"),
                               QStringLiteral("100002")};
        sell({QStringLiteral("240101100000"), QStringLiteral("张三"), QStringLiteral("13900001111"),
              QStringLiteral("东街1号"), QStringLiteral("李四"), QStringLiteral("100"), five});
        sell({QStringLiteral("240102100000"),
              QStringLiteral("李_明"),
              QStringLiteral("021-1390"),
              QStringLiteral("西街2号"),
              QStringLiteral("李四"),
              QStringLiteral("100"),
              {QStringLiteral("100001"), QStringLiteral("100002")}});
        sell({QStringLiteral("240103100000"),
              QStringLiteral("王五"),
              QStringLiteral("9999999999"),
              QStringLiteral("aaaaaaaaaa"),
              QStringLiteral("李四"),
              QStringLiteral("100"),
              {QStringLiteral("100003")}});
        // One line of the last deal carries another address than the rest.
        run(
            QStringLiteral("UPDATE khb SET dz = '北街100%' WHERE zjh = '240102100000' AND "
                           "pjmc = 'CPU'"));
        w = new w_kh_txl;
        w->runOpen();
        w->show();
    }

    // The assemblies listed, in the order of the list.
    QStringList query(platform::RadioButton* by, const QString& text) {
        by->setChecked(true);
        w->sle_1->setText(text);
        w->cb_1->click();
        QStringList listed;
        for (int row = 1; row <= w->dw_1->rowCount(); ++row) {
            const QString zjh = w->dw_1->getItemString(row, QStringLiteral("zjh"));
            if (!listed.contains(zjh))
                listed << zjh;
        }
        return listed;
    }

    w_kh_txl* w = nullptr;
};

TEST_P(AddressBook, QueryListsTheAssembliesWhoseChosenColumnContainsTheText) {
    const QString a = QStringLiteral("240101100000");
    const QString b = QStringLiteral("240102100000");
    const QString c = QStringLiteral("240103100000");
    const struct {
        int by;  // 1 name, 2 address, 3 telephone
        QString text;
        QStringList listed;
    } cases[] = {
        {1, QStringLiteral("张"), {a, c}},    // c: its address is the address dummy
        {1, QStringLiteral("_"), {a, b, c}},  // an underscore matches any one character
        {1, QStringLiteral("李_明"), {b, c}},
        {2, QStringLiteral("街"), {a, b, c}},  // c: its telephone is the telephone dummy
        {2, QStringLiteral("100%"), {b, c}},   // matched by one line of b only
        {3, QStringLiteral("139"), {a, b, c}},
        {3, QStringLiteral(" 1111 "), {a, c}},  // c: its address is the address dummy
        {3, QString(), {a, b, c}},
        {2, QStringLiteral("   "), {a, b, c}},
    };
    platform::RadioButton* buttons[] = {w->rb_1, w->rb_2, w->rb_3};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.by) + " " + test.text.toStdString());
        host.clearMessageBoxes();
        EXPECT_EQ(query(buttons[test.by - 1], test.text), test.listed);
        EXPECT_TRUE(host.messageBoxes().isEmpty());
        EXPECT_TRUE(w->cb_2->isEnabled());
        EXPECT_TRUE(w->cb_3->isEnabled());
    }
}

TEST_P(AddressBook, QueryWithoutMatchKeepsThePreviewAndDisablesItsButtons) {
    query(w->rb_1, QStringLiteral("张"));
    w->cb_2->click();
    ASSERT_EQ(w->cb_2->text(), QStringLiteral("关闭"));
    run(QStringLiteral("DELETE FROM khb WHERE zjh = '240103100000'"));
    EXPECT_TRUE(query(w->rb_3, QStringLiteral("888")).isEmpty());
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无任何客户记录!")});
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("客户记录"));
    EXPECT_FALSE(w->cb_2->isEnabled());
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_EQ(w->cb_2->text(), QStringLiteral("关闭"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.Text")), QStringLiteral("星光电脑客户通讯录"));
}

TEST_P(AddressBook, TitleWithoutCompanyNameIsTheBookNameAlone) {
    globals().dwmc = QString();
    query(w->rb_1, QStringLiteral("张"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.Text")), QStringLiteral("客户通讯录"));
}

// The printed list shows each assembly once however many of its lines match.
TEST_P(AddressBook, PrintedListShowsEachAssemblyOnce) {
    query(w->rb_3, QStringLiteral("139"));
    ASSERT_EQ(w->dw_1->rowCount(), 8);
    shoot(w, "address-book");
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    keepPrint("address-book");
    const QString printed = testsupport::pdfText(host.prints()[0].pdfFile);
    EXPECT_EQ(printed.count(QStringLiteral("240101100000")), 1) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("240102100000")), 1) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("装机号"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("东街1号"))) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AddressBook, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "SettingsTest.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Password.h"
#include "platform/ui/CommandButton.h"
#include "settings/w_czrsz.h"
#include "signon/globals.h"

namespace {

class OperatorMaintenance : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("zs123"),
                    QStringLiteral("9"));
        addOperator(QStringLiteral("0002"), QStringLiteral("李四"), QStringLiteral("ls456"),
                    QStringLiteral("1"));
        w = openWindow(new w_czrsz);
    }

    // Types into a cell as the operator does and moves on.
    void type(int row, const char* column, const QString& text) {
        ASSERT_EQ(w->dw_1->setRow(row), 1);
        ASSERT_EQ(w->dw_1->setColumn(QString::fromLatin1(column)), 1);
        w->dw_1->setText(text);
        w->dw_1->acceptText();
    }

    QString storedPassword(const char* code) {
        return value(QStringLiteral("SELECT password FROM gzry WHERE code = ?"),
                     {QString::fromLatin1(code)})
            .toString();
    }

    int operators() { return value(QStringLiteral("SELECT COUNT(*) FROM gzry")).toInt(); }

    // What the list shows in the cell under `heading` of `row`.
    QString shown(int row, const QString& heading) {
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(w->dw_1)->tableInterface();
        for (int column = 0; column < cells->columnCount(); ++column) {
            if (cells->columnDescription(column) == heading)
                return cells->cellAt(row - 1, column)->text(QAccessible::Value);
        }
        ADD_FAILURE() << "no column " << heading.toStdString();
        return {};
    }

    w_czrsz* w = nullptr;
};

TEST_P(OperatorMaintenance, ListsTheOperatorsWithHiddenPasswordsAndRightsByName) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("操作人员设置"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    for (int row : {1, 2}) {
        EXPECT_EQ(shown(row, QStringLiteral("密码")), QStringLiteral("*********"));
        EXPECT_FALSE(shown(row, QStringLiteral("密码")).contains(u'$'));
    }
    EXPECT_EQ(shown(1, QStringLiteral("权限")), QStringLiteral("管理员"));
    EXPECT_EQ(shown(2, QStringLiteral("权限")), QStringLiteral("业务员"));
}

TEST_P(OperatorMaintenance, ANewOperatorIsStoredWithAHashOfTheTypedPassword) {
    w->cb_1->click();
    EXPECT_EQ(w->dw_1->getRow(), 3);
    type(3, "code", QStringLiteral("0003"));
    type(3, "name", QStringLiteral("王五"));
    type(3, "password", QStringLiteral("ww789"));
    type(3, "qx", QStringLiteral("3"));
    EXPECT_NE(w->dw_1->getItemString(3, QStringLiteral("password")), QStringLiteral("ww789"));
    w->cb_3->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    const QString stored = storedPassword("0003");
    EXPECT_NE(stored, QStringLiteral("ww789"));
    EXPECT_TRUE(platform::verifyPassword(stored, QStringLiteral("ww789")));
    EXPECT_EQ(value(QStringLiteral("SELECT qx FROM gzry WHERE code = '0003'")).toString(),
              QStringLiteral("3"));
}

// The operator was in another cell of another row; the new row takes the staff number typed
// right after the click.
TEST_P(OperatorMaintenance, ANewRowTakesTypingAtOnceInItsFirstInputCell) {
    QApplication::setActiveWindow(w);
    ASSERT_EQ(w->dw_1->setRow(1), 1);
    ASSERT_EQ(w->dw_1->setColumn(QStringLiteral("qx")), 1);
    w->cb_1->setFocus();
    w->cb_1->click();
    QWidget* typedInto = QApplication::focusWidget();
    ASSERT_NE(typedInto, nullptr);
    ASSERT_TRUE(w->dw_1->isAncestorOf(typedInto));
    QTest::keyClicks(typedInto, QStringLiteral("0003"));
    w->dw_1->acceptText();
    EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("code")), QStringLiteral("0003"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("qx")), QStringLiteral("9"));
}

TEST_P(OperatorMaintenance, PassingThroughThePasswordCellKeepsThePassword) {
    const QString before = storedPassword("0001");
    ASSERT_EQ(w->dw_1->setRow(1), 1);
    ASSERT_EQ(w->dw_1->setColumn(QStringLiteral("password")), 1);
    EXPECT_EQ(w->dw_1->dataWindow().getText(), QString());
    type(1, "name", QStringLiteral("张三丰"));
    w->cb_3->click();
    EXPECT_EQ(storedPassword("0001"), before);
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM gzry WHERE code = '0001'")).toString(),
              QStringLiteral("张三丰"));
}

TEST_P(OperatorMaintenance, APasswordWithOuterBlanksIsRefusedAndTheOldOneKept) {
    const QString before = storedPassword("0002");
    type(2, "password", QStringLiteral(" ls999"));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("密码前后不能有空格!"));
    EXPECT_EQ(w->dw_1->modifiedCount(), 0);
    w->cb_3->click();
    EXPECT_EQ(storedPassword("0002"), before);
    EXPECT_TRUE(platform::verifyPassword(storedPassword("0002"), QStringLiteral("ls456")));
}

TEST_P(OperatorMaintenance, ADeletionNeedsTheFirstAnswerAndReachesTheTableOnlyBySaving) {
    w->dw_1->setRow(2);
    host.answer(2);
    w->cb_2->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("删除！"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("确实删除*李四*吗?"));
    EXPECT_EQ(host.messageBoxes()[0].defaultButton, 2);
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    host.answer(1);
    w->cb_2->click();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(operators(), 2);
    w->cb_3->click();
    EXPECT_EQ(operators(), 1);
}

TEST_P(OperatorMaintenance, ATakenStaffNumberFailsTheWholeSave) {
    type(1, "name", QStringLiteral("张三丰"));
    w->cb_1->click();
    type(3, "code", QStringLiteral("0002"));
    type(3, "password", QStringLiteral("dup1"));
    w->cb_3->click();
    ASSERT_FALSE(host.messageBoxes().isEmpty());
    EXPECT_EQ(host.messageBoxes().last().title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes().last().text,
              QStringLiteral("数据保存出错,请查明是否主键（工号）重复或其他原因!"));
    EXPECT_EQ(operators(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM gzry WHERE code = '0001'")).toString(),
              QStringLiteral("张三"));
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

TEST_P(OperatorMaintenance, ExitWithoutSavingAsksAgainInTheCloseQuery) {
    type(2, "name", QStringLiteral("李四四"));
    host.answer(2);
    host.answer(3);
    w->cb_4->click();
    EXPECT_FALSE(w->isClosed());
    ASSERT_EQ(host.messageBoxes().size(), 2);
    for (const testsupport::MessageBoxCall& question : host.messageBoxes()) {
        EXPECT_EQ(question.title, QStringLiteral("退出"));
        EXPECT_EQ(question.text, QStringLiteral("数据未保存！是否存盘?"));
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(question.defaultButton, 1);
    }
    host.answer(2);
    host.answer(2);
    w->cb_4->click();
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM gzry WHERE code = '0002'")).toString(),
              QStringLiteral("李四"));
}

TEST_P(OperatorMaintenance, ClosingWithAFailedSaveStaysOpenWithTheChanges) {
    w->cb_1->click();
    type(3, "code", QStringLiteral("0001"));
    host.answer(1);
    w->close();
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("数据保存出错,请查明是否主键重复!"));
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_NE(w->dw_1->modifiedCount(), 0);

    type(3, "code", QStringLiteral("0009"));
    type(3, "password", QStringLiteral("new9"));
    host.answer(1);
    w->close();
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(platform::verifyPassword(storedPassword("0009"), QStringLiteral("new9")));
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorMaintenance, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

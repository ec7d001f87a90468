#include <QApplication>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "platform/sys/Password.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"
#include "signon/w_cdl.h"

namespace {

using platform::Buttons;
using platform::Icon;
using testsupport::typeAndEnter;

const QString passwordTitle = QStringLiteral("错误 ");
const QString passwordText = QStringLiteral("密码错，您没有权利使用本系统 !");

struct Session {
    QString bh_str;
    QString g_operater;
    QString g_password;
    QString g_qx;
    bool operator==(const Session&) const = default;
};

Session session() {
    const Globals& g = globals();
    return {g.bh_str, g.g_operater, g.g_password, g.g_qx};
}

// One operator per rights code, code "10" + rights code, password "pw" + rights code; "108"
// holds a rights code that does not exist.
class ReloginTest : public MenuFrameTest {
  protected:
    void SetUp() override {
        MenuFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* qx : {"1", "2", "3", "5", "8", "9"}) {
            const QString code = QString::fromLatin1(qx);
            addOperator(QStringLiteral("10") + code, QStringLiteral("操作员") + code,
                        QStringLiteral("pw") + code, code);
        }
        standIn(QStringLiteral("w_sheet"));
    }

    // Signs the operator with rights code `qx` on as the login window would, opens the frame
    // with a sheet in it, and the re-login dialog from the menu.
    void signOnAndOpenDialog(const QString& qx) {
        Globals& g = globals();
        g.bh_str = QStringLiteral("10") + qx;
        g.g_operater = QStringLiteral("操作员") + qx;
        g.g_password = value(QStringLiteral("select password from gzry where code = ?"), {g.bh_str})
                           .toString();
        ASSERT_TRUE(openFrame(qx));
        platform::openSheet(QStringLiteral("w_sheet"), frame.data());
        choose(QStringLiteral("m_用户重登陆"));
        dialog = qobject_cast<w_cdl*>(platform::WindowRegistry::findOpen(QStringLiteral("w_cdl")));
        ASSERT_TRUE(dialog);
        // As on screen: the dialog is active, and each box takes the focus while it is shown.
        QApplication::setActiveWindow(dialog);
        dialog->sle_1->setFocus();
        host.setMessageBoxesTakeFocus(true);
        before = session();
        offBefore = switchedOff();
    }

    void enterCode(const QString& code) { typeAndEnter(dialog->sle_1, code); }
    void enterPassword(const QString& password) { typeAndEnter(dialog->sle_2, password); }
    void typePassword(const QString& password) {
        dialog->sle_2->clear();
        QTest::keyClicks(dialog->sle_2, password);
    }

    bool closed() const { return !dialog || dialog->isClosed(); }
    bool unchanged() const {
        return session() == before && switchedOff() == offBefore && globals().sqlca.isConnected() &&
               sheetNames() == QStringList{"w_sheet"};
    }
    void expectPasswordMessage(qsizetype index) const {
        ASSERT_LT(index, host.messageBoxes().size());
        EXPECT_EQ(host.messageBoxes()[index].title, passwordTitle);
        EXPECT_EQ(host.messageBoxes()[index].text, passwordText);
        EXPECT_EQ(host.messageBoxes()[index].icon, Icon::StopSign);
    }

    QPointer<w_cdl> dialog;
    Session before;
    QStringList offBefore;
};

TEST_P(ReloginTest, DialogBesideTheFrame) {
    signOnAndOpenDialog(QStringLiteral("9"));

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("用户登陆"));
    EXPECT_EQ(dialog->kind(), platform::WindowType::Main);
    // No minimize or maximize box and no sizing border under a window manager.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("st_3")), nullptr);
    EXPECT_EQ(dialog->sle_2->echoMode(), QLineEdit::Password);
}

TEST_P(ReloginTest, AcceptedPasswordSignsTheOperatorOnAndSwitchesTheMenu) {
    const std::pair<const char*, const char*> changes[] = {
        {"3", "9"}, {"1", "9"}, {"9", "5"}, {"2", "1"}, {"5", "3"}, {"9", "2"}, {"1", "3"}};
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        signOnAndOpenDialog(QString::fromLatin1(from));
        const QString code = QStringLiteral("10") + QString::fromLatin1(to);

        enterCode(code);
        EXPECT_EQ(dialog->sle_1->text(), QStringLiteral("操作员") + QString::fromLatin1(to));
        enterPassword(QStringLiteral("pw") + QString::fromLatin1(to));

        EXPECT_TRUE(closed());
        EXPECT_EQ(globals().bh_str, code);
        EXPECT_EQ(globals().g_operater, QStringLiteral("操作员") + QString::fromLatin1(to));
        EXPECT_EQ(globals().g_qx, QString::fromLatin1(to));
        EXPECT_TRUE(platform::verifyPassword(globals().g_password, QStringLiteral("pw") + to));
        EXPECT_EQ(switchedOff(), offForCode(QString::fromLatin1(to)));
        EXPECT_EQ(sheetNames(), QStringList{"w_sheet"});
        EXPECT_TRUE(globals().sqlca.isConnected());
        EXPECT_TRUE(host.messageBoxes().isEmpty());
        delete frame.data();
    }
}

TEST_P(ReloginTest, UnknownRightsCodeSwitchesEveryRestrictedItemOff) {
    signOnAndOpenDialog(QStringLiteral("9"));

    enterCode(QStringLiteral("108"));
    enterPassword(QStringLiteral("pw8"));

    EXPECT_TRUE(closed());
    EXPECT_EQ(globals().g_qx, QStringLiteral("8"));
    EXPECT_EQ(globals().bh_str, QStringLiteral("108"));
    QStringList restricted;
    for (const MenuPosition& position : restrictedItems())
        restricted.append(frameMenuInstance()->item(position)->objectName());
    QStringList off = switchedOff();
    off.sort();
    restricted.sort();
    EXPECT_EQ(off, restricted);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("权限错误！"));
    EXPECT_EQ(host.messageBoxes()[0].icon, Icon::Information);
    EXPECT_EQ(host.messageBoxes()[0].buttons, Buttons::OK);
    EXPECT_EQ(host.halts(), 0);
    EXPECT_TRUE(globals().sqlca.isConnected());
    EXPECT_FALSE(frame->isClosed());
}

TEST_P(ReloginTest, CancelAndEscapeLeaveTheSessionAsItWas) {
    for (const char* way : {"cancel", "escape"}) {
        SCOPED_TRACE(way);
        signOnAndOpenDialog(QStringLiteral("3"));
        enterCode(QStringLiteral("109"));

        if (std::string(way) == "cancel")
            dialog->cb_2->click();
        else
            QTest::keyClick(dialog.data(), Qt::Key_Escape);

        EXPECT_TRUE(closed());
        EXPECT_TRUE(unchanged());
        delete frame.data();
    }
}

TEST_P(ReloginTest, FourthPressClosesWithoutComparing) {
    signOnAndOpenDialog(QStringLiteral("1"));
    enterCode(QStringLiteral("777"));
    enterPassword(QStringLiteral("bad"));
    enterPassword(QStringLiteral("worse"));
    EXPECT_FALSE(closed());

    enterPassword(QStringLiteral("pw1"));

    EXPECT_TRUE(closed());
    EXPECT_TRUE(unchanged());
    ASSERT_EQ(host.messageBoxes().size(), 4);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("用户工号输入错误!"));
    expectPasswordMessage(1);
    expectPasswordMessage(2);
    expectPasswordMessage(3);
    EXPECT_EQ(host.beeps(), 40);
    EXPECT_EQ(host.halts(), 0);
}

// One Enter, one box, one attempt; the fourth closes the dialog and the program goes on.
TEST_P(ReloginTest, ThreeWrongPasswordsThenAFourthCloseTheDialog) {
    signOnAndOpenDialog(QStringLiteral("1"));
    enterCode(QStringLiteral("109"));
    ASSERT_EQ(QApplication::focusWidget(), dialog->sle_2);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        enterPassword(QStringLiteral("bad"));
        EXPECT_EQ(host.messageBoxes().size(), attempt) << "attempt " << attempt;
        EXPECT_EQ(globals().input_cc, attempt) << "attempt " << attempt;
        ASSERT_FALSE(closed()) << "attempt " << attempt;
    }

    enterPassword(QStringLiteral("pw9"));

    EXPECT_TRUE(closed());
    ASSERT_EQ(host.messageBoxes().size(), 4);
    for (int box = 0; box < 4; ++box)
        expectPasswordMessage(box);
    EXPECT_TRUE(unchanged());
}

TEST_P(ReloginTest, UnknownCodeShowsOneBoxAndCountsOnce) {
    signOnAndOpenDialog(QStringLiteral("1"));
    enterCode(QStringLiteral("555"));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("用户工号输入错误!"));
    EXPECT_EQ(globals().input_cc, 1);
}

TEST_P(ReloginTest, WrongPasswordKeepsTheDialogOpen) {
    signOnAndOpenDialog(QStringLiteral("1"));
    enterCode(QStringLiteral("109"));

    enterPassword(QStringLiteral("PW9"));

    EXPECT_FALSE(closed());
    EXPECT_TRUE(dialog->sle_2->text().isEmpty());
    EXPECT_EQ(host.beeps(), 20);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    expectPasswordMessage(0);
    EXPECT_TRUE(unchanged());
}

TEST_P(ReloginTest, WithoutACodeTheSignedOnOperatorSignsOnAgain) {
    signOnAndOpenDialog(QStringLiteral("5"));
    item(QStringLiteral("m_1_1"))->setEnabled(false);

    typePassword(QStringLiteral("  pw5 "));
    dialog->cb_1->click();

    EXPECT_TRUE(closed());
    EXPECT_EQ(session(), before);
    EXPECT_EQ(switchedOff(), offForCode(QStringLiteral("5")));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(ReloginTest, UnknownCodeKeepsTheCandidate) {
    signOnAndOpenDialog(QStringLiteral("2"));
    enterCode(QStringLiteral("109"));
    enterCode(QStringLiteral("555"));
    EXPECT_TRUE(dialog->sle_1->text().isEmpty());

    typePassword(QString());
    dialog->cb_1->click();
    EXPECT_FALSE(closed());

    typePassword(QStringLiteral("pw9"));
    dialog->cb_1->click();

    EXPECT_TRUE(closed());
    EXPECT_EQ(globals().bh_str, QStringLiteral("109"));
    EXPECT_TRUE(switchedOff().isEmpty());
}

TEST_P(ReloginTest, EmptyCodeIsNoAttempt) {
    signOnAndOpenDialog(QStringLiteral("9"));
    QTest::keyClicks(dialog->sle_1, QStringLiteral("  "));
    QTest::keyClick(dialog->sle_1, Qt::Key_Return);

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("用户工号输入错误!"));
    EXPECT_EQ(host.messageBoxes()[0].icon, Icon::StopSign);
    EXPECT_EQ(globals().input_cc, 0);
}

TEST_P(ReloginTest, EnterThenClickCountTwoAttempts) {
    signOnAndOpenDialog(QStringLiteral("9"));

    enterPassword(QStringLiteral("bad"));
    dialog->cb_1->click();

    EXPECT_EQ(globals().input_cc, 2);
    EXPECT_EQ(host.messageBoxes().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReloginTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

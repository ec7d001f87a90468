#include <QApplication>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/globals.h"
#include "signon/w_login.h"

namespace {

using platform::Buttons;
using platform::Icon;
using testsupport::typeAndEnter;

const QString passwordTitle = QStringLiteral("错误 ");
const QString passwordText = QStringLiteral("密码错，您没有权利使用本系统 !");
const QString codeText = QStringLiteral("用户工号输入错误!");

// Stands in for the frame, which lives in a later library: records that it was opened and
// what the session held then.
class FrameStandIn : public platform::Window {
  public:
    FrameStandIn() : platform::Window(platform::WindowType::Main) {}
    void open() override {
        ++opened;
        codeAtOpen = globals().bh_str;
        for (platform::Window* window : platform::Window::openWindows())
            loginOpenAtFrameOpen = loginOpenAtFrameOpen || window->className() == "w_login";
    }
    static inline int opened = 0;
    static inline QString codeAtOpen;
    static inline bool loginOpenAtFrameOpen = false;
};

class LoginTest : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOperator(QStringLiteral("4619"), QStringLiteral("管理员"), QStringLiteral("4619"),
                    QStringLiteral("9"));
        FrameStandIn::opened = 0;
        FrameStandIn::codeAtOpen.clear();
        FrameStandIn::loginOpenAtFrameOpen = false;
        platform::registerWindow(QStringLiteral("w_main"), [] { return new FrameStandIn; });
        login = new w_login;
        platform::open(login.data());
        // As on screen: the window is active, and each box takes the focus while it is shown.
        QApplication::setActiveWindow(login);
        login->sle_1->setFocus();
        host.setMessageBoxesTakeFocus(true);
    }

    void TearDown() override {
        platform::WindowRegistry::remove(QStringLiteral("w_main"));
        SessionTest::TearDown();
    }

    void enterCode(const QString& code) { typeAndEnter(login->sle_1, code); }
    void enterPassword(const QString& password) { typeAndEnter(login->sle_2, password); }
    void pressOk() { login->cb_1->click(); }

    // The program ended at the login window: it closed and no frame was opened.
    bool endedWithoutFrame() const { return login->isClosed() && FrameStandIn::opened == 0; }

    void expectPasswordMessage(int index) const {
        ASSERT_LT(index, host.messageBoxes().size());
        const testsupport::MessageBoxCall& box = host.messageBoxes().at(index);
        EXPECT_EQ(box.title, passwordTitle);
        EXPECT_EQ(box.text, passwordText);
        EXPECT_EQ(box.icon, Icon::StopSign);
        EXPECT_EQ(box.buttons, Buttons::OK);
    }

    void expectCodeMessage(int index) const {
        ASSERT_LT(index, host.messageBoxes().size());
        const testsupport::MessageBoxCall& box = host.messageBoxes().at(index);
        EXPECT_EQ(box.title, QStringLiteral("错误"));
        EXPECT_EQ(box.text, codeText);
        EXPECT_EQ(box.icon, Icon::StopSign);
        EXPECT_EQ(box.buttons, Buttons::OK);
    }

    QPointer<w_login> login;
};

TEST_P(LoginTest, KnownCodeShowsTheNameAndFillsTheSession) {
    enterCode(QStringLiteral("4619"));

    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(login->sle_1->text(), QStringLiteral("管理员"));
    EXPECT_EQ(login->focusWidget(), login->sle_2);
    const Globals& g = globals();
    EXPECT_EQ(g.bh_str, QStringLiteral("4619"));
    EXPECT_EQ(g.g_operater, QStringLiteral("管理员"));
    EXPECT_EQ(g.g_qx, QStringLiteral("9"));
    // The session keeps the stored hash, never the password itself.
    EXPECT_EQ(g.g_password,
              value(QStringLiteral("select password from gzry where code = ?"), {"4619"}));
    EXPECT_NE(g.g_password, QStringLiteral("4619"));
}

TEST_P(LoginTest, MatchingPasswordOpensTheFrameBeforeTheLoginCloses) {
    enterCode(QStringLiteral("4619"));
    enterPassword(QStringLiteral("4619"));

    EXPECT_EQ(FrameStandIn::opened, 1);
    EXPECT_TRUE(FrameStandIn::loginOpenAtFrameOpen);
    EXPECT_TRUE(login->isClosed());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_TRUE(globals().sqlca.isConnected());
}

TEST_P(LoginTest, WrongPasswordBeepsEmptiesTheFieldAndWaits) {
    enterCode(QStringLiteral("4619"));
    enterPassword(QStringLiteral("4620"));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    expectPasswordMessage(0);
    EXPECT_EQ(host.beeps(), 20);
    EXPECT_TRUE(login->sle_2->text().isEmpty());
    EXPECT_EQ(login->focusWidget(), login->sle_2);
    EXPECT_FALSE(login->isClosed());
    EXPECT_EQ(FrameStandIn::opened, 0);
}

TEST_P(LoginTest, ThreeWrongPasswordsLeaveNoFourthCheck) {
    enterCode(QStringLiteral("4619"));
    for (int attempt = 0; attempt < 3; ++attempt)
        enterPassword(QStringLiteral("0000"));
    ASSERT_FALSE(login->isClosed());

    enterPassword(QStringLiteral("4619"));

    ASSERT_EQ(host.messageBoxes().size(), 4);
    expectPasswordMessage(3);
    EXPECT_EQ(host.beeps(), 60) << "the fourth press does not beep";
    EXPECT_TRUE(endedWithoutFrame());
    EXPECT_TRUE(globals().sqlca.isConnected()) << "giving up does not disconnect";
}

// Typing the password and clicking OK raises the field's modified event first; the click that
// follows the accepted password must not count as a fourth attempt.
TEST_P(LoginTest, ClickAfterAnAcceptedPasswordIsNoFurtherAttempt) {
    enterCode(QStringLiteral("4619"));
    enterPassword(QStringLiteral("0000"));
    enterPassword(QStringLiteral("0000"));
    enterPassword(QStringLiteral("4619"));
    pressOk();

    EXPECT_EQ(FrameStandIn::opened, 1);
    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(globals().input_cc, 3);
}

// One Enter, one box, one attempt: neither emptying the field nor the box taking the focus
// counts again.
TEST_P(LoginTest, ThreeWrongPasswordsThenAFourthEndTheProgram) {
    enterCode(QStringLiteral("4619"));
    ASSERT_EQ(QApplication::focusWidget(), login->sle_2);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        enterPassword(QStringLiteral("0000"));
        EXPECT_EQ(host.messageBoxes().size(), attempt) << "attempt " << attempt;
        EXPECT_EQ(globals().input_cc, attempt) << "attempt " << attempt;
        ASSERT_FALSE(login->isClosed()) << "attempt " << attempt;
    }

    enterPassword(QStringLiteral("4619"));

    ASSERT_EQ(host.messageBoxes().size(), 4);
    for (int box = 0; box < 4; ++box)
        expectPasswordMessage(box);
    EXPECT_TRUE(endedWithoutFrame());
    EXPECT_EQ(host.exitStatus(), 1);
}

TEST_P(LoginTest, UnknownCodeShowsOneBoxAndCountsOnce) {
    enterCode(QStringLiteral("1111"));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    expectCodeMessage(0);
    EXPECT_EQ(globals().input_cc, 1);
    EXPECT_EQ(QApplication::focusWidget(), login->sle_1);
}

TEST_P(LoginTest, UnknownCodesUseUpAttempts) {
    enterCode(QStringLiteral("1111"));
    expectCodeMessage(0);
    EXPECT_TRUE(login->sle_1->text().isEmpty());
    EXPECT_EQ(login->focusWidget(), login->sle_1);
    EXPECT_TRUE(globals().g_operater.isEmpty());

    enterCode(QStringLiteral("2222"));
    enterCode(QStringLiteral("4619"));
    enterPassword(QStringLiteral("0000"));
    ASSERT_FALSE(login->isClosed());
    enterPassword(QStringLiteral("4619"));

    ASSERT_EQ(host.messageBoxes().size(), 4);
    expectCodeMessage(1);
    expectPasswordMessage(2);
    expectPasswordMessage(3);
    EXPECT_TRUE(endedWithoutFrame());
}

TEST_P(LoginTest, CodeAndPasswordAreTakenWithoutSurroundingBlanks) {
    enterCode(QStringLiteral("  4619  "));
    EXPECT_EQ(globals().bh_str, QStringLiteral("4619"));

    enterPassword(QStringLiteral(" 4619   "));

    EXPECT_EQ(FrameStandIn::opened, 1);
    EXPECT_EQ(FrameStandIn::codeAtOpen, QStringLiteral("4619"));
}

TEST_P(LoginTest, LetterCaseMattersInCodeAndPassword) {
    addOperator(QStringLiteral("ab"), QStringLiteral("张三"), QStringLiteral("Secret"),
                QStringLiteral("1"));

    enterCode(QStringLiteral("AB"));
    expectCodeMessage(0);
    enterCode(QStringLiteral("ab"));
    EXPECT_EQ(login->sle_1->text(), QStringLiteral("张三"));
    enterPassword(QStringLiteral("SECRET"));
    expectPasswordMessage(1);
    enterPassword(QStringLiteral("Secret"));

    EXPECT_EQ(FrameStandIn::opened, 1);
    EXPECT_EQ(globals().g_qx, QStringLiteral("1"));
}

TEST_P(LoginTest, EnterThenOkCountsTwoAttempts) {
    enterCode(QStringLiteral("4619"));
    enterPassword(QStringLiteral("0000"));
    pressOk();
    enterPassword(QStringLiteral("0000"));
    ASSERT_FALSE(login->isClosed());

    enterPassword(QStringLiteral("4619"));

    EXPECT_TRUE(endedWithoutFrame());
}

TEST_P(LoginTest, EmptiedCodeCountsNothingAndKeepsTheOperatorLookedUp) {
    enterCode(QStringLiteral("4619"));
    typeAndEnter(login->sle_1, QString());

    expectCodeMessage(0);
    const Globals& g = globals();
    EXPECT_TRUE(g.bh_str.isEmpty());
    EXPECT_EQ(g.g_operater, QStringLiteral("管理员"));
    EXPECT_EQ(g.g_qx, QStringLiteral("9"));

    enterPassword(QStringLiteral("0000"));
    enterPassword(QStringLiteral("0000"));
    enterPassword(QStringLiteral("4619"));

    EXPECT_EQ(FrameStandIn::opened, 1) << "the empty code must not have used an attempt";
    EXPECT_TRUE(FrameStandIn::codeAtOpen.isEmpty());
}

TEST_P(LoginTest, NoPasswordMatchesBeforeAnyLookup) {
    pressOk();
    enterPassword(QStringLiteral("4619"));

    ASSERT_EQ(host.messageBoxes().size(), 2);
    expectPasswordMessage(0);
    expectPasswordMessage(1);
    EXPECT_EQ(FrameStandIn::opened, 0);
    EXPECT_FALSE(login->isClosed());
}

TEST_P(LoginTest, FailedLookupReportsAnUnknownCode) {
    globals().sqlca.disconnect();

    enterCode(QStringLiteral("4619"));

    expectCodeMessage(0);
    EXPECT_TRUE(login->sle_1->text().isEmpty());
    EXPECT_TRUE(globals().g_password.isEmpty());
}

TEST_P(LoginTest, CancelDisconnectsAndCloses) {
    enterCode(QStringLiteral("4619"));
    login->cb_2->click();

    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_TRUE(endedWithoutFrame());
}

TEST_P(LoginTest, EscapeDisconnectsAndCloses) {
    QTest::keyClick(login->sle_1, Qt::Key_Escape);

    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_TRUE(endedWithoutFrame());
}

TEST_P(LoginTest, OtherKeysDoNothing) {
    QTest::keyClick(login->sle_1, Qt::Key_F1);
    QTest::keyClick(login->cb_1, Qt::Key_Tab);

    EXPECT_TRUE(globals().sqlca.isConnected());
    EXPECT_FALSE(login->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

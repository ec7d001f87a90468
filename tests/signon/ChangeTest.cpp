#include <functional>

#include <QPointer>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/sys/Password.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "signon/w_change.h"

namespace {

using platform::Icon;
using testsupport::typeAndEnter;

// A signed-on operator 4619 with password 4619, as the login leaves the session.
class ChangeTest : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOperator(QStringLiteral("4619"), QStringLiteral("管理员"), QStringLiteral("4619"),
                    QStringLiteral("9"));
        globals().bh_str = QStringLiteral("4619");
        globals().g_password = storedPassword();
    }

    QString storedPassword() {
        return value(QStringLiteral("select password from gzry where code = ?"), {"4619"})
            .toString();
    }

    // Opens the dialog as the menu does and acts inside it while it is modal.
    void openAndDo(const std::function<void(w_change*)>& script) {
        host.onModal([&](QWidget* window) {
            auto* dialog = qobject_cast<w_change*>(window);
            ASSERT_NE(dialog, nullptr);
            script(dialog);
            stayedOpen = !dialog->isClosed();
        });
        platform::open(new w_change);
        EXPECT_EQ(host.modalWindows().last(), QStringLiteral("w_change"));
    }

    void expectOnlyMessage(const QString& title, const QString& text, Icon icon) const {
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes().first().title, title);
        EXPECT_EQ(host.messageBoxes().first().text, text);
        EXPECT_EQ(host.messageBoxes().first().icon, icon);
    }

    bool stayedOpen = false;
};

TEST_P(ChangeTest, ConfirmedNewPasswordIsStoredHashedAndKeptForTheSession) {
    openAndDo([](w_change* dialog) {
        typeAndEnter(dialog->sle_1, QStringLiteral(" 4619 "));
        EXPECT_EQ(dialog->focusWidget(), dialog->sle_2);
        typeAndEnter(dialog->sle_2, QStringLiteral("  Neu9 "));
        EXPECT_EQ(dialog->focusWidget(), dialog->sle_3);
        typeAndEnter(dialog->sle_3, QStringLiteral("Neu9"));
    });

    expectOnlyMessage(QStringLiteral("信息"), QStringLiteral("密码更新成功,请牢记您的新密码!"),
                      Icon::Information);
    EXPECT_FALSE(stayedOpen);
    const QString stored = storedPassword();
    EXPECT_TRUE(platform::verifyPassword(stored, QStringLiteral("Neu9")));
    EXPECT_FALSE(platform::verifyPassword(stored, QStringLiteral("4619")));
    EXPECT_EQ(globals().g_password, stored);
    // Committed: another connection sees it.
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

struct Refusal {
    const char* name;
    std::function<void(w_change*)> script;
    QString text;
    Icon icon;
    // The box that holds its entry afterwards, and where the focus is.
    const char* emptied;
    const char* focus;
};

class ChangeRefusalTest : public ChangeTest {};

TEST_P(ChangeRefusalTest, EveryRefusalStoresNothing) {
    const QString wrongOld = QStringLiteral("用户密原码输入错误!");
    const Refusal refusals[] = {
        {"wrong old password", [](w_change* d) { typeAndEnter(d->sle_1, QStringLiteral("4610")); },
         wrongOld, Icon::StopSign, "sle_1", "sle_1"},
        {"old password of blanks",
         [](w_change* d) { typeAndEnter(d->sle_1, QStringLiteral("   ")); }, wrongOld,
         Icon::StopSign, "sle_1", "sle_1"},
        {"new password of blanks",
         [](w_change* d) {
             typeAndEnter(d->sle_1, QStringLiteral("4619"));
             typeAndEnter(d->sle_2, QStringLiteral("  "));
         },
         QStringLiteral("请输入新密码!"), Icon::Information, nullptr, "sle_2"},
        {"confirmation differs",
         [](w_change* d) {
             typeAndEnter(d->sle_1, QStringLiteral("4619"));
             typeAndEnter(d->sle_2, QStringLiteral("1111"));
             typeAndEnter(d->sle_3, QStringLiteral("2222"));
             EXPECT_TRUE(d->sle_2->text().isEmpty());
         },
         QStringLiteral("密码不一致，请重新输入密码!"), Icon::Information, "sle_3", "sle_2"},
        {"confirmation without the old password",
         [](w_change* d) {
             d->sle_2->setText(QStringLiteral("1111"));
             typeAndEnter(d->sle_3, QStringLiteral("1111"));
         },
         wrongOld, Icon::StopSign, "sle_1", "sle_1"},
        {"confirmation after the old password was changed to a wrong one",
         [](w_change* d) {
             typeAndEnter(d->sle_1, QStringLiteral("4619"));
             d->sle_1->setText(QStringLiteral("4618"));
             typeAndEnter(d->sle_2, QStringLiteral("1111"));
             typeAndEnter(d->sle_3, QStringLiteral("1111"));
         },
         wrongOld, Icon::StopSign, "sle_1", "sle_1"},
        {"confirmation of an empty new password",
         [](w_change* d) {
             typeAndEnter(d->sle_1, QStringLiteral("4619"));
             typeAndEnter(d->sle_3, QStringLiteral(" "));
         },
         QStringLiteral("请输入新密码!"), Icon::Information, nullptr, "sle_2"},
    };
    const QString before = storedPassword();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        host.clearMessageBoxes();
        openAndDo([&](w_change* dialog) {
            refusal.script(dialog);
            if (refusal.emptied) {
                EXPECT_TRUE(dialog->findChild<QLineEdit*>(refusal.emptied)->text().isEmpty());
            }
            EXPECT_EQ(dialog->focusWidget()->objectName(), QString::fromLatin1(refusal.focus));
        });
        expectOnlyMessage(QStringLiteral("错误"), refusal.text, refusal.icon);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(storedPassword(), before);
        EXPECT_EQ(globals().g_password, before);
    }
}

TEST_P(ChangeTest, FailedUpdateKeepsTheSessionPasswordAndTheDialog) {
    const QString before = globals().g_password;
    // The session's code names no row (emptied at the login window), so nothing is updated.
    globals().bh_str = QStringLiteral("");

    openAndDo([](w_change* dialog) {
        typeAndEnter(dialog->sle_1, QStringLiteral("4619"));
        typeAndEnter(dialog->sle_2, QStringLiteral("1111"));
        typeAndEnter(dialog->sle_3, QStringLiteral("1111"));
        EXPECT_EQ(dialog->sle_3->text(), QStringLiteral("1111"));
    });

    expectOnlyMessage(QStringLiteral("错误"), QStringLiteral("密码修改失败!"), Icon::StopSign);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(globals().g_password, before);
    EXPECT_EQ(storedPassword(), before);
}

TEST_P(ChangeTest, DatabaseErrorReportsTheFailure) {
    const QString before = globals().g_password;
    run(QStringLiteral("drop table gzry"));

    openAndDo([](w_change* dialog) {
        typeAndEnter(dialog->sle_1, QStringLiteral("4619"));
        typeAndEnter(dialog->sle_2, QStringLiteral("1111"));
        typeAndEnter(dialog->sle_3, QStringLiteral("1111"));
    });

    expectOnlyMessage(QStringLiteral("错误"), QStringLiteral("密码修改失败!"), Icon::StopSign);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(globals().g_password, before);
}

TEST_P(ChangeTest, ExitStoresNothing) {
    const QString before = storedPassword();
    openAndDo([](w_change* dialog) {
        typeAndEnter(dialog->sle_1, QStringLiteral("4619"));
        typeAndEnter(dialog->sle_2, QStringLiteral("1111"));
        dialog->cb_2->click();
    });

    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(storedPassword(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, ChangeTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ChangeRefusalTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace

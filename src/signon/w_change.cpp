#include "signon/w_change.h"

#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

namespace {

using platform::Buttons;
using platform::Icon;

void error(const QString& text, Icon icon) {
    platform::host().messageBox(QStringLiteral("错误"), text, icon, Buttons::OK);
}

}  // namespace

w_change::w_change() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("密码修改"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(1230, 760);
    createControls();
    connectEvents();
}

void w_change::createControls() {
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("请输入旧密码"), this);
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    st_2 = new platform::StaticText(QStringLiteral("st_2"), QStringLiteral("请输入新密码"), this);
    sle_2 = new platform::SingleLineEdit(QStringLiteral("sle_2"), this);
    st_3 = new platform::StaticText(QStringLiteral("st_3"), QStringLiteral("再输入新密码"), this);
    sle_3 = new platform::SingleLineEdit(QStringLiteral("sle_3"), this);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("退出"), this);

    platform::placeUnits(st_1, 110, 104, 389, 64);
    platform::placeUnits(sle_1, 517, 88, 549, 92);
    platform::placeUnits(st_2, 110, 264, 389, 64);
    platform::placeUnits(sle_2, 517, 248, 549, 92);
    platform::placeUnits(st_3, 110, 424, 389, 64);
    platform::placeUnits(sle_3, 517, 408, 549, 92);
    platform::placeUnits(cb_2, 398, 568, 434, 100);
    for (platform::SingleLineEdit* box : {sle_1, sle_2, sle_3})
        box->setPassword(true);

    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>())
        control->setFont(font);

    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, cb_2);
    sle_1->setFocus();
}

void w_change::connectEvents() {
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_change::sle_1_modified);
    connect(sle_2, &platform::SingleLineEdit::modified, this, &w_change::sle_2_modified);
    connect(sle_3, &platform::SingleLineEdit::modified, this, &w_change::sle_3_modified);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_change::cb_2_clicked);
}

void w_change::open() {
    uf_centerwindows(this);
}

bool w_change::oldPasswordMatches() const {
    const QString entry = platform::trim(sle_1->text());
    return !entry.isEmpty() && platform::verifyPassword(globals().g_password, entry);
}

void w_change::rejectOldPassword() {
    error(QStringLiteral("用户密原码输入错误!"), Icon::StopSign);
    sle_1->clear();
    sle_1->setFocus();
}

void w_change::sle_1_modified() {
    if (!oldPasswordMatches()) {
        rejectOldPassword();
        return;
    }
    sle_2->setFocus();
}

void w_change::sle_2_modified() {
    if (platform::trim(sle_2->text()).isEmpty()) {
        error(QStringLiteral("请输入新密码!"), Icon::Information);
        return;
    }
    sle_3->setFocus();
}

void w_change::sle_3_modified() {
    const QString password = platform::trim(sle_2->text());
    if (password != platform::trim(sle_3->text())) {
        error(QStringLiteral("密码不一致，请重新输入密码!"), Icon::Information);
        sle_2->clear();
        sle_3->clear();
        sle_2->setFocus();
        return;
    }
    // Two empty boxes agree with each other, but an empty password is never stored.
    if (password.isEmpty()) {
        error(QStringLiteral("请输入新密码!"), Icon::Information);
        sle_2->setFocus();
        return;
    }
    if (!oldPasswordMatches()) {
        rejectOldPassword();
        return;
    }
    storeNewPassword(password);
}

// Committed at once, whatever the update reported; a failure leaves the session's password.
void w_change::storeNewPassword(const QString& password) {
    Globals& g = globals();
    const QString hash = platform::hashPassword(password);
    const long updated =
        hash.isEmpty()
            ? -1
            : g.sqlca.execute(QStringLiteral("update gzry set password = ? where code = ?"),
                              {hash, g.bh_str});
    const long committed = g.sqlca.commit();
    if (updated != 0 || committed != 0) {
        error(QStringLiteral("密码修改失败!"), Icon::StopSign);
        return;
    }
    platform::host().messageBox(QStringLiteral("信息"),
                                QStringLiteral("密码更新成功,请牢记您的新密码!"), Icon::Information,
                                Buttons::OK);
    g.g_password = hash;
    close();
}

void w_change::cb_2_clicked() {
    close();
}

#include "signon/w_login.h"

#include "platform/db/Transaction.h"
#include "platform/display/Units.h"
#include "platform/sys/Password.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_login::w_login() {
    st_3 = blueLabel(QStringLiteral("st_3"),
                     QStringLiteral("注：默认管理员工号4619密码4619，请登陆后修改"));
    platform::placeUnits(st_3, 297, 552, 1339, 56);
    connectEvents();
}

void w_login::connectEvents() {
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_login::sle_1_modified);
    connect(sle_2, &platform::SingleLineEdit::modified, this, &w_login::sle_2_modified);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_login::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_login::cb_2_clicked);
}

void w_login::open() {
    uf_centerwindows(this);
    globals().input_cc = 0;
}

void w_login::key(int key) {
    if (key == Qt::Key_Escape)
        cb_2_clicked();
}

void w_login::sle_1_modified() {
    Globals& g = globals();
    g.bh_str = platform::trim(sle_1->text());
    if (g.bh_str.isEmpty()) {
        showCodeMessage();
        sle_1->setFocus();
        return;
    }
    lookUpOperator();
    if (g.g_operater.isEmpty()) {
        showCodeMessage();
        ++g.input_cc;
        sle_1->clear();
        sle_1->setFocus();
        return;
    }
    sle_1->setText(g.g_operater);
    sle_2->setFocus();
}

void w_login::lookUpOperator() {
    Globals& g = globals();
    const OperatorRow row = readOperator(g.bh_str);
    g.g_operater = row.name;
    g.g_password = row.password;
    g.g_qx = row.qx;
}

void w_login::cb_1_clicked() {
    // A click that arrives after the window accepted a password (Enter, then the click that
    // left the field) must not count or open the frame twice.
    if (isClosed())
        return;
    Globals& g = globals();
    ++g.input_cc;
    if (g.input_cc > 3) {
        showPasswordMessage();
        close();
        return;
    }
    if (platform::verifyPassword(g.g_password, platform::trim(sle_2->text()))) {
        platform::open(QStringLiteral("w_main"));
        close();
        return;
    }
    refusePassword();
}

void w_login::sle_2_modified() {
    cb_1->triggerClicked();
}

void w_login::cb_2_clicked() {
    globals().sqlca.disconnect();
    close();
}

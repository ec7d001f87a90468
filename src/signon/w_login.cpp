#include "signon/w_login.h"

#include "platform/db/Transaction.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/Placement.h"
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
    OperatorRow row;
    if (enterCode(g.bh_str, row) == CodeEntry::Empty)
        return;
    g.g_operater = row.name;
    g.g_password = row.password;
    g.g_qx = row.qx;
}

void w_login::cb_1_clicked() {
    // A click that arrives after the window accepted a password (Enter, then the click that
    // left the field) must not count or open the frame twice.
    if (isClosed())
        return;
    if (attempt(globals().g_password) == Attempt::Accepted) {
        platform::open(QStringLiteral("w_main"));
        close();
    }
}

void w_login::cb_2_clicked() {
    globals().sqlca.disconnect();
    close();
}

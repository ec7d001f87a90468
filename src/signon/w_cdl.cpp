#include "signon/w_cdl.h"

#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_cdl::w_cdl() {
    connectEvents();
}

void w_cdl::connectEvents() {
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_cdl::sle_1_modified);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_cdl::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_cdl::cb_2_clicked);
}

void w_cdl::open() {
    uf_centerwindows(this);
    Globals& g = globals();
    g.input_cc = 0;
    candidate = {g.bh_str, g.g_operater, g.g_password, g.g_qx};
}

void w_cdl::key(int key) {
    if (key == Qt::Key_Escape)
        close();
}

void w_cdl::cb_2_clicked() {
    close();
}

// An empty or unknown code leaves the candidate as it was.
void w_cdl::sle_1_modified() {
    const QString code = platform::trim(sle_1->text());
    OperatorRow row;
    if (enterCode(code, row) == CodeEntry::Known)
        candidate = {code, row.name, row.password, row.qx};
}

void w_cdl::cb_1_clicked() {
    // Enter in the password field may have accepted and closed the dialog before the click
    // that left the field arrives.
    if (isClosed())
        return;
    if (attempt(candidate.password) == Attempt::Accepted)
        signOn();
}

void w_cdl::signOn() {
    Globals& g = globals();
    g.bh_str = candidate.code;
    g.g_operater = candidate.name;
    g.g_password = candidate.password;
    g.g_qx = candidate.qx;
    applyRights();
    close();
}

void w_cdl::applyRights() {
    if (!reapplyRights(frameMenuInstance(), globals().g_qx))
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("权限错误！"));
}

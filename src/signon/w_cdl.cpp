#include "signon/w_cdl.h"

#include <QKeyEvent>

#include "platform/db/Transaction.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Units.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

namespace {

using platform::Buttons;
using platform::Icon;

platform::StaticText* blueLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new platform::StaticText(name, text, parent);
    label->setTextColor(QColor(0, 0, 255));
    return label;
}

// One column of the operator's row; empty when there is no row, the value is NULL or the
// query fails, which the dialog treats alike.
QString operatorColumn(const QString& select, const QString& code) {
    QVariantList row;
    globals().sqlca.selectInto(select, {code}, row);
    if (globals().sqlca.SQLCode != 0 || row.isEmpty() || row.first().isNull())
        return QStringLiteral("");
    return row.first().toString();
}

void showCodeMessage() {
    platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("用户工号输入错误!"),
                                Icon::StopSign, Buttons::OK);
}

void showPasswordMessage() {
    platform::host().messageBox(QStringLiteral("错误 "),
                                QStringLiteral("密码错，您没有权利使用本系统 !"), Icon::StopSign,
                                Buttons::OK);
}

}  // namespace

w_cdl::w_cdl() : platform::Window(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("用户登陆"));
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(1938, 736);
    createControls();
    connectEvents();
}

void w_cdl::createControls() {
    p_3 = new platform::Picture(QStringLiteral("p_3"), this);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("取消"), this);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"), this);
    st_2 = blueLabel(QStringLiteral("st_2"), QStringLiteral("请输入密码"), this);
    st_1 = blueLabel(QStringLiteral("st_1"), QStringLiteral("请输入工号"), this);
    sle_2 = new platform::SingleLineEdit(QStringLiteral("sle_2"), this);
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    p_2 = new platform::Picture(QStringLiteral("p_2"), this);
    p_1 = new platform::Picture(QStringLiteral("p_1"), this);

    platform::placeUnits(p_3, 41, 56, 270, 208);
    platform::placeUnits(cb_2, 1349, 364, 457, 92);
    platform::placeUnits(cb_1, 1353, 160, 457, 92);
    platform::placeUnits(st_2, 695, 300, 457, 52);
    platform::placeUnits(st_1, 704, 84, 457, 52);
    platform::placeUnits(sle_2, 699, 372, 498, 92);
    platform::placeUnits(sle_1, 699, 160, 503, 92);
    platform::placeUnits(p_2, 466, 368, 146, 128);
    platform::placeUnits(p_1, 453, 128, 146, 128);

    p_3->setPictureName(QStringLiteral(".\\Setup.JPG"));
    p_2->setOriginalSize(true);
    p_2->setPictureName(QStringLiteral(".\\key.BMP"));
    p_1->setOriginalSize(true);
    p_1->setPictureName(QStringLiteral(".\\login.BMP"));
    sle_2->setPassword(true);

    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>())
        control->setFont(font);

    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, cb_1);
    setTabOrder(cb_1, cb_2);
    sle_1->setFocus();
}

void w_cdl::connectEvents() {
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_cdl::sle_1_modified);
    connect(sle_2, &platform::SingleLineEdit::modified, this, &w_cdl::sle_2_modified);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_cdl::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_cdl::cb_2_clicked);
}

void w_cdl::open() {
    uf_centerwindows(this);
    Globals& g = globals();
    g.input_cc = 0;
    candidate = {g.bh_str, g.g_operater, g.g_password, g.g_qx};
}

void w_cdl::keyPressEvent(QKeyEvent* event) {
    key(event->key());
    platform::Window::keyPressEvent(event);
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
    if (code.isEmpty()) {
        showCodeMessage();
        sle_1->setFocus();
        return;
    }
    const QString name =
        operatorColumn(QStringLiteral("select name from gzry where code = ?"), code);
    const QString password =
        operatorColumn(QStringLiteral("select password from gzry where code = ?"), code);
    const QString qx = operatorColumn(QStringLiteral("select qx from gzry where code = ?"), code);
    if (name.isEmpty()) {
        showCodeMessage();
        ++globals().input_cc;
        sle_1->clear();
        sle_1->setFocus();
        return;
    }
    candidate = {code, name, password, qx};
    sle_1->setText(name);
    sle_2->setFocus();
}

void w_cdl::sle_2_modified() {
    cb_1->triggerClicked();
}

void w_cdl::cb_1_clicked() {
    // Enter in the password field may have accepted and closed the dialog before the click
    // that left the field arrives.
    if (isClosed())
        return;
    Globals& g = globals();
    ++g.input_cc;
    if (g.input_cc > 3) {
        showPasswordMessage();
        close();
        return;
    }
    if (platform::verifyPassword(candidate.password, platform::trim(sle_2->text()))) {
        signOn();
        return;
    }
    platform::host().beep(10);
    platform::host().beep(10);
    sle_2->clear();
    showPasswordMessage();
    sle_2->setFocus();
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

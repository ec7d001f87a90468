#include "signon/SignOnWindow.h"

#include <QKeyEvent>

#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"

namespace {

using platform::Buttons;
using platform::Icon;

QFont controlFont() {
    return platform::runtimeFont(QStringLiteral("宋体"), 10);
}

QString operatorColumn(const QString& select, const QString& code) {
    QVariantList row;
    globals().sqlca.selectInto(select, {code}, row);
    if (globals().sqlca.SQLCode != 0 || row.isEmpty() || row.first().isNull())
        return QStringLiteral("");
    return row.first().toString();
}

}  // namespace

SignOnWindow::SignOnWindow() : platform::Window(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("用户登陆"));
    setControlMenu(false);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(1938, 736);
    createControls();
}

void SignOnWindow::createControls() {
    p_3 = new platform::Picture(QStringLiteral("p_3"), this);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("取消"), this);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"), this);
    st_2 = blueLabel(QStringLiteral("st_2"), QStringLiteral("请输入密码"));
    st_1 = blueLabel(QStringLiteral("st_1"), QStringLiteral("请输入工号"));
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

    const QFont font = controlFont();
    for (QWidget* control : findChildren<QWidget*>())
        control->setFont(font);

    connect(sle_2, &platform::SingleLineEdit::modified, this, &SignOnWindow::sle_2_modified);

    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, cb_1);
    setTabOrder(cb_1, cb_2);
    sle_1->setFocus();
}

platform::StaticText* SignOnWindow::blueLabel(const QString& name, const QString& text) {
    auto* label = new platform::StaticText(name, text, this);
    label->setTextColor(QColor(0, 0, 255));
    label->setFont(controlFont());
    return label;
}

// Three single-row reads, none tested before the next, as each may fail on its own.
SignOnWindow::OperatorRow SignOnWindow::readOperator(const QString& code) {
    return {operatorColumn(QStringLiteral("select name from gzry where code = ?"), code),
            operatorColumn(QStringLiteral("select password from gzry where code = ?"), code),
            operatorColumn(QStringLiteral("select qx from gzry where code = ?"), code)};
}

void SignOnWindow::sle_2_modified() {
    cb_1->triggerClicked();
}

SignOnWindow::CodeEntry SignOnWindow::enterCode(const QString& code, OperatorRow& row) {
    if (code.isEmpty()) {
        showCodeMessage();
        sle_1->setFocus();
        return CodeEntry::Empty;
    }
    row = readOperator(code);
    if (row.name.isEmpty()) {
        showCodeMessage();
        ++globals().input_cc;
        sle_1->clear();
        sle_1->setFocus();
        return CodeEntry::Unknown;
    }
    sle_1->setText(row.name);
    sle_2->setFocus();
    return CodeEntry::Known;
}

SignOnWindow::Attempt SignOnWindow::attempt(const QString& storedPassword) {
    Globals& g = globals();
    ++g.input_cc;
    if (g.input_cc > 3) {
        showPasswordMessage();
        platform::host().refuseStart();
        close();
        return Attempt::GaveUp;
    }
    if (platform::verifyPassword(storedPassword, platform::trim(sle_2->text())))
        return Attempt::Accepted;
    refusePassword();
    return Attempt::Refused;
}

void SignOnWindow::showCodeMessage() {
    platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("用户工号输入错误!"),
                                Icon::StopSign, Buttons::OK);
}

void SignOnWindow::showPasswordMessage() {
    platform::host().messageBox(QStringLiteral("错误 "),
                                QStringLiteral("密码错，您没有权利使用本系统 !"), Icon::StopSign,
                                Buttons::OK);
}

void SignOnWindow::refusePassword() {
    platform::host().beep(10);
    platform::host().beep(10);
    sle_2->clear();
    showPasswordMessage();
    sle_2->setFocus();
}

void SignOnWindow::keyPressEvent(QKeyEvent* event) {
    key(event->key());
    platform::Window::keyPressEvent(event);
}

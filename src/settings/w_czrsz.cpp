#include "settings/w_czrsz.h"

#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"
#include "windowparts/MasterDataSave.h"

using platform::Buttons;
using platform::Icon;

namespace {

const QString passwordColumn = QStringLiteral("password");

// The item keeps its stored value: the typed text is dropped and the focus moves on.
constexpr int kKeepStored = 2;

}  // namespace

w_czrsz::w_czrsz() : platform::Window(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("操作人员设置"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(480), platform::pixelsToUnitsY(360));
    createControls();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_czrsz::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_czrsz::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_czrsz::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_czrsz::cb_4_clicked);
    dw_1->itemChanged = [this](int row, int column, const QString& data) {
        return dw_1_itemchanged(row, column, data);
    };
    dw_1->itemFocusChanged = [this](int row, int column) { dw_1_itemfocuschanged(row, column); };
}

w_czrsz::~w_czrsz() = default;

void w_czrsz::createControls() {
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_czrywh"));
    dw_1->setGeometry(8, 8, 464, 300);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QList<std::pair<QString, QString>> buttons = {
        {QStringLiteral("cb_1"), QStringLiteral("增加")},
        {QStringLiteral("cb_2"), QStringLiteral("删除")},
        {QStringLiteral("cb_3"), QStringLiteral("保存")},
        {QStringLiteral("cb_4"), QStringLiteral("退出")}};
    QList<platform::CommandButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new platform::CommandButton(buttons[i].first, buttons[i].second, this);
        button->setGeometry(40 + i * 104, 320, 88, 26);
        made.append(button);
    }
    cb_1 = made[0];
    cb_2 = made[1];
    cb_3 = made[2];
    cb_4 = made[3];
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (platform::CommandButton* button : made)
        button->setFont(font);
}

void w_czrsz::open() {
    uf_centerwindows(this);
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
}

// The password cell starts empty, so the stored hash is never in an editor; leaving it empty
// keeps the stored password.
void w_czrsz::dw_1_itemfocuschanged(int, int column) {
    if (column == dw_1->dataWindow().columnIndex(passwordColumn))
        dw_1->setText(QString());
}

// A typed password is stored as its hash; an empty one changes nothing, and one that begins or
// ends with a blank is refused, as the sign-on could never match it.
int w_czrsz::dw_1_itemchanged(int row, int column, const QString& data) {
    if (column != dw_1->dataWindow().columnIndex(passwordColumn))
        return 0;
    if (data.isEmpty())
        return kKeepStored;
    if (platform::trim(data) != data) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("密码前后不能有空格!"),
                                    Icon::Exclamation);
        return kKeepStored;
    }
    const QString hash = platform::hashPassword(data);
    if (hash.isEmpty()) {
        platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("密码设置失败!"),
                                    Icon::StopSign);
        return kKeepStored;
    }
    dw_1->setItem(row, passwordColumn, hash);
    return kKeepStored;
}

// The new row takes typing at once, in its first input cell.
void w_czrsz::cb_1_clicked() {
    const int n = dw_1->rowCount();
    dw_1->insertRow(0);
    dw_1->setFocus();
    dw_1->setRow(n + 1);
    dw_1->setColumn(QStringLiteral("code"));
    dw_1->scrollToRow(dw_1->getRow());
}

// With no current line there is nothing to ask about.
void w_czrsz::cb_2_clicked() {
    const int r = dw_1->getRow();
    if (r < 1)
        return;
    const QString name = dw_1->getItemString(r, QStringLiteral("name"));
    if (platform::host().messageBox(QStringLiteral("删除！"),
                                    QStringLiteral("确实删除*") + name + QStringLiteral("*吗?"),
                                    Icon::Question, Buttons::YesNo, 2) == 1)
        dw_1->deleteRow(r);
}

bool w_czrsz::save(QString& reason) {
    dw_1->acceptText();
    if (!updateAndCommit(*dw_1, reason))
        return false;
    platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                                Icon::Information);
    return true;
}

void w_czrsz::cb_3_clicked() {
    if (QString reason; !save(reason))
        showSaveFailure(QStringLiteral("数据保存出错,请查明是否主键（工号）重复或其他原因!"),
                        reason);
}

bool w_czrsz::hasUnsavedChanges() {
    dw_1->acceptText();
    return dw_1->deletedCount() != 0 || dw_1->modifiedCount() != 0;
}

int w_czrsz::askBeforeClosing() {
    const int answer =
        platform::host().messageBox(QStringLiteral("退出"), QStringLiteral("数据未保存！是否存盘?"),
                                    Icon::Question, Buttons::YesNoCancel, 1);
    if (answer == 2)
        return 1;
    if (answer != 1)
        return 0;
    QString reason;
    if (save(reason))
        return 1;
    showSaveFailure(QStringLiteral("数据保存出错,请查明是否主键重复!"), reason);
    return 0;
}

void w_czrsz::cb_4_clicked() {
    if (hasUnsavedChanges() && askBeforeClosing() == 0)
        return;
    close();
}

int w_czrsz::closequery() {
    if (!hasUnsavedChanges())
        return 0;
    return askBeforeClosing() == 1 ? 0 : 1;
}

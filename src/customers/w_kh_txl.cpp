#include "customers/w_kh_txl.h"

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

namespace {

// Texts without a wildcard: the columns not searched match only lines holding exactly them.
const QString noName = QStringLiteral("xxxxxxxxxx");
const QString noAddress = QStringLiteral("aaaaaaaaaa");
const QString noTelephone = QStringLiteral("9999999999");

}  // namespace

w_kh_txl::w_kh_txl() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("客户通讯录"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(800), platform::pixelsToUnitsY(560));
    gb_1 = controls::at(
        new platform::GroupBox(QStringLiteral("gb_1"), QStringLiteral("选择查询方式"), this),
        {8, 2, 440, 58});
    rb_1 =
        controls::radio(this, QStringLiteral("rb_1"), QStringLiteral("按姓名"), {18, 28, 70, 20});
    rb_1->setChecked(true);
    rb_2 =
        controls::radio(this, QStringLiteral("rb_2"), QStringLiteral("按地址"), {92, 28, 70, 20});
    rb_3 =
        controls::radio(this, QStringLiteral("rb_3"), QStringLiteral("按电话"), {166, 28, 70, 20});
    sle_1 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_1"), this),
                         {244, 26, 196, 24});
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("查询"), {460, 26, 64, 26});
    cb_2 =
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("预览"), {530, 26, 64, 26});
    cb_2->setEnabled(false);
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {600, 26, 64, 26});
    cb_3->setEnabled(false);
    cb_4 =
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {670, 26, 64, 26});
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(font);
    dw_1 = controls::at(new platform::DataWindowControl(QStringLiteral("dw_1"), this),
                        {8, 68, 780, 482});
    dw_1->setDataObject(QStringLiteral("dw_kh_txl"));
    connect(cb_1, &platform::CommandButton::clicked, this, &w_kh_txl::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_kh_txl::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_kh_txl::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_kh_txl::cb_4_clicked);
}

void w_kh_txl::open() {
    dw_1->setTransObject(globals().sqlca);
}

// The text is used as typed inside the pattern: "%" and "_" in it act as wildcards.
void w_kh_txl::cb_1_clicked() {
    const QString pattern =
        QStringLiteral("%") + platform::trim(sle_1->text()) + QStringLiteral("%");
    QString sxm = noName;
    QString sdz = noAddress;
    QString sdh = noTelephone;
    if (rb_1->isChecked())
        sxm = pattern;
    else if (rb_2->isChecked())
        sdz = pattern;
    else
        sdh = pattern;
    dw_1->retrieve({sxm, sdz, sdh});
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("客户通讯录"));
    const int r_row = dw_1->rowCount();
    if (r_row == 0)
        platform::host().messageBox(QStringLiteral("客户记录"), QStringLiteral("无任何客户记录!"));
    cb_2->setEnabled(r_row != 0);
    cb_3->setEnabled(r_row != 0);
}

void w_kh_txl::cb_2_clicked() {
    togglePreview(*dw_1, *cb_2);
}

void w_kh_txl::cb_3_clicked() {
    dw_1->print();
}

void w_kh_txl::cb_4_clicked() {
    close();
}

#include "repair/w_new_khsj_wx.h"

#include <QFrame>

#include "customers/CustomerNumbers.h"
#include "customers/DealHeading.h"
#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Open.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "repair/w_cha_jd.h"
#include "repair/w_new_wx_in.h"
#include "repair/w_pgd_tj.h"
#include "repair/w_wx_pgd.h"
#include "repair/w_wxcs.h"
#include "repair/w_wxjd.h"
#include "repair/w_xg_jd.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PlacedControls.h"

w_new_khsj_wx::w_new_khsj_wx() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("客户维修"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(1000), platform::pixelsToUnitsY(610));
    createControls();
    connectEvents();
}

void w_new_khsj_wx::createControls() {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(10, 2, 340, 48);
    rb_1 = new platform::RadioButton(QStringLiteral("rb_1"), QStringLiteral("客户姓名"), this);
    rb_1->setGeometry(18, 18, 84, 24);
    rb_1->setChecked(true);
    rb_2 = new platform::RadioButton(QStringLiteral("rb_2"), QStringLiteral("客户电话"), this);
    rb_2->setGeometry(104, 18, 84, 24);
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(192, 18, 150, 24);
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("系列号"), this);
    st_1->setGeometry(360, 22, 46, 20);
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setEditable(true);
    ddlb_1->setGeometry(408, 18, 150, 24);
    for (QWidget* control :
         {static_cast<QWidget*>(rb_1), static_cast<QWidget*>(rb_2), static_cast<QWidget*>(sle_1),
          static_cast<QWidget*>(st_1), static_cast<QWidget*>(ddlb_1)})
        control->setFont(font);
    cb_1 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("检索"), {572, 17, 70, 26}));
    cb_2 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("保存"), {646, 17, 70, 26}));
    cb_3 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {720, 17, 70, 26}));
    cb_4 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {794, 17, 70, 26}));
    cb_2->setEnabled(false);
    cb_3->setEnabled(false);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_new_khcx_wx"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setGeometry(10, 56, 980, 500);
    st_2 = new platform::StaticText(QStringLiteral("st_2"),
                                    QStringLiteral("注：双击修改维修记录。"), this);
    st_2->setFont(font);
    st_2->setTextColor(Qt::blue);
    st_2->setGeometry(10, 570, 180, 20);
    cb_5 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_5"), QStringLiteral("维修派工单"), {284, 566, 110, 26}));
    cb_6 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_6"), QStringLiteral("维修结单"), {398, 566, 110, 26}));
    cb_7 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_7"), QStringLiteral("查找派工单"), {512, 566, 110, 26}));
    cb_8 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_8"), QStringLiteral("派工单修改"), {626, 566, 110, 26}));
    cb_9 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_9"), QStringLiteral("派工单统计"), {740, 566, 110, 26}));
    cb_10 = controls::inWindowFont(controls::button(
        this, QStringLiteral("cb_10"), QStringLiteral("维修次数查询"), {854, 566, 120, 26}));
}

void w_new_khsj_wx::connectEvents() {
    connect(sle_1, &platform::SingleLineEdit::modified, this, &w_new_khsj_wx::sle_1_modified);
    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    dw_1->doubleClicked = [this](int, int, int row, const QString&) { dw_1_doubleclicked(row); };
    const QList<std::pair<platform::CommandButton*, void (w_new_khsj_wx::*)()>> buttons = {
        {cb_1, &w_new_khsj_wx::cb_1_clicked}, {cb_2, &w_new_khsj_wx::cb_2_clicked},
        {cb_3, &w_new_khsj_wx::cb_3_clicked}, {cb_4, &w_new_khsj_wx::cb_4_clicked},
        {cb_5, &w_new_khsj_wx::cb_5_clicked}, {cb_6, &w_new_khsj_wx::cb_6_clicked},
        {cb_7, &w_new_khsj_wx::cb_7_clicked}, {cb_8, &w_new_khsj_wx::cb_8_clicked},
        {cb_9, &w_new_khsj_wx::cb_9_clicked}, {cb_10, &w_new_khsj_wx::cb_10_clicked}};
    for (const auto& [control, handler] : buttons)
        connect(control, &platform::CommandButton::clicked, this, handler);
}

void w_new_khsj_wx::open() {
    Globals& g = globals();
    dw_1->setTransObject(g.sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_4.Text"), g.dwmc + QStringLiteral("配件清单"));
    for (QString* text : {&g.w_pxq, &g.w_qmrq, &g.w_zjh, &g.w_xm, &g.w_dh})
        *text = QStringLiteral("");
}

// The list holds the numbers in the order the database returns them. A search that failed
// leaves the name pending for another try.
void w_new_khsj_wx::sle_1_modified() {
    if (!findCustomerNumbers(*ddlb_1, rb_1->isChecked(), platform::trim(sle_1->text()),
                             NumberOrder::AsFound))
        sle_1->setChanged(true);
}

void w_new_khsj_wx::cb_1_clicked() {
    Globals& g = globals();
    const QString number = platform::trim(ddlb_1->text());
    g.s_pc = number;
    if (number.isEmpty()) {
        platform::host().messageBox(QStringLiteral("注意"),
                                    QStringLiteral("系列号为空，请输入客户姓名或电话后回车！"));
        return;
    }
    dw_1->retrieve({number});
    fillTexts(number);
    if (dw_1->rowCount() < 1) {
        platform::host().messageBox(QStringLiteral("客户记录"), QStringLiteral("无任何客户记录!"));
        cb_2->setEnabled(false);
        cb_3->setEnabled(false);
        return;
    }
    cb_2->setEnabled(true);
    cb_3->setEnabled(true);
}

// Name, telephone, salesman and deal amount are stored alike on every line of one sale, so the
// first line the database returns gives them; a number without lines leaves them empty.
void w_new_khsj_wx::fillTexts(const QString& number) {
    Globals& g = globals();
    QVariantList first;
    g.sqlca.selectInto(QStringLiteral("SELECT xm, dh, jsr, cje, pxq, rq FROM khb WHERE zjh = ?"),
                       {number}, first);
    const QString xm = first.value(0).toString();
    const QString dh = first.value(1).toString();
    const QString jsr = first.value(2).toString();
    const platform::Decimal cje = platform::Decimal::fromVariant(first.value(3));
    g.w_pxq = first.value(4).toString();
    g.w_qmrq = first.value(5).toString();
    g.w_zjh = number;
    g.w_xm = xm;
    g.w_dh = dh;
    DealHeading{ddlb_1->text(), xm, dh, jsr, cje}.showOn(dw_1->dataWindow());
}

int w_new_khsj_wx::dw_1_clicked(int row) {
    Globals& g = globals();
    dw_1->selectRow(0, false);
    g.w_l = static_cast<qint16>(row);
    if (g.w_l >= 1)
        dw_1->selectRow(g.w_l, true);
    return 0;
}

void w_new_khsj_wx::dw_1_doubleclicked(int row) {
    Globals& g = globals();
    if (row < 1)
        return;
    g.w_wxjl = dw_1->getItemString(g.w_l, QStringLiteral("xljl"));
    platform::open(new w_new_wx_in(dw_1));
}

void w_new_khsj_wx::cb_2_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错!"));
}

void w_new_khsj_wx::cb_3_clicked() {
    dw_1->print();
}

void w_new_khsj_wx::cb_4_clicked() {
    close();
}

// The order's customer name holds 16 bytes, the sale's 40: a longer name is cut so the order is
// still made. An insert that fails (a second order within the same second has the same number)
// opens no form on an order that is not this one.
void w_new_khsj_wx::cb_5_clicked() {
    Globals& g = globals();
    g.w_wxh = platform::string(platform::host().now(), QStringLiteral("yymmddhhmmss"));
    const int inserted = g.sqlca.execute(
        QStringLiteral("INSERT INTO wxpgb (wxh, xm, dh, zjh, gmrq, pxq, fwf, pjf, dyf, jbz) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, '0')"),
        {g.w_wxh, platform::left(g.w_xm, 16), g.w_dh, g.w_zjh, g.w_qmrq, g.w_pxq});
    if (inserted != 0 || g.sqlca.commit() != 0) {
        const QString reason = g.sqlca.SQLErrText;
        g.sqlca.rollback();
        platform::host().messageBox(QStringLiteral("错误"),
                                    QStringLiteral("数据保存出错!") + QStringLiteral("\n") + reason,
                                    platform::Icon::StopSign);
        return;
    }
    platform::open(new w_wx_pgd);
}

void w_new_khsj_wx::cb_6_clicked() {
    platform::open(new w_wxjd);
}

void w_new_khsj_wx::cb_7_clicked() {
    platform::open(new w_cha_jd);
}

void w_new_khsj_wx::cb_8_clicked() {
    const QString g_qx = globals().g_qx;
    const QString rights = platform::trim(g_qx);
    if (rights == u"5" || rights == u"9") {
        platform::open(new w_xg_jd);
        return;
    }
    platform::host().messageBox(QStringLiteral("提示"),
                                QStringLiteral("您没有修改的权限！") + g_qx);
}

void w_new_khsj_wx::cb_9_clicked() {
    platform::open(new w_pgd_tj);
}

void w_new_khsj_wx::cb_10_clicked() {
    platform::open(new w_wxcs);
}

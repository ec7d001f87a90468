#include "reports/w_bb.h"

#include "catalogue/PreviewToggle.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Units.h"
#include "reports/ReportControls.h"
#include "reports/ReportDates.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

using reports::button;
using reports::dateField;
using reports::label;

w_bb::w_bb() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("装机收入报表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(680), platform::pixelsToUnitsY(560));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QStringLiteral("请输入起止日期"), this);
    gb_1->setGeometry(8, 4, 664, 54);
    gb_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    st_1 = label(this, "st_1", QStringLiteral("开始日期"), {20, 26, 64, 20});
    em_1 = dateField(this, "em_1", {88, 24, 110, 24});
    st_2 = label(this, "st_2", QStringLiteral("结束日期"), {220, 26, 64, 20});
    em_2 = dateField(this, "em_2", {288, 24, 110, 24});
    cb_1 = button(this, "cb_1", QStringLiteral("检索"), {588, 22, 72, 28});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setGeometry(8, 64, 664, 444);
    dw_1->setDataObject(QStringLiteral("dw_bbb_new"));
    st_3 = label(this, "st_3", QStringLiteral("注:此金额为配件总金额，不是最终成交金额。"),
                 {10, 522, 330, 20});
    st_3->setTextColor(QColor(0, 0, 255));
    cb_2 = button(this, "cb_2", QStringLiteral("预览"), {440, 518, 70, 28});
    cb_3 = button(this, "cb_3", QStringLiteral("打印"), {516, 518, 70, 28});
    cb_4 = button(this, "cb_4", QStringLiteral("退出"), {592, 518, 70, 28});
    connect(cb_1, &platform::CommandButton::clicked, this, &w_bb::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_bb::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_bb::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_bb::cb_4_clicked);
}

void w_bb::open() {
    em_1->setText(reports::monthStart(platform::host().today()));
    em_2->setText(reports::daysAfter(em_1->text(), 30));
    uf_centerwindows(this);
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("收入报表"));
}

void w_bb::cb_1_clicked() {
    dw_1->retrieve({platform::left(em_1->text(), 10), platform::left(em_2->text(), 10)});
}

void w_bb::cb_2_clicked() {
    togglePreview(*dw_1, *cb_2);
}

void w_bb::cb_3_clicked() {
    dw_1->print();
}

void w_bb::cb_4_clicked() {
    close();
}

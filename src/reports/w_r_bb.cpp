#include "reports/w_r_bb.h"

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

using reports::button;
using reports::dateField;
using reports::label;

w_r_bb::w_r_bb() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("日配件销售统计报表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(760), platform::pixelsToUnitsY(540));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QStringLiteral("请输入起止日期"), this);
    gb_1->setGeometry(8, 4, 480, 54);
    gb_1->setFont(font);
    st_1 = label(this, "st_1", QStringLiteral("开始日期"), {20, 26, 64, 20});
    em_1 = dateField(this, "em_1", {88, 24, 110, 24});
    st_2 = label(this, "st_2", QStringLiteral("结束日期"), {212, 26, 64, 20});
    em_2 = dateField(this, "em_2", {280, 24, 110, 24});
    cb_1 = button(this, "cb_1", QStringLiteral("检索"), {404, 22, 72, 28});
    gb_2 = new platform::GroupBox(QStringLiteral("gb_2"), QString(), this);
    gb_2->setGeometry(496, 4, 256, 54);
    cb_2 = button(this, "cb_2", QStringLiteral("预览"), {506, 22, 74, 28});
    cb_3 = button(this, "cb_3", QStringLiteral("打印"), {586, 22, 74, 28});
    cb_4 = button(this, "cb_4", QStringLiteral("退出"), {666, 22, 74, 28});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setGeometry(8, 64, 744, 468);
    dw_1->setDataObject(QStringLiteral("dw_rxpj_tj"));
    connect(cb_1, &platform::CommandButton::clicked, this, &w_r_bb::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_r_bb::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_r_bb::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_r_bb::cb_4_clicked);
}

void w_r_bb::open() {
    em_1->setText(reports::dateText(platform::host().today()));
    em_2->setText(reports::dateText(platform::host().today()));
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("配件销售统计报表"));
}

// The date line shows the two dates the rows were retrieved with.
void w_r_bb::cb_1_clicked() {
    const QString s_d1 = platform::left(em_1->text(), 10);
    const QString s_d2 = platform::left(em_2->text(), 10);
    dw_1->retrieve({s_d1, s_d2});
    dw_1->dataWindow().setProperty(QStringLiteral("compute_2.Text"), s_d1);
    dw_1->dataWindow().setProperty(QStringLiteral("compute_5.Text"), s_d2);
}

void w_r_bb::cb_2_clicked() {
    togglePreview(*dw_1, *cb_2);
}

void w_r_bb::cb_3_clicked() {
    dw_1->print();
}

void w_r_bb::cb_4_clicked() {
    close();
}

#include "reports/w_xs_fyzb.h"

#include <QResizeEvent>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/StaticText.h"
#include "reports/ReportControls.h"
#include "signon/globals.h"
#include "windowparts/PeriodDates.h"
#include "windowparts/PreviewToggle.h"

using reports::button;
using reports::dateField;
using reports::label;

w_xs_fyzb::w_xs_fyzb() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("销售费用总表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(860), platform::pixelsToUnitsY(560));
    st_1 = label(this, "st_1", QStringLiteral("开始日期"), {10, 14, 60, 20});
    em_1 = dateField(this, "em_1", {72, 12, 104, 24});
    st_2 = label(this, "st_2", QStringLiteral("结束日期"), {186, 14, 60, 20});
    em_2 = dateField(this, "em_2", {248, 12, 104, 24});
    cbx_1 =
        new platform::CheckBox(QStringLiteral("cbx_1"), QStringLiteral("  按业务员汇总表"), this);
    cbx_1->setGeometry(364, 12, 140, 24);
    cbx_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    cb_1 = button(this, "cb_1", QStringLiteral("搜索"), {514, 10, 70, 28});
    cb_3 = button(this, "cb_3", QStringLiteral("预览"), {590, 10, 70, 28});
    cb_4 = button(this, "cb_4", QStringLiteral("打印"), {666, 10, 70, 28});
    cb_2 = button(this, "cb_2", QStringLiteral("退出"), {742, 10, 70, 28});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    st_3 = label(this, "st_3", QStringLiteral("注：此表仅包含货款已清的！未付清货款的未记录在内！"),
                 {10, 0, 480, 20});
    st_3->setTextColor(QColor(0, 0, 255));
    connect(cbx_1, &platform::CheckBox::clicked, this, &w_xs_fyzb::cbx_1_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_xs_fyzb::cb_1_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_xs_fyzb::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_xs_fyzb::cb_4_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_xs_fyzb::cb_2_clicked);
}

void w_xs_fyzb::open() {
    em_1->setText(periods::dateText(platform::host().today()));
    em_2->setText(periods::dateText(platform::host().today()));
    dw_1->setDataObject(QStringLiteral("dw_fyzb"));
    dw_1->setTransObject(globals().sqlca);
}

// Switching the layout drops the rows, the title and the dates until the next search.
void w_xs_fyzb::cbx_1_clicked() {
    dw_1->setDataObject(cbx_1->isChecked() ? QStringLiteral("dw_fyzb_ywy")
                                           : QStringLiteral("dw_fyzb"));
    dw_1->setTransObject(globals().sqlca);
}

void w_xs_fyzb::cb_1_clicked() {
    const QString sd1 = em_1->text();
    const QString sd2 = em_2->text();
    dw_1->retrieve({sd1, sd2, QStringLiteral("1")});
    platform::DataWindow& report = dw_1->dataWindow();
    report.setProperty(QStringLiteral("t_1.Text"), globals().dwmc + QStringLiteral("销售费用总表"));
    report.setProperty(QStringLiteral("t_2.Text"), sd1);
    report.setProperty(QStringLiteral("t_3.Text"), sd2);
}

void w_xs_fyzb::cb_3_clicked() {
    togglePreview(*dw_1, *cb_3);
}

void w_xs_fyzb::cb_4_clicked() {
    dw_1->print();
}

void w_xs_fyzb::cb_2_clicked() {
    close();
}

void w_xs_fyzb::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const QSize size = event->size();
    dw_1->setGeometry(8, 44, std::max(100, size.width() - 16), std::max(60, size.height() - 76));
    st_3->move(10, dw_1->geometry().bottom() + 6);
}

#include "repair/w_pgd_tj.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/StaticText.h"
#include "repair/SatisfactionCount.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

w_pgd_tj::w_pgd_tj() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("派工单统计"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(1060), platform::pixelsToUnitsY(600));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    const QString mask = QStringLiteral("yyyy/mm/dd");
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("开始日期"), this);
    st_1->setGeometry(12, 16, 64, 20);
    em_1 = new platform::EditMask(QStringLiteral("em_1"), mask, this);
    em_1->setGeometry(80, 12, 110, 26);
    st_2 = new platform::StaticText(QStringLiteral("st_2"), QStringLiteral("截止日期"), this);
    st_2->setGeometry(206, 16, 64, 20);
    em_2 = new platform::EditMask(QStringLiteral("em_2"), mask, this);
    em_2->setGeometry(274, 12, 110, 26);
    em_1->setSpin(true);
    em_2->setSpin(true);
    for (QWidget* control : {static_cast<QWidget*>(st_1), static_cast<QWidget*>(em_1),
                             static_cast<QWidget*>(st_2), static_cast<QWidget*>(em_2)})
        control->setFont(font);
    cb_3 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("统计"), {400, 11, 76, 28}));
    cb_4 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {482, 11, 76, 28}));
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_pgd_tjbb"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setGeometry(8, 50, 512, 500);
    dw_2 = new platform::DataWindowControl(QStringLiteral("dw_2"), this);
    dw_2->setDataObject(QStringLiteral("dw_pgd_myd"));
    dw_2->setFrameShadow(QFrame::Sunken);
    dw_2->setGeometry(528, 50, 524, 500);
    cb_1 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("预览"), {180, 560, 76, 28}));
    cb_6 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_6"), QStringLiteral("打印"), {262, 560, 76, 28}));
    cb_7 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_7"), QStringLiteral("预览"), {710, 560, 76, 28}));
    cb_5 = controls::inWindowFont(
        controls::button(this, QStringLiteral("cb_5"), QStringLiteral("打印"), {792, 560, 76, 28}));
    connect(cb_3, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_4_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_1_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_6_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_7_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_pgd_tj::cb_5_clicked);
}

void w_pgd_tj::open() {
    const QString today = platform::string(platform::host().today(), QStringLiteral("yyyy/mm/dd"));
    em_1->setText(today);
    em_2->setText(today);
    dw_1->setTransObject(globals().sqlca);
}

// The period runs from midnight of the first day to the last second of the end day: closing
// times are "yyyy/mm/dd hh:mm:ss" text, so the text comparison takes both days whole.
void w_pgd_tj::cb_3_clicked() {
    const QString sd1 = em_1->text() + QStringLiteral(" 00:00:00");
    const QString sd2 = em_2->text() + QStringLiteral(" 59:59:59");
    dw_1->retrieve({sd1, sd2});
    for (platform::DataWindowControl* report : {dw_1, dw_2}) {
        report->dataWindow().setProperty(QStringLiteral("t_2.Text"), em_1->text());
        report->dataWindow().setProperty(QStringLiteral("t_3.Text"), em_2->text());
    }
    SatisfactionCount::fill(globals().sqlca, dw_2->dataWindow(), sd1, sd2);
}

void w_pgd_tj::cb_1_clicked() {
    togglePreview(*dw_1, *cb_1);
}

void w_pgd_tj::cb_6_clicked() {
    dw_1->print();
}

void w_pgd_tj::cb_7_clicked() {
    togglePreview(*dw_2, *cb_7);
}

void w_pgd_tj::cb_5_clicked() {
    dw_2->print();
}

void w_pgd_tj::cb_4_clicked() {
    close();
}

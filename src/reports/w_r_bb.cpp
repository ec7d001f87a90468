#include "reports/w_r_bb.h"

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "reports/ReportControls.h"
#include "signon/globals.h"
#include "windowparts/PeriodDates.h"

w_r_bb::w_r_bb() : PeriodReportWindow(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("日配件销售统计报表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(760), platform::pixelsToUnitsY(540));
    createPeriod(480, 212, 404);
    gb_2 = new platform::GroupBox(QStringLiteral("gb_2"), QString(), this);
    gb_2->setGeometry(496, 4, 256, 54);
    createOutputButtons({506, 22, 74, 28});
    createList(QStringLiteral("dw_rxpj_tj"), {8, 64, 744, 468});
    connect(cb_1, &platform::CommandButton::clicked, this, &w_r_bb::cb_1_clicked);
}

void w_r_bb::open() {
    em_1->setText(periods::dateText(platform::host().today()));
    em_2->setText(periods::dateText(platform::host().today()));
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

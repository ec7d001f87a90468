#include "reports/w_bb.h"

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/StaticText.h"
#include "reports/ReportControls.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_bb::w_bb() : PeriodReportWindow(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("装机收入报表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(680), platform::pixelsToUnitsY(560));
    createPeriod(664, 220, 588);
    createList(QStringLiteral("dw_bbb_new"), {8, 64, 664, 444});
    st_3 = reports::label(this, "st_3", QStringLiteral("注:此金额为配件总金额，不是最终成交金额。"),
                          {10, 522, 330, 20});
    st_3->setTextColor(QColor(0, 0, 255));
    createOutputButtons({440, 518, 70, 28});
    connect(cb_1, &platform::CommandButton::clicked, this, &w_bb::cb_1_clicked);
}

void w_bb::open() {
    showMonthFromFirst();
    uf_centerwindows(this);
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("收入报表"));
}

void w_bb::cb_1_clicked() {
    dw_1->retrieve({platform::left(em_1->text(), 10), platform::left(em_2->text(), 10)});
}

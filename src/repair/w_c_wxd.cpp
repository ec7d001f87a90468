#include "repair/w_c_wxd.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_c_wxd::w_c_wxd() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("维修派工单"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(770), platform::pixelsToUnitsY(600));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_wxpgb_3"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setGeometry(8, 8, 754, 540);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("打印"), this);
    cb_2->setFont(font);
    cb_2->setGeometry(290, 558, 90, 28);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("关闭"), this);
    cb_1->setFont(font);
    cb_1->setGeometry(390, 558, 90, 28);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_c_wxd::cb_2_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_c_wxd::cb_1_clicked);
}

void w_c_wxd::open() {
    Globals& g = globals();
    uf_centerwindows(this);
    dw_1->setTransObject(g.sqlca);
    dw_1->retrieve({g.s_wx});
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   g.dwmc + QStringLiteral("维修派工单"));
}

void w_c_wxd::cb_2_clicked() {
    dw_1->print(dw_1->getItemString(1, QStringLiteral("wxh")));
}

void w_c_wxd::cb_1_clicked() {
    close();
}

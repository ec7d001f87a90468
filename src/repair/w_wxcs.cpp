#include "repair/w_wxcs.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/StaticText.h"
#include "repair/w_c_wxd.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"

w_wxcs::w_wxcs() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("维修次数查询"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(900), platform::pixelsToUnitsY(460));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_wxcs"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setGeometry(8, 8, 884, 396);
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("none"), this);
    st_1->setFont(font);
    st_1->setGeometry(12, 420, 300, 22);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("关闭"), this);
    cb_1->setFont(font);
    cb_1->setGeometry(790, 416, 90, 28);
    dw_1->retrieveEnd = [this](int rows) { dw_1_retrieveend(rows); };
    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    dw_1->doubleClicked = [this](int, int, int, const QString&) { dw_1_doubleclicked(); };
    connect(cb_1, &platform::CommandButton::clicked, this, &w_wxcs::cb_1_clicked);
}

void w_wxcs::open() {
    uf_centerwindows(this);
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve({globals().s_pc});
}

void w_wxcs::dw_1_retrieveend(int) {
    st_1->setText(QStringLiteral("共") + QString::number(dw_1->rowCount()) +
                  QStringLiteral("条维修记录."));
}

int w_wxcs::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    if (row < 1)
        return 0;
    dw_1->selectRow(row, true);
    globals().s_wx = dw_1->getItemString(row, QStringLiteral("wxh"));
    return 0;
}

void w_wxcs::dw_1_doubleclicked() {
    platform::open(new w_c_wxd);
}

void w_wxcs::cb_1_clicked() {
    close();
}

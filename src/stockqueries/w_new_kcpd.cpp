#include "stockqueries/w_new_kcpd.h"

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "signon/globals.h"
#include "stockqueries/QueryButtons.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

w_new_kcpd::w_new_kcpd() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("库存盘底表"));
    resizeUnits(platform::pixelsToUnitsX(860), platform::pixelsToUnitsY(580));
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_kcpdb"));
    cbx_1 = new platform::CheckBox(QStringLiteral("cbx_1"),
                                   QStringLiteral("  不显示库存为零的配件"), this);
    cbx_1->setFocusPolicy(Qt::NoFocus);
    cb_1 = controls::button(this, QStringLiteral("cb_1"), QStringLiteral("设置"), {});
    cb_2 = controls::button(this, QStringLiteral("cb_2"), QStringLiteral("预览"), {});
    cb_5 = controls::button(this, QStringLiteral("cb_5"), QStringLiteral("直接打印"), {});
    cb_3 = controls::button(this, QStringLiteral("cb_3"), QStringLiteral("选择打印"), {});
    cb_4 = controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {});
    useQueryFont(this);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, cb_5);

    connect(cbx_1, &QCheckBox::clicked, this, &w_new_kcpd::cbx_1_clicked);
    connect(cb_1, &QPushButton::clicked, this, [] { platform::host().printerSetup(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { togglePreview(*dw_1, *cb_2); });
    connect(cb_5, &QPushButton::clicked, this, [this] { dw_1->print(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { openPrintDialog(*dw_1); });
    connect(cb_4, &QPushButton::clicked, this, [this] { close(); });
}

void w_new_kcpd::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const int bottom = height() - 34;
    dw_1->setGeometry(8, 8, width() - 16, bottom - 16);
    cbx_1->setGeometry(8, bottom + 4, 200, 20);
    int x = 220;
    for (platform::CommandButton* button : {cb_1, cb_2, cb_5, cb_3, cb_4}) {
        button->setGeometry(x, bottom, 80, 26);
        x += 88;
    }
}

void w_new_kcpd::open() {
    showList();
}

void w_new_kcpd::cbx_1_clicked() {
    dw_1->setDataObject(cbx_1->isChecked() ? QStringLiteral("dw_kcpdb_0")
                                           : QStringLiteral("dw_kcpdb"));
    showList();
}

void w_new_kcpd::showList() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("库存盘底表"));
}

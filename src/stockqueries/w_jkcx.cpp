#include "stockqueries/w_jkcx.h"

#include "catalogue/uf_get.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "stockqueries/QueryControls.h"
#include "windowparts/PeriodDates.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

w_jkcx::w_jkcx() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("进库查询"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(960), platform::pixelsToUnitsY(560));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(8, 2, 884, 44);
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("供应商"), {18, 18, 46, 18});
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setGeometry(66, 15, 220, 22);
    cbx_1 = new platform::CheckBox(QStringLiteral("cbx_1"), QStringLiteral(" 全部供应商"), this);
    cbx_1->setGeometry(294, 17, 100, 20);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("开始日期"),
                           {404, 18, 60, 18});
    em_1 = controls::dateField(this, QStringLiteral("em_1"), {466, 15, 100, 22});
    st_3 = controls::label(this, QStringLiteral("st_3"), QStringLiteral("结束日期"),
                           {578, 18, 60, 18});
    em_2 = controls::dateField(this, QStringLiteral("em_2"), {640, 15, 100, 22});
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("查询"), {760, 14, 70, 24});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_jkcx"));
    cb_2 = controls::button(this, QStringLiteral("cb_2"), QStringLiteral("设置"), {});
    cb_3 = controls::button(this, QStringLiteral("cb_3"), QStringLiteral("预览"), {});
    cb_4 = controls::button(this, QStringLiteral("cb_4"), QStringLiteral("打印"), {});
    cb_5 = controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {});
    useQueryFont(this);

    connect(cbx_1, &QCheckBox::clicked, this, &w_jkcx::cbx_1_clicked);
    connect(cb_1, &QPushButton::clicked, this, &w_jkcx::cb_1_clicked);
    connect(cb_2, &QPushButton::clicked, this, [] { platform::host().printerSetup(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { togglePreview(*dw_1, *cb_3); });
    connect(cb_4, &QPushButton::clicked, this, [this] { dw_1->print(); });
    connect(cb_5, &QPushButton::clicked, this, [this] { close(); });
}

void w_jkcx::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const int buttonsTop = height() - 34;
    dw_1->setGeometry(8, 52, width() - 16, buttonsTop - 58);
    int x = 8;
    for (platform::CommandButton* button : {cb_2, cb_3, cb_4, cb_5}) {
        button->setGeometry(x, buttonsTop, 72, 26);
        x += 80;
    }
}

void w_jkcx::open() {
    uf_get_dw(*ddlb_1);
    sortItems(*ddlb_1);
    em_1->setText(periods::firstOfMonth(platform::host().today()));
    em_2->setText(periods::daysAfter(em_1->text(), 30));
    dw_1->setTransObject(globals().sqlca);
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("进库商品清单"));
}

void w_jkcx::cbx_1_clicked() {
    ddlb_1->setEnabled(!cbx_1->isChecked());
}

void w_jkcx::cb_1_clicked() {
    const bool all = cbx_1->isChecked();
    const QString supplier = all ? QStringLiteral("%%") : ddlb_1->text();
    dw_1->retrieve({supplier, em_1->text(), em_2->text()});
    dw_1->dataWindow().setProperty(
        QStringLiteral("t_2.Text"),
        QStringLiteral("供应商：") + (all ? QStringLiteral("所有") : ddlb_1->text()));
}

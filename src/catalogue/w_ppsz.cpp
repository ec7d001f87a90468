#include "catalogue/w_ppsz.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"
#include "windowparts/MasterDataSave.h"

namespace {

const QString saveFailure = QStringLiteral("数据保存出错,请查明是否主键重复!");

platform::CommandButton* button(const QString& name, const QString& text, int y, QWidget* parent) {
    auto* control = new platform::CommandButton(name, text, parent);
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    control->setGeometry(203, y, 100, 23);
    return control;
}

}  // namespace

w_ppsz::w_ppsz() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("品牌设置"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(338), platform::pixelsToUnitsY(346));

    cb_4 = button(QStringLiteral("cb_4"), QStringLiteral("退出"), 250, this);
    cb_3 = button(QStringLiteral("cb_3"), QStringLiteral("保存"), 186, this);
    cb_2 = button(QStringLiteral("cb_2"), QStringLiteral("删除"), 127, this);
    cb_1 = button(QStringLiteral("cb_1"), QStringLiteral("增加"), 63, this);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_ppsz"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setGeometry(13, 26, 162, 272);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(190, 27, 124, 274);
    // The frame is drawn behind the buttons it holds.
    gb_1->lower();

    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_ppsz::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_ppsz::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_ppsz::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_ppsz::cb_4_clicked);
}

void w_ppsz::open() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
    uf_centerwindows(this);
}

int w_ppsz::closequery() {
    return refusesClose(askToSave(*dw_1, saveFailure));
}

void w_ppsz::cb_1_clicked() {
    appendRow(*dw_1);
}

void w_ppsz::cb_2_clicked() {
    deleteCurrentRow(*dw_1, QStringLiteral("pp"));
}

void w_ppsz::cb_3_clicked() {
    saveRows(*dw_1, saveFailure);
}

// After the second answer the rows are still pending, so the close question asks once more.
void w_ppsz::cb_4_clicked() {
    if (refusesClose(askToSave(*dw_1, saveFailure)) == 0)
        close();
}

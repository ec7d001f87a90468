#include "catalogue/w_gys.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

namespace {

const QString closeFailure = QStringLiteral("数据保存出错,请查明是否主键重复!");

platform::CommandButton* button(const QString& name, const QString& text, const QRect& place,
                                QWidget* parent) {
    auto* control = new platform::CommandButton(name, text, parent);
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    control->setGeometry(place);
    return control;
}

}  // namespace

w_gys::w_gys() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral(""));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(986), platform::pixelsToUnitsY(616));

    cb_4 = button(QStringLiteral("cb_4"), QStringLiteral("退出"), {582, 555, 59, 23}, this);
    cb_3 = button(QStringLiteral("cb_3"), QStringLiteral("保存"), {524, 555, 58, 23}, this);
    cb_2 = button(QStringLiteral("cb_2"), QStringLiteral("删除"), {469, 555, 55, 23}, this);
    cb_1 = button(QStringLiteral("cb_1"), QStringLiteral("增加"), {412, 555, 57, 23}, this);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_gys"));
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setGeometry(20, 17, 953, 524);
    // The window has no title to name its list by: the list is said as the menu item reads.
    dw_1->setAccessibleName(QStringLiteral("供应商设置"));

    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_gys::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_gys::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_gys::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_gys::cb_4_clicked);
}

void w_gys::open() {
    dw_1->setTransObject(globals().sqlca);
    dw_1->retrieve();
    dw_1->setRowFocusIndicator(platform::RowFocusIndicator::Hand);
}

int w_gys::closequery() {
    return refusesClose(askToSave(*dw_1, closeFailure));
}

void w_gys::cb_1_clicked() {
    appendRow(*dw_1);
}

void w_gys::cb_2_clicked() {
    deleteCurrentRow(*dw_1, QStringLiteral("gsmc"));
}

void w_gys::cb_3_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错,请查明是否主键重复或其他原因!"));
}

// After the second answer the rows are still pending, so the close question asks once more.
void w_gys::cb_4_clicked() {
    if (refusesClose(askToSave(*dw_1, closeFailure)) == 0)
        close();
}

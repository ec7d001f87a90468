#include "customers/w_bjdj.h"

#include <QResizeEvent>

#include <algorithm>

#include "platform/db/Transaction.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"
#include "windowparts/PlacedControls.h"

namespace {

const QString dateMask = QStringLiteral("yyyy/mm/dd");

}  // namespace

w_bjdj::w_bjdj() : platform::Window(platform::WindowType::MdiSheet) {
    setWindowTitle(QStringLiteral("客户补交货款登记"));
    resizeUnits(platform::pixelsToUnitsX(1000), platform::pixelsToUnitsY(560));
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("开始日期"), {10, 14, 60, 18});
    em_1 = controls::dateField(this, QStringLiteral("em_1"), {72, 10, 110, 24});
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("结束日期"),
                           {196, 14, 60, 18});
    em_2 = controls::dateField(this, QStringLiteral("em_2"), {258, 10, 110, 24});
    st_3 =
        controls::label(this, QStringLiteral("st_3"), QStringLiteral("装机号"), {384, 14, 48, 18});
    sle_1 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_1"), this),
                         {434, 10, 130, 24});
    cb_1 =
        controls::button(this, QStringLiteral("cb_1"), QStringLiteral("搜索"), {580, 10, 70, 26});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("存盘"), {656, 10, 70, 26});
    cb_2 =
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("退出"), {732, 10, 70, 26});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_bjdj"));
    st_4 = new platform::StaticText(
        QStringLiteral("st_4"),
        QStringLiteral("注：此表仅列出货款未付清的用户，货款付清后请在付清拦打勾！并及时存盘。"),
        this);
    st_4->setTextColor(Qt::blue);
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != dw_1)
            control->setFont(font);
    }
    connect(cb_1, &platform::CommandButton::clicked, this, &w_bjdj::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_bjdj::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_bjdj::cb_3_clicked);
}

// The list fills the window between the top row and the note below it.
void w_bjdj::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    dw_1->setGeometry(8, 44, width() - 16, std::max(60, height() - 80));
    st_4->setGeometry(10, height() - 28, width() - 20, 20);
}

void w_bjdj::open() {
    const QString today = platform::string(platform::host().today(), dateMask);
    em_1->setText(today);
    em_2->setText(today);
    dw_1->setTransObject(globals().sqlca);
}

void w_bjdj::cb_1_clicked() {
    const QString sd1 = em_1->text();
    const QString sd2 = em_2->text();
    const QString szjh = platform::trim(sle_1->text());
    const QString sbz = QStringLiteral("0");
    dw_1->retrieve({sd1, sd2, szjh, sbz});
}

void w_bjdj::cb_3_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错!"));
}

void w_bjdj::cb_2_clicked() {
    close();
}

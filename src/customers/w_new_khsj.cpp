#include "customers/w_new_khsj.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/PreviewToggle.h"

w_new_khsj::w_new_khsj() : CustomerLookupWindow(QStringLiteral("dw_new_khcx"), 800) {
    setWindowTitle(QStringLiteral("客户配置查询"));
    cb_2 =
        controls::button(this, QStringLiteral("cb_2"), QStringLiteral("预览"), {612, 14, 56, 24});
    cb_2->setEnabled(false);
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {672, 14, 56, 24});
    cb_3->setEnabled(false);
    cb_4 =
        controls::button(this, QStringLiteral("cb_4"), QStringLiteral("退出"), {732, 14, 56, 24});
    useWindowFont();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_khsj::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_khsj::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_new_khsj::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_khsj::cb_4_clicked);
}

void w_new_khsj::cb_1_clicked() {
    const Retrieval found = retrieveDeal(platform::trim(ddlb_1->text()));
    if (!found.retrieved)
        return;
    if (found.rows == 0)
        platform::host().messageBox(QStringLiteral("客户记录"), QStringLiteral("无任何客户记录!"));
    cb_2->setEnabled(found.rows != 0);
    cb_3->setEnabled(found.rows != 0);
}

void w_new_khsj::cb_2_clicked() {
    togglePreview(*dw_1, *cb_2);
}

void w_new_khsj::cb_3_clicked() {
    dw_1->print();
}

void w_new_khsj::cb_4_clicked() {
    close();
}
